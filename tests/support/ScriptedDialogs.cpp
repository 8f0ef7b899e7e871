/*
 * Plays the user's part in dialogs from a queue of prepared answers. The answer and cancel methods
 * append to the queue and return the object, so a script can be chained; each dialog method fills
 * a DialogCall and hands it to take, which records it and gives out the front answer if its kind
 * fits. The dialog method then turns that answer into its own return type. Where no answer fits,
 * the test is marked as failed and the dialog returns as if closed or cancelled, so the calling
 * code carries on.
 */
#include "ScriptedDialogs.h"

#include <QPrinter>
#include <gtest/gtest.h>

using namespace platform;

const char *dialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Message: return "message box";
    case DialogKind::Input: return "input box";
    case DialogKind::OpenFile: return "open-file dialog";
    case DialogKind::SaveFile: return "save-file dialog";
    case DialogKind::Folder: return "folder picker";
    case DialogKind::Colour: return "colour picker";
    case DialogKind::Popup: return "pop-up menu";
    case DialogKind::Print: return "print dialog";
    case DialogKind::Font: return "font dialog";
    }
    // Reached only by a value outside the enumerators; with no default case, a compiler can warn
    // when a new kind is missing above.
    return "dialog";
}

namespace {

// Builds the wording for failure reports, leaving out empty parts: a message box with title A and
// text B gives: message box titled "A" showing "B".
std::string describe(const DialogCall &call)
{
    QString what = QString::fromLatin1(dialogKindName(call.kind));
    if (!call.title.isEmpty())
        what += QStringLiteral(" titled \"%1\"").arg(call.title);
    if (!call.text.isEmpty())
        what += QStringLiteral(" showing \"%1\"").arg(call.text);
    if (!call.file.filter.isEmpty())
        what += QStringLiteral(" with filter \"%1\"").arg(call.file.filter);
    if (!call.entries.isEmpty())
        what += QStringLiteral(" with entries [%1]").arg(call.entries.join(QStringLiteral(", ")));
    return what.toStdString();
}

} // namespace

ScriptedDialogs::ScriptedDialogs()
    : m_previous(setDialogs(this))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    // The previous dialogs come back before the leftover check, whatever its outcome. Nested
    // instances must be destroyed in reverse order, since each puts back what setDialogs returned
    // to it.
    setDialogs(m_previous);
    if (!m_answers.empty())
        ADD_FAILURE() << m_answers.size() << " scripted dialog answer(s) were never asked for";
}

ScriptedDialogs &ScriptedDialogs::answer(MsgResult button)
{
    m_answers.push_back({AnswerKind::Message, button});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerInput(const QString &text)
{
    m_answers.push_back({AnswerKind::Input, vbOK, text});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::cancelInput()
{
    // The button alone tells a cancel from an emptied box, as both leave the text empty.
    m_answers.push_back({AnswerKind::Input, vbCancel});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerFile(const QString &path, int filterIndex)
{
    // One answer kind serves both file dialogs, so a script does not check whether open or save
    // was asked for; the recorded call's kind tells that.
    m_answers.push_back({AnswerKind::File, vbOK, path, filterIndex});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::acceptOfferedFile()
{
    // The values follow the field order of Answer, the last one being offered; a field inserted
    // before it would shift them.
    m_answers.push_back({AnswerKind::File, vbOK, {}, 0, {}, {}, true});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerFolder(const QString &path)
{
    m_answers.push_back({AnswerKind::Folder, vbOK, path});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerColour(int colour)
{
    m_answers.push_back({AnswerKind::Colour, vbOK, {}, 0, colour});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::cancelColour()
{
    // The missing colour is what cancels here; the button stays vbOK and pickColour does not look
    // at it.
    m_answers.push_back({AnswerKind::Colour, vbOK, {}, 0, std::nullopt});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerMenu(int index)
{
    // The index counts from 0 and includes separator entries.
    m_answers.push_back({AnswerKind::Popup, vbOK, {}, index});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerPrinter(const QString &pdfPath,
                                                QPageLayout::Orientation orientation)
{
    // The orientation travels as an int in number, and choosePrinter casts it back.
    m_answers.push_back({AnswerKind::Print, vbOK, pdfPath, int(orientation)});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::cancelPrinter()
{
    m_answers.push_back({AnswerKind::Print, vbCancel});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::answerFont(const QFont &font)
{
    m_answers.push_back({AnswerKind::Font, vbOK, {}, 0, std::nullopt, font});
    return *this;
}

ScriptedDialogs &ScriptedDialogs::cancelFont()
{
    // The empty font is what makes chooseFont report a cancel; it does not read the button.
    m_answers.push_back({AnswerKind::Font, vbCancel});
    return *this;
}

// The checks are EXPECT ones, so a single call reports every field that differs instead of
// stopping at the first.
void expectMessage(const DialogCall &call, const QString &text, const QString &title,
                   platform::MsgButtons buttons, platform::MsgIcon icon)
{
    EXPECT_EQ(call.kind, DialogKind::Message);
    EXPECT_EQ(call.text, text);
    EXPECT_EQ(call.title, title);
    EXPECT_EQ(call.buttons, buttons);
    EXPECT_EQ(call.icon, icon);
}

// Includes message boxes that had no fitting answer, since take records a call before it looks at
// the queue.
QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const DialogCall &call : m_calls) {
        if (call.kind == DialogKind::Message)
            out << call.text;
    }
    return out;
}

// Order matters across all kinds: only the front answer is considered, even if a fitting one waits
// behind it.
std::optional<ScriptedDialogs::Answer> ScriptedDialogs::take(const DialogCall &call,
                                                              AnswerKind wanted)
{
    m_calls.push_back(call);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected " << describe(call) << " (no answer queued)";
        return std::nullopt;
    }
    // The unfitting answer stays at the front, so a later dialog of its kind can still take it;
    // until then, dialogs of other kinds fail too.
    if (m_answers.front().kind != wanted) {
        ADD_FAILURE() << "unexpected " << describe(call)
                      << " (the next queued answer is for another kind of dialog)";
        return std::nullopt;
    }
    // Copied first, because pop_front destroys the element that front refers to.
    Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

MsgResult ScriptedDialogs::messageBox(QWidget *owner, const QString &text, const QString &title,
                                      MsgButtons buttons, MsgIcon icon)
{
    DialogCall call;
    call.kind = DialogKind::Message;
    call.owner = owner;
    call.text = text;
    call.title = title;
    call.buttons = buttons;
    call.icon = icon;
    const auto a = take(call, AnswerKind::Message);
    if (!a)
        return closingAnswerOf(buttons);
    // By now the answer has left the queue, so a button the box does not have is used up along
    // with the failure.
    if (!answersOf(buttons).contains(a->button)) {
        ADD_FAILURE() << "scripted answer " << int(a->button) << " is not a button of the "
                      << describe(call);
        return closingAnswerOf(buttons);
    }
    return a->button;
}

std::optional<QString> ScriptedDialogs::inputBox(QWidget *owner, const QString &prompt,
                                                 const QString &title, const QString &defaultText)
{
    DialogCall call;
    call.kind = DialogKind::Input;
    call.owner = owner;
    call.text = prompt;
    call.title = title;
    call.defaultText = defaultText;
    const auto a = take(call, AnswerKind::Input);
    if (!a || a->button == vbCancel)
        return std::nullopt;
    // An empty text is returned as a value, distinct from the nullopt of a cancel.
    return a->text;
}

FileChoice ScriptedDialogs::fileDialog(DialogKind kind, const FileRequest &request)
{
    DialogCall call;
    call.kind = kind;
    call.owner = request.owner;
    call.title = request.title;
    call.file = request;
    const auto a = take(call, AnswerKind::File);
    // Must come before the test for an empty text, because an accepted offer carries no text of
    // its own and would pass for a cancel.
    if (a && a->offered)
        return {request.fileName, request.filterIndex};
    if (!a || a->text.isEmpty())
        return {};
    return {a->text, a->number};
}

FileChoice ScriptedDialogs::openFile(const FileRequest &request)
{
    return fileDialog(DialogKind::OpenFile, request);
}

FileChoice ScriptedDialogs::saveFile(const FileRequest &request)
{
    return fileDialog(DialogKind::SaveFile, request);
}

QString ScriptedDialogs::pickFolder(QWidget *owner, const QString &instruction,
                                    const QString &startFolder)
{
    DialogCall call;
    call.kind = DialogKind::Folder;
    call.owner = owner;
    call.text = instruction;
    call.startFolder = startFolder;
    const auto a = take(call, AnswerKind::Folder);
    // A queued empty path and a failed take look the same to the caller: an empty string.
    return a ? a->text : QString();
}

std::optional<int> ScriptedDialogs::pickColour(QWidget *owner, int initial, const QString &title)
{
    DialogCall call;
    call.kind = DialogKind::Colour;
    call.owner = owner;
    call.title = title;
    call.colour = initial;
    const auto a = take(call, AnswerKind::Colour);
    // nullopt stands both for a scripted cancel and for a failed take; only the latter marks the
    // test as failed.
    return a ? a->colour : std::nullopt;
}

int ScriptedDialogs::popupMenu(QWidget *owner, const QStringList &entries, const QPoint &at)
{
    DialogCall call;
    call.kind = DialogKind::Popup;
    call.owner = owner;
    call.entries = entries;
    call.at = at;
    const auto a = take(call, AnswerKind::Popup);
    if (!a)
        return -1;
    // With the entries Open, - and Close, 2 picks Close, while 1 (the separator) and 3 (past the
    // end) fail the test. A negative number skips the lookup and dismisses the menu below.
    if (a->number >= entries.size() || (a->number >= 0 && entries[a->number] == QLatin1String("-"))) {
        ADD_FAILURE() << "scripted menu answer " << a->number << " is no entry of the "
                      << describe(call);
        return -1;
    }
    return a->number < 0 ? -1 : a->number;
}

std::unique_ptr<QPrinter> ScriptedDialogs::choosePrinter(QWidget *owner,
                                                         QPageLayout::Orientation suggested)
{
    DialogCall call;
    call.kind = DialogKind::Print;
    call.owner = owner;
    call.orientation = suggested;
    const auto a = take(call, AnswerKind::Print);
    if (!a || a->button == vbCancel)
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(a->text);
    // The scripted orientation decides; the suggested one is only recorded in the call, where a
    // test can check it.
    printer->setPageOrientation(QPageLayout::Orientation(a->number));
    return printer;
}

std::optional<QFont> ScriptedDialogs::chooseFont(QWidget *owner, const QFont &initial)
{
    DialogCall call;
    call.kind = DialogKind::Font;
    call.owner = owner;
    call.font = initial;
    const auto a = take(call, AnswerKind::Font);
    // The initial font is recorded but never returned in place of a missing answer.
    return a ? a->font : std::nullopt;
}
