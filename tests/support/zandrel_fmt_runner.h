// Runs zandrel-fmt as a user would, in a directory of its own, and collects
// what it prints.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/wait.h>

#include "support/temp_dir.h"

namespace zandrel::testing {

struct Result {
    int Status = -1;
    std::string Out;
    std::string Err;
};

class ZandrelFmt : public ::testing::Test {
protected:
    // Runs zandrel-fmt with the arguments (already quoted for the shell) and
    // the given standard input, with an empty dictionary of its own, in the
    // test's directory.
    Result Run(const std::string& arguments, std::string_view input = {}) {
        return RunIn(dir_.Path().string(), arguments, input);
    }
    // The same in another working directory.
    Result RunIn(const std::string& workingDirectory, const std::string& arguments, std::string_view input = {}) {
        const std::string in = dir_.Write("stdin.bin", input);
        // A configuration and a cache directory of its own, so that no user's
        // settings or records count.
        const std::string command = "cd '" + workingDirectory + "' && XDG_CONFIG_HOME='" + dir_.Path().string() +
                                    "' XDG_CACHE_HOME='" + dir_.Path().string() + "' " + std::string(ZANDREL_FMT) +
                                    " --dictionary '" + dir_.File("words.lst") + "' " + arguments + " < '" + in + "' > '" + dir_.File("out.bin") + "' 2> '" +
                                    dir_.File("err.txt") + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, TempDir::Read(dir_.File("out.bin")),
                TempDir::Read(dir_.File("err.txt"))};
    }
    std::string Quoted(const std::string& path) const { return "'" + path + "'"; }

    TempDir dir_;
};

}  // namespace zandrel::testing
