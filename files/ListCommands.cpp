/*
 * Hands the timetable list out as a text file, as clipboard text and as a tree of folders for the
 * term, and copies the current course number. The two text commands share one row reader, which
 * refuses an empty list before a dialog opens or the clipboard changes. The folder command settles
 * the term from the catalogue and the list's first row, then makes a term folder with the course
 * folders inside it. A cancelled dialog ends a command quietly.
 */
#include "files/ListCommands.h"

#include "common/CommonDialogControl.h"
#include "common/CatalogueWarning.h"
#include "common/core/CatalogDb.h"
#include "common/core/FileDialogRules.h"
#include "common/core/MainServices.h"
#include "files/CatalogueCheck.h"
#include "files/core/Exports.h"
#include "files/core/ListOutputs.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "common/core/Bookkeeping.h"
#include "platform/core/WholeFile.h"

#include <QDir>
#include <QFileInfo>

namespace files {

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kFoldersTitle = QString::fromUtf8(foldersTitle);
const QString kEmptyList = QStringLiteral("시간표에 입력된 강의가 없습니다. 작업을 중단합니다.");
const QString kNoCatalogue = QStringLiteral("Tavolin 수강편람에서 현재 학기를 가져올 수 없습니다. 작업을 중단합니다.");

using platform::warn;

// A name that names exactly one folder inside its parent.
bool isFolderName(const QString &name)
{
    // A slash would ask for a deeper level than MakeDir creates. "." and ".." name the term folder
    // itself and its parent, which exist already, so MakeDir would report success without a course
    // folder being made.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
        && name != QLatin1String("..") && !name.contains(QChar(0));
}

} // namespace

ListCommands::ListCommands(ListCommandsHost host) : m_host(std::move(host)) {}

// The timetable list's columns 1 to 9, row by row; an empty list is told and gives nothing.
std::optional<QList<ListCells>> ListCommands::textListRows()
{
    platform::Grid &list = m_host.grdthis12;
    if (list.rows() == 0) {
        warn(m_host.owner, QStringLiteral("시간표에 입력된 강의가 없습니다. 다시 입력해 주세요."),
             QStringLiteral("입력 오류"));
        return std::nullopt;
    }
    QList<ListCells> rows;
    // Rows and columns are read from 1, so the last row is rows() itself.
    for (int r = 1; r <= list.rows(); ++r) {
        ListCells cells;
        for (int c = 1; c <= 9; ++c)
            cells << list.cellText(r, c);
        rows << cells;
    }
    return rows;
}

void ListCommands::saveTextList()
{
    const std::optional<QList<ListCells>> rows = textListRows();
    if (!rows)
        return;
    common::CommonDialogControl &dialog = m_host.state.CommonDialog1;
    dialog.DialogTitle = QStringLiteral("시간표에 넣은 강의 목록을 텍스트 파일로 저장합니다.");
    dialog.Filter = QStringLiteral("텍스트 파일 (*.txt)|*.txt|모든 파일 (*.*)|*.*");
    if (!common::ShowSave(dialog, m_host.owner))
        return;
    platform::WriteFailure failure;
    // The failure details are filled in by the write and go into the message, so the text is built
    // after the attempt.
    if (!platform::writeWholeFile(dialog.FileName, textListFile(*rows), &failure))
        warn(m_host.owner,
             platform::writeFailedText(QStringLiteral("강의 목록을 텍스트 파일로 저장하지 못했습니다."), failure),
             QStringLiteral("Tavolin"));
}

void ListCommands::copyTextList()
{
    const std::optional<QList<ListCells>> rows = textListRows();
    if (!rows)
        return;
    platform::desktop().setClipboardText(textListText(*rows, QStringLiteral("\n")));
    if (m_host.setStatus)
        m_host.setStatus(textListCopiedStatus(int(rows->size())));
}

void ListCommands::copyCourseNumber()
{
    // A blank panel names no course: there is nothing to copy, and the clipboard and the status
    // strip keep what they held.
    if (m_host.state.panelIsBlank())
        return;
    platform::Desktop &desktop = platform::desktop();
    // The new text is worked out from what the clipboard holds now, so that must be read before
    // clearClipboard empties it.
    const ClipboardCopy copy =
        courseNumberCopy(desktop.clipboardText(), m_host.state.detail(common::Detail::labelnum).caption,
                         m_host.state.detail(common::Detail::Labelsubnum).caption);
    desktop.clearClipboard();
    desktop.setClipboardText(copy.text);
    if (m_host.setStatus)
        m_host.setStatus(copy.status);
}

bool ListCommands::MakeDir(const QString &path)
{
    // mkdir gives false for a name that exists, so a folder already there is answered first. A
    // plain file of that name still gives false, and so does a missing parent, because mkdir makes
    // one level.
    if (QFileInfo(path).isDir())
        return true;
    return QDir().mkdir(path);
}

void ListCommands::semesterFolders()
{
    platform::Grid &list = m_host.grdthis12;
    common::MainState &state = m_host.state;
    if (list.rows() == 0) {
        warn(m_host.owner, kEmptyList, kFoldersTitle);
        return;
    }
    if (!common::catalogExists()) {
        warn(m_host.owner, kNoCatalogue, kFoldersTitle);
        return;
    }
    try {
        // readCatalogueTerm is handed nothing but state, so the path is set there first; catyear
        // and catterm are used below only after it has succeeded.
        state.catpath = common::catalogPath();
        if (!readCatalogueTerm(state)) {
            warn(m_host.owner, kNoCatalogue, kFoldersTitle);
            return;
        }
    } catch (const platform::DbError &e) {
        // A catalogue that cannot be read names no term either.
        common::warnCatalogueError(m_host.owner, e, kNoCatalogue, kFoldersTitle);
        return;
    }

    // The first row speaks for the whole list. A value of 0 means that the row carries no term,
    // and the catalogue's term then names the folder without a question.
    const qint32 listTerm = list.cellItem(1, 4);
    QString termFolder;
    if (listTerm != 0) {
        if (listTerm != common::termCode(state.catyear, state.catterm)
            && platform::dialogs().messageBox(
                   m_host.owner,
                   QStringLiteral("현재 시간표에 있는 강의의 학기와 Tavolin 수강편람의 학기가 다릅니다. "
                                  "계속하시겠습니까?\r\n\r\n폴더명은 현재 시간표의 강의에 맞추어 생성됩니다."),
                   QStringLiteral("Tavolin"), MsgButtons::YesNo, MsgIcon::None)
                   == platform::vbNo)
            return;
        termFolder = termFolderName(listTerm);
    } else {
        termFolder = termFolderName(state.catyear, state.catterm);
    }

    // An empty answer is a cancel. A relative path is turned down too, because it would be
    // resolved against the program's working directory.
    const QString chosen =
        platform::dialogs().pickFolder(m_host.owner, folderInstruction(termFolder), QDir::homePath());
    if (chosen.isEmpty() || !QDir::isAbsolutePath(chosen))
        return;

    QStringList notMade;
    const QString termPath = QDir(chosen).filePath(termFolder);
    // When this folder cannot be made, the loop still runs; the course folders then fail for want
    // of a parent and are reported with it.
    if (!MakeDir(termPath))
        notMade << termFolder;
    for (int r = 1; r <= list.rows(); ++r) {
        const QString name = courseFolderName(list.cellText(r, 3), list.cellText(r, 4));
        // Several rows may give the same name. One that failed is neither tried nor listed again,
        // and one that was made passes as an existing folder.
        if (notMade.contains(name))
            continue;
        if (!isFolderName(name) || !MakeDir(termPath + QLatin1Char('/') + name))
            notMade << name;
    }
    platform::dialogs().messageBox(m_host.owner, foldersReport(notMade),
                                   notMade.isEmpty() ? QString::fromUtf8(common::programTitle) : kFoldersTitle, MsgButtons::OK,
                                   notMade.isEmpty() ? MsgIcon::Information : MsgIcon::Exclamation);
}

} // namespace files
