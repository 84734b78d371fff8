// The Identifiers window: the whole identifier dictionary, loaded entries
// and picked-up ones alike, and the only way to write it back to words.lst.
#pragma once

#include <string>

#include <QDialog>

class QFrame;
class QPushButton;

namespace zandrel {

class ErrorBox;
class IdentifierDictionary;
class TBigText;

class TformWords : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 27;

    // Lives as long as the program, hidden while not in use.
    TformWords(const IdentifierDictionary& dictionary, std::string dictionaryPath, ErrorBox& errors,
               QWidget* parent = nullptr);

    QPushButton* OKBtn;      // "&Save", also Enter
    QPushButton* btnCancel;  // "&Close"
    QFrame* Panel1;
    TBigText* BigText1;

    // Refills the view from the dictionary and shows the window modally.
    // Save writes the dictionary to its file; Close writes nothing.
    void ShowIdentifiers();

private:
    void SaveIdentifiers();

    const IdentifierDictionary& dictionary_;
    std::string dictionaryPath_;
    ErrorBox& errors_;
};

}  // namespace zandrel
