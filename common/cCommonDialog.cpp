#include "common/cCommonDialog.h"

#include "common/core/DialogFolders.h"
#include "common/core/FileDialogRules.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>

namespace common {

namespace {

platform::FileRequest fileRequest(QWidget *owner, const QString &filename, const QString &filter,
                                  qint32 filterIndex, const QString &initDir, const QString &title,
                                  const QString &defaultExt)
{
    platform::FileRequest request;
    request.owner = owner;
    request.fileName = filename;
    request.filter = filter;
    request.filterIndex = filterIndex;
    // No folder given: the one last used for this kind of file, never the working folder.
    request.initDir = initDir.isEmpty() ? dialogStartFolder(filter, filename) : initDir;
    request.title = title;
    request.defaultExt = defaultExt;
    return request;
}

// The sixteen system colours a fresh colour table starts from, in the order of their numbers:
// scroll bar, desktop, active and inactive caption, menu, window, window frame, menu text,
// window text, caption text, active and inactive border, workspace, highlight, highlighted text,
// button face.
qint32 systemColour(int i)
{
    const QPalette p = QApplication::palette();
    using R = QPalette::ColorRole;
    static const R roles[16] = {R::Button,     R::Window,     R::Highlight,       R::Mid,
                                R::Button,     R::Base,       R::Shadow,          R::ButtonText,
                                R::WindowText, R::HighlightedText, R::Mid,        R::Midlight,
                                R::Dark,       R::Highlight,  R::HighlightedText, R::Button};
    const QColor c = p.color(roles[i]);
    return c.red() | c.green() << 8 | c.blue() << 16;
}

} // namespace

// The answer of a file dialog into the arguments: the chosen path and pair, or on cancel every
// output cleared and the filter index the dialog's cancel value.
template <class Args>
bool cCommonDialog::handBack(Args &a, const platform::FileChoice &choice, qint32 flags, qint32 cancelIndex)
{
    if (!choice.chosen()) {
        a.Filename.clear();
        a.FileTitle.clear();
        a.flags = 0;
        a.FilterIndex = cancelIndex;
        a.Filter.clear();
        return false;
    }
    m_apiReturn = 1;
    a.Filename = choice.path;
    a.FileTitle = QFileInfo(choice.path).fileName();
    a.flags = flags;
    a.FilterIndex = choice.filterIndex;
    a.Filter = chosenFilterPair(a.Filter, choice.filterIndex);
    return true;
}

bool cCommonDialog::VBGetOpenFileName(OpenFileArgs &a)
{
    m_apiReturn = 0;
    m_extendedError = 0;
    const qint32 flags = openDialogFlags(a.flags, a.FileMustExist, a.MultiSelect, a.HideReadOnly, a.ReadOnly);
    platform::FileRequest request =
        fileRequest(a.Owner, a.Filename, a.Filter, a.FilterIndex, a.InitDir, a.DlgTitle, a.DefaultExt);
    request.fileMustExist = (flags & ofn::FileMustExist) != 0;
    const platform::FileChoice choice = platform::dialogs().openFile(request);
    if (choice.chosen())
        rememberDialogFolder(request.filter, choice.path);
    if (!handBack(a, choice, flags, -1))
        return false;
    if (flags & ofn::ReadOnly)
        a.ReadOnly = true;
    return true;
}

bool cCommonDialog::VBGetSaveFileName(SaveFileArgs &a)
{
    m_apiReturn = 0;
    m_extendedError = 0;
    const qint32 flags = saveDialogFlags(a.flags, a.OverWritePrompt);
    // A name given in is offered with the extension of the entry the dialog opens at.
    const qint32 shown = a.FilterIndex >= 1 && a.FilterIndex <= filterPairCount(a.Filter) ? a.FilterIndex : 1;
    platform::FileRequest request = fileRequest(a.Owner, proposedSaveName(a.Filename, a.Filter, shown), a.Filter,
                                                a.FilterIndex, a.InitDir, a.DlgTitle, a.DefaultExt);
    request.overwritePrompt = (flags & ofn::OverwritePrompt) != 0;
    request.fileMustExist = false;
    const platform::FileChoice choice = platform::dialogs().saveFile(request);
    if (choice.chosen())
        rememberDialogFolder(request.filter, choice.path);
    return handBack(a, choice, flags, 0);
}

QString cCommonDialog::VBGetFileTitle(const QString &sFile) const
{
    return QFileInfo(sFile).fileName();
}

bool cCommonDialog::VBChooseColor(qint32 &Color, QWidget *Owner)
{
    fillCustomColours();
    const std::optional<int> chosen = platform::dialogs().pickColour(Owner, Color, QString());
    m_apiReturn = chosen ? 1 : 0;
    Color = chosen ? *chosen : -1;
    return chosen.has_value();
}

void cCommonDialog::fillCustomColours()
{
    if (m_customFilled)
        return;
    for (int i = 0; i < 16; ++i)
        m_custom[size_t(i)] = systemColour(i);
    m_customFilled = true;
}

void cCommonDialog::GetCustomColor()
{
    fillCustomColours();
    m_custom = m_kept;
}

void cCommonDialog::LetCustomColor()
{
    fillCustomColours();
    m_kept = m_custom;
}

qint32 cCommonDialog::CustomColor(int i)
{
    fillCustomColours();
    return i >= 0 && i <= 15 ? m_custom[size_t(i)] : -1;
}

void cCommonDialog::setCustomColor(int i, qint32 colour)
{
    fillCustomColours();
    if (i >= 0 && i <= 15)
        m_custom[size_t(i)] = colour;
}

} // namespace common
