// Keeps the main window's position and state in the settings file: read
// before the window is first shown, written when it closes.
#pragma once

#include <string>

class QWidget;

namespace zandrel {

class TFormPlacement {
public:
    TFormPlacement(std::string fileName, std::string section)
        : fileName_(std::move(fileName)), section_(std::move(section)) {}

    // Applies the stored placement to a window not yet shown.
    void Restore(QWidget& window) const;
    // Writes the placement; raises EWriteError when the file cannot be written.
    void Save(const QWidget& window);
    bool Saved() const { return saved_; }

private:
    std::string fileName_;
    std::string section_;
    bool saved_ = false;
};

}  // namespace zandrel
