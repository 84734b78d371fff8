#include "platform/file_filter.h"

#include <QFileDialog>
#include <QStringList>

namespace zandrel {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.push_back(text);
    return parts;
}

std::string QtPatterns(std::string_view patterns) {
    std::string result;
    for (const auto pattern : Split(patterns, ';')) {
        if (pattern.empty()) continue;
        if (!result.empty()) result += ' ';
        result += pattern == "*.*" ? std::string_view("*") : pattern;
    }
    return result;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::vector<std::string> DialogNameFilters(std::string_view filter) {
    const auto parts = Split(filter, '|');
    std::vector<std::string> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description(parts[i]);
        const std::string patterns = QtPatterns(parts[i + 1]);
        for (const std::string& shown : {"(" + std::string(parts[i + 1]) + ")", "(" + patterns + ")"}) {
            if (EndsWith(description, shown)) {
                description.erase(description.size() - shown.size());
                while (!description.empty() && description.back() == ' ') description.pop_back();
                break;
            }
        }
        filters.push_back(description + " (" + patterns + ")");
    }
    return filters;
}

void SetDialogFilter(QFileDialog& dialog, std::string_view filter, int filterIndex, const std::string& defaultExt) {
    QStringList filters;
    for (const auto& name : DialogNameFilters(filter)) filters << QString::fromStdString(name);
    dialog.setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size()) dialog.selectNameFilter(filters[filterIndex - 1]);
    dialog.setDefaultSuffix(QString::fromStdString(defaultExt));
}

}  // namespace zandrel
