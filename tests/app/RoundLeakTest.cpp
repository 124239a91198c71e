// The runner's rounds, in-process against the local backend: a round leaves nothing behind in the
// object tree, so the twentieth round ends on the tree the first one ended on, and no frame searches it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "app/common/FrameDriver.h"
#include "app/common/RunnerSession.h"
#include "platform/frame.h"
#include "tests/support/GameHarness.h"

namespace {

// The object, its components and everything under it.
std::size_t CountObjects(const engine::ScreenObject& object) {
    std::size_t n = 1 + object.components().size();
    for (const auto& child : object.children()) n += CountObjects(*child);
    return n;
}

// Every object and component in the tree, by the name of its root, so a failure says where the growth is.
std::map<std::string, std::size_t> ObjectsByRoot(const engine::Engine& engine) {
    std::map<std::string, std::size_t> counts;
    for (const engine::ScreenObject* root : engine.Roots()) counts[root->name] += CountObjects(*root);
    return counts;
}

std::size_t Total(const std::map<std::string, std::size_t>& counts) {
    std::size_t n = 0;
    for (const auto& [root, count] : counts) n += count;
    return n;
}

std::string Describe(const std::map<std::string, std::size_t>& first, const std::map<std::string, std::size_t>& last) {
    std::string text;
    for (const auto& [root, count] : last) {
        auto it = first.find(root);
        const std::size_t before = it == first.end() ? 0 : it->second;
        if (before != count) text += root + ": " + std::to_string(before) + " -> " + std::to_string(count) + "\n";
    }
    for (const auto& [root, count] : first)
        if (!last.count(root)) text += root + ": " + std::to_string(count) + " -> 0\n";
    return text;
}

TEST(RoundLeakTest, TwentyRoundsEndOnTheTreeTheFirstEndedOn) {
    GameHarness game{"bingo-round-leak"};
    std::string error;
    ASSERT_TRUE(game.StartBackend(error)) << error;
    game.runSettings.cards = 4;
    game.runSettings.bet = 1;
    game.runSettings.seed = 5;
    GameApp& app = game.MakeApp();
    ASSERT_TRUE(app.Start(error)) << error;
    FrameDriver driver(app, FrameDriverOptions{});
    RunnerSession session(driver, game.runSettings, "bingo");
    ASSERT_TRUE(session.ReachLobby());

    ASSERT_EQ(session.PlayRounds(1), 0);
    const auto first = ObjectsByRoot(app.engine());
    const std::uint64_t searchesBefore = app.engine().treeSearches();
    const std::uint64_t framesBefore = app.engine().frameCount();
    ASSERT_EQ(session.PlayRounds(19), 0);
    const auto last = ObjectsByRoot(app.engine());
    EXPECT_EQ(Total(last), Total(first)) << Describe(first, last);
    // Whatever the runner and the game must know of announces itself: a search in every frame would
    // give as many searches as frames, the odd one as a screen starts stays far below.
    const std::uint64_t frames = app.engine().frameCount() - framesBefore;
    EXPECT_LT(app.engine().treeSearches() - searchesBefore, frames / 100) << "over " << frames << " frames";
}

}  // namespace
