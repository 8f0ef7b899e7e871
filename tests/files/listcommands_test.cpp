// The File menu's text list, course-number copy and semester folders in the real main window:
// the dialogs they show, the file and folders they leave, the clipboard and the status text.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "support/LoadedWindow.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/QStringPrinting.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using common::Detail;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// This title marks the folder command's refusals and its list of failed folders; the term question
// and the completion message carry the plain program title instead.
const QString kFoldersTitle = QStringLiteral("Tavolin 폴더 생성");
// Expected whether the catalogue file is absent, has an empty log or is not a database at all: the
// person sees one text for all three.
const QString kNoCatalogue = QStringLiteral("Tavolin 수강편람에서 현재 학기를 가져올 수 없습니다. 작업을 중단합니다.");
// A yes/no question, shown when the list's term and the catalogue's differ. Its last sentence is a
// promise the tests check: after Yes the folder takes the list's term.
const QString kOtherTerm = QStringLiteral("현재 시간표에 있는 강의의 학기와 Tavolin 수강편람의 학기가 다릅니다. "
                                          "계속하시겠습니까?\r\n\r\n폴더명은 현재 시간표의 강의에 맞추어 생성됩니다.");
const QString kDone = QStringLiteral("폴더 생성이 완료되었습니다.");

// A missing file and an empty one both give an empty array, so a test that must tell them apart
// also looks at the folder listing.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every folder and file under root, relative, with the files' contents.
QStringList tree(const QString &root)
{
    QStringList out;
    // Hidden entries are included so that a leftover the command should have removed cannot escape
    // the comparison.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        // A folder ends in "/" and a file in "=" plus its contents, so an empty file "a" reads
        // "a=" and cannot be taken for a folder "a/".
        out << QDir(root).relativeFilePath(p) + (QFileInfo(p).isDir() ? QStringLiteral("/") : "=" + readAll(p));
    }
    // QDirIterator promises no order, so the list is sorted before tests compare it with a fixed
    // one.
    out.sort();
    return out;
}

// Fixture that fills the timetable list of the loaded window, triggers File menu entries and reads
// back what they did. Dialog answers must be queued before the entry is triggered, in the order
// the dialogs will appear. A test may create another ScriptedDialogs or RecordingDesktop; the
// newest one alive receives the calls, so its record starts empty.
class ListCommandsTest : public LoadedWindowTest
{
protected:
    // A row of the timetable list: columns 1 to 9 and the term code in item 4.
    void row(const QStringList &cells, qint32 term)
    {
        platform::Grid &g = *w->grdthis12;
        // Grid rows and columns count from 1 while the string list counts from 0. Writing to the
        // row after the last is what adds it.
        const int r = g.rows() + 1;
        for (int c = 1; c <= cells.size(); ++c)
            g.setCellText(r, c, cells[c - 1]);
        // The term is stored as the item of column 4, beside that cell's text (the professor), so
        // it never shows up in the text list.
        g.setCellItem(r, 4, term);
    }
    // Number and section are the same for each call, so two calls with equal name and professor
    // stand for two rows that share one folder.
    void course(const char *name, const char *prof, qint32 term)
    {
        row({"3001.012", "001", QString::fromUtf8(name), QString::fromUtf8(prof), "2", "전공", "3학점", "화1", "A"},
            term);
    }
    // A catalogue whose log names the term; no log row when empty.
    void catalogue(const QString &log)
    {
        // The old file goes first, so that a log row from an earlier case in the same test cannot
        // supply the term.
        QFile::remove(common::catalogPath());
        common::createCatalog();
        // Stopping here leaves a valid database whose log has no rows, which is a different case
        // from a missing file.
        if (log.isEmpty())
            return;
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('%1', 'x')")
                       .arg(platform::sqlLiteralText(log)));
    }
    // The tests use index 6 for the text file, 8 for its clipboard copy, 9 for the course-number
    // copy and 11 for the semester folders. Inserting a menu entry before these shifts them.
    QAction *item(int i) { return w->MNUFile[size_t(i)]; }
    QString file(const char *name) { return m_files.filePath(QString::fromUtf8(name)); }

    // A new folder for each test, deleted with the fixture, so listings of it show just what that
    // test wrote.
    QTemporaryDir m_files;
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
};

// ---- the text list ----

TEST_F(ListCommandsTest, TextListOfTwoCoursesIsSixLines)
{
    // Eleven cells, though the expected line ends with the ninth: the last two, "영역" and "40",
    // must not reach the file.
    row({"3001.012", "001", "자료구조", "김민수", "2", "전공", "3학점", "화1-1.5", "043-101", "영역", "40"}, 20141);
    // The empty professor keeps its place, which gives two separators in a row in the expected
    // line.
    row({"999.999", "003", "동아리", "", "사용자", "정의", "0학점", "금7", "학생회관"}, 20141);
    const QString target = file("목록.txt");
    dialogs.answerFile(target);
    item(6)->trigger();
    // One call means that a successful save shows no message after the file dialog. The assertion
    // also guards the index below.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const DialogCall &call = dialogs.calls()[0];
    EXPECT_EQ(call.kind, DialogKind::SaveFile);
    EXPECT_EQ(call.file.title, QStringLiteral("시간표에 넣은 강의 목록을 텍스트 파일로 저장합니다."));
    EXPECT_EQ(call.file.filter, QStringLiteral("텍스트 파일 (*.txt)|*.txt|모든 파일 (*.*)|*.*"));
    EXPECT_EQ(call.file.defaultExt, QString());
    EXPECT_EQ(QString::fromUtf8(readAll(target)),
              QStringLiteral("교과목번호(강좌번호) / 강좌명 / 담당교수명 / 학년 / 분류 / 학점 / 강의시간 / 강의실\r\n"
                             "\r\n"
                             "\r\n"
                             "3001.012\t001 / 자료구조 / 김민수 / 2 / 전공 / 3학점 / 화1-1.5 / 043-101\r\n"
                             "\r\n"
                             "999.999\t003 / 동아리 /  / 사용자 / 정의 / 0학점 / 금7 / 학생회관\r\n"));
    // The target alone is left, with no temporary file beside it.
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files), QStringList{"목록.txt"});
}

TEST_F(ListCommandsTest, TextListRefusesAnEmptyListAndCancelWritesNothing)
{
    dialogs.answer(platform::vbOK);
    item(6)->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], QStringLiteral("시간표에 입력된 강의가 없습니다. 다시 입력해 주세요."),
                  QStringLiteral("입력 오류"), MsgButtons::OK, MsgIcon::Exclamation);

    course("자료구조", "김민수", 20141);
    // Created after the fixture's dialogs, so it takes the next calls and its count starts at
    // zero.
    ScriptedDialogs person;
    // An empty name is how a cancelled file dialog answers.
    person.answerFile(QString());
    item(6)->trigger();
    EXPECT_EQ(person.calls().size(), 1u);
    EXPECT_TRUE(QDir(m_files.path()).isEmpty());
}

TEST_F(ListCommandsTest, TextListWriteFailureIsShownAndLeavesNoFile)
{
    course("자료구조", "김민수", 20141);
    // The parent folder does not exist, so the file cannot be created there, and the command must
    // not create the folder to make it work.
    const QString target = file("없는 폴더/목록.txt");
    // Two answers, used in order: the file name, then OK for the failure message.
    dialogs.answerFile(target).answer(platform::vbOK);
    item(6)->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    const DialogCall &shown = dialogs.calls()[1];
    EXPECT_EQ(shown.kind, DialogKind::Message);
    EXPECT_EQ(shown.title, QStringLiteral("Tavolin"));
    EXPECT_EQ(shown.icon, MsgIcon::Exclamation);
    // The wording of the reason is left open; it must just not be blank.
    EXPECT_FALSE(shown.text.isEmpty());
    EXPECT_TRUE(QDir(m_files.path()).isEmpty());

    // An existing file that is replaced is either whole or as it was.
    const QString kept = file("목록.txt");
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    ScriptedDialogs person;
    person.answerFile(kept);
    item(6)->trigger();
    // Beginning with the header shows that the new text replaced "old" and was not appended to it.
    EXPECT_TRUE(readAll(kept).startsWith("교과목번호"));
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files), QStringList{"목록.txt"});
}

// 파일 → "강의 목록을 텍스트로 복사": the text list's lines on the clipboard, one line break
// each as the desktop's texts have them, and the status strip says so.
TEST_F(ListCommandsTest, TextListCopyPutsTheListOnTheClipboard)
{
    EXPECT_TRUE(item(8)->isEnabled());
    row({"3001.012", "001", "자료구조", "김민수", "2", "전공", "3학점", "화1-1.5", "043-101", "영역", "40"}, 20141);
    row({"999.999", "003", "동아리", "", "사용자", "정의", "0학점", "금7", "학생회관"}, 20141);
    // Earlier text is put there first, so the comparison below shows replacement and not merely a
    // clipboard that was empty.
    desktop.setClipboardText(QStringLiteral("이전 내용"));
    item(8)->trigger();
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(desktop.clipboardText(),
              QStringLiteral("교과목번호(강좌번호) / 강좌명 / 담당교수명 / 학년 / 분류 / 학점 / 강의시간 / 강의실\n"
                             "\n"
                             "\n"
                             "3001.012\t001 / 자료구조 / 김민수 / 2 / 전공 / 3학점 / 화1-1.5 / 043-101\n"
                             "\n"
                             "999.999\t003 / 동아리 /  / 사용자 / 정의 / 0학점 / 금7 / 학생회관\n"));
    // The number in brackets counts courses, not lines: two rows give 2 although the copied text
    // has six lines.
    EXPECT_EQ(w->statustext(), QStringLiteral("Tavolin 1.6B :: 강의 목록(2개)을 텍스트로 클립보드에 복사함"));

    // An empty list is refused as the text file refuses it; the clipboard keeps what it held.
    w->grdthis12->clear();
    // The clipboard still holds the list from the first copy, so a known text is set again before
    // the refusal is tested.
    desktop.setClipboardText(QStringLiteral("이전 내용"));
    dialogs.answer(platform::vbOK);
    item(8)->trigger();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], QStringLiteral("시간표에 입력된 강의가 없습니다. 다시 입력해 주세요."),
                  QStringLiteral("입력 오류"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_EQ(desktop.clipboardText(), QStringLiteral("이전 내용"));
}

// A told entry is kept with a no-break space for its blanks and an unseen joiner after a day
// letter; the text list, in its file and on the clipboard, holds what the lists show, so that
// it reads and is found in another program as the person saw it.
TEST_F(ListCommandsTest, TextListHoldsTheTimeAsTheListShowsIt)
{
    // U+2060 is the joiner and U+00A0 the no-break space. "목", joiner, "13-5" must come out as
    // "목13-5", and "원격", no-break space, "실험" with an ordinary blank.
    row({"3001.012", "001", "원격강좌", "김민수", "2", "전공", "3학점", "목\u206013-5 원격\u00a0실험", "043-101"}, 20141);
    // Here the joiner ends the time and must vanish there too. The room is a single blank and is
    // kept, so the line ends in " / " plus that blank.
    row({"3001.013", "002", "야간강좌", "이영희", "2", "전공", "3학점", "월1-1.5 수\u00a014-16 목\u2060", " "}, 20141);
    const QString lines[] = {QStringLiteral("3001.012\t001 / 원격강좌 / 김민수 / 2 / 전공 / 3학점 / 목13-5 원격 실험 / 043-101"),
                             QStringLiteral("3001.013\t002 / 야간강좌 / 이영희 / 2 / 전공 / 3학점 / 월1-1.5 수 14-16 목 /  ")};
    const QString header = QStringLiteral("교과목번호(강좌번호) / 강좌명 / 담당교수명 / 학년 / 분류 / 학점 / 강의시간 / 강의실");

    const QString target = file("목록.txt");
    dialogs.answerFile(target);
    item(6)->trigger();
    // The same two lines serve both outputs; the file separates them with CR LF, the clipboard
    // with LF alone.
    EXPECT_EQ(QString::fromUtf8(readAll(target)),
              header + "\r\n\r\n\r\n" + lines[0] + "\r\n\r\n" + lines[1] + "\r\n");

    item(8)->trigger();
    EXPECT_EQ(desktop.clipboardText(), header + "\n\n\n" + lines[0] + "\n\n" + lines[1] + "\n");
}

// ---- the course-number copy ----

TEST_F(ListCommandsTest, CtrlCAlternatesCourseAndSectionThroughTheClipboard)
{
    // The longer status invites a second press, so it may appear only when that press would copy
    // the section.
    const QString hint = QStringLiteral("Tavolin 1.6B :: 교과목번호 3001.012 - 클립보드에 복사함 (한 번 더 "
                                        "CTRL+C를 누르시면 강좌번호가 복사됩니다.)");
    const QString plain = QStringLiteral("Tavolin 1.6B :: 교과목번호 3001.012 - 클립보드에 복사함");
    const QString sectionCopied = QStringLiteral("Tavolin 1.6B :: 강좌번호 001 - 클립보드에 복사함");
    // From an empty clipboard, section "001" gives course, section, course. Section "01" never
    // gets its turn, so each press copies the course with the plain status. With the course number
    // already on the clipboard the cycle starts at the section.
    const struct {
        const char *section, *clipboard;
        QStringList copied, statuses;
    } cases[] = {
        {"001", "", {"3001.012", "001", "3001.012"}, {hint, sectionCopied, hint}},
        {"01", "", {"3001.012", "3001.012", "3001.012"}, {plain, plain, plain}},
        {"001", "3001.012", {"001", "3001.012", "001"}, {sectionCopied, hint, sectionCopied}},
    };
    EXPECT_EQ(item(9)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.section);
        // A new desktop for each case, so the history checked at the end holds this case's entries
        // and no others.
        RecordingDesktop clipboard;
        // Setting the text adds a history entry, even an empty one would, so it is done only when
        // the case has a starting text; the offset used on the history relies on that.
        if (*c.clipboard)
            clipboard.setClipboardText(QString::fromUtf8(c.clipboard));
        w->state().setDetail(Detail::labelnum, QStringLiteral("3001.012"));
        w->state().setDetail(Detail::Labelsubnum, QString::fromUtf8(c.section));
        QStringList copied, statuses;
        // Three presses are one more than the cycle of two, which shows that it returns to where
        // it began.
        for (int press = 0; press < 3; ++press) {
            item(9)->trigger();
            copied << clipboard.clipboardText();
            statuses << w->statustext();
        }
        EXPECT_EQ(copied, c.copied);
        EXPECT_EQ(statuses, c.statuses);
        // Each press clears the clipboard before it puts its text there.
        EXPECT_EQ(clipboard.clipboardHistory().mid(*c.clipboard ? 1 : 0, 2),
                  (QStringList{QString(), c.copied[0]}));
    }
}

// ---- the semester folders ----

TEST_F(ListCommandsTest, FoldersAreNamedAfterTheListsTermOrTheCatalogues)
{
    // The list's code is the year times ten plus the term, so 20143 is the summer term of 2014.
    // Code 0 means the list has no term: the catalogue's is used without a question. When both
    // exist and differ, the person is asked and the list's term names the folder.
    const struct {
        const char *log;
        qint32 listTerm;
        bool asked;
        const char *termFolder;
    } cases[] = {
        {"2014 1학기 수강편람", 20141, false, "2014년 1학기"},
        {"2014 여름학기 수강편람", 20143, false, "2014년 여름학기"},
        {"2014 1학기 수강편람", 20143, true, "2014년 여름학기"},
        {"2014 2학기 수강편람", 20141, true, "2014년 1학기"},
        {"2014 겨울학기 수강편람", 0, false, "2014년 겨울학기"},
        {"2014 1학기 수강편람", 0, false, "2014년 1학기"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.log) + " / " + std::to_string(c.listTerm));
        catalogue(QString::fromUtf8(c.log));
        w->grdthis12->clear();
        course("자료구조", "김민수", c.listTerm);
        course("자료구조", "김민수", c.listTerm); // another section: the same folder
        course("동아리", "", c.listTerm);
        QTemporaryDir target;
        ScriptedDialogs person;
        // The question comes before the folder picker, so its answer must be queued first.
        if (c.asked)
            person.answer(platform::vbYes);
        person.answerFolder(target.path()).answer(platform::vbOK);
        item(11)->trigger();
        const QString termFolder = QString::fromUtf8(c.termFolder);
        // Checked before any indexing: question, picker and completion when asked, otherwise the
        // last two.
        ASSERT_EQ(person.calls().size(), c.asked ? 3u : 2u);
        if (c.asked)
            expectMessage(person.calls()[0], kOtherTerm, QStringLiteral("Tavolin"), MsgButtons::YesNo, MsgIcon::None);
        const DialogCall &picker = person.calls()[c.asked ? 1 : 0];
        EXPECT_EQ(picker.kind, DialogKind::Folder);
        EXPECT_EQ(picker.text, "[" + termFolder + "]와 그 아래에 강의명들로 폴더들을 선택하신 폴더에 만듭니다. "
                                                  "(기존의 폴더가 있다면 무시합니다.)");
        EXPECT_EQ(picker.startFolder, QDir::homePath());
        expectMessage(person.calls().back(), kDone, QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Information);
        // Three rows leave two course folders, because the repeated course maps to the same name.
        // An empty professor still gives its brackets, "동아리 ()".
        EXPECT_EQ(tree(target.path()),
                  (QStringList{termFolder + "/", termFolder + "/동아리 ()/", termFolder + "/자료구조 (김민수)/"}));
        // Reading the term from the catalogue leaves its query in the window's state, and this
        // pins that text.
        EXPECT_EQ(w->state().catsql, QStringLiteral("SELECT * FROM log"));
    }
}

TEST_F(ListCommandsTest, FoldersOfAnotherTermAreNotMadeOnNoNorOnCancelOrARelativePath)
{
    catalogue(QStringLiteral("2014 2학기 수강편람"));
    course("자료구조", "김민수", 20141);
    QTemporaryDir target;
    {
        ScriptedDialogs person;
        // After No a single call is recorded, so the folder picker was not opened.
        person.answer(platform::vbNo);
        item(11)->trigger();
        EXPECT_EQ(person.calls().size(), 1u);
    }
    // The row now agrees with the catalogue's second term, so no question comes first and the one
    // recorded call is the picker.
    w->grdthis12->setCellItem(1, 4, 20142);
    // An empty answer is a cancelled picker. A relative path is turned down too, without a message
    // or a completion report.
    for (const QString &answer : {QString(), QStringLiteral("relative/folder")}) {
        ScriptedDialogs person;
        person.answerFolder(answer);
        item(11)->trigger();
        EXPECT_EQ(person.calls().size(), 1u);
    }
    EXPECT_TRUE(QDir(target.path()).isEmpty());
    // A relative path would resolve against the working directory, so that is where a wrongly made
    // folder would turn up.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("relative")));
}

TEST_F(ListCommandsTest, FoldersRunTwiceChangeNothingAndKeepWhatIsInThem)
{
    catalogue(QStringLiteral("2014 1학기 수강편람"));
    course("자료구조", "김민수", 20141);
    QTemporaryDir target;
    dialogs.answerFolder(target.path()).answer(platform::vbOK);
    item(11)->trigger();
    // A file of the person's own inside a course folder, which the second run must neither delete
    // nor change.
    const QString notes = target.filePath(QStringLiteral("2014년 1학기/자료구조 (김민수)/노트.txt"));
    QFile f(notes);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("mine");
    f.close();
    // Taken after the note is written, so the comparison covers the note's contents as well as the
    // folders.
    const QStringList before = tree(target.path());
    ScriptedDialogs again;
    again.answerFolder(target.path()).answer(platform::vbOK);
    item(11)->trigger();
    // Folders that already exist count as success, so the second run reports completion and lists
    // no failures.
    expectMessage(again.calls().back(), kDone, QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Information);
    EXPECT_EQ(tree(target.path()), before);
    EXPECT_EQ(readAll(notes), "mine");
}

TEST_F(ListCommandsTest, FoldersThatCannotBeMadeAreSkippedAndNamed)
{
    catalogue(QStringLiteral("2014 1학기 수강편람"));
    course("자료구조", "김민수", 20141);
    // The slash would make this name a path of two levels, so it must be reported and must not
    // leave a folder "입출력" behind.
    row({"1", "001", "입출력/장치", "이", "", "", "", "", ""}, 20141);
    // Placed after both failing rows, so its folder shows that a failure does not end the run.
    course("동아리", "", 20141);
    QTemporaryDir target;
    // A file where a course folder should go.
    ASSERT_TRUE(QDir(target.path()).mkdir(QStringLiteral("2014년 1학기")));
    // An empty file already holds the name of the first course's folder, so that folder cannot be
    // created.
    QFile blocker(target.filePath(QStringLiteral("2014년 1학기/자료구조 (김민수)")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    dialogs.answerFolder(target.path()).answer(platform::vbOK);
    item(11)->trigger();
    // Failures are named in list order, not sorted: "자료구조" stands before "입출력/장치", which sorting
    // would reverse.
    expectMessage(dialogs.calls().back(),
                  QStringLiteral("다음 폴더를 만들 수 없었습니다.\r\n자료구조 (김민수)\r\n입출력/장치 (이)"),
                  kFoldersTitle, MsgButtons::OK, MsgIcon::Exclamation);
    // The blocker is still an empty file, shown by its closing "=", and the one course that could
    // be made has its folder.
    EXPECT_EQ(tree(target.path()),
              (QStringList{"2014년 1학기/", "2014년 1학기/동아리 ()/", "2014년 1학기/자료구조 (김민수)="}));
}

TEST_F(ListCommandsTest, FoldersNeedARowAndAReadableCatalogueWithATerm)
{
    // An empty list, then each catalogue that names no term.
    dialogs.answer(platform::vbOK);
    item(11)->trigger();
    expectMessage(dialogs.calls()[0], QStringLiteral("시간표에 입력된 강의가 없습니다. 작업을 중단합니다."),
                  kFoldersTitle, MsgButtons::OK, MsgIcon::Exclamation);
    course("자료구조", "김민수", 20141);
    // Three ways to have no term: no file, a database with an empty log, and a file that is no
    // database.
    const std::function<void()> catalogues[] = {
        [] { QFile::remove(common::catalogPath()); },
        [this] { catalogue(QString()); },
        [] {
            QFile::remove(common::catalogPath());
            // The file object ends with the lambda, which closes it and flushes the text to disk
            // before the command reads it.
            QFile f(common::catalogPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a database");
        },
    };
    for (const auto &make : catalogues) {
        make();
        ScriptedDialogs person;
        person.answer(platform::vbOK);
        item(11)->trigger();
        // The refusal is the one dialog, so the person is not asked for a folder first.
        ASSERT_EQ(person.calls().size(), 1u);
        expectMessage(person.calls()[0], kNoCatalogue, kFoldersTitle, MsgButtons::OK, MsgIcon::Exclamation);
    }
}

} // namespace
