// The taken-course write-back on Form1 (menu MNUS 0).
#include "calculator/Form1.h"

#include "calculator/core/SheetItems.h"
#include "calculator/core/WriteBack.h"
#include "common/CatalogueWarning.h"
#include "common/core/CatalogueLock.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "platform/core/WholeFile.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace calculator {

namespace {

const QString kRetakeFileFailure = QStringLiteral("이수과목 정보 파일(TavolinSC.ini)을 저장할 수 없습니다.");

// A damaged catalogue, one that Tavolin holds, or a refused statement, each told in Korean by
// the one classification both programs use.
void warnDb(QWidget *owner, const platform::DbError &e)
{
    common::warnCatalogueError(owner, e, common::badCatalogueText(), kWriteBackTitle);
}

} // namespace

void Form1::MNUS_Click()
{
    if (m_writingBack)
        return;
    if (grdThis->rows() < 2) {
        platform::warn(this, kNoSheetMessage, kProductTitle);
        return;
    }
    try {
        switch (catalogueState()) {
        case CatalogueState::Missing:
            platform::warn(this, kNoCatalogueMessage, kStopTitle);
            return;
        case CatalogueState::Empty:
            platform::warn(this, kEmptyCatalogueMessage, kStopTitle);
            return;
        case CatalogueState::Filled:
            break;
        }
    } catch (const platform::DbError &e) {
        warnDb(this, e);
        return;
    }
    const bool keepFile = platform::dialogs().messageBox(this, kKeepTakenCoursesQuestion, kWriteBackTitle,
                                                         platform::MsgButtons::YesNo, platform::MsgIcon::None)
                          == platform::vbYes;

    // The loop lets the window repaint, but nothing may change the sheet or start this again
    // meanwhile: the sheet, its buttons and every menu command wait until it ends.
    struct Busy {
        Form1 &w;
        QList<std::pair<QAction *, bool>> actions;
        explicit Busy(Form1 &form) : w(form)
        {
            w.m_writingBack = true;
            w.centralWidget()->setEnabled(false);
            for (QMenu *menu : {w.MNUFileTOP, w.MNUSTOP, w.MNUHelpTOP})
                for (QAction *a : menu->actions()) {
                    actions.append({a, a->isEnabled()});
                    a->setEnabled(false);
                }
        }
        ~Busy()
        {
            for (const auto &[a, enabled] : actions)
                a->setEnabled(enabled);
            w.centralWidget()->setEnabled(true);
            w.m_writingBack = false;
        }
    };
    const QList<common::RetakeRow> courses = takenCourses(grdThis->data());
    {
        Busy busy(*this);
        // The flags and the taken-course file are the catalogue's marks: never written while
        // Tavolin builds, restores or deletes the catalogue.
        const common::CatalogueLock writing;
        if (!writing) {
            platform::warn(this, writing.refusalText(), writing.refusalTitle());
            return;
        }
        try {
            writeTakenCourses(courses, [] { platform::pumpFrame(); });
        } catch (const platform::DbError &e) {
            warnDb(this, e);
            return;
        }
        // Only after the catalogue holds the flags, so the file never promises what it lacks.
        platform::WriteFailure failure;
        if (keepFile && !common::writeRetakeFile(courses, &failure)) {
            platform::warn(this, platform::writeFailedText(kRetakeFileFailure, failure), kWriteBackTitle);
            return;
        }
    }
    platform::dialogs().messageBox(this, kWriteBackDoneMessage, kWriteBackTitle, platform::MsgButtons::OK,
                                   platform::MsgIcon::Information);
}

} // namespace calculator
