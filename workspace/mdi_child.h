// A document window: an input window showing a source file as read, or an
// output window showing a run's result. Its caption tells which, and names
// the file (see document_caption.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

namespace zandrel {

class TBigText;
class TStringList;

// What a close request does to a document window.
enum class TCloseAction : std::uint8_t { FreeOnClose, IgnoreClose };

class TMDIChild : public QWidget {
    Q_OBJECT
public:
    explicit TMDIChild(QWidget* parent = nullptr);

    TBigText* BigText1;
    // Runs set IgnoreClose on the windows they work with.
    TCloseAction CloseAction = TCloseAction::FreeOnClose;

    // The caption as set, byte for byte; the window title shows it decoded.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    // The window holds only part of its text: an input window's file did not
    // load completely, or an output window's store could keep only the last
    // lines of the result. Such a window is never normalized or saved, so
    // that a partial text cannot replace a file.
    bool Incomplete() const { return incomplete_; }
    void SetIncomplete(bool incomplete) { incomplete_ = incomplete; }

    // The result shown failed its check against the source: Save and Save
    // all refuse it, Save As writes it.
    bool ResultDiffers() const { return resultDiffers_; }
    void SetResultDiffers(bool differs) { resultDiffers_ = differs; }

    // The result of a run whose caption names the input's own file (Replace
    // mode, or an input already named with ".new"): a save over that file
    // keeps it under its backup name first, whatever the preference.
    bool ReplacesInput() const { return replacesInput_; }
    void SetReplacesInput(bool replaces) { replacesInput_ = replaces; }

    // The result shown is on disk as shown (autosaved, or saved since).
    bool ResultSaved() const { return resultSaved_; }
    void SetResultSaved(bool saved) { resultSaved_ = saved; }

    // Save As chose the file the caption names: Save writes that very file,
    // whatever the Replace preference says.
    bool TargetChosen() const { return targetChosen_; }
    void SetTargetChosen(bool chosen) { targetChosen_ = chosen; }

    // The run's source: its path and its lines as read, which the Changes
    // view compares with the result shown. Empty for a window no run made.
    const std::string& SourcePath() const { return sourcePath_; }
    const TStringList* SourceLines() const { return sourceLines_.get(); }
    void SetSource(std::string path, std::unique_ptr<const TStringList> lines);
    // The result's lines as shown, without the trailing display line.
    std::vector<std::string_view> ResultLines() const;
    // The line end the result is written with: its source's own.
    void SetResultLineEnd(std::string lineEnd) { resultLineEnd_ = std::move(lineEnd); }
    // The text Save writes: the result's lines, each followed by the line
    // end, as autosave writes them.
    std::string ResultText() const;

    // Asked before the window closes; false keeps it open.
    std::function<bool(TMDIChild&)> CloseQuery;
    // Called once, when the window has agreed to close.
    std::function<void()> Closed;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();

    std::string caption_;
    bool incomplete_ = false;
    bool resultDiffers_ = false;
    bool replacesInput_ = false;
    bool resultSaved_ = false;
    bool targetChosen_ = false;
    std::string sourcePath_;
    std::unique_ptr<const TStringList> sourceLines_;
    std::string resultLineEnd_ = "\n";
};

}  // namespace zandrel
