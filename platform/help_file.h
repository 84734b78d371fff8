// The help file ZANDREL.HLP: an HTML page whose topics are sections with the
// id "context-N", N being the help context number that shows the topic.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace zandrel {

inline constexpr char HelpFileName[] = "ZANDREL.HLP";

// The help file where FindDataFile finds it.
std::string FindHelpFile(const std::string& executablePath, const std::string& dataDirectory);

// Context number to the HTML inside its section. A later section with the
// same number does not replace the first.
std::map<int, std::string> ReadHelpTopics(std::string_view html);

// The link target that leads to the topic of context ("#context-N"), and
// back: the context a link names, 0 when it names none.
std::string HelpTopicLink(int context);
int HelpContextOfLink(std::string_view link);

}  // namespace zandrel
