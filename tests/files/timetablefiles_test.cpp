// The File menu in the real main window: its items, a new timetable, the save and the open of
// timetable files, as the lists, the board, the files and the scripted dialogs show them.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "files/TimetableFiles.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/GridFile.h"
#include "platform/core/Runtime.h"
#include "support/Fixtures.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedDialogs.h"
#include "support/TimetableInvariant.h"
#include "support/Waits.h"
#include "timetable/TimetableBoard.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using common::Detail;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kChanged = QStringLiteral("현재 시간표의 내용이 변경되었습니다.\r\n\r\n변경된 시간표를 저장하시겠습니까?");
const QString kFilter = QStringLiteral("Tavolin 시간표 파일 (*.tvl)|*.tvl|모든 파일|*.*");
const QString kUnreadable = QStringLiteral("선택하신 시간표 파일을 불러올 수 없습니다.");

struct Course {
    QString num, sub, name, time, where;
};

const Course kKorean{QStringLiteral("0034.001"), QStringLiteral("002"), QStringLiteral("대학국어"),
                     QStringLiteral("월1-2"), QStringLiteral("11-101")};
const Course kCalculus{QStringLiteral("1234.567"), QStringLiteral("001"), QStringLiteral("미적분학"),
                       QStringLiteral("수5-1.5"), QStringLiteral("31-202")};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TimetableFilesTest : public LoadedWindowTest
{
protected:
    void afterLoad() override
    {
        state().catyear = QStringLiteral("2014");
        state().catterm = QStringLiteral("1");
    }
    void TearDown() override
    {
        LoadedWindowTest::TearDown();
        platform::setGridSaveCommitHook({});
        platform::setPumpHook({});
    }

    const common::Board &board() { return w->state().board; }
    files::TimetableFiles &files() { return *w->wiring().files; }
    QAction *item(int index) { return w->MNUFile[size_t(index)]; }
    QString path(const char *name) { return m_files.filePath(QString::fromUtf8(name)); }

    // The open or save dialog of timetable files, owned by the window, with no name or title of
    // its own, opening in a folder of the person's (never the folder the program started in).
    void expectTimetableDialog(const DialogCall &asked, DialogKind kind)
    {
        EXPECT_EQ(asked.kind, kind);
        EXPECT_EQ(asked.owner, w.get());
        EXPECT_EQ(asked.file.filter, kFilter);
        EXPECT_EQ(asked.file.filterIndex, 1);
        EXPECT_EQ(asked.file.defaultExt, QStringLiteral("TVL"));
        EXPECT_TRUE(asked.file.title.isEmpty());
        EXPECT_TRUE(asked.file.fileName.isEmpty());
        EXPECT_FALSE(asked.file.initDir.isEmpty());
        EXPECT_NE(asked.file.initDir, QDir::currentPath());
    }

    // Courses put into the timetable as a person does: the rows of the search list chosen, one
    // click on the add button for each.
    void addBySearch(const QList<Course> &courses, qint32 userBlockColour = 0x00CC00)
    {
        platform::Grid &g = *w->grdThis;
        g.clear();
        for (int i = 0; i < courses.size(); ++i) {
            const Course &c = courses[i];
            const bool userBlock = c.num == QLatin1String("999.999");
            const QString cells[] = {c.num, c.sub, c.name, userBlock ? QString() : QStringLiteral("교수"),
                                     userBlock ? QStringLiteral("사용자") : QStringLiteral("1"),
                                     userBlock ? QStringLiteral("정의") : QStringLiteral("전공"),
                                     userBlock ? QStringLiteral("0학점") : QStringLiteral("3학점"), c.time, c.where,
                                     userBlock ? QString() : QStringLiteral("학문의 기초 - 사고와 표현"),
                                     userBlock ? QStringLiteral(" ") : QStringLiteral("40 (12)"), QStringLiteral("비고")};
            for (int col = 1; col <= 12; ++col)
                g.setCellText(i + 1, col, cells[col - 1]);
            g.setCellItem(i + 1, 1, userBlock ? userBlockColour : 0);
            g.setCellItem(i + 1, 2, userBlock ? 0 : 40);
        }
        w->tabTest->setCurrentIndex(0);
        w->tab1open();
        for (int i = 1; i <= courses.size(); ++i) {
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(i, 3).center());
            QTest::mouseClick(w->command2, Qt::LeftButton);
        }
    }

    // The memo of the block menu: the list's memo cell and the third line of every block.
    void setMemo(int row, const QString &memo)
    {
        w->grdthis12->setCellText(row, 13, memo);
        const QString tooltip = w->grdthis12->cellText(row, 1) + QLatin1Char(' ') + w->grdthis12->cellText(row, 2);
        for (int i = 1; i <= 64; ++i)
            if (board().block(i).tooltip == tooltip)
                state().board.setBlockCaption(i, board().block(i).caption + QLatin1Char('\r') + memo);
    }

    // What the timetable shows: every cell, every placed block, the counters.
    QString boardSnapshot()
    {
        QStringList out;
        for (int r = 1; r <= 28; ++r)
            for (int c = 2; c <= 7; ++c)
                out << board().cellKey(r, c);
        for (int i = 0; i <= 64; ++i) {
            const common::Block &b = board().block(i);
            out << QStringLiteral("%1:%2,%3,%4,%5 %6 %7 %8 %9 %10")
                       .arg(i)
                       .arg(b.left)
                       .arg(b.top)
                       .arg(b.width)
                       .arg(b.height)
                       .arg(b.caption, b.tooltip, b.tag)
                       .arg(b.colour)
                       .arg(b.visible);
        }
        out << w->choclass->text() << w->chonum->text() << QString::number(state().realclass)
            << QString::number(state().controlhap) << state().btime[0].caption << state().bsubnum;
        return out.join(QLatin1Char('|'));
    }

    // A course added from the search list, as the add path places it.
    void add(const Course &c)
    {
        platform::Grid &g = *w->grdThis;
        const int row = g.rows() + 1;
        const QString cells[] = {c.num, c.sub, c.name, QStringLiteral("교수"), QStringLiteral("1"),
                                 QStringLiteral("전공"), QStringLiteral("3학점"), c.time, c.where,
                                 QStringLiteral("영역"), QStringLiteral("40(12)"), QStringLiteral("비고")};
        for (int col = 1; col <= 12; ++col)
            g.setCellText(row, col, cells[col - 1]);
        g.setCellItem(row, 2, 40);
        state().searchrow = row;
        state().setDetail(Detail::labelnum, c.num);
        state().setDetail(Detail::Labelsubnum, c.sub);
        state().setDetail(Detail::Labelname, c.name);
        state().setDetail(Detail::Labelhak, QStringLiteral("3학점"));
        state().setDetail(Detail::Labeltimex, c.time);
        state().setDetail(Detail::Labelwhere, c.where);
        state().undolog = QStringLiteral("command2/");
        w->wiring().board->addtotimetable();
    }

    // The timetable the person changed: two courses, a preview shown, a favourite, a search row.
    void changedTimetable()
    {
        add(kKorean);
        add(kCalculus);
        ASSERT_EQ(state().realclass, 2);
        ASSERT_EQ(state().henko, QStringLiteral("Y"));
        w->grdthisi->setCellText(1, 1, QStringLiteral("7777.001"));
        w->grdthisrecycle->setCellText(1, 1, QStringLiteral("5555.001"));
        state().btime[0].caption = QStringLiteral("Y");
        state().bsubnum = QStringLiteral("002");
        w->wiring().board->previewcourse(0x808080);
        ASSERT_TRUE(board().block(66).visible);
        w->tabTest->setCurrentIndex(1);
        w->tab2open();
        w->grdthis12->setFocus();
    }

    // Everything a reset empties, in one text, for comparing before and after.
    QString timetableSnapshot()
    {
        QStringList out;
        for (int r = 1; r <= 28; ++r)
            for (int c = 2; c <= 7; ++c)
                out << board().cellKey(r, c);
        for (int i = 0; i <= 64; ++i)
            out << board().block(i).caption << QString::number(board().block(i).visible);
        out << QString::number(state().realclass) << w->choclass->text() << w->chonum->text()
            << QString::number(w->grdthis12->rows()) << QString::number(w->grdThis->rows())
            << state().undolog << state().henko;
        return out.join(QLatin1Char('|'));
    }

    void expectEmptyTimetable()
    {
        EXPECT_EQ(w->choclass->text(), QStringLiteral("0"));
        EXPECT_EQ(w->chonum->text(), QStringLiteral("0"));
        EXPECT_EQ(state().realclass, 0);
        EXPECT_EQ(state().controlhap, 0);
        EXPECT_EQ(state().controlshap, 65);
        EXPECT_EQ(state().bsubnum, QStringLiteral("001"));
        for (const common::SlotMarks &m : state().btime) {
            EXPECT_EQ(m.caption, QStringLiteral("N"));
            EXPECT_EQ(m.tag, QStringLiteral("N"));
        }
        EXPECT_TRUE(state().undolog.isEmpty());
        for (platform::Grid *g : {w->grdthis12, w->grdThis, w->grdthisrecycle})
            EXPECT_EQ(g->rows(), 0) << g->objectName().toStdString();
        // The week grid: 28 period labels, no course in any cell.
        ASSERT_EQ(w->grdthis2->rows(), 28);
        const char *labels[] = {"0교시", "08:00", "1교시", "09:00", "2교시",  "10:00", "3교시",
                                "11:00", "4교시", "12:00", "5교시", "13:00", "6교시",  "14:00",
                                "7교시", "15:00", "8교시", "16:00", "9교시", "17:00",  "10교시",
                                "18:00", "11교시", "19:00", "12교시", "20:00", "13교시", "21:00"};
        for (int r = 1; r <= 28; ++r) {
            EXPECT_EQ(w->grdthis2->cellText(r, 1), QString::fromUtf8(labels[r - 1])) << r;
            EXPECT_EQ(w->grdthis2->cellBackColor(r, 1), 0xE6FCFC) << r;
            EXPECT_EQ(w->grdthis2->cellForeColor(r, 1), 0x404040) << r;
            EXPECT_EQ(w->grdthis2->cellAlignment(r, 1), platform::CellAlign::Centre) << r;
            for (int c = 2; c <= 7; ++c)
                EXPECT_TRUE(w->grdthis2->cellText(r, c).isEmpty()) << r << "," << c;
        }
        for (int i = 0; i <= 80; ++i) {
            EXPECT_FALSE(w->timecommand1[size_t(i)]->isVisibleTo(w->backbox)) << i;
            if (i <= 64) {
                EXPECT_EQ(board().block(i).colour, 0xE0E0E0) << i;
                EXPECT_TRUE(board().block(i).caption.isEmpty()) << i;
                EXPECT_TRUE(board().block(i).tooltip.isEmpty()) << i;
                EXPECT_TRUE(board().block(i).tag.isEmpty()) << i;
            }
        }
        // The blank detail panel, no stars, the search list in front and the search box ready.
        for (QLabel *l : {w->labelnum, w->Labelsubnum, w->Labelname, w->Labelprof, w->Labelhak, w->Labeltimex,
                          w->Labelwhere, w->Labeljungwon}) {
            EXPECT_EQ(l->text(), QStringLiteral(" ")) << l->objectName().toStdString();
            EXPECT_EQ(l->toolTip(), QStringLiteral(" ")) << l->objectName().toStdString();
        }
        EXPECT_EQ(w->Label2->toolTip(), QStringLiteral(" "));
        EXPECT_TRUE(w->labelbigo2->text().isEmpty());
        EXPECT_TRUE(w->Label14->text().isEmpty());
        EXPECT_EQ(w->Label15->width() * 15, 1200);
        EXPECT_EQ(w->Label15->x(), w->Image[0]->x());
        EXPECT_TRUE(w->Label15->isVisibleTo(w->fraOptions));
        EXPECT_EQ(w->tabTest->currentIndex(), 0);
        EXPECT_TRUE(w->grdThis->isVisibleTo(w->sstab));
        EXPECT_FALSE(w->grdthis12->isVisibleTo(w->sstab));
        EXPECT_TRUE(w->Area->text().isEmpty());
        EXPECT_EQ(w->focusWidget(), w->Area);
    }

    // A timetable file in the current layout: each row's 13 texts with its colour, the stamp
    // 1550 and the term 20141.
    QString writeTimetable(const char *name, const QList<QStringList> &rows, const QList<qint32> &colours)
    {
        const QString file = path(name);
        platform::Grid list;
        for (int c = 1; c <= 13; ++c)
            list.addColumn(QString::number(c), QString());
        for (int r = 1; r <= rows.size(); ++r) {
            for (int c = 1; c <= 13; ++c)
                list.setCellText(r, c, rows[r - 1].value(c - 1));
            list.setCellItem(r, 1, colours.value(r - 1));
            list.setCellItem(r, 3, 1550);
            list.setCellItem(r, 4, 20141);
        }
        EXPECT_TRUE(list.saveToFile(file));
        return file;
    }

    // The open of a file that leaves rows out: the open dialog, then one message for the file
    // with the count and the lines naming them.
    void openLeavingOut(const QString &file, int count, const QString &lines)
    {
        dialogs.answerFile(file).answer(platform::vbOK);
        item(1)->trigger();
        ASSERT_EQ(dialogs.calls().size(), 2u);
        expectMessage(dialogs.calls()[1],
                      QStringLiteral("이 시간표 파일에서 %1개 줄을 시간표에 넣을 수 없어 넣은 강의 목록에서 뺐습니다.\r\n")
                              .arg(count) +
                          lines,
                      QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_TRUE(countersMatchTheTimetable(*w));
        EXPECT_EQ(w->tabTest->currentIndex(), 1);
        EXPECT_EQ(state().howloading, QStringLiteral("N"));
        EXPECT_TRUE(state().undolog.isEmpty());
    }

    QTemporaryDir m_files;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(TimetableFilesTest, FileMenuHasItsSeventeenItemsInOrder)
{
    QMenu *menu = nullptr;
    for (QAction *a : w->menuBar()->actions())
        if (a->text() == QStringLiteral("파일(&F)"))
            menu = a->menu();
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (QAction *a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char('|') + a->shortcut().toString());
    EXPECT_EQ(items, (QStringList{"새 시간표|Ctrl+N", "시간표 불러오기|Ctrl+L", "시간표 저장하기|Ctrl+S", "-",
                                  "그림 파일로 저장|", "다른 형식으로 내보내기|", "텍스트 파일로 목록 저장|", "-",
                                  "강의 목록을 텍스트로 복사|", "선택한 교과목번호 복사|Ctrl+C", "-",
                                  "학기 강의 폴더 생성|", "프린터 인쇄|Ctrl+P", "목록 복수 선택 가능|F5",
                                  "환경 설정|F9", "-", "끝내기|Ctrl+X"}));
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(w->MNUFile[size_t(i)], menu->actions().at(i)) << i;
    EXPECT_TRUE(item(13)->isCheckable());
    EXPECT_FALSE(item(13)->isChecked());

    // The commands of the exports, the picture and printing go to their hooks.
    app::Wiring &wiring = w->wiring();
    QList<int> ran;
    wiring.buttoncap_Click = [&] { ran << 4; };
    wiring.htmltime = [&] { ran << 5; };
    wiring.saveTextList = [&] { ran << 6; };
    wiring.copyTextList = [&] { ran << 8; };
    wiring.copyCourseNumber = [&] { ran << 9; };
    wiring.semesterFolders = [&] { ran << 11; };
    wiring.Buttonprint_Click = [&] { ran << 12; };
    for (int i : {4, 5, 6, 8, 9, 11, 12})
        item(i)->trigger();
    EXPECT_EQ(ran, (QList<int>{4, 5, 6, 8, 9, 11, 12}));

    // The separators do nothing at all.
    add(kKorean);
    const QString before = timetableSnapshot();
    for (int i : {3, 7, 10, 15})
        wiring.MNUFile_Click(i);
    EXPECT_EQ(timetableSnapshot(), before);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(TimetableFilesTest, NewAsksOnlyForAChangedTimetable)
{
    const struct {
        const char *why;
        int courses;
        const char *henko;
        bool asks;
    } cases[] = {
        {"changed", 2, "Y", true},
        {"just saved or opened", 2, "N", false},
        {"every course removed", 0, "Y", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedDialogs person;
        changedTimetable();
        if (c.courses == 0)
            state().realclass = 0;
        state().henko = QString::fromUtf8(c.henko);
        if (c.asks)
            person.answer(platform::vbNo);
        item(0)->trigger();
        if (c.asks) {
            ASSERT_EQ(person.calls().size(), 1u);
            expectMessage(person.calls()[0], kChanged, QStringLiteral("새 시간표 확인"), MsgButtons::YesNoCancel,
                          MsgIcon::Exclamation);
        } else {
            EXPECT_TRUE(person.calls().empty());
        }
        expectEmptyTimetable();
        // The favourites stay, and so does the dirty flag.
        EXPECT_EQ(w->grdthisi->cellText(1, 1), QStringLiteral("7777.001"));
        EXPECT_EQ(state().henko, QString::fromUtf8(c.henko));
    }
}

TEST_F(TimetableFilesTest, CancelledQuestionOnlyPutsThePreviewAway)
{
    changedTimetable();
    dialogs.answer(platform::vbCancel);
    const QString before = timetableSnapshot();
    EXPECT_FALSE(files().newTimetable());
    EXPECT_EQ(timetableSnapshot(), before);
    EXPECT_EQ(state().controlshap, 65);
    for (int i = 66; i <= 80; ++i)
        EXPECT_FALSE(board().block(i).visible) << i;
    EXPECT_EQ(w->tabTest->currentIndex(), 1);
}

TEST_F(TimetableFilesTest, SaveOfAnEmptyListIsRefused)
{
    dialogs.answer(platform::vbOK);
    item(2)->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], QStringLiteral("시간표에 입력된 강의가 없습니다. 다시 입력해 주세요."),
                  QStringLiteral("입력 오류"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_EQ(state().henko, QStringLiteral("Y"));
}

TEST_F(TimetableFilesTest, SaveWritesTheListAndMarksItSaved)
{
    add(kKorean);
    add(kCalculus);
    w->grdthis12->setCellText(2, 13, QStringLiteral("시험\r범위"));
    const QString file = path("내 시간표.TVL");
    dialogs.answerFile(file);
    item(2)->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectTimetableDialog(dialogs.calls()[0], DialogKind::SaveFile);
    EXPECT_TRUE(dialogs.calls()[0].file.overwritePrompt);
    EXPECT_EQ(state().henko, QStringLiteral("N"));
    // The file holds the list: every text and the four items of every row.
    EXPECT_EQ(readAll(file), platform::gridFileBytes(w->grdthis12->data()));

    // The dialog cancelled: nothing written, the flag as it was.
    state().henko = QStringLiteral("Y");
    dialogs.answerFile(QString());
    EXPECT_FALSE(files().saveCommand());
    EXPECT_EQ(state().henko, QStringLiteral("Y"));
}

TEST_F(TimetableFilesTest, FailedSaveKeepsTheOldFileAndSaysWhy)
{
    add(kKorean);
    const QString file = path("a.tvl");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old timetable");
    }
    // The write ends before its rename, as a full disk or a crash would end it.
    platform::setGridSaveCommitHook([] { return false; });
    dialogs.answerFile(file).answer(platform::vbOK);
    EXPECT_FALSE(files().saveCommand());
    ASSERT_EQ(dialogs.calls().size(), 2u);
    expectMessage(dialogs.calls()[1],
                  QStringLiteral("시간표 파일을 저장하지 못했습니다.\r\n\r\n") + file
                      + QStringLiteral("\r\n파일을 쓰는 도중 오류가 발생했습니다.\r\n\r\n"
                                       "같은 이름의 이전 파일은 바뀌지 않고 그대로 남아 있습니다."),
                  QStringLiteral("Tavolin 1.6B"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_EQ(readAll(file), QByteArray("the old timetable"));
    EXPECT_EQ(state().henko, QStringLiteral("Y"));
    platform::setGridSaveCommitHook({});

    // A folder that does not exist: the reason is shown, nothing is written.
    const QString nowhere = path("없는 폴더/a.tvl");
    dialogs.answerFile(nowhere).answer(platform::vbOK);
    EXPECT_FALSE(files().saveCommand());
    EXPECT_FALSE(dialogs.calls().back().text.isEmpty());
    EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("Tavolin 1.6B"));
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_EQ(state().henko, QStringLiteral("Y"));
}

TEST_F(TimetableFilesTest, YesWithoutAWrittenFileStopsNewOpenAndExit)
{
    changedTimetable();
    const QString before = timetableSnapshot();
    // New and Open: Yes, then the save dialog cancelled.
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        dialogs.answer(platform::vbYes).answerFile(QString());
        item(i)->trigger();
        EXPECT_EQ(dialogs.pending(), 0u);
        EXPECT_EQ(timetableSnapshot(), before);
        EXPECT_EQ(dialogs.calls().back().kind, DialogKind::SaveFile);
    }
    // Exit: Yes, then a save that fails. The hook fails every grid file, so the favourites go
    // first: their own failed save at the close is the favourites file's test.
    w->grdthisi->clear();
    platform::setGridSaveCommitHook([] { return false; });
    dialogs.answer(platform::vbYes).answerFile(path("a.tvl")).answer(platform::vbOK);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialogs.calls()[dialogs.calls().size() - 3].title, QStringLiteral("종료 확인"));
    EXPECT_EQ(timetableSnapshot(), before);
    platform::setGridSaveCommitHook({});

    // Yes with a written file: saved first, then the reset.
    const QString file = path("b.tvl");
    dialogs.answer(platform::vbYes).answerFile(file);
    EXPECT_TRUE(files().newTimetable());
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(state().henko, QStringLiteral("N"));
    EXPECT_EQ(w->grdthis12->rows(), 0);
    platform::Grid saved;
    for (int c = 1; c <= 13; ++c)
        saved.addColumn(QString::number(c), QString());
    ASSERT_TRUE(saved.loadFromFile(file));
    EXPECT_EQ(saved.rows(), 2);
    EXPECT_EQ(saved.cellText(2, 3), QStringLiteral("미적분학"));
}

// A cancelled open, or a file that cannot be read, leaves the timetable shown as it was: the
// board, the timetable list, the search list and the search box; nothing is saved or written.
TEST_F(TimetableFilesTest, CancelledOrUnreadableOpenLeavesTheTimetableAsItWas)
{
    const struct {
        const char *what;
        QByteArray bytes; // the file chosen; none: the dialog is cancelled
        bool changed;     // changed since the save: the question comes first, answered No
    } cases[] = {
        {"held in a file, Ctrl+L, Escape in the open dialog", {}, false},
        {"changed, No, then the dialog cancelled", {}, true},
        // Not a list file, a damaged one, one claiming rows without columns, and the 41 bytes
        // that claimed a million rows without columns.
        {"not a list file", QByteArray("garbage"), false},
        {"damaged", QByteArray("TavolinGrid 1\ncolumns 1\ncolumn 3:abc\nrows 2\n"), true},
        {"rows without columns", QByteArray("TavolinGrid 1\ncolumns 0\nrows 1000000\nend\n"), false},
        {"a million rows claimed", readAll(fixturePath(QStringLiteral("fuzz/gridfile/rows-without-columns"))), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        load(screen());
        const QString held = path("내 시간표.tvl");
        addBySearch({kKorean});
        dialogs.answerFile(held);
        item(2)->trigger();
        addBySearch({kCalculus});
        if (!c.changed) {
            dialogs.answerFile(held);
            item(2)->trigger();
        }
        ASSERT_EQ(state().henko, c.changed ? QStringLiteral("Y") : QStringLiteral("N"));
        w->Area->setText(QStringLiteral("통계"));
        const QString shown = boardSnapshot();
        const QByteArray list = platform::gridFileBytes(w->grdthis12->data());
        const QByteArray search = platform::gridFileBytes(w->grdThis->data());
        const QByteArray file = readAll(held);
        const int tab = w->tabTest->currentIndex();
        const std::size_t before = dialogs.calls().size();

        if (c.changed)
            dialogs.answer(platform::vbNo);
        const bool toolkitDialog = c.bytes.isEmpty() && !c.changed;
        if (toolkitDialog) {
            // The toolkit's own open dialog, from the key, closed with Escape.
            platform::Dialogs *scripted = platform::setDialogs(nullptr);
            w->activateWindow();
            ASSERT_TRUE(waits::active(w.get()));
            bool shown = false;
            onModal<QFileDialog>([&shown](QFileDialog &d) {
                shown = true;
                QTest::keyClick(&d, Qt::Key_Escape);
            });
            QTest::keyClick(w->Area, Qt::Key_L, Qt::ControlModifier);
            platform::setDialogs(scripted);
            EXPECT_TRUE(shown);
        } else if (c.bytes.isEmpty()) {
            dialogs.answerFile(QString());
            item(1)->trigger();
        } else {
            const QString chosen = path("a.tvl");
            QFile f(chosen);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.bytes);
            f.close();
            dialogs.answerFile(chosen).answer(platform::vbOK);
            item(1)->trigger();
            expectMessage(dialogs.calls().back(), kUnreadable, QStringLiteral("파일 오류"), MsgButtons::OK,
                          MsgIcon::Exclamation);
            EXPECT_EQ(files().tvlpath(), chosen);
        }
        // The question, the scripted open dialog and the warning, each where the case has it.
        EXPECT_EQ(dialogs.calls().size(), before + std::size_t(c.changed) + std::size_t(!toolkitDialog) +
                                              std::size_t(!c.bytes.isEmpty()));
        EXPECT_EQ(boardSnapshot(), shown);
        EXPECT_EQ(platform::gridFileBytes(w->grdthis12->data()), list);
        EXPECT_EQ(platform::gridFileBytes(w->grdThis->data()), search);
        EXPECT_EQ(w->Area->text(), QStringLiteral("통계"));
        EXPECT_EQ(w->tabTest->currentIndex(), tab);
        EXPECT_EQ(state().henko, c.changed ? QStringLiteral("Y") : QStringLiteral("N"));
        EXPECT_EQ(state().howloading, QStringLiteral("N"));
        EXPECT_FALSE(board().block(66).visible);
        EXPECT_EQ(readAll(held), file);
        EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files),
                  c.bytes.isEmpty() ? QStringList{"내 시간표.tvl"} : (QStringList{"a.tvl", "내 시간표.tvl"}));
        QFile::remove(path("a.tvl"));
    }
}

TEST_F(TimetableFilesTest, FileWithoutRowsOpensAsAnEmptyTimetable)
{
    const QString file = path("빈 시간표.tvl");
    platform::GridData empty;
    empty.addColumn(QStringLiteral("fullnum"), QString());
    ASSERT_TRUE(platform::saveGridFile(empty, file));
    state().undolog = QStringLiteral("command2/");
    dialogs.answerFile(file);
    files().openCommand();
    EXPECT_EQ(dialogs.calls().size(), 1u); // the open dialog, and no message
    EXPECT_EQ(w->grdthis12->rows(), 0);
    EXPECT_EQ(w->tabTest->currentIndex(), 1);
    EXPECT_TRUE(w->grdthis12->isVisibleTo(w->sstab));
    EXPECT_EQ(state().howloading, QStringLiteral("N"));
    EXPECT_TRUE(state().undolog.isEmpty());
    EXPECT_EQ(files().tvlpath(), file);
}

TEST_F(TimetableFilesTest, SavedTimetableOpensAsItWasSaved)
{
    const Course userBlock{QStringLiteral("999.999"), QStringLiteral("001"), QStringLiteral("동아리"),
                           QStringLiteral("화3-1"), QStringLiteral("학생회관")};
    const Course twoMeetings{QStringLiteral("0101.001"), QStringLiteral("003"), QStringLiteral("일반물리"),
                             QStringLiteral("목1-1 금2-1"), QStringLiteral("21-101,21-102")};
    addBySearch({kKorean, twoMeetings, userBlock});
    ASSERT_EQ(state().realclass, 3);
    setMemo(2, QStringLiteral("실험 보고서"));
    EXPECT_EQ(board().block(2).caption, QStringLiteral("일반물리\r21-101\r실험 보고서"));
    const QString saved = boardSnapshot();
    const QByteArray rows = platform::gridFileBytes(w->grdthis12->data());
    ASSERT_EQ(w->grdthis12->rows(), 3);
    EXPECT_EQ(w->grdthis12->cellItem(3, 1), 0x00CC00);

    const QString file = path("내 시간표.tvl");
    dialogs.answerFile(file);
    item(2)->trigger();
    item(0)->trigger(); // saved: no question
    expectEmptyTimetable();
    state().undolog = QStringLiteral("command2/");

    dialogs.answerFile(file);
    item(1)->trigger();
    EXPECT_EQ(dialogs.calls().size(), 2u); // the save and the open dialog, nothing else
    EXPECT_EQ(platform::gridFileBytes(w->grdthis12->data()), rows);
    EXPECT_EQ(boardSnapshot(), saved);
    EXPECT_EQ(w->tabTest->currentIndex(), 1);
    EXPECT_TRUE(w->grdthis12->isVisibleTo(w->sstab));
    EXPECT_EQ(state().henko, QStringLiteral("N"));
    EXPECT_TRUE(state().undolog.isEmpty());
    EXPECT_EQ(state().howloading, QStringLiteral("N"));
    EXPECT_EQ(files().tvlpath(), file);

    // The open cannot be undone, and the replay left nothing to undo.
    w->findChild<QAction *>(QStringLiteral("시간표 입력 되돌리기"))->trigger();
    EXPECT_EQ(boardSnapshot(), saved);
    EXPECT_EQ(w->grdthis12->rows(), 3);
    EXPECT_EQ(dialogs.calls().size(), 2u);
}

// A told entry is kept in the lists with a no-break space for its blanks and an unseen joiner
// after a day letter. The file holds it as the lists show it, with nothing unseen, and opens
// to the same list and board: "목13-5" stays told and off the board, "수 14-16" one entry.
// (Two told entries side by side read back as one: the file cannot tell them apart, and nor
// can a person.)
TEST_F(TimetableFilesTest, ToldTimesAreSavedAsShownAndOpenAsTheyWere)
{
    const Course remote{QStringLiteral("0101.010"), QStringLiteral("001"), QStringLiteral("원격실험"),
                        QStringLiteral("목\u206013-5 월1-1.5 원격\u00a0실험"), QStringLiteral("21-101")};
    const Course night{QStringLiteral("0101.011"), QStringLiteral("001"), QStringLiteral("야간실습"),
                       QStringLiteral("수\u00a014-16 화3-1"), QStringLiteral("21-102")};
    // Each add names the told entries in a box.
    dialogs.answer(platform::vbOK).answer(platform::vbOK);
    addBySearch({remote, night});
    ASSERT_EQ(state().realclass, 2);
    const QString saved = boardSnapshot();
    const QByteArray rows = platform::gridFileBytes(w->grdthis12->data());

    const QString file = path("told.tvl");
    dialogs.answerFile(file);
    item(2)->trigger();
    const QByteArray bytes = readAll(file);
    EXPECT_FALSE(bytes.contains("\xc2\xa0")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("\xe2\x81\xa0")) << bytes.constData();
    // "목13-5 월1-1.5 원격 실험" and "수 14-16 화3-1" in UTF-8
    EXPECT_TRUE(bytes.contains("\xeb\xaa\xa9" "13-5 \xec\x9b\x94" "1-1.5 \xec\x9b\x90\xea\xb2\xa9 \xec\x8b\xa4\xed\x97\x98"));
    EXPECT_TRUE(bytes.contains("\xec\x88\x98 14-16 \xed\x99\x94" "3-1"));

    item(0)->trigger(); // saved: no question
    expectEmptyTimetable();
    dialogs.answerFile(file);
    item(1)->trigger();
    EXPECT_EQ(platform::gridFileBytes(w->grdthis12->data()).toStdString(), rows.toStdString());
    EXPECT_EQ(boardSnapshot(), saved);
}

TEST_F(TimetableFilesTest, OverlappingRowIsLeftOutAndNamedAndTheNextAddGoesAfterTheLastRow)
{
    const QString file = writeTimetable(
        "겹침.tvl",
        {{"0034.001", "002", "대학국어", "김교수", "1", "교양", "3학점", "월1-2", "11-101", "영역 - 하나", "40", "", "첫 메모"},
         {"0035.001", "001", "글쓰기", "박교수", "1", "교양", "2학점", "월2-1", "11-102", "영역 - 둘", "30", "", "둘째 메모"}},
        {0x3366FF, 0x99CCFF});
    // One message for the file, after the replay, naming the row it left out.
    openLeavingOut(file, 1, QStringLiteral("\r\n0035.001 001 글쓰기: 다른 강의와 시간대가 겹칩니다"));
    // The first is placed with its memo; the second is not kept in the list.
    ASSERT_EQ(w->grdthis12->rows(), 1);
    EXPECT_EQ(w->grdthis12->cellText(1, 3), QStringLiteral("대학국어"));
    EXPECT_EQ(state().realclass, 1);
    EXPECT_EQ(w->choclass->text(), QStringLiteral("1"));
    EXPECT_EQ(w->chonum->text(), QStringLiteral("3"));
    EXPECT_EQ(board().block(1).caption, QStringLiteral("대학국어\r11-101\r첫 메모"));
    EXPECT_EQ(board().block(1).colour, 0x3366FF);
    for (int i = 2; i <= 64; ++i)
        EXPECT_FALSE(board().block(i).visible) << i;
    EXPECT_EQ(board().cellKey(4, 2), QStringLiteral("0034.001002"));

    // The next course added is written after the last row.
    addBySearch({kCalculus});
    ASSERT_EQ(w->grdthis12->rows(), 2);
    EXPECT_EQ(w->grdthis12->cellText(2, 3), QStringLiteral("미적분학"));
    EXPECT_EQ(state().realclass, 2);
    EXPECT_TRUE(countersMatchTheTimetable(*w));
}

TEST_F(TimetableFilesTest, FileOfSixteenCoursesOpensFifteenAndSaysWhichWasLeftOut)
{
    // Sixteen courses with times, none sharing a cell, as a file another copy could hold.
    QList<QStringList> rows;
    QList<qint32> colours;
    const QString days = QStringLiteral("월화수목금토");
    for (int r = 1; r <= 16; ++r) {
        rows << QStringList{QStringLiteral("%1.001").arg(r, 4, 10, QLatin1Char('0')), QStringLiteral("001"),
                            QStringLiteral("과목%1").arg(r), QStringLiteral("교수"), QStringLiteral("1"),
                            QStringLiteral("전공"), QStringLiteral("3학점"),
                            days.mid((r - 1) % 6, 1) + QString::number((r - 1) / 6 + 1) + QStringLiteral("-1"),
                            QStringLiteral("11-101"), QStringLiteral("영역 - 하나"), QStringLiteral("40")};
        colours << 0x102030 + r;
    }
    openLeavingOut(writeTimetable("열여섯.tvl", rows, colours), 1,
                   QStringLiteral("\r\n0016.001 001 과목16: 15개 과목을 초과합니다"));
    ASSERT_EQ(w->grdthis12->rows(), 15);
    EXPECT_EQ(w->grdthis12->cellText(15, 3), QStringLiteral("과목15"));
    EXPECT_EQ(w->choclass->text(), QStringLiteral("15"));
    EXPECT_EQ(w->chonum->text(), QStringLiteral("45"));
    EXPECT_EQ(state().controlhap, 15);
    EXPECT_EQ(state().henko, QStringLiteral("N"));

    // Saved, the file holds what is shown, and opens again without a message.
    const QString again = path("열다섯.tvl");
    dialogs.answerFile(again);
    item(2)->trigger();
    EXPECT_EQ(readAll(again), platform::gridFileBytes(w->grdthis12->data()));
    EXPECT_FALSE(readAll(again).contains("0016.001"));
    const QString shown = boardSnapshot();
    dialogs.answerFile(again);
    item(1)->trigger();
    EXPECT_EQ(dialogs.calls().size(), 4u); // the save and the open dialog, no message
    EXPECT_EQ(boardSnapshot(), shown);
    EXPECT_TRUE(countersMatchTheTimetable(*w));
}

TEST_F(TimetableFilesTest, FileOfTwentyThousandEmptyRowsGivesOneMessage)
{
    // A well-formed file whose rows hold nothing: no course number, no stamp.
    const QString file = path("빈 줄.tvl");
    {
        platform::Grid list;
        for (int c = 1; c <= 13; ++c)
            list.addColumn(QString::number(c), QString());
        list.setRows(20000);
        ASSERT_TRUE(list.saveToFile(file));
    }
    QString lines;
    for (int r = 1; r <= 5; ++r)
        lines += QStringLiteral("\r\n%1번째 줄: 강의 번호가 없습니다").arg(r);
    openLeavingOut(file, 20000, lines + QStringLiteral("\r\n… 외 19995개"));
    EXPECT_EQ(w->grdthis12->rows(), 0);
}

TEST_F(TimetableFilesTest, EveryLayoutOpensConvertedAndReplayed)
{
    const QString warning = QStringLiteral(
        "이 파일은 Tavolin 1.4D보다 구 버전의 Tavolin에서 생성된 파일입니다.\r\n\r\n"
        "Tavolin 1.6B에서는 구 버전의 TVL 파일을 불러올 경우 [영역 표시]가\r\n\r\n"
        "되지 않음을 유의해 주십시오.");
    // The list's rows when each message box shows.
    class Noting : public ScriptedDialogs
    {
    public:
        platform::MsgResult messageBox(QWidget *owner, const QString &text, const QString &title,
                                       platform::MsgButtons buttons, platform::MsgIcon icon) override
        {
            rows << list->rows();
            return ScriptedDialogs::messageBox(owner, text, title, buttons, icon);
        }
        const platform::Grid *list = nullptr;
        QList<int> rows;
    };
    const struct {
        const char *file;
        bool warns;
        QString memo; // the first course's blocks end with it
        qint32 term;
    } cases[] = {
        {"current.tvl", false, QStringLiteral("시험 범위"), 20141},
        {"layout4.tvl", false, QStringLiteral("시험 범위"), 20141},
        {"layout3.tvl", false, QString(), 0},
        {"layout2.tvl", false, QString(), 0},
        {"layout1.tvl", true, QString(), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        Noting person;
        person.list = w->grdthis12;
        person.answerFile(fixturePath(QStringLiteral("timetables/") + QString::fromUtf8(c.file)));
        if (c.warns)
            person.answer(platform::vbOK);
        state().henko = QStringLiteral("N");
        item(1)->trigger();
        if (c.warns) {
            ASSERT_EQ(person.calls().size(), 2u);
            expectMessage(person.calls()[1], warning, QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
            EXPECT_EQ(person.rows, QList<int>{0}); // before any row was copied
        } else {
            EXPECT_EQ(person.calls().size(), 1u);
        }
        ASSERT_EQ(w->grdthis12->rows(), 3);
        EXPECT_EQ(state().realclass, 3);
        EXPECT_EQ(w->choclass->text(), QStringLiteral("2")); // the user-defined block is not a course
        EXPECT_EQ(w->chonum->text(), QStringLiteral("6"));
        EXPECT_EQ(state().btime[0].caption, QStringLiteral("Y"));
        EXPECT_EQ(w->grdthis12->cellItem(1, 3), 1550);
        EXPECT_EQ(w->grdthis12->cellItem(1, 4), c.term);
        EXPECT_EQ(w->grdthis12->cellText(1, 11).trimmed(), c.file == QLatin1String("current.tvl") ? "40 (35)" : "40");
        // Blocks in the file's colours, the memo as the third line of the first course's.
        EXPECT_EQ(board().block(1).colour, 0x3366FF);
        EXPECT_EQ(board().block(1).caption,
                  c.memo.isEmpty() ? QStringLiteral("대학국어\r11-101") : QStringLiteral("대학국어\r11-101\r") + c.memo);
        EXPECT_EQ(board().block(2).tooltip, QStringLiteral("999.999 001"));
        EXPECT_EQ(board().block(2).colour, 0x00CC00);
        EXPECT_EQ(board().block(3).caption, QStringLiteral("미적분학\r31-202"));
        EXPECT_EQ(state().henko, QStringLiteral("N"));
        EXPECT_EQ(state().howloading, QStringLiteral("N"));
        EXPECT_TRUE(state().undolog.isEmpty());
    }
}

TEST_F(TimetableFilesTest, NewOrOpenServedByTheReplaysPumpsDoesNothing)
{
    // Ctrl+N and Ctrl+L pressed while the rows are being replayed: each is served by one of the
    // replay's pumps and must not empty the timetable under it or start a second open.
    int served = 0;
    platform::setPumpHook([&] {
        if (state().howloading != QLatin1String("Y") || served > 0)
            return;
        ++served;
        item(0)->trigger();
        item(1)->trigger();
    });
    dialogs.answerFile(fixturePath(QStringLiteral("timetables/current.tvl")));
    item(1)->trigger();
    platform::setPumpHook({});
    EXPECT_EQ(served, 1);
    EXPECT_EQ(dialogs.calls().size(), 1u); // no second open dialog, no message
    EXPECT_EQ(w->grdthis12->rows(), 3);
    EXPECT_EQ(state().realclass, 3);
    EXPECT_EQ(board().block(3).caption, QStringLiteral("미적분학\r31-202"));
    EXPECT_EQ(w->tabTest->currentIndex(), 1);
}
