// bingo-devserver: the local backend on 127.0.0.1, until SIGINT or SIGTERM.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "devserver/DevServer.h"

namespace {

void Usage() {
    std::cerr << "usage: bingo-devserver [--port N] [--data-dir DIR] [--settings-dir DIR]\n"
                 "                       [--fail NAME=KIND[:COUNT]]... [--port-file FILE] [--migrating-players]\n"
                 "                       [--quiet]\n"
                 "  --port N        0 (default) picks a free port\n"
                 "  --fail          KIND is 500, drop, dropreply, null, notjson or delayMS; COUNT a number or always\n"
                 "  --migrating-players  new players come from the earlier edition and see the migration\n"
                 "  --quiet         no line per request\n";
}

// Returns false on any failure it detects, and the caller then shuts the server down.
bool WritePortFile(const std::string& path, int port) {
    // Written whole under another name first, so a reader never sees half a number.
    std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream, flushing the number to disk, before the rename makes
        // it visible under the final name.
        std::ofstream out(temporary, std::ios::trunc);
        if (!out) return false;
        out << port << "\n";
        if (!out) return false;
    }
    // The error_code overload reports failure through the return value instead of throwing. An
    // existing file at the path is replaced.
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    devserver::DevServerOptions options;
    options.dataDir = "run-data/devserver";
    std::string portFile;
    bool quiet = false;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the following argument as the option's value and moves the loop's index past it,
        // so the value is not parsed as an option. When there is none, the process exits with 2,
        // the code for every bad command line here.
        auto next = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "bingo-devserver: " << arg << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--port") {
            char* end = nullptr;
            const char* value = next();
            // The end pointer must reach the terminator, so "80x" is refused, and the separate
            // empty check is needed because strtol accepts an empty string as 0. Numbers too large
            // for a long are clamped by strtol and then fail the range test.
            long port = std::strtol(value, &end, 10);
            if (*value == '\0' || *end != '\0' || port < 0 || port > 65535) {
                std::cerr << "bingo-devserver: bad port " << value << "\n";
                return 2;
            }
            options.port = static_cast<int>(port);
        } else if (arg == "--data-dir") {
            options.dataDir = next();
        } else if (arg == "--settings-dir") {
            options.settingsDir = next();
        } else if (arg == "--port-file") {
            portFile = next();
        } else if (arg == "--fail") {
            std::string error;
            // Each --fail adds one more rule, in command-line order.
            auto rule = devserver::ParseFailureRule(next(), &error);
            if (!rule) {
                std::cerr << "bingo-devserver: " << error << "\n";
                return 2;
            }
            options.failures.push_back(*rule);
        } else if (arg == "--migrating-players") {
            options.newPlayersMigrate = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::cerr << "bingo-devserver: unknown option " << arg << "\n";
            Usage();
            return 2;
        }
    }
    // With --quiet the log callback stays unset.
    if (!quiet) options.log = [](const std::string& line) { std::cout << line << std::endl; };

    // The server's threads inherit this mask, so the signals reach only sigwait below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // By default, writing to a connection the peer has closed would end the process; with the
    // signal ignored the write fails with an error instead.
    signal(SIGPIPE, SIG_IGN);

    devserver::DevServer server(options);
    std::string error;
    if (!server.Start(&error)) {
        std::cerr << "bingo-devserver: " << error << "\n";
        return 1;
    }
    // Must follow Start: with port 0 the real number is known only once the server is listening.
    if (!portFile.empty() && !WritePortFile(portFile, server.Port())) {
        std::cerr << "bingo-devserver: cannot write " << portFile << "\n";
        server.Stop();
        return 1;
    }
    // The flush matters, since the main thread blocks next and a reader on a pipe would otherwise
    // wait for this line.
    std::cout << "listening on 127.0.0.1:" << server.Port() << std::endl;

    int received = 0;
    // A signal that came during start-up stayed pending under the mask, so it is picked up here at
    // once and still leads to an orderly Stop.
    sigwait(&signals, &received);
    server.Stop();
    std::cout << "stopped" << std::endl;
    return 0;
}
