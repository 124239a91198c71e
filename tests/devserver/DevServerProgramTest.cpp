// The bingo-devserver program: options, the "listening" line, the port file and a clean stop.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "build_paths.h"

extern char** environ;

namespace fs = std::filesystem;

// Runs the real program as a child process with its output on a pipe, waits for the first line to
// learn the port, talks to it over HTTP, then ends it with a signal and looks at the exit code and
// the data left behind.
TEST(DevServerProgram, ListensReportsItsPortAppliesFailuresAndStopsOnSigterm) {
    const fs::path program = fs::path(BINGO_BINARY_DIR) / "devserver" / "bingo-devserver";
    ASSERT_TRUE(fs::exists(program)) << program;
    const fs::path dir = fs::temp_directory_path() / ("bingo-devserver-program-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "settings");
    const std::string portFile = (dir / "port").string();
    const std::string dataDir = (dir / "data").string();
    const std::string settingsDir = (dir / "settings").string();

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Port 0 lets the system choose a free one, so the number has to be learned from the output.
    // The rule breaks getServerTime once.
    std::vector<std::string> args = {program.string(),     "--port",    "0",           "--data-dir", dataDir,
                                     "--settings-dir",     settingsDir, "--port-file", portFile,     "--fail",
                                     "getServerTime=500:1"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change before the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, a child that dies early ends the read loop
    // below; otherwise the read would wait for ever.
    close(out[1]);

    // The first line says where it listens; it is flushed at once.
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ASSERT_EQ(line.rfind("listening on 127.0.0.1:", 0), 0u) << line;
    const int port = std::stoi(line.substr(line.rfind(':') + 1));
    int filed = 0;
    std::ifstream(portFile) >> filed;
    EXPECT_EQ(filed, port);

    httplib::Client client("127.0.0.1", port);
    auto first = client.Get("/Api_2/getServerTime");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->status, 500) << "--fail acts from the first call";
    auto second = client.Get("/Api_2/getServerTime");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 200);

    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    // An exit code of 0 after SIGTERM means that the program handled the signal and ended by
    // itself.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    close(out[0]);
    EXPECT_TRUE(fs::exists(fs::path(dataDir) / "players.sqlite3"));
    fs::remove_all(dir);
}
