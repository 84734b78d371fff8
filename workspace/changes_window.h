// The Changes window: what a run changed, the source's lines against the
// result's as a coloured unified diff, with keys to go from one change to
// the next. Modeless, so it can stay open beside the document windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

class QLabel;
class QToolButton;

namespace zandrel {

class TBigText;

class TformChanges : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 32;

    // Lives as long as the program, hidden while not in use.
    explicit TformChanges(QWidget* parent = nullptr);

    QToolButton* PreviousBtn;  // also Alt+Up
    QToolButton* NextBtn;      // also Alt+Down
    QLabel* Position;
    TBigText* BigText1;

    // Lists the changes from source to result, from the listing's top. The
    // window is left as it is, shown or hidden, in front or not.
    void ShowChanges(std::string_view sourcePath, const std::vector<std::string_view>& source,
                     std::string_view resultPath, const std::vector<std::string_view>& result);
    // Shows the window without waiting for it and brings it to the front.
    void ShowOnTop();
    void NextChange();
    void PreviousChange();

    int ChangeCount() const { return static_cast<int>(starts_.size()); }
    // 0-based; -1 before the first.
    int CurrentChange() const { return current_; }
    // The listing's line of a change's first removed or added line.
    std::int32_t ChangeLine(int change) const { return starts_.at(static_cast<std::size_t>(change)); }

private:
    void GoTo(int change);
    void ShowPosition();

    std::vector<std::int32_t> starts_;
    int current_ = -1;
};

}  // namespace zandrel
