// A program the benchmarks run as a user would: its time from start to
// exit and the memory it took at its peak.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zandrel::bench {

struct ChildRun {
    double Seconds = 0;
    double PeakMegabytes = 0;
};

// Runs argv with standard input from inPath, standard output to outPath and
// standard error nowhere, with the environment variable set when given. A
// run that fails (exit status above 1) ends the benchmark.
inline ChildRun RunChild(const std::vector<std::string>& argv, const std::string& inPath = "/dev/null",
                         const std::string& outPath = "/dev/null", const std::string& variable = {},
                         const std::string& value = {}) {
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (!variable.empty()) setenv(variable.c_str(), value.c_str(), 1);
        const int in = open(inPath.c_str(), O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int none = open("/dev/null", O_WRONLY);
        dup2(in, 0);
        dup2(out, 1);
        dup2(none, 2);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "%s failed\n", argv[0].c_str());
        std::exit(1);
    }
    return ChildRun{seconds, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

}  // namespace zandrel::bench
