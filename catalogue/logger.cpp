/*
 * Shows the rows of the catalogue's log table in a small modal window. The constructor builds the
 * controls, connects them and then loads the list, so any message about a missing, empty or
 * unreadable catalogue comes up before the window itself is shown. After such a message the window
 * still opens, with column headings and no rows.
 */
#include "catalogue/logger.h"

#include "common/CatalogueWarning.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/ButtonPlus.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Placement.h"

#include <QFont>
#include <QFrame>
#include <QScreen>

logger::logger(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("logger"));
    setWindowTitle(QStringLiteral("Tavolin 수강편람 상태"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // 7785 x 2970 twips.
    setFixedSize(519, 198);
    platform::centreOnScreen(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    grdlog = new platform::Grid(this);
    grdlog->setObjectName(QStringLiteral("grdlog"));
    grdlog->setGeometry(0, 0, 520, 160);
    grdlog->setSelectionMode(platform::Grid::SelectionMode::Rows);
    grdlog->setBackColor(0xFFFFFF);
    grdlog->setForeColor(0x404040);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    grdlog->setFont(tahoma);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setStyleSheet(QStringLiteral("color: #C0C0C0"));
    Line1->setGeometry(0, 162, 519, 2);

    ButtonPlus2 = new platform::ButtonPlus(this);
    ButtonPlus2->setObjectName(QStringLiteral("ButtonPlus2"));
    ButtonPlus2->setCaption(QStringLiteral("데이터 폴더 열기"));
    ButtonPlus2->setToolTip(QStringLiteral("윈도우 탐색기에서 Tavolin 데이터가 저장되는 폴더를 엽니다."));
    ButtonPlus2->setGeometry(8, 168, 120, 24);

    ButtonPlus1 = new platform::ButtonPlus(this);
    ButtonPlus1->setObjectName(QStringLiteral("ButtonPlus1"));
    ButtonPlus1->setCaption(QStringLiteral("닫기"));
    ButtonPlus1->setGeometry(220, 168, 80, 24);

    connect(ButtonPlus1, &QAbstractButton::clicked, this, &QDialog::accept);
    // The folder is looked up at the click, not when the window is built.
    connect(ButtonPlus2, &QAbstractButton::clicked, this,
            [] { platform::desktop().openFolder(common::dataFolder()); });
    // The list stays as loaded: nothing edits it.
    connect(grdlog, &platform::Grid::editRequest, this,
            [](int, int, int, bool &cancel) { cancel = true; });

    // Comes last because it fills grdlog and may put up a message box over this window.
    load();
}

// The window lives on the stack: exec() returns when it is closed, and its controls go with it.
// The name hides QDialog::open(), which would return at once.
void logger::open(QWidget *parent)
{
    logger w(parent);
    w.exec();
}

void logger::load()
{
    // The columns are added before any early return, so that an empty list still has its headings.
    // They are columns 1 and 2 for setCell below, and their widths, 350 and 168, nearly fill the
    // 520 of the grid.
    grdlog->addColumn(QStringLiteral("log"), QStringLiteral("입력된 자료"),
                      platform::CellAlign::Centre, 350);
    grdlog->addColumn(QStringLiteral("logtime"), QStringLiteral("입력된 시각"),
                      platform::CellAlign::Centre, 168);

    if (!common::catalogExists()) {
        platform::dialogs().messageBox(
            this, QStringLiteral("Tavolin 수강편람 파일이 없습니다! 수강편람 마법사를 실행해 주세요."),
            QStringLiteral("수강편람 생성 요청"), platform::MsgButtons::OK,
            platform::MsgIcon::Exclamation);
        return;
    }

    // Declared outside the try block because its rows are read after db has gone out of scope; the
    // loop below relies on the record set outliving its database object.
    platform::RecordSet rs;
    try {
        platform::Database db = common::openCatalog();
        rs = db.openRecordset(QStringLiteral("SELECT * FROM log"));
    } catch (const platform::DbError &e) {
        // A catalogue that cannot be opened holds nothing to list: say so as for an empty one.
        // One that another program holds, or that refused the query, is said so.
        if (e.failure() != platform::DbFailure::Damaged) {
            common::warnCatalogueError(this, e, QString());
            return;
        }
    }
    // A damaged catalogue also arrives here, with rs never assigned, and relies on an unassigned
    // record set reporting its end.
    if (rs.eof()) {
        platform::dialogs().messageBox(
            this, QStringLiteral("수강편람 자료를 입력하지 않으셨습니다. 수강편람 마법사를 실행해 주세요."),
            QStringLiteral("파일 오류"), platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    grdlog->setRowHeight(15);
    grdlog->clear();
    // The query sets no order, so the rows appear as the database hands them out.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int r = grdlog->addRow();
        grdlog->setCell(r, 1, rs.text(QStringLiteral("log")), platform::CellAlign::LeftTop);
        grdlog->setCell(r, 2, rs.text(QStringLiteral("logtime")), platform::CellAlign::LeftTop);
    }
}
