// Messages of the language server protocol as tests write and read them.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zandrel::testing {

using json = nlohmann::json;

// A body as the protocol sends it, with its header.
inline std::string Framed(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

inline std::string Framed(const json& message) { return Framed(message.dump()); }

// The messages of a stream of framed bodies; a frame that cannot be read
// ends the list with a string saying so.
inline std::vector<json> Unframed(const std::string& stream) {
    std::vector<json> messages;
    std::size_t at = 0;
    while (at < stream.size()) {
        const std::size_t headerEnd = stream.find("\r\n\r\n", at);
        const std::string header = stream.substr(at, headerEnd - at);
        if (headerEnd == std::string::npos || header.rfind("Content-Length: ", 0) != 0) {
            messages.emplace_back("unreadable frame: " + stream.substr(at, 80));
            break;
        }
        const std::size_t length = std::stoul(header.substr(16));
        messages.push_back(json::parse(stream.substr(headerEnd + 4, length)));
        at = headerEnd + 4 + length;
    }
    return messages;
}

inline json Request(int id, const std::string& method, json params = json::object()) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

inline json Notification(const std::string& method, json params = json::object()) {
    return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

// The answer to request id among messages, or null.
inline json AnswerTo(const std::vector<json>& messages, const json& id) {
    for (const json& message : messages)
        if (message.is_object() && message.contains("id") && !message.contains("method") && message["id"] == id)
            return message;
    return nullptr;
}

}  // namespace zandrel::testing
