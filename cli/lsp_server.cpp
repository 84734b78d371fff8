#include "cli/lsp_server.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "cli/document_spellings.h"
#include "cli/line_list_view.h"
#include "cli/lsp_documents.h"
#include "cli/lsp_formatting.h"
#include "cli/lsp_transport.h"
#include "cli/lsp_work_queue.h"
#include "cli/option_sources.h"
#include "platform/exceptions.h"

namespace zandrel::cli {
namespace {

using json = nlohmann::json;

// The error codes of JSON-RPC and of the protocol.
enum ErrorCode {
    kParseError = -32700,
    kInvalidRequest = -32600,
    kMethodNotFound = -32601,
    kInvalidParams = -32602,
    kInternalError = -32603,
    kServerNotInitialized = -32002,
    kRequestCancelled = -32800,
};

// Why a request is not served, as its answer says; a notification's is
// only logged.
struct RequestError : std::runtime_error {
    RequestError(int code, const std::string& message) : std::runtime_error(message), Code(code) {}
    int Code;
};

// Text that is no UTF-8 (the editor sends UTF-8, but a result is bytes) is
// sent with replacement characters rather than fail the message.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

json PositionJson(const TextPosition& position) { return {{"line", position.Line}, {"character", position.Character}}; }

json RangeJson(const TextPosition& start, const TextPosition& end) {
    return {{"start", PositionJson(start)}, {"end", PositionJson(end)}};
}

json EditsJson(const std::vector<TextEdit>& edits) {
    json list = json::array();
    for (const TextEdit& edit : edits)
        list.push_back({{"range", RangeJson(edit.Start, edit.End)}, {"newText", edit.NewText}});
    return list;
}

json DiagnosticsJson(const std::vector<Diagnostic>& diagnostics) {
    json list = json::array();
    for (const Diagnostic& diagnostic : diagnostics)
        list.push_back({{"range", RangeJson(diagnostic.Start, diagnostic.End)},
                        {"severity", static_cast<int>(diagnostic.Severity)},
                        {"source", "zandrel-fmt"},
                        {"message", diagnostic.Message}});
    return list;
}

// A line or character number: a whole number from 0 up. A larger one than
// any document has stands at the end, with room left to count one more.
std::int32_t ReadPositionNumber(const json& number) {
    constexpr std::uint64_t kFarthest = std::numeric_limits<std::int32_t>::max() - 1;
    // Parsed, a whole number from 0 up is the only kind held unsigned.
    if (!number.is_number_unsigned()) throw RequestError{kInvalidParams, "a position takes whole numbers from 0 up"};
    return static_cast<std::int32_t>(std::min(number.get<std::uint64_t>(), kFarthest));
}

TextPosition ReadPosition(const json& position) {
    return {ReadPositionNumber(position.at("line")), ReadPositionNumber(position.at("character"))};
}

// The lines a range of the editor's covers, counted as --lines counts them:
// a range that ends at the start of a line leaves that line out.
LineRange LinesOf(const json& range) {
    const TextPosition start = ReadPosition(range.at("start"));
    const TextPosition end = ReadPosition(range.at("end"));
    if (end.Line < start.Line) throw RequestError{kInvalidParams, "the range ends before it starts"};
    const std::int32_t last = end.Character == 0 && end.Line > start.Line ? end.Line : end.Line + 1;
    return {start.Line + 1, last};
}

// No message of the protocol comes near this depth. A deeper one is refused
// while it is read: copying or writing a value recurses, and would run out
// of stack on a value nested a hundred thousand times.
constexpr int kDeepestNesting = 100;

struct NestedTooDeeply {};

json ParseMessage(const std::string& body) {
    return json::parse(body, [](int depth, json::parse_event_t, json&) {
        if (depth > kDeepestNesting) throw NestedTooDeeply{};
        return true;
    });
}

std::string DocumentUri(const json& params) { return params.at("textDocument").at("uri").get<std::string>(); }

class LanguageServer {
public:
    LanguageServer(const CommandLine& commandLine, const std::string& executablePath, MessageWriter& out)
        : commandLine_(commandLine), spellings_(commandLine, executablePath), out_(out) {}

    // Handles one message; false once the client has said exit.
    bool Handle(const std::string& body);
    void AnswerBadHeader() { SendError(nullptr, kParseError, "a message header without a usable Content-Length"); }
    int ExitStatus() const { return shutDown_ ? 0 : 1; }

private:
    void HandleRequest(const json& id, const std::string& method, const json& params);
    void HandleNotification(const std::string& method, const json& params);
    json Capabilities() const;
    void QueueFormatting(const json& id, const json& params, bool inRange);
    void QueueDiagnostics(const std::string& uri);
    void Format(const json& id, const std::string& uri, const std::string& text, std::int64_t version,
                const std::vector<LineRange>& ranges);
    DocumentFormatting FormatText(const std::string& uri, const std::string& text,
                                  const std::vector<LineRange>& ranges);
    bool TakeCancelled(const json& id);

    void Send(const json& message) { out_.Write(Dump(message)); }
    void SendResult(const json& id, json result) {
        Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
    }
    void SendError(const json& id, int code, const std::string& message) {
        Send({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
    }
    void PublishDiagnostics(const std::string& uri, std::optional<std::int64_t> version,
                            const std::vector<Diagnostic>& diagnostics);

    const CommandLine& commandLine_;
    DocumentSpellings spellings_;
    MessageWriter& out_;
    OpenDocuments documents_;  // read and changed on the reading thread only
    bool initialized_ = false;
    bool shutDown_ = false;
    std::mutex cancelMutex_;
    std::set<std::string> waiting_;    // formatting requests queued, not yet begun
    std::set<std::string> cancelled_;  // those of them cancelled
    DocumentWorkQueue work_;           // last: its thread ends before the rest goes
};

bool LanguageServer::Handle(const std::string& body) {
    json message;
    try {
        message = ParseMessage(body);
    } catch (const json::exception&) {
        SendError(nullptr, kParseError, "the message is not JSON");
        return true;
    } catch (const NestedTooDeeply&) {
        SendError(nullptr, kParseError, "the message is nested too deeply");
        return true;
    }
    const bool isObject = message.is_object();
    const bool hasId = isObject && message.contains("id");
    const json id = hasId ? message["id"] : json();
    const bool validId = id.is_null() || id.is_number_integer() || id.is_string();
    if (!isObject || !validId || (message.contains("method") && !message["method"].is_string()) ||
        (message.contains("params") && !message["params"].is_structured())) {
        SendError(validId ? id : json(), kInvalidRequest, "not a JSON-RPC request or notification");
        return true;
    }
    if (!message.contains("method")) return true;  // an answer: the server asks nothing
    const std::string method = message["method"].get<std::string>();
    const json params = message.contains("params") ? message["params"] : json::object();
    if (!hasId) {
        if (method == "exit") return false;
        try {
            HandleNotification(method, params);
        } catch (const std::exception& error) {
            // A notification has no answer: the editor's log is the place.
            std::fprintf(stderr, "zandrel-fmt: %s ignored: %s\n", method.c_str(), error.what());
        }
        return true;
    }
    try {
        HandleRequest(id, method, params);
    } catch (const RequestError& error) {
        SendError(id, error.Code, error.what());
    } catch (const json::exception& error) {
        SendError(id, kInvalidParams, error.what());
    } catch (const std::exception& error) {
        SendError(id, kInternalError, error.what());
    }
    return true;
}

void LanguageServer::HandleRequest(const json& id, const std::string& method, const json& params) {
    if (method == "initialize") {
        if (initialized_) throw RequestError{kInvalidRequest, "initialize came twice"};
        initialized_ = true;
        return SendResult(id, Capabilities());
    }
    if (!initialized_) throw RequestError{kServerNotInitialized, "initialize comes first"};
    if (shutDown_) throw RequestError{kInvalidRequest, "the server is shutting down"};
    if (method == "shutdown") {
        work_.WaitUntilIdle();  // every request before it is answered first
        shutDown_ = true;
        return SendResult(id, nullptr);
    }
    if (method == "textDocument/formatting") return QueueFormatting(id, params, false);
    if (method == "textDocument/rangeFormatting") return QueueFormatting(id, params, true);
    throw RequestError{kMethodNotFound, "no method " + method};
}

void LanguageServer::HandleNotification(const std::string& method, const json& params) {
    if (!initialized_ || shutDown_) return;
    if (method == "textDocument/didOpen") {
        const json& document = params.at("textDocument");
        const std::string uri = document.at("uri").get<std::string>();
        documents_.Open(uri, document.at("text").get<std::string>(), document.value("version", std::int64_t{0}));
        QueueDiagnostics(uri);
    } else if (method == "textDocument/didChange") {
        const std::string uri = DocumentUri(params);
        const std::int64_t version = params.at("textDocument").value("version", std::int64_t{0});
        for (const json& change : params.at("contentChanges")) {
            std::optional<DocumentRange> range;
            if (change.contains("range"))
                range = DocumentRange{ReadPosition(change["range"].at("start")), ReadPosition(change["range"].at("end"))};
            documents_.Change(uri, range, change.at("text").get<std::string>(), version);
        }
        QueueDiagnostics(uri);
    } else if (method == "textDocument/didClose") {
        const std::string uri = DocumentUri(params);
        documents_.Close(uri);
        // Behind the document's work, so that nothing shows for it after this.
        work_.Add(uri, [this, uri] { PublishDiagnostics(uri, std::nullopt, {}); }, true);
    } else if (method == "$/cancelRequest") {
        const std::string id = Dump(params.at("id"));
        const std::lock_guard<std::mutex> lock(cancelMutex_);
        if (waiting_.count(id) != 0) cancelled_.insert(id);
    }
    // The rest (initialized, didSave, $/setTrace, ...) asks nothing of this server.
}

json LanguageServer::Capabilities() const {
    return {{"capabilities",
             {{"textDocumentSync", {{"openClose", true}, {"change", 1}}},
              {"documentFormattingProvider", true},
              {"documentRangeFormattingProvider", true}}},
            {"serverInfo", {{"name", "zandrel-fmt"}, {"version", ZANDREL_VERSION}}}};
}

// The request's options (tab size, spaces) give way to the project's settings.
void LanguageServer::QueueFormatting(const json& id, const json& params, bool inRange) {
    const std::string uri = DocumentUri(params);
    const OpenDocuments::Document* document = documents_.Find(uri);
    if (document == nullptr) throw RequestError{kInvalidParams, uri + " is not open"};
    std::vector<LineRange> ranges;
    if (inRange) ranges.push_back(LinesOf(params.at("range")));
    {
        const std::lock_guard<std::mutex> lock(cancelMutex_);
        waiting_.insert(Dump(id));
    }
    work_.Add(uri, [this, id, uri, text = document->Text, version = document->Version, ranges] {
        Format(id, uri, text, version, ranges);
    });
}

// Every look at a document ends in its diagnostics; only the latest counts.
void LanguageServer::QueueDiagnostics(const std::string& uri) {
    const OpenDocuments::Document* document = documents_.Find(uri);
    if (document == nullptr) return;
    work_.Add(
        uri,
        [this, uri, text = document->Text, version = document->Version] {
            try {
                PublishDiagnostics(uri, version, FormatText(uri, text, {}).Diagnostics);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "zandrel-fmt: %s: %s\n", uri.c_str(), error.what());
            }
        },
        true);
}

void LanguageServer::Format(const json& id, const std::string& uri, const std::string& text, std::int64_t version,
                            const std::vector<LineRange>& ranges) {
    if (TakeCancelled(id)) return SendError(id, kRequestCancelled, "cancelled");
    try {
        const DocumentFormatting result = FormatText(uri, text, ranges);
        SendResult(id, EditsJson(result.Edits));
        PublishDiagnostics(uri, version, result.Diagnostics);
    } catch (const Exception& error) {
        SendError(id, kInternalError, error.Message());
    } catch (const std::exception& error) {
        SendError(id, kInternalError, error.what());
    }
}

DocumentFormatting LanguageServer::FormatText(const std::string& uri, const std::string& text,
                                              const std::vector<LineRange>& ranges) {
    // Settings are looked up afresh, so that an edited .zandrel.ini counts.
    const std::string documentPath = PathOfUri(uri);
    const std::string path = documentPath.empty() ? "-" : documentPath;
    OptionSources sources(commandLine_);
    if (const std::optional<UnreadableSettings> unreadable = sources.CheckSettingsOf(path))
        throw Exception(unreadable->File + ": " + unreadable->Reason);
    const TFormatOptions options = sources.OptionsFor(path);
    const std::vector<std::string_view> lines = DocumentLines(text);
    const std::unique_ptr<SpellingSource> spellings = spellings_.For(path, sources, options, LineListView(lines));
    return FormatDocument(text, options, *spellings, ranges, commandLine_.SinglePass);
}

// The request's work begins now: whether it was cancelled before.
bool LanguageServer::TakeCancelled(const json& id) {
    const std::string key = Dump(id);
    const std::lock_guard<std::mutex> lock(cancelMutex_);
    waiting_.erase(key);
    return cancelled_.erase(key) != 0;
}

void LanguageServer::PublishDiagnostics(const std::string& uri, std::optional<std::int64_t> version,
                                        const std::vector<Diagnostic>& diagnostics) {
    json params = {{"uri", uri}, {"diagnostics", DiagnosticsJson(diagnostics)}};
    if (version) params["version"] = *version;
    Send({{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"}, {"params", std::move(params)}});
}

}  // namespace

int RunLanguageServer(const CommandLine& commandLine, const std::string& executablePath) {
    // An editor that goes away ends the input; a write to it then fails
    // rather than end the server before it can see that.
    std::signal(SIGPIPE, SIG_IGN);
    MessageWriter out(stdout);
    MessageReader in(stdin);
    LanguageServer server(commandLine, executablePath, out);
    std::string body;
    for (;;) {
        const MessageReader::Status status = in.Next(body);
        if (status == MessageReader::Status::End) break;
        if (status == MessageReader::Status::BadHeader) server.AnswerBadHeader();
        else if (!server.Handle(body)) break;
    }
    return server.ExitStatus();
}

}  // namespace zandrel::cli
