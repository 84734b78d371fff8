// What an editor waits for: one 300-line unit formatted with a dictionary
// of 600,000 entries, through --stdin-filepath (process start to exit, the
// way formatter plugins call it) and through --lsp (a formatting request to
// its answer, the server already running). Prints medians, each beside
// cat of the same input and beside the 20 ms goal.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/child_process.h"
#include "platform/ascii_case.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using json = nlohmann::json;

constexpr int kRuns = 21;
constexpr std::size_t kDictionaryEntries = 600000;
constexpr double kGoalMilliseconds = 20.0;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Names as programs spell them, in the dictionary's order (letter case ignored).
void WriteDictionary(const std::string& path) {
    static const char* const kParts[] = {"Get", "Set", "Item", "Count", "List", "Buffer", "Stream", "Handle",
                                         "Index", "Value", "Name", "Text", "Node", "Owner", "Size", "Data"};
    // The unit's own names are among them, in the spellings a project keeps.
    std::vector<std::string> words = {"ACanvas", "ACount", "Add",     "AList", "Classes", "Count",   "Delete", "Draw",
                                      "FCount",  "Integer", "SysUtils", "TList", "TObject", "TShape", "WriteLn"};
    for (int routine = 0; routine < 30; ++routine) words.push_back("Step" + std::to_string(routine));
    words.reserve(kDictionaryEntries);
    for (std::size_t i = 0; words.size() < kDictionaryEntries; ++i) {
        std::string word = std::string(kParts[i % 16]) + kParts[(i / 16) % 16];
        for (std::size_t n = i / 256; n != 0; n /= 26) word += static_cast<char>('a' + n % 26);
        words.push_back(std::move(word));
    }
    std::sort(words.begin(), words.end(),
              [](const std::string& a, const std::string& b) { return zandrel::CompareIgnoreCase(a, b) < 0; });
    std::ofstream out(path, std::ios::binary);
    for (const std::string& word : words) out << word << "\r\n";
}

// A unit of 300 lines, as carelessly written as editors get them.
std::string MessyUnit() {
    std::string text = "unit Latency;\ninterface\nuses SysUtils,Classes;\ntype\nTShape=class\nprivate\n"
                       "FCount:Integer;\npublic\nprocedure Draw(ACanvas:TObject);\nend;\nimplementation\n";
    int lines = 11;
    for (int routine = 0; lines + 10 <= 299; ++routine) {
        const std::string name = "Step" + std::to_string(routine);
        text += "procedure " + name + "(var AList:TList;ACount:integer);\nvar I:Integer;\nbegin\n"
                "for I:=0 to ACount-1 do\nbegin\nif AList.count>I then AList.Delete(I) else\n"
                "AList.Add(nil);\nend;\nend;\n\n";
        lines += 10;
    }
    while (lines < 299) {
        text += "\n";
        ++lines;
    }
    return text + "end.\n";
}

// The milliseconds from start to exit of argv, its standard input from inputPath.
double TimeProcess(const std::vector<std::string>& argv, const std::string& inputPath) {
    return zandrel::bench::RunChild(argv, inputPath).Seconds * 1000;
}

// A language server on two pipes.
class Server {
public:
    explicit Server(const std::vector<std::string>& argv) {
        int toServer[2];
        int fromServer[2];
        if (pipe(toServer) != 0 || pipe(fromServer) != 0) std::exit(1);
        child_ = fork();
        if (child_ == 0) {
            dup2(toServer[0], 0);
            dup2(fromServer[1], 1);
            close(toServer[1]);
            close(fromServer[0]);
            std::vector<char*> args;
            for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        close(toServer[0]);
        close(fromServer[1]);
        in_ = toServer[1];
        out_ = fromServer[0];
    }
    ~Server() {
        close(in_);
        close(out_);
        waitpid(child_, nullptr, 0);
    }

    void Send(const json& message) {
        const std::string body = message.dump();
        const std::string frame = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        if (write(in_, frame.data(), frame.size()) != static_cast<ssize_t>(frame.size())) std::exit(1);
    }

    // Reads messages until one satisfies done.
    template <typename Done>
    json ReadUntil(Done done) {
        for (;;) {
            json message = Read();
            if (done(message)) return message;
        }
    }

private:
    json Read() {
        std::size_t headerEnd;
        while ((headerEnd = buffer_.find("\r\n\r\n")) == std::string::npos) Fill();
        const std::size_t length = std::stoul(buffer_.substr(buffer_.find(':') + 1, headerEnd));
        while (buffer_.size() < headerEnd + 4 + length) Fill();
        json message = json::parse(buffer_.substr(headerEnd + 4, length));
        buffer_.erase(0, headerEnd + 4 + length);
        return message;
    }
    void Fill() {
        char chunk[65536];
        const ssize_t got = read(out_, chunk, sizeof chunk);
        if (got <= 0) {
            std::fprintf(stderr, "the language server ended\n");
            std::exit(1);
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
    }

    pid_t child_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};

std::vector<double> TimeLanguageServer(const std::string& fmt, const std::string& dictionary, const std::string& path,
                                       const std::string& text) {
    Server server({fmt, "--lsp", "--dictionary", dictionary});
    const std::string uri = "file://" + path;
    server.Send({{"jsonrpc", "2.0"}, {"id", 0}, {"method", "initialize"}, {"params", {{"capabilities", json::object()}}}});
    server.ReadUntil([](const json& m) { return m.contains("id") && m["id"] == 0; });
    server.Send({{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", json::object()}});
    server.Send({{"jsonrpc", "2.0"},
                 {"method", "textDocument/didOpen"},
                 {"params", {{"textDocument", {{"uri", uri}, {"languageId", "pascal"}, {"version", 1}, {"text", text}}}}}});
    server.ReadUntil([](const json& m) { return m.value("method", "") == "textDocument/publishDiagnostics"; });
    std::vector<double> times;
    for (int id = 1; id <= kRuns; ++id) {
        const Clock::time_point start = Clock::now();
        server.Send({{"jsonrpc", "2.0"},
                     {"id", id},
                     {"method", "textDocument/formatting"},
                     {"params", {{"textDocument", {{"uri", uri}}}, {"options", {{"tabSize", 2}, {"insertSpaces", true}}}}}});
        const json answer = server.ReadUntil([id](const json& m) { return m.contains("id") && m["id"] == id; });
        times.push_back(MillisecondsSince(start));
        if (!answer.contains("result") || answer["result"].empty()) {
            std::fprintf(stderr, "the formatting request gave no edits\n");
            std::exit(1);
        }
    }
    server.Send({{"jsonrpc", "2.0"}, {"id", 999}, {"method", "shutdown"}});
    server.ReadUntil([](const json& m) { return m.contains("id") && m["id"] == 999; });
    server.Send({{"jsonrpc", "2.0"}, {"method", "exit"}});
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string fmt = argc > 1 ? argv[1] : ZANDREL_FMT;
    char pattern[] = "/tmp/zandrel-latency-XXXXXX";
    const fs::path dir = mkdtemp(pattern);
    const std::string dictionary = (dir / "words.lst").string();
    WriteDictionary(dictionary);
    fs::create_directories(dir / "project");
    std::ofstream(dir / "project" / ".zandrel.ini") << "[Converting]\r\nStep=2\r\n";
    const std::string unitPath = (dir / "project" / "latency.pas").string();
    const std::string text = MessyUnit();
    const std::string input = (dir / "input.pas").string();
    std::ofstream(input, std::ios::binary) << text;

    // Interleaved, so that a busy moment of the machine falls on both.
    std::vector<double> cat, stdinRuns;
    for (int run = 0; run < kRuns; ++run) {
        cat.push_back(TimeProcess({"/bin/cat", "-", dictionary}, input));
        stdinRuns.push_back(TimeProcess({fmt, "-q", "--dictionary", dictionary, "--stdin-filepath", unitPath}, input));
    }
    const std::vector<double> lsp = TimeLanguageServer(fmt, dictionary, unitPath, text);

    const double catMedian = Median(cat);
    const double stdinMedian = Median(stdinRuns);
    const double lspMedian = Median(lsp);
    std::printf("editor latency: a %zu-line unit, a dictionary of %zu entries, medians of %d runs (build %s)\n",
                static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), kDictionaryEntries, kRuns,
                ZANDREL_BENCH_BUILD);
    std::printf("  cat of the unit and the dictionary      %8.2f ms\n", catMedian);
    std::printf("  --stdin-filepath, start to exit         %8.2f ms  %6.1fx cat  %5.2f of the %.0f ms goal\n",
                stdinMedian, stdinMedian / catMedian, stdinMedian / kGoalMilliseconds, kGoalMilliseconds);
    std::printf("  --lsp, formatting request to its answer %8.2f ms  %6.1fx cat  %5.2f of the %.0f ms goal\n",
                lspMedian, lspMedian / catMedian, lspMedian / kGoalMilliseconds, kGoalMilliseconds);
    fs::remove_all(dir);
    return 0;
}
