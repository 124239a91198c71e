// Reading scripts: what each action takes, and the refusals that stop a run before it starts.
#include <gtest/gtest.h>

#include "app/common/Script.h"

namespace {

TEST(ScriptTest, ReadsEachActionWithItsArguments) {
    const ParsedScript s = ParseScript(
        "# a comment\n"
        "\n"
        "  tap   <b>Play</b> Now  \n"
        "tap @LobbyCanvas/*/PlayButton   # the collection's\n"
        "tap @\"Lobby Canvas/Play\"\n"
        "type @Form/Name  Ann Lee \n"
        "back\n"
        "wait 2.5\n"
        "until Level 2\n"
        "until \"Level #2\" 30\n"
        "until-screen Game Assets/Scenes/CollectionsRoomScreen 5\n"
        "rounds 3\n"
        "dump\n"
        "player\n"
        "background 3600\n"
        "offline 12\n",
        {});
    ASSERT_TRUE(s.ok()) << s.error;
    // Sixteen lines less the note and the blank one leave 14 actions. This has to stop the test on
    // a mismatch, because the loop below indexes expected by the position in s.actions.
    ASSERT_EQ(s.actions.size(), 14u);
    struct Expect {
        ScriptVerb verb;
        int line;
        const char* target;
        double seconds;
    } expected[] = {
        {ScriptVerb::Tap, 3, "<b>Play</b> Now", 0},
        {ScriptVerb::TapPath, 4, "LobbyCanvas/*/PlayButton", 0},
        {ScriptVerb::TapPath, 5, "Lobby Canvas/Play", 0},
        {ScriptVerb::Type, 6, "Form/Name", 0},
        {ScriptVerb::Back, 7, "", 0},
        {ScriptVerb::Wait, 8, "", 2.5},
        {ScriptVerb::Until, 9, "Level", 2},  // an unquoted last number is the limit
        {ScriptVerb::Until, 10, "Level #2", 30},
        {ScriptVerb::UntilScreen, 11, "Game Assets/Scenes/CollectionsRoomScreen", 5},
        {ScriptVerb::Rounds, 12, "", 0},
        {ScriptVerb::Dump, 13, "", 0},
        {ScriptVerb::Player, 14, "", 0},
        {ScriptVerb::Background, 15, "", 3600},
        {ScriptVerb::Offline, 16, "", 12},
    };
    for (std::size_t i = 0; i < s.actions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.actions[i].verb, expected[i].verb);
        EXPECT_EQ(s.actions[i].line, expected[i].line);
        EXPECT_EQ(s.actions[i].target, expected[i].target);
        EXPECT_DOUBLE_EQ(s.actions[i].seconds, expected[i].seconds);
    }
    // Type keeps its path in target and the rest of the line in text, inner blank included.
    EXPECT_EQ(s.actions[3].text, "Ann Lee");
    // The number after rounds goes to count, so seconds stays 0 for it in the table above.
    EXPECT_EQ(s.actions[9].count, 3);

    // The --do list, with the default limit, and a picture where the runner draws.
    ScriptOptions window;
    window.pictures = true;
    const ParsedScript list = ParseScript("until PLAY ; shot out/lobby.png; tap \"A; B\"", window, ';');
    ASSERT_TRUE(list.ok()) << list.error;
    ASSERT_EQ(list.actions.size(), 3u);
    EXPECT_EQ(list.actions[2].target, "A; B");
    EXPECT_DOUBLE_EQ(list.actions[0].seconds, 60);
    EXPECT_EQ(list.actions[1].verb, ScriptVerb::Shot);
    EXPECT_EQ(list.actions[1].target, "out/lobby.png");
    EXPECT_EQ(list.actions[1].line, 2);
}

TEST(ScriptTest, RefusesMalformedLinesNamingTheLine) {
    // The errors are compared whole, so a change of wording in the parser has to be made here too.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"dump\nfly away", "line 2: unknown action \"fly\""},
        {"tap", "line 1: tap needs a label or an @path"},
        {"tap @", "line 1: tap needs a label or an @path"},
        {"tap \"PLAY", "line 1: a quote is not closed"},
        {"type Name Ann", "line 1: type needs an @path and a text"},
        {"type @Form/Name", "line 1: type needs an @path and a text (\"\" types nothing)"},
        {"back now", "line 1: back takes no argument"},
        {"wait", "line 1: wait needs a number of seconds"},
        {"wait -1", "line 1: \"-1\" is not a number of seconds"},
        {"wait 2s", "line 1: \"2s\" is not a number of seconds"},
        {"wait 86401", "line 1: wait is at most a day (86400 seconds), not 86401"},
        {"wait 1e300", "line 1: wait is at most a day (86400 seconds), not 1e300"},
        {"until", "line 1: until needs a text"},
        {"until \"PLAY\" soon", "line 1: the limit of until must be a positive number of seconds"},
        {"until-screen lobby 0", "line 1: the limit of until-screen must be a positive number of seconds"},
        {"rounds 0", "line 1: \"0\" is not a number of rounds of 1 or more"},
        {"rounds 1.5", "line 1: \"1.5\" is not a number of rounds of 1 or more"},
        {"background", "line 1: background needs a number of seconds"},
        {"offline soon", "line 1: \"soon\" is not a number of seconds"},
        {"shot lobby.png", "line 1: shot needs the desktop runner (bingo-desktop): this runner draws nothing"},
    };
    for (const auto& c : cases) {
        const ParsedScript s = ParseScript(c.text, {});
        EXPECT_EQ(s.error, c.error) << c.text;
        EXPECT_TRUE(s.actions.empty()) << c.text;
    }
    ScriptOptions window;
    // With pictures allowed the refusal of shot moves on from the runner to the missing file name.
    window.pictures = true;
    EXPECT_EQ(ParseScript("shot", window).error, "line 1: shot needs a file name");
}

TEST(ScriptTest, AScriptFileIsReadUpToItsLimit) {
    // Exactly a day is still accepted; 86401 is refused in the table above.
    EXPECT_TRUE(ParseScript("wait 86400", {}).error.empty());
    // This device never reports an end of file, so the read returns only if the reader stops by
    // itself once it is past the limit.
    const ParsedScript endless = ReadScriptFile("/dev/zero", {});
    EXPECT_EQ(endless.error, "/dev/zero is larger than 1 MB");
    EXPECT_TRUE(endless.actions.empty());
}

TEST(ScriptTest, LabelsCompareAsAPlayerReadsThem) {
    // Tags go, the ends are trimmed and capitals are folded, which leaves "play now" with the
    // single blank between the words.
    EXPECT_EQ(NormalisedLabel("  <b>Play</b> <color=#fff>NOW</color> "), "play now");
    EXPECT_EQ(NormalisedLabel("PLAY WITHOUT POWERUPS"), NormalisedLabel("play without powerups"));
    // A label that merely begins with another one stays different from it, so the two buttons can
    // be told apart.
    EXPECT_NE(NormalisedLabel("PLAY"), NormalisedLabel("PLAY WITHOUT POWERUPS"));
}

}  // namespace
