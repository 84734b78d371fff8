// The help viewer as the windows see it: show the topic of a help context,
// and quit at the end. Tests put a recorder in its place.
#pragma once

namespace zandrel {

class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    virtual void ShowContext(int context) = 0;
    // Closes a help window this program opened.
    virtual void Quit() = 0;
};

}  // namespace zandrel
