// zandrel-fmt --lsp as an editor's client meets it: a whole session, and the
// malformed and unknown messages that must get errors and never end it.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/lsp_messages.h"
#include "support/zandrel_fmt_runner.h"

namespace zandrel::testing {
namespace {

namespace fs = std::filesystem;

class LanguageServer : public ZandrelFmt {
protected:
    // A unit in a project whose settings ask for a step of four.
    std::string ProjectUnitUri() {
        fs::create_directories(dir_.File("project/src"));
        dir_.Write("project/.zandrel.ini", "[Converting]\r\nStep=4\r\n");
        return "file://" + dir_.File("project/src/u.pas");
    }
    static json Open(const std::string& uri, const std::string& text) {
        return Notification("textDocument/didOpen",
                            {{"textDocument", {{"uri", uri}, {"languageId", "pascal"}, {"version", 1}, {"text", text}}}});
    }
    static json Format(int id, const std::string& uri) {
        return Request(id, "textDocument/formatting",
                       {{"textDocument", {{"uri", uri}}}, {"options", {{"tabSize", 8}, {"insertSpaces", true}}}});
    }
    static json Range(int startLine, int endLine, json endCharacter) {
        return {{"start", {{"line", startLine}, {"character", 0}}},
                {"end", {{"line", endLine}, {"character", endCharacter}}}};
    }
    static std::string Initialize() {
        return Framed(Request(1, "initialize", {{"capabilities", json::object()}})) +
               Framed(Notification("initialized"));
    }
    static std::string Ending() { return Framed(Request(99, "shutdown")) + Framed(Notification("exit")); }
};

TEST_F(LanguageServer, FormatsDocumentsWithTheirProjectSettingsAndShowsWarnings) {
    const std::string uri = ProjectUnitUri();
    const std::string input =
        Initialize() + Framed(Open(uri, "begin\nx:=1;\nelse\ny:=2;\nend;\n")) + Framed(Format(2, uri)) +
        Framed(Request(3, "textDocument/rangeFormatting", {{"textDocument", {{"uri", uri}}}, {"range", Range(1, 2, 0)}})) +
        Framed(Notification("textDocument/didChange",
                            {{"textDocument", {{"uri", uri}, {"version", 2}}},
                             {"contentChanges", {{{"range", Range(2, 3, 0)}, {"text", ""}}}}})) +
        Framed(Format(4, uri)) + Ending();
    const Result result = Run("--lsp", input);
    EXPECT_EQ(result.Status, 0) << result.Err;
    const std::vector<json> messages = Unframed(result.Out);

    EXPECT_EQ(AnswerTo(messages, 1)["result"]["capabilities"]["documentRangeFormattingProvider"], true);
    const json edit = {{"range", Range(1, 4, 0)}, {"newText", "    x := 1;\n    else\n    y := 2;\n"}};
    EXPECT_EQ(AnswerTo(messages, 2)["result"], json::array({edit}));
    EXPECT_EQ(AnswerTo(messages, 3)["result"], json::parse(R"([{"range":{"start":{"line":1,"character":0},
        "end":{"line":2,"character":0}},"newText":"    x := 1;\n"}])"));
    // The "else" line is gone: nothing more to warn of.
    EXPECT_EQ(AnswerTo(messages, 4)["result"][0]["newText"], "    x := 1;\n    y := 2;\n");
    EXPECT_EQ(AnswerTo(messages, 99)["result"], nullptr);

    std::vector<json> shown;
    for (const json& message : messages)
        if (message.value("method", "") == "textDocument/publishDiagnostics") shown.push_back(message["params"]);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front()["uri"], uri);
    EXPECT_EQ(shown.front()["diagnostics"][0]["message"], "Unexpected reserved word ELSE");
    EXPECT_EQ(shown.front()["diagnostics"][0]["range"]["start"]["line"], 2);
    EXPECT_EQ(shown.back()["version"], 2);
    EXPECT_TRUE(shown.back()["diagnostics"].empty());
}

// In the modern layout a document's names take the spelling the document
// and the project's dictionaries declare them with.
TEST_F(LanguageServer, ADocumentsNamesTakeTheirDeclaredSpellings) {
    const std::string uri = ProjectUnitUri();
    dir_.Write("project/.zandrel.ini", "[Converting]\r\nLayout=1\r\nDictionaries=names.lst\r\n");
    dir_.Write("project/names.lst", "TWidget\r\n");
    const std::string input = Initialize() +
                              Framed(Open(uri, "var\n  WidgetCount: twidget;\nbegin\n  WIDGETCOUNT:=1;\n  Other:=OTHER;\nend.\n")) +
                              Framed(Format(2, uri)) + Ending();
    const Result result = Run("--lsp", input);
    EXPECT_EQ(result.Status, 0) << result.Err;
    const json edits = AnswerTo(Unframed(result.Out), 2)["result"];
    std::string text;
    for (const json& edit : edits) text += edit["newText"].get<std::string>();
    EXPECT_EQ(text, "  WidgetCount: TWidget;\n  WidgetCount := 1;\n  Other := OTHER;\n") << result.Out;
}

TEST_F(LanguageServer, MalformedAndUnknownMessagesGetErrorsAndTheServerGoesOn) {
    const std::string uri = ProjectUnitUri();
    const std::string wrongUri = R"({"textDocument":{"uri":"file:///nowhere.pas"}})";
    const struct {
        std::string Frame;
        json Id;    // of the answer expected, null for a message with none
        int Error;  // its error code, 0 for no answer at all
    } cases[] = {
        {Framed(Format(10, uri)), 10, -32002},  // before initialize
        {Initialize(), 1, 0},
        {Framed(std::string("{\"jsonrpc\":\"2.0\",\"id\":11,")), nullptr, -32700},
        {Framed(std::string("[1,2]")), nullptr, -32600},
        {Framed(std::string("\"text\"")), nullptr, -32600},
        {Framed(std::string(R"({"jsonrpc":"2.0","id":{"a":1},"method":"x"})")), nullptr, -32600},
        {Framed(std::string(R"({"jsonrpc":"2.0","id":12,"method":5})")), 12, -32600},
        {Framed(std::string(R"({"jsonrpc":"2.0","id":13,"method":"textDocument/formatting","params":7})")), 13, -32600},
        {Framed(std::string(R"({"jsonrpc":"2.0","id":14,"method":"textDocument/formatting","params":{}})")), 14, -32602},
        {Framed(std::string(R"({"jsonrpc":"2.0","id":15,"method":"textDocument/formatting","params":)") + wrongUri +
                "}"),
         15, -32602},
        {Framed(Request(16, "workspace/symbol")), 16, -32601},
        {Framed(Request(17, "initialize")), 17, -32600},
        {Framed(Notification("unknown/notification")), nullptr, 0},
        {Framed(Notification("textDocument/didChange", json::parse(wrongUri))), nullptr, 0},
        {"Content-Type: text/plain\r\n\r\n", nullptr, -32700},  // a header without a length
        {"Content-Length: 3\r\n\r\n\"\xff\"", nullptr, -32700},  // no UTF-8
        {Framed(std::string(R"({"jsonrpc":"2.0","id":22,"method":"x","params":)") + std::string(1000000, '[') +
                std::string(1000000, ']') + "}"),
         nullptr, -32700},  // nested deeper than any copy of it could go
        {Framed(Open(uri, "begin\nx;\nend;\n")), nullptr, 0},
        {Framed(Request(18, "textDocument/rangeFormatting", {{"textDocument", {{"uri", uri}}}, {"range", Range(2, 1, 0)}})),
         18, -32602},
        {Framed(Request(23, "textDocument/rangeFormatting", {{"textDocument", {{"uri", uri}}}, {"range", Range(-1, 1, 0)}})),
         23, -32602},
        {Framed(Request(24, "textDocument/rangeFormatting",
                        {{"textDocument", {{"uri", uri}}}, {"range", Range(1, 2, 1.5)}})),
         24, -32602},
        // Far past the end, not taken modulo the range of 32-bit numbers.
        {Framed(Request(25, "textDocument/rangeFormatting",
                        {{"textDocument", {{"uri", uri}}},
                         {"range", json::parse(R"({"start":{"line":4294967297,"character":0},
                                                  "end":{"line":4294967297,"character":4294967295}})")}})),
         25, 0},
        {Framed(Format(19, uri)), 19, 0},
        {Framed(Request(20, "shutdown")), 20, 0},
        {Framed(Format(21, uri)), 21, -32600},  // after shutdown
    };
    std::string input;
    for (const auto& c : cases) input += c.Frame;
    const Result result = Run("--lsp", input + Framed(Notification("exit")));
    EXPECT_EQ(result.Status, 0) << result.Err;
    const std::vector<json> messages = Unframed(result.Out);
    std::vector<json> nullIdErrors;
    for (const json& message : messages)
        if (message.contains("error") && message["id"].is_null()) nullIdErrors.push_back(message["error"]["code"]);
    std::vector<json> expectedNullIdErrors;
    for (const auto& c : cases) {
        if (c.Id.is_null()) {
            if (c.Error != 0) expectedNullIdErrors.push_back(c.Error);
            continue;
        }
        const json answer = AnswerTo(messages, c.Id);
        ASSERT_TRUE(answer.is_object()) << "no answer to " << c.Id;
        if (c.Error == 0) EXPECT_TRUE(answer.contains("result")) << answer;
        else EXPECT_EQ(answer["error"]["code"], c.Error) << answer;
    }
    EXPECT_EQ(nullIdErrors, expectedNullIdErrors);
    EXPECT_EQ(AnswerTo(messages, 19)["result"][0]["newText"], "    x;\n");
    EXPECT_EQ(AnswerTo(messages, 25)["result"], json::array());
}

TEST_F(LanguageServer, ASettingsFileThatCannotBeReadIsTheAnswerToAFormattingAndNoEditIsMade) {
    const std::string uri = ProjectUnitUri();
    const std::string missing = dir_.File("missing.ini");
    const Result result = Run("--lsp --settings " + Quoted(missing),
                              Initialize() + Framed(Open(uri, "begin\nx:=1;\nend;\n")) + Framed(Format(2, uri)) + Ending());
    const json answer = AnswerTo(Unframed(result.Out), 2);
    EXPECT_FALSE(answer.contains("result")) << answer;
    EXPECT_EQ(answer["error"]["message"], missing + ": File not found");
}

TEST_F(LanguageServer, AnExitWithoutShutdownOrAStreamCutShortEndsWithStatusOne) {
    EXPECT_EQ(Run("--lsp", Initialize() + Framed(Notification("exit"))).Status, 1);
    const Result cut = Run("--lsp", Initialize() + "Content-Length: 500\r\n\r\n{\"jsonrpc\"");
    EXPECT_EQ(cut.Status, 1);
    EXPECT_EQ(Unframed(cut.Out).size(), 1u);  // the answer to initialize
    EXPECT_EQ(Run("--lsp somefile.pas").Status, 2);
}

}  // namespace
}  // namespace zandrel::testing
