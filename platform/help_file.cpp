#include "platform/help_file.h"

#include <charconv>

#include "platform/data_files.h"

namespace zandrel {
namespace {

constexpr std::string_view kSectionStart{"<section id=\"context-"};
constexpr std::string_view kSectionEnd{"</section>"};
constexpr std::string_view kLinkPrefix{"#context-"};

int ParseContext(std::string_view digits) {
    int context = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), context);
    return error == std::errc() && end == digits.data() + digits.size() && context > 0 ? context : 0;
}

}  // namespace

std::string FindHelpFile(const std::string& executablePath, const std::string& dataDirectory) {
    return FindDataFile(HelpFileName, executablePath, dataDirectory);
}

std::map<int, std::string> ReadHelpTopics(std::string_view html) {
    std::map<int, std::string> topics;
    for (auto start = html.find(kSectionStart); start != std::string_view::npos; start = html.find(kSectionStart)) {
        html.remove_prefix(start + kSectionStart.size());
        const auto quote = html.find("\">");
        if (quote == std::string_view::npos) break;
        const int context = ParseContext(html.substr(0, quote));
        html.remove_prefix(quote + 2);
        const auto end = html.find(kSectionEnd);
        const auto body = html.substr(0, end);
        if (context != 0) topics.emplace(context, std::string(body));
        if (end == std::string_view::npos) break;
        html.remove_prefix(end + kSectionEnd.size());
    }
    return topics;
}

std::string HelpTopicLink(int context) {
    return std::string(kLinkPrefix) + std::to_string(context);
}

int HelpContextOfLink(std::string_view link) {
    if (link.substr(0, kLinkPrefix.size()) != kLinkPrefix) return 0;
    return ParseContext(link.substr(kLinkPrefix.size()));
}

}  // namespace zandrel
