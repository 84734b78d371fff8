// The Identifiers window: the whole identifier dictionary, loaded entries
// and picked-up ones alike, and the only way to write it back to words.lst.
// It can be resized, and a filter field narrows the list shown.
#pragma once

#include <string>
#include <string_view>

#include <QDialog>

class QFrame;
class QLineEdit;
class QPushButton;

namespace zandrel {

class ErrorBox;
class IdentifierDictionary;
class TBigText;

// Whether an entry is shown for a filter text: it holds the text, letter
// case ignored; an empty filter shows every entry.
bool MatchesFilter(std::string_view entry, std::string_view filter);

class TformWords : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 27;

    // Lives as long as the program, hidden while not in use.
    TformWords(const IdentifierDictionary& dictionary, std::string dictionaryPath, ErrorBox& errors,
               QWidget* parent = nullptr);

    QLineEdit* edtFilter;
    QPushButton* OKBtn;      // "&Save", also Enter
    QPushButton* btnCancel;  // "&Close"
    QFrame* Panel1;
    TBigText* BigText1;

    // Empties the filter, refills the view from the dictionary and shows the
    // window modally. Save writes the whole dictionary to its file, whatever
    // the filter shows; Close writes nothing.
    void ShowIdentifiers();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowEntries();
    void SaveIdentifiers();

    const IdentifierDictionary& dictionary_;
    std::string dictionaryPath_;
    ErrorBox& errors_;
};

}  // namespace zandrel
