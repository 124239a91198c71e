// The headless runner run as its own process, the way a player or a script starts it: what it printed,
// what it wrote to stderr and how it ended.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "build_paths.h"
#include "platform/json.h"

namespace runner_run {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::filesystem::path Program() { return std::filesystem::path(BINGO_BINARY_DIR) / "app" / "bingo"; }

// Runs the runner with the arguments (a shell line) to its end; stderr goes through `errFile`.
inline RunResult RunProgram(const std::string& arguments, const std::filesystem::path& errFile) {
    RunResult r;
    FILE* pipe = popen((Program().string() + " " + arguments + " 2>" + errFile.string()).c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) r.out += buffer.data();
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream text;
    text << std::ifstream(errFile).rdbuf();
    r.err = text.str();
    return r;
}

// The JSON of every printed line that starts with the prefix (e.g. "round: ").
inline std::vector<engine::Json> Lines(const std::string& out, const std::string& prefix) {
    std::vector<engine::Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            if (auto j = engine::json::Parse(line.substr(prefix.size()))) lines.push_back(*j);
    return lines;
}

}  // namespace runner_run
