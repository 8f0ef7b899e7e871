// The File menu's export in the real main window: the save dialog of the window's common dialog
// control, the table and calendar files it writes, the term window, and what a failure shows.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "files/Exports.h"
#include "files/icsselect.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "support/Fixtures.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"
#include "timetable/TimetableBoard.h"
#include "support/QStringPrinting.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using common::Detail;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kDialogTitle = QStringLiteral("시간표를 다른 형식으로 바꾸어 저장합니다.");
// The dialog's filter index counts these entries from 1: 1 is the spreadsheet, 2 the calendar, 3
// the web page and 4 all files. The tests pass these numbers to answerFile, so a change in the
// order of the entries changes what they choose.
const QString kFilter = QStringLiteral("Excel 97 - 2003 통합 문서 (*.xls)|*.xls|iCalender 캘린더 형식 (*.ics)|*.ics|"
                                       "웹 페이지 HTML 문서 (*.htm; *.html)|*.htm; *.html|모든 파일 (*.*)|*.*");
const QString kXlsSaved = QStringLiteral("현재 시간표가 Microsoft Excel 문서인 XLS 파일로 저장되었습니다.\r\n\r\n단 이 "
                                         "파일은 HTML 형식으로 만들어졌으므로, Excel에서 자동으로 변환해 엽니다. "
                                         "(사용자 확인 필요)");
const QString kHtmlSaved = QStringLiteral("현재 시간표가 HTML 형식의 파일로 저장되었습니다.");
const QString kIcsSaved = QStringLiteral("현재 시간표가 ics 일정 파일로 저장되었습니다.\r\n\r\n단, 이 ics 파일이 "
                                         "호환되지 않거나 일정이 제대로 표시되지 않는 문제가 있을 수도 있습니다.");
const QString kNoTerm = QStringLiteral("학기를 선택하지 않으셨습니다. 학기를 선택해 주세요.");
const QString kBadStart = QStringLiteral("시작 날짜가 올바르지 않습니다.");
const QString kBadEnd = QStringLiteral("종료 날짜가 올바르지 않습니다.");
// The term window reads its year and term from this title: "2014년 1학기" makes it propose the spring
// of 2014. A title without the bracketed part gives it no term, even while catyear and catterm are
// set.
const QString kSpringTitle = QStringLiteral("Tavolin 1.6B - [2014년 1학기]");

// Gives empty bytes when the file cannot be opened, so a missing file and an empty one look the
// same here. Tests that nothing was written ask QFile::exists instead.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fixture(const char *name) { return readAll(fixturePath(QStringLiteral("exported/") + QString::fromUtf8(name))); }

// Acts on the term window as soon as it is up; a window the act leaves open is then closed, so
// that a failing test cannot hang.
void onTermWindow(std::function<void(files::icsselect &)> act)
{
    // The export blocks inside the term window's own event loop, so the act is queued beforehand
    // and runs once that loop starts. Call this before the trigger that opens the window. The
    // callers' lambdas may capture locals by reference, because trigger() returns only after the
    // window has closed.
    QTimer::singleShot(0, [act] {
        auto *m = qobject_cast<files::icsselect *>(QApplication::activeModalWidget());
        if (!m) {
            ADD_FAILURE() << "no term window";
            // Some other modal window has the loop. Closing it lets the blocked trigger() return,
            // so the test ends with the failure instead of waiting.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        act(*m);
        // A confirmed window has already hidden itself. One that refused its input is still open,
        // and closing it here counts as a cancel.
        if (m->isVisible())
            m->close();
    });
}

// The texts in the order of the array: year, month and day of the start, then year, month and day
// of the end.
QStringList boxes(const files::icsselect &m)
{
    QStringList out;
    for (const QLineEdit *t : m.Text)
        out << t->text();
    return out;
}

// Fixes what the exports depend on, which is the term, the window title and the clock, so that the
// files written can be compared byte for byte with stored ones. Tests queue the answers in a
// ScriptedDialogs first, then trigger the menu item, then look at the recorded calls.
class ExportsTest : public LoadedWindowTest
{
protected:
    void afterLoad() override
    {
        state().catyear = QStringLiteral("2014");
        state().catterm = QStringLiteral("1");
        w->setWindowTitle(kSpringTitle);
        // The calendar writer takes the current time, so a running clock would make its file
        // differ from the stored one. The offset of nine hours is Korean time, whatever the zone
        // of the machine.
        platform::setClock([] { return QDateTime(QDate(2014, 3, 7), QTime(10, 15, 30), QTimeZone(9 * 3600)); });
    }
    void TearDown() override
    {
        LoadedWindowTest::TearDown();
        // The clock belongs to the whole process, not to the window. Without this reset the fixed
        // time would carry over into the tests that run next.
        platform::setClock({});
    }

    files::Exports &exports() { return *w->wiring().exports; }
    // The File menu's items are found by position: 4 is the picture, 5 this export and 6 the text
    // list.
    QAction *exportItem() { return w->MNUFile[5]; }
    QString path(const char *name) { return m_files.filePath(QString::fromUtf8(name)); }

    // A course put into the timetable through the add path, from the detail panel.
    void add(const QString &name, const QString &time, const QString &where)
    {
        platform::Grid &g = *w->grdThis;
        // Takes the first row after the last, so several courses can be added in one test. The
        // number follows from the row: in an empty list the first course gets row 1 and the number
        // 1001.001, which the text list's test looks for.
        const int row = g.rows() + 1;
        const QString num = QStringLiteral("%1.001").arg(1000 + row);
        const QString cells[] = {num, QStringLiteral("001"), name, QStringLiteral("교수"), QStringLiteral("1"),
                                 QStringLiteral("전공"), QStringLiteral("3학점"), time, where,
                                 QStringLiteral("영역"), QStringLiteral("40(12)"), QString()};
        for (int col = 1; col <= 12; ++col)
            g.setCellText(row, col, cells[col - 1]);
        // addtotimetable has no parameters and works from the window's state, so the chosen row,
        // the panel's labels and the undo entry must be in place before it is called. The panel
        // repeats the texts of the row just written.
        state().searchrow = row;
        state().setDetail(Detail::labelnum, num);
        state().setDetail(Detail::Labelsubnum, QStringLiteral("001"));
        state().setDetail(Detail::Labelname, name);
        state().setDetail(Detail::Labelhak, QStringLiteral("3학점"));
        state().setDetail(Detail::Labeltimex, time);
        state().setDetail(Detail::Labelwhere, where);
        state().undolog = QStringLiteral("command2/");
        w->wiring().board->addtotimetable();
    }

    // The course of the worked examples, as placed on block 1.
    void addDataStructures(const QString &time, qint32 colour)
    {
        add(QStringLiteral("자료구조"), time, QStringLiteral("043-101"));
        // Stops here if the course did not land on block 1, since the colour below would then go
        // to the wrong block. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(state().board.block(1).visible);
        ASSERT_EQ(state().board.block(1).caption, QStringLiteral("자료구조\r043-101"));
        // The colour a person picks from the block's menu.
        common::Block b = state().board.block(1);
        // b is a copy, so the colour takes effect only through setBlock. A fixed colour keeps the
        // output from depending on the one the block got when it was placed.
        b.colour = colour;
        state().board.setBlock(1, b);
    }

    // What the export must leave alone.
    QString timetableSnapshot()
    {
        QStringList out;
        // Blocks 0 to 80 are taken whether visible or not, so a block that the export shows,
        // hides, moves or recolours changes the text. The row count, henko and realclass follow,
        // and one string comparison covers everything.
        for (int i = 0; i <= 80; ++i) {
            const common::Block &b = state().board.block(i);
            out << QStringLiteral("%1,%2,%3,%4,%5,%6").arg(b.left).arg(b.top).arg(b.height).arg(b.caption).arg(b.colour).arg(b.visible);
        }
        out << QString::number(w->grdthis12->rows()) << state().henko << QString::number(state().realclass);
        return out.join(QLatin1Char('|'));
    }

    QTemporaryDir m_files;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(ExportsTest, EmptyTimetableIsRefusedBeforeAnyDialog)
{
    dialogs.answer(platform::vbOK);
    exportItem()->trigger();
    // A single call means the save dialog never came up: the refusal is the only thing shown.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], QStringLiteral("시간표에 입력된 강의가 없습니다. 다시 입력해 주세요."),
                  QStringLiteral("입력 오류"), MsgButtons::OK, MsgIcon::Exclamation);
}

TEST_F(ExportsTest, TableIsOneFileWhateverTheNameAndTheConfirmationFollowsTheName)
{
    addDataStructures(QStringLiteral("화1-1.5"), 0x0A0B0C);
    // Set before the snapshot, so that an export which resets henko is noticed.
    state().henko = QStringLiteral("N");
    const QString before = timetableSnapshot();
    // The dialog opens with what its last use left: nothing at first, then the last choice, its
    // name offered with the extension of the entry it opens at.
    const struct {
        const char *name;
        // Entries 1, 3 and 4 all write the same table. Entry 2 would write a calendar and is left
        // to the tests below.
        int filterIndex;
        // Follows the ending of the name, not the chosen entry, and the case of the letters
        // counts. "웹.xls" saved through the web page entry gets the Excel text, while "표.XLS"
        // saved through the Excel entry gets the HTML text.
        const QString &confirmation;
        // Comes from the previous row's name and entry. "표.htm" left at entry 3 is offered
        // unchanged; "표.XLS" at entry 1 also stays, as its extension already fits apart from case;
        // "표" at entry 1 becomes "표.xls"; "표.ics" at entry 4 stays, because all files has no
        // extension of its own.
        const char *offered;
    } cases[] = {
        {"표.xls", 1, kXlsSaved, ""},          {"표.htm", 3, kHtmlSaved, "표.xls"}, {"표.XLS", 1, kHtmlSaved, "표.htm"},
        {"표.html", 3, kHtmlSaved, "표.XLS"}, {"표", 1, kHtmlSaved, "표.html"},   {"표.ics", 4, kHtmlSaved, "표.xls"},
        {"웹.xls", 3, kXlsSaved, "표.ics"},
    };
    QString lastPath;
    int lastIndex = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case, so its calls count from 0 again. The fixture's own dialogs
        // see none of them, which is why the cancelled export after the loop finds exactly one
        // call there.
        ScriptedDialogs person;
        const QString file = path(c.name);
        person.answerFile(file, c.filterIndex).answer(platform::vbOK);
        exportItem()->trigger();
        ASSERT_EQ(person.calls().size(), 2u);
        const DialogCall &asked = person.calls()[0];
        EXPECT_EQ(asked.kind, DialogKind::SaveFile);
        EXPECT_EQ(asked.owner, w.get());
        EXPECT_EQ(asked.file.title, kDialogTitle);
        EXPECT_EQ(asked.file.filter, kFilter);
        // An empty offered text stands for no name at all. It must not go through path(), which
        // would give the folder.
        EXPECT_EQ(asked.file.fileName, *c.offered ? path(c.offered) : QString());
        EXPECT_EQ(asked.file.filterIndex, lastIndex);
        EXPECT_TRUE(asked.file.overwritePrompt);
        EXPECT_TRUE(asked.file.defaultExt.isEmpty());
        expectMessage(person.calls()[1], c.confirmation, QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Information);
        // Each case must give the same bytes, whatever the name and the entry.
        EXPECT_EQ(readAll(file), fixture("tuesday.htm"));
        EXPECT_EQ(timetableSnapshot(), before);
        lastPath = file;
        lastIndex = c.filterIndex;
    }

    // A cancelled dialog writes nothing, says nothing and keeps the last choice.
    dialogs.answerFile(QString());
    exportItem()->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(state().CommonDialog1.FileName, lastPath);
    EXPECT_EQ(state().CommonDialog1.FilterIndex, lastIndex);
}

TEST_F(ExportsTest, PeriodColumnIsWrittenAsTheGridShowsIt)
{
    add(QStringLiteral("자료구조"), QStringLiteral("화1-1.5"), QStringLiteral("043-101"));
    // Puts a text into the period column that differs from what the course would give. Finding it
    // in the file shows that the export reads the grid's cell instead of working the time out
    // again.
    w->grdthis2->setCellText(2, 1, QStringLiteral("08:30"));
    const QString file = path("표.htm");
    dialogs.answerFile(file, 3).answer(platform::vbOK);
    exportItem()->trigger();
    EXPECT_TRUE(readAll(file).contains("<td bgcolor=FCFCE6>\r\n08:30\r\n</td>\r\n"));
}

TEST_F(ExportsTest, CalendarEntryWritesTheCalendarWhateverTheName)
{
    addDataStructures(QStringLiteral("월1-1.5"), 0x336699);
    // The name says web page but entry 2 says calendar. The entry decides, so the file must hold a
    // calendar.
    const QString file = path("달력.htm");
    dialogs.answerFile(file, 2).answer(platform::vbOK);
    bool shown = false;
    // shown proves that the act ran. Without it, the checks inside the lambda could be skipped
    // unnoticed if the window took another path.
    onTermWindow([&](files::icsselect &m) {
        shown = true;
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Tavolin ICS 일정 변환"));
        EXPECT_EQ(m.objectName(), QStringLiteral("icsselect"));
        EXPECT_TRUE(m.Option1->isChecked());
        // The proposal for the first term of 2014: Sunday 2 March to Friday 13 June. Month and day
        // have two digits, as the file needs them.
        EXPECT_EQ(boxes(m), (QStringList{"2014", "03", "02", "2014", "06", "13"}));
        QTest::mouseClick(m.ButtonPlus1, Qt::LeftButton);
        EXPECT_FALSE(m.isVisible());
    });
    exportItem()->trigger();
    EXPECT_TRUE(shown);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    expectMessage(dialogs.calls()[1], kIcsSaved, QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Information);
    // Byte for byte, which holds only with the fixed clock, the spring title and the proposed
    // dates left as they are.
    EXPECT_EQ(readAll(file), fixture("worked.ics"));
    // The confirmed term outlives the window that asked for it and stays in the exports object,
    // its dates joined as yyyyMMdd.
    EXPECT_EQ(exports().term().icsstart, QStringLiteral("20140302"));
    EXPECT_EQ(exports().term().icsuntil, QStringLiteral("20140613"));
    EXPECT_EQ(exports().term().icsterm, QStringLiteral("1학기"));
}

TEST_F(ExportsTest, EachSaveDialogOfTheWindowOffersTheLastNameWithItsOwnExtension)
{
    addDataStructures(QStringLiteral("월1-1.5"), 0x336699);
    QAction *picture = w->MNUFile[4];
    QAction *textList = w->MNUFile[6];
    // Runs a command and gives the save dialog it showed.
    auto saveDialogOf = [this](QAction *item) {
        // The number of calls so far is also the index of the first new one, which is the
        // command's save dialog; the messages it shows come after that. If no dialog came, an
        // empty request is returned, so that the test fails on its contents and does not read past
        // the end.
        const size_t before = dialogs.calls().size();
        item->trigger();
        EXPECT_GT(dialogs.calls().size(), before);
        return dialogs.calls().size() > before ? dialogs.calls()[before].file : platform::FileRequest();
    };
    const QString pictureFilter = QStringLiteral("JPG 그림 파일(*.JPG)|*.JPG");
    const QString textFilter = QStringLiteral("텍스트 파일 (*.txt)|*.txt|모든 파일 (*.*)|*.*");

    // The calendar of the report.
    const QString calendar = path("시간표1.ics");
    dialogs.answerFile(calendar, 2).answer(platform::vbOK);
    onTermWindow([](files::icsselect &m) { QTest::mouseClick(m.ButtonPlus1, Qt::LeftButton); });
    saveDialogOf(exportItem());
    // Kept to show later that writing the picture under the same base name leaves the calendar
    // untouched.
    const QByteArray calendarBytes = readAll(calendar);
    ASSERT_TRUE(calendarBytes.contains("BEGIN:VCALENDAR"));

    // The picture's dialog offers the calendar's name as a picture; Enter writes the picture
    // beside the calendar, which stays as it was.
    dialogs.acceptOfferedFile().answer(platform::vbOK);
    platform::FileRequest asked = saveDialogOf(picture);
    EXPECT_EQ(asked.filter, pictureFilter);
    EXPECT_EQ(asked.filterIndex, 1);
    EXPECT_EQ(asked.fileName, path("시간표1.jpg"));
    EXPECT_EQ(readAll(calendar), calendarBytes);
    // A JPEG file begins with these three bytes, so the content is a picture and not only the
    // name.
    EXPECT_TRUE(readAll(path("시간표1.jpg")).startsWith("\xFF\xD8\xFF"));

    // The picture leaves no name; the export then offers none, at the entry last chosen.
    dialogs.answerFile(path("표.htm"), 3).answer(platform::vbOK);
    asked = saveDialogOf(exportItem());
    EXPECT_EQ(asked.fileName, QString());
    EXPECT_EQ(asked.filterIndex, 1);

    // The text list's dialog has no third entry: its first, with the web page's name as a text file.
    dialogs.acceptOfferedFile();
    asked = saveDialogOf(textList);
    EXPECT_EQ(asked.filter, textFilter);
    EXPECT_EQ(asked.filterIndex, 1);
    // The last name was "표.htm" at entry 3. This dialog has two entries, so it opens at its first
    // and swaps the extension for that entry's.
    EXPECT_EQ(asked.fileName, path("표.txt"));
    EXPECT_TRUE(readAll(path("표.txt")).contains("\r\n\r\n\r\n1001.001\t001 / "));
    EXPECT_TRUE(readAll(path("표.htm")).contains("<table border=1>"));

    // The export offers the text list's name at the spreadsheet entry the text list left.
    dialogs.answerFile(QString());
    asked = saveDialogOf(exportItem());
    EXPECT_EQ(asked.filter, kFilter);
    EXPECT_EQ(asked.filterIndex, 1);
    EXPECT_EQ(asked.fileName, path("표.xls"));

    // The cancelled export above changed nothing, so the last name is still "표.txt" and the
    // picture's dialog offers it as "표.jpg".
    dialogs.answerFile(QString());
    asked = saveDialogOf(picture);
    EXPECT_EQ(asked.fileName, path("표.jpg"));
    // The whole folder, sorted by name. The two cancelled dialogs added no file, and no command
    // wrote under a name other than the one offered or typed.
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files),
              (QStringList{"시간표1.ics", "시간표1.jpg", "표.htm", "표.txt"}));
}

TEST_F(ExportsTest, TermWindowProposesEachTermAndItsCloseBoxCancels)
{
    add(QStringLiteral("자료구조"), QStringLiteral("월1-1.5"), QStringLiteral("043-101"));
    const QString file = path("달력.ics");
    // Only the file is answered, because closing the term window must lead to no message.
    dialogs.answerFile(file, 2);
    onTermWindow([&](files::icsselect &m) {
        // The first term is checked when the window opens, so it comes last here; that way each
        // click really changes the choice. The winter term runs over the new year, from 2014-12-22
        // to 2015-01-31, so its end has a different year.
        const struct {
            QRadioButton *option;
            QStringList boxes;
        } cases[] = {
            {m.Option3, {"2014", "09", "01", "2014", "12", "19"}},
            {m.Option4, {"2014", "12", "22", "2015", "01", "31"}},
            {m.Option2, {"2014", "06", "16", "2014", "07", "31"}},
            {m.Option1, {"2014", "03", "02", "2014", "06", "13"}},
        };
        for (const auto &c : cases) {
            // On its round mark, as a person clicks it.
            QTest::mouseClick(c.option, Qt::LeftButton, {}, QPoint(6, c.option->height() / 2));
            EXPECT_TRUE(c.option->isChecked()) << c.option->text().toStdString();
            EXPECT_EQ(boxes(m), c.boxes) << c.option->text().toStdString();
        }
        m.close();
    });
    exportItem()->trigger();
    // The close box: no file, no message, no term.
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_FALSE(QFile::exists(file));
    // The term is stored on confirming, not on choosing: four options were clicked and still
    // nothing was kept.
    EXPECT_TRUE(exports().term().icsterm.isEmpty());
}

TEST_F(ExportsTest, TitleWithoutATermChoosesNothingAndTheButtonAsksForOne)
{
    add(QStringLiteral("자료구조"), QStringLiteral("월1-1.5"), QStringLiteral("043-101"));
    // catyear and catterm keep their values from afterLoad, so the empty boxes show that the
    // proposal comes from the title alone.
    w->setWindowTitle(QStringLiteral("Tavolin 1.6B"));
    dialogs.answerFile(path("달력.ics"), 2).answer(platform::vbOK);
    onTermWindow([&](files::icsselect &m) {
        for (QRadioButton *o : {m.Option1, m.Option2, m.Option3, m.Option4})
            EXPECT_FALSE(o->isChecked());
        // QStringList(6) is a list of six empty texts, one for each box.
        EXPECT_EQ(boxes(m), QStringList(6));
        QTest::mouseClick(m.ButtonPlus1, Qt::LeftButton);
        // The refusal leaves the window open. onTermWindow then closes it, which cancels the
        // export, and so no file is written.
        EXPECT_TRUE(m.isVisible());
    });
    exportItem()->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    expectMessage(dialogs.calls()[1], kNoTerm, QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_FALSE(QFile::exists(path("달력.ics")));
}

TEST_F(ExportsTest, ConfirmTakesOnlyRealDatesInOrder)
{
    add(QStringLiteral("자료구조"), QStringLiteral("월1-1.5"), QStringLiteral("043-101"));
    // The month and day are filled up to two digits before the dates are judged, so a refused end
    // of "3" and "1" still reads "03" and "01" afterwards. The start and end may be the same day:
    // 2014-03-03 is a Monday, so the Monday class meets once.
    const struct {
        const char *why;
        QStringList typed;
        const QString *message; // nullptr: confirmed
        QStringList shown;      // the boxes afterwards
    } cases[] = {
        {"one-character month and day get their 0", {"2014", "3", "2", "2014", "6", "9"}, nullptr,
         {"2014", "03", "02", "2014", "06", "09"}},
        {"the term may end on its first day", {"2014", "03", "03", "2014", "03", "03"}, nullptr,
         {"2014", "03", "03", "2014", "03", "03"}},
        {"a start day that does not exist", {"2014", "02", "30", "2014", "06", "13"}, &kBadStart,
         {"2014", "02", "30", "2014", "06", "13"}},
        {"an empty start day", {"2014", "03", "", "2014", "06", "13"}, &kBadStart, {"2014", "03", "", "2014", "06", "13"}},
        {"letters", {"2014", "0a", "02", "2014", "06", "13"}, &kBadStart, {"2014", "0a", "02", "2014", "06", "13"}},
        {"a two-digit year", {"14", "03", "02", "2014", "06", "13"}, &kBadStart, {"14", "03", "02", "2014", "06", "13"}},
        {"an end day that does not exist", {"2014", "03", "02", "2014", "06", "31"}, &kBadEnd,
         {"2014", "03", "02", "2014", "06", "31"}},
        {"an end before the start", {"2014", "03", "02", "2014", "3", "1"}, &kBadEnd,
         {"2014", "03", "02", "2014", "03", "01"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ScriptedDialogs person;
        const QString file = path("달력.ics");
        // The cases share one name. Without this, a file from an earlier confirmed case would make
        // a refused one look as if it had written.
        QFile::remove(file);
        person.answerFile(file, 2).answer(platform::vbOK);
        onTermWindow([&](files::icsselect &m) {
            for (int i = 0; i < 6; ++i) {
                // The boxes open with the proposed dates, and typing would add to them.
                m.Text[size_t(i)]->clear();
                QTest::keyClicks(m.Text[size_t(i)], c.typed[i]);
            }
            QTest::mouseClick(m.ButtonPlus1, Qt::LeftButton);
            EXPECT_EQ(boxes(m), c.shown);
            // A wrong date keeps the window open for the correction.
            EXPECT_EQ(m.isVisible(), c.message != nullptr);
        });
        exportItem()->trigger();
        ASSERT_EQ(person.calls().size(), 2u);
        if (c.message) {
            expectMessage(person.calls()[1], *c.message, QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
            EXPECT_FALSE(QFile::exists(file));
        } else {
            expectMessage(person.calls()[1], kIcsSaved, QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Information);
            EXPECT_EQ(exports().term().icsstart, c.shown[0] + c.shown[1] + c.shown[2]);
            EXPECT_EQ(exports().term().icsuntil, c.shown[3] + c.shown[4] + c.shown[5]);
            // The series ends at 23:59:59 Korean time on the term's last day, which is 14:59:59
            // UTC on the same date. An end of 2014-06-09 gives UNTIL=20140609T145959Z.
            EXPECT_TRUE(readAll(file).contains(
                "RRULE:FREQ=WEEKLY;UNTIL=" + exports().term().icsuntil.toLatin1() + "T145959Z;BYDAY=MO\r\n"));
        }
    }
}

TEST_F(ExportsTest, BlocksWhoseDayDoesNotComeInAShortTermAreLeftOutAndNamed)
{
    // A term of three days, Monday 2026-12-21 to Wednesday 2026-12-23: the Thursday and
    // Saturday classes never meet in it.
    add(QStringLiteral("자료구조"), QStringLiteral("월1-1.5"), QStringLiteral("043-101"));
    add(QStringLiteral("미적분학"), QStringLiteral("목1-1.5"), QStringLiteral("31-202"));
    // One course with two blocks: Saturday 10:00 to 11:00, which the term does not reach, and
    // Wednesday 11:00 to 13:00, which it does. Leaving out goes by block, so the course is named
    // in the message and still has an event.
    add(QStringLiteral("토요강좌"), QStringLiteral("토2-1 수3-2"), QStringLiteral("1-101"));
    const QString file = path("겨울.ics");
    dialogs.answerFile(file, 2).answer(platform::vbOK);
    onTermWindow([&](files::icsselect &m) {
        const QStringList typed = {"2026", "12", "21", "2026", "12", "23"};
        for (int i = 0; i < 6; ++i) {
            m.Text[size_t(i)]->clear();
            QTest::keyClicks(m.Text[size_t(i)], typed[i]);
        }
        QTest::mouseClick(m.ButtonPlus1, Qt::LeftButton);
    });
    exportItem()->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    // The usual confirmation comes first, then the term, then one line for each block left out,
    // with its weekday and hours.
    expectMessage(dialogs.calls()[1],
                  kIcsSaved
                      + QStringLiteral("\r\n\r\n다음 강의는 학기 기간(2026-12-21 ~ 2026-12-23) 안에 그 요일이 없어 "
                                       "일정에 넣지 않았습니다.\r\n미적분학 (목요일 09:00~10:30)\r\n"
                                       "토요강좌 (토요일 10:00~11:00)"),
                  QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Information);
    const QByteArray calendar = readAll(file);
    // The Monday class and the Wednesday half of the third course.
    EXPECT_EQ(calendar.count("BEGIN:VEVENT"), 2);
    EXPECT_TRUE(calendar.contains("DTSTART;TZID=Asia/Seoul:20261221T090000\r\n"));
    EXPECT_TRUE(calendar.contains("DTSTART;TZID=Asia/Seoul:20261223T110000\r\n"));
    EXPECT_FALSE(calendar.contains("SUMMARY:미적분학"));
    EXPECT_FALSE(calendar.contains("BYDAY=TH"));
    EXPECT_FALSE(calendar.contains("BYDAY=SA"));
}

TEST_F(ExportsTest, FailedWriteIsShownAndNotConfirmed)
{
    add(QStringLiteral("자료구조"), QStringLiteral("월1-1.5"), QStringLiteral("043-101"));
    // The folder does not exist, so opening the file for writing fails for the table and the
    // calendar alike.
    const QString nowhere = path("없는 폴더/시간표");
    const QString why = QStringLiteral("시간표를 다른 형식으로 저장하지 못했습니다.\r\n\r\n") + nowhere
                        + QStringLiteral("\r\n파일을 저장할 폴더가 없습니다.");
    for (int filterIndex : {1, 2}) {
        SCOPED_TRACE(filterIndex);
        ScriptedDialogs person;
        person.answerFile(nowhere, filterIndex).answer(platform::vbOK);
        // Only the calendar entry opens the term window. For the table there would be no window
        // for the act to find.
        if (filterIndex == 2)
            onTermWindow([](files::icsselect &m) { QTest::mouseClick(m.ButtonPlus1, Qt::LeftButton); });
        exportItem()->trigger();
        ASSERT_EQ(person.calls().size(), 2u);
        // The failure takes the place of the confirmation: the second call is the last, so nothing
        // claims success afterwards.
        expectMessage(person.calls()[1], why, QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_FALSE(QFile::exists(nowhere));
    }
}
