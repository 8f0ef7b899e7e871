// Everything that waits for the person: message and input boxes, file, folder and colour
// pickers, pop-up menus. One replaceable answerer, so tests script the answers and read the texts.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace platform {

// The old runtime's answer codes, so callers compare with the numbers they always used.
enum MsgResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

enum class MsgButtons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };

// The answers a box offers, first to last; the last is what closing the box gives.
QList<MsgResult> answersOf(MsgButtons buttons);
MsgResult closingAnswerOf(MsgButtons buttons);

struct FileRequest {
    QWidget *owner = nullptr;
    QString title;       // empty: the toolkit's own title
    QString filter;      // "desc|pattern|desc|pattern", patterns may be "*.tvl;*.TVL"
    int filterIndex = 1; // entry shown first, from 1
    QString defaultExt;  // added to a name typed without an extension ("TVL")
    QString initDir;     // empty: the toolkit chooses
    QString fileName;    // initial name
    bool overwritePrompt = true; // save: ask before replacing a file
    bool fileMustExist = true;   // open: only existing files
};

struct FileChoice {
    QString path;        // empty when cancelled
    int filterIndex = 0; // the entry in force when the person chose, from 1; 0 when cancelled
    bool chosen() const { return !path.isEmpty(); }
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult messageBox(QWidget *owner, const QString &text, const QString &title,
                                 MsgButtons buttons, MsgIcon icon) = 0;
    // The text as the person left it (empty when they emptied it), or nothing when they
    // cancelled: the old input box gave an empty text for both, and a caller that treats an
    // empty answer as "remove" must not remove on Cancel. The prompt is shown as plain text.
    virtual std::optional<QString> inputBox(QWidget *owner, const QString &prompt, const QString &title,
                                            const QString &defaultText) = 0;
    virtual FileChoice openFile(const FileRequest &request) = 0;
    virtual FileChoice saveFile(const FileRequest &request) = 0;
    // The chosen folder's full path, or empty when cancelled.
    virtual QString pickFolder(QWidget *owner, const QString &instruction,
                               const QString &startFolder) = 0;
    // Colours are the old stored values (red in the lowest byte); nothing when cancelled.
    virtual std::optional<int> pickColour(QWidget *owner, int initial, const QString &title) = 0;
    // Shows the entries ("-" is a separator) at a point in the owner's pixels; the chosen
    // entry's position in the list, or -1 when the menu was dismissed.
    virtual int popupMenu(QWidget *owner, const QStringList &entries, const QPoint &at) = 0;
    // The printer the person chose, set to the orientation chosen (starting from `suggested`);
    // nothing when cancelled. Where no printer is installed the toolkit offers a PDF file.
    virtual std::unique_ptr<QPrinter> choosePrinter(QWidget *owner,
                                                    QPageLayout::Orientation suggested) = 0;
    // The font chosen, starting from `initial`; nothing when cancelled.
    virtual std::optional<QFont> chooseFont(QWidget *owner, const QFont &initial) = 0;
};

// The answerer in force: the toolkit's dialogs unless a test installed its own.
Dialogs &dialogs();
// Installs an answerer (not owned) and returns the one it replaces; nullptr restores the toolkit.
Dialogs *setDialogs(Dialogs *answerer);

// The toolkit's dialogs.
class QtDialogs : public Dialogs {
public:
    MsgResult messageBox(QWidget *owner, const QString &text, const QString &title,
                         MsgButtons buttons, MsgIcon icon) override;
    std::optional<QString> inputBox(QWidget *owner, const QString &prompt, const QString &title,
                                    const QString &defaultText) override;
    FileChoice openFile(const FileRequest &request) override;
    FileChoice saveFile(const FileRequest &request) override;
    QString pickFolder(QWidget *owner, const QString &instruction,
                       const QString &startFolder) override;
    std::optional<int> pickColour(QWidget *owner, int initial, const QString &title) override;
    int popupMenu(QWidget *owner, const QStringList &entries, const QPoint &at) override;
    std::unique_ptr<QPrinter> choosePrinter(QWidget *owner,
                                            QPageLayout::Orientation suggested) override;
    std::optional<QFont> chooseFont(QWidget *owner, const QFont &initial) override;
};

// Short forms for the common calls.
inline MsgResult msgBox(const QString &text, MsgButtons buttons = MsgButtons::OK,
                        MsgIcon icon = MsgIcon::None, const QString &title = {},
                        QWidget *owner = nullptr)
{
    return dialogs().messageBox(owner, text, title, buttons, icon);
}

// A refusal or failure told with the exclamation icon and OK alone.
inline void warn(QWidget *owner, const QString &text, const QString &title)
{
    dialogs().messageBox(owner, text, title, MsgButtons::OK, MsgIcon::Exclamation);
}

inline std::optional<QString> inputBox(const QString &prompt, const QString &title = {},
                        const QString &defaultText = {}, QWidget *owner = nullptr)
{
    return dialogs().inputBox(owner, prompt, title, defaultText);
}

} // namespace platform
