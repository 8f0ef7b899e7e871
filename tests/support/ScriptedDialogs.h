// A scripted person for tests: installed for its lifetime, it answers every dialog from a queue,
// records exactly what each dialog would have shown, and fails the test on a dialog nobody
// expected or on an answer that was never asked for.
#pragma once

#include "platform/Dialogs.h"

#include <QFont>
#include <QPageLayout>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

enum class DialogKind { Message, Input, OpenFile, SaveFile, Folder, Colour, Popup, Print, Font };
const char *dialogKindName(DialogKind kind);

struct DialogCall {
    DialogKind kind = DialogKind::Message;
    QWidget *owner = nullptr;
    QString text;  // message, prompt or folder instruction, byte for byte
    QString title;
    platform::MsgButtons buttons = platform::MsgButtons::OK;
    platform::MsgIcon icon = platform::MsgIcon::None;
    QString defaultText;              // input box
    platform::FileRequest file;       // open and save
    QString startFolder;              // folder picker
    int colour = 0;                   // colour picker: the starting colour
    QStringList entries;              // pop-up menu
    QPoint at;                        // pop-up menu
    QPageLayout::Orientation orientation = QPageLayout::Portrait; // print: the one suggested
    QFont font;                       // font dialog: the starting font
};

// Checks one recorded call: a message box with exactly this text, title, buttons and icon.
void expectMessage(const DialogCall &call, const QString &text, const QString &title,
                   platform::MsgButtons buttons, platform::MsgIcon icon);

class ScriptedDialogs : public platform::Dialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // Queue answers, in the order the dialogs will come.
    ScriptedDialogs &answer(platform::MsgResult button);
    ScriptedDialogs &answerInput(const QString &text); // OK with this text ("" is an emptied box)
    ScriptedDialogs &cancelInput();
    ScriptedDialogs &answerFile(const QString &path, int filterIndex = 1); // open or save; "" cancels
    // Enter in a file dialog: the name and the entry it offered (nothing when it offered no name).
    ScriptedDialogs &acceptOfferedFile();
    ScriptedDialogs &answerFolder(const QString &path); // "" cancels
    ScriptedDialogs &answerColour(int colour);
    ScriptedDialogs &cancelColour();
    ScriptedDialogs &answerMenu(int index); // -1 dismisses
    // The print dialog: a PDF printer writing to pdfPath, set to the orientation given.
    ScriptedDialogs &answerPrinter(const QString &pdfPath, QPageLayout::Orientation orientation);
    ScriptedDialogs &cancelPrinter();
    ScriptedDialogs &answerFont(const QFont &font);
    ScriptedDialogs &cancelFont();

    const std::vector<DialogCall> &calls() const { return m_calls; }
    // Texts of the message boxes shown, in order.
    QStringList messages() const;
    std::size_t pending() const { return m_answers.size(); }
    // Drops the answers not used, so the destructor does not complain about them.
    void discardPending() { m_answers.clear(); }

    platform::MsgResult messageBox(QWidget *owner, const QString &text, const QString &title,
                                   platform::MsgButtons buttons, platform::MsgIcon icon) override;
    std::optional<QString> inputBox(QWidget *owner, const QString &prompt, const QString &title,
                                    const QString &defaultText) override;
    platform::FileChoice openFile(const platform::FileRequest &request) override;
    platform::FileChoice saveFile(const platform::FileRequest &request) override;
    QString pickFolder(QWidget *owner, const QString &instruction,
                       const QString &startFolder) override;
    std::optional<int> pickColour(QWidget *owner, int initial, const QString &title) override;
    int popupMenu(QWidget *owner, const QStringList &entries, const QPoint &at) override;
    std::unique_ptr<QPrinter> choosePrinter(QWidget *owner,
                                            QPageLayout::Orientation suggested) override;
    std::optional<QFont> chooseFont(QWidget *owner, const QFont &initial) override;

private:
    platform::FileChoice fileDialog(DialogKind kind, const platform::FileRequest &request);
    enum class AnswerKind { Message, Input, File, Folder, Colour, Popup, Print, Font };
    struct Answer {
        AnswerKind kind;
        platform::MsgResult button = platform::vbOK;
        QString text{};
        int number = 0;
        std::optional<int> colour{};
        std::optional<QFont> font{};
        bool offered = false; // a file dialog's own offer is the answer
    };
    // Records the call and takes the next answer when it fits the dialog, else fails the test.
    std::optional<Answer> take(const DialogCall &call, AnswerKind wanted);

    platform::Dialogs *m_previous = nullptr;
    std::vector<DialogCall> m_calls;
    std::deque<Answer> m_answers;
};
