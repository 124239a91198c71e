// Every example of the README and of `--help`, run as written. The examples are read from the texts
// themselves, so a new one is tested without touching this file: each code block that starts with a
// command (./run, SDL_VIDEODRIVER=..., cat >, mkdir) runs as one bash script, its lines in order, as a
// reader at a fresh checkout would type them; each inline `./run ...` of a sentence and each example line
// of --help runs on its own. Every block starts from a fresh checkout's state (a new run-data folder:
// a local backend that knows no player, and new data folders), with a home folder of its own that
// holds the picture ~/Pictures/logo.png an example copies. `./run` stands for the checkout's ./run after
// its setup and build, which the test's build has done: scripts/run-local with the same arguments. A
// window meant for a person to look at (no --do, --script or --rounds) is looked at until the lobby shows.
// `./test` lines run the suite this test belongs to, and are left out.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/RunLines.h"
#include "build_paths.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = BINGO_SOURCE_DIR;
const fs::path kBuild = BINGO_BINARY_DIR;

struct Example {
    std::string where;  // "README.md:17", "--help:12"
    std::string text;   // the lines to run
};

bool IsCommand(const std::string& line) {
    for (const char* start : {"./run", "SDL_VIDEODRIVER=", "cat >", "mkdir "})
        if (line.rfind(start, 0) == 0) return true;
    return false;
}

std::vector<std::string> Lines(std::istream& in) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<Example> ReadmeExamples() {
    std::ifstream in(kSource / "README.md");
    const std::vector<std::string> lines = Lines(in);
    std::vector<Example> examples;
    const std::regex inline_example("`(\\./run(?: [^`]*)?)`");
    for (std::size_t i = 0; i < lines.size();) {
        // A code block: lines indented by four spaces (blank lines within it) after a blank line.
        if (lines[i].rfind("    ", 0) == 0 && (i == 0 || lines[i - 1].empty())) {
            const std::size_t first = i;
            std::string text;
            for (; i < lines.size() && (lines[i].empty() || lines[i].rfind("    ", 0) == 0); ++i) {
                const std::string code = lines[i].empty() ? std::string() : lines[i].substr(4);
                text += (code.rfind("./test", 0) == 0 ? "# left out: " + code : code) + "\n";
            }
            if (IsCommand(lines[first].substr(4))) examples.push_back({"README.md:" + std::to_string(first + 1), text});
            continue;
        }
        for (std::sregex_iterator m(lines[i].begin(), lines[i].end(), inline_example), end; m != end; ++m)
            examples.push_back({"README.md:" + std::to_string(i + 1) + " (inline)", (*m)[1].str() + "\n"});
        ++i;
    }
    return examples;
}

std::string Output(const std::string& command, int& code) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    const int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

std::vector<Example> HelpExamples() {
    int code = -1;
    std::istringstream help(Output((kBuild / "app" / "bingo").string() + " --help", code));
    std::vector<Example> examples;
    const std::vector<std::string> lines = Lines(help);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("  ", 0) == 0 && IsCommand(lines[i].substr(2)))
            examples.push_back({"--help:" + std::to_string(i + 1), lines[i].substr(2) + "\n"});
    return examples;
}

// A 1x1 PNG, the reader's own picture.
constexpr unsigned char kPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0x7f, 0x40, 0xe1, 0x3f, 0x00, 0x07, 0x80, 0x02, 0xdf,
    0x0f, 0xbc, 0x4a, 0x16, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

constexpr const char* kRun = R"(#!/usr/bin/env bash
# ./run after its setup and build.
set -euo pipefail
export BINGO_CALLER_DIR="${BINGO_CALLER_DIR:-$PWD}"
args=("$@")
window=0
driven=0
for a in "$@"; do
  case "$a" in
    --window) window=1 ;;
    --do|--do=*|--script|--script=*|--rounds|--rounds=*|--help|-h) driven=1 ;;
  esac
done
if [ $window = 1 ] && [ $driven = 0 ]; then args+=(--do "until-screen CollectionsRoomScreen 120"); fi
exec "$(dirname "$0")/scripts/run-local" "${args[@]}"
)";

struct Outcome {
    int code = -1;
    std::string output;
};

Outcome RunExample(const Example& example, const fs::path& root) {
    const fs::path checkout = root / "checkout", home = root / "home";
    fs::remove_all(root);
    fs::create_directories(checkout);
    fs::create_directories(home / "Pictures");
    for (const char* linked : {"scripts", "data"}) fs::create_directory_symlink(kSource / linked, checkout / linked);
    fs::create_directory_symlink(kBuild, checkout / "build");
    std::ofstream(home / "Pictures" / "logo.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(kPicture), sizeof kPicture);
    // One ./run for all: a file written while another example starts a program would be held open in it.
    fs::create_symlink(root.parent_path() / "run", checkout / "run");
    std::ofstream(root / "example.sh") << "set -euo pipefail\n" << example.text;
    Outcome outcome;
    outcome.output =
        Output("cd '" + checkout.string() + "' && env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u DISPLAY HOME='" +
                   home.string() + "' SDL_VIDEODRIVER=dummy bash '" + (root / "example.sh").string() + "' 2>&1",
               outcome.code);
    return outcome;
}

TEST(ReadmeExamplesTest, EveryExampleOfTheReadmeAndOfHelpRunsAsWritten) {
    std::vector<Example> examples = ReadmeExamples();
    const std::vector<Example> help = HelpExamples();
    ASSERT_GT(examples.size(), 10u) << "the README's examples were not found";
    ASSERT_FALSE(help.empty()) << "--help shows no example";
    examples.insert(examples.end(), help.begin(), help.end());

    const fs::path base = fs::temp_directory_path() / ("bingo-examples-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    { std::ofstream(base / "run") << kRun; }
    fs::permissions(base / "run", fs::perms::owner_exec, fs::perm_options::add);
    // A few at a time: each is a backend and a runner of its own.
    constexpr std::size_t kAtOnce = 4;
    std::vector<Outcome> outcomes(examples.size());
    for (std::size_t start = 0; start < examples.size(); start += kAtOnce) {
        std::vector<std::future<Outcome>> running;
        for (std::size_t i = start; i < std::min(examples.size(), start + kAtOnce); ++i)
            running.push_back(std::async(std::launch::async, RunExample, examples[i], base / std::to_string(i)));
        for (std::size_t i = 0; i < running.size(); ++i) outcomes[start + i] = running[i].get();
    }
    for (std::size_t i = 0; i < examples.size(); ++i)
        EXPECT_EQ(outcomes[i].code, 0) << examples[i].where << ":\n"
                                       << examples[i].text << "--- its output:\n"
                                       << outcomes[i].output;
    fs::remove_all(base);
}

// The README lists the runner's lines as --help does.
TEST(ReadmeExamplesTest, TheReadmeListsTheLinesAsHelpDoes) {
    std::ifstream in(kSource / "README.md");
    std::string listed;
    bool in_list = false;
    for (const std::string& line : Lines(in)) {
        if (line.rfind("    Output:", 0) == 0) in_list = true;
        if (!in_list) continue;
        if (line.rfind("    ", 0) != 0) break;
        listed += line.substr(4) + "\n";
    }
    EXPECT_EQ(listed, RunLinesReference());
}

}  // namespace
