// The taken-course write-back: the retake rule, the refusals, and the flags and the taken-course
// file it leaves on a real catalogue, read back also through the catalogue wizard's reader.
#include "calculator/Form1.h"
#include "calculator/Pages.h"
#include "calculator/WholeFiles.h"
#include "calculator/core/GradeSheet.h"
#include "calculator/core/SheetItems.h"
#include "calculator/core/Transcript.h"
#include "calculator/core/WriteBack.h"
#include "catalogue/core/Marks.h"
#include "common/core/CatalogDb.h"
#include "common/core/CatalogueLock.h"
#include "common/core/DataFolder.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "support/ChildProcess.h"
#include "support/Fixtures.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <functional>

using namespace calculator;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kDone = QStringLiteral("이수정보 연동이 완료되었습니다.\r\n\r\n이제 Tavolin에서 해당 누적성적에 포함된 강의의 "
                                     "재수강 가능 여부를 수강편람 검색 조건으로 반영하실 수 있습니다.");
const QString kQuestion =
    QStringLiteral("이 이수과목 정보를 Tavolin에 저장하여, 다음 번에 수강편람을 새로 다운로드해도 유지되도록 하시겠습니까?");

QString retakeFile() { return common::dataFile(QStringLiteral("\\TavolinSC.ini")); }

struct Section {
    const char *num, *sub, *name, *flag;
};

class WriteBackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        emptyDataFolder();
        w.Load(QString());
        const TranscriptResult read = parseTranscript(pages::workedBlank());
        ASSERT_TRUE(read.ok());
        w.takeTranscript(read.transcript);
    }
    void emptyDataFolder()
    {
        QDir data(common::dataFolder());
        data.mkpath(QStringLiteral("."));
        QDir(retakeFile()).removeRecursively(); // left by a test that puts a folder there
        for (const QString &f : data.entryList(QDir::Files))
            data.remove(f);
    }
    // A fresh catalogue holding these sections.
    void catalogue(const std::vector<Section> &sections)
    {
        QFile::remove(common::catalogPath());
        common::createCatalog();
        platform::Database db = common::openCatalog();
        for (const Section &s : sections)
            db.execute(QStringLiteral("INSERT INTO sugang (Num, subnum, Name, nouse2) VALUES ('%1', '%2', '%3', '%4')")
                           .arg(QString::fromUtf8(s.num), QString::fromUtf8(s.sub),
                                platform::sqlLiteralText(QString::fromUtf8(s.name)), QString::fromUtf8(s.flag)));
    }
    // Every section's flag as "number-section flag", in course order.
    QStringList flags()
    {
        platform::Database db = common::openCatalog();
        platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT Num, subnum, nouse2 FROM sugang ORDER BY Num, subnum"));
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("Num")) + QLatin1Char('-') + rs.text(QStringLiteral("subnum")) + QLatin1Char(' ')
                       + rs.text(QStringLiteral("nouse2"));
        return out;
    }
    void addRow(const char *when, const char *name, const char *grade, qint32 pointsBack = platform::DefaultColour)
    {
        platform::Grid &g = *w.grdThis;
        const int r = g.addRow();
        g.setCell(r, When, QString::fromUtf8(when), platform::CellAlign::Centre);
        g.setCell(r, Name, QString::fromUtf8(name), platform::CellAlign::Left);
        g.setCell(r, Hak2, QString::fromUtf8(grade), platform::CellAlign::Centre);
        g.setCell(r, Hak3, score(QString::fromUtf8(grade)), platform::CellAlign::Centre, pointsBack);
    }

    Form1 w;
};

// The worked sheet's titles in the catalogue, without the import's trailing blanks, two of them
// in two sections; an older "Y" and an older "N" of courses the sheet does not hold.
const std::vector<Section> kCatalogue = {
    {"033.019", "1", "대학 영어", " "}, {"033.019", "2", "대학 영어", " "}, {"041.001", "1", "체육", " "},
    {"300.201", "1", "회로이론", " "},  {"300.201", "2", "회로이론", " "},  {"300.202", "1", "전자기학", " "},
    {"400.001", "1", "미적분학", "Y"},  {"400.002", "1", "일반물리", "N"},
};
const QStringList kFlagged = {"033.019-1 N", "033.019-2 N", "041.001-1 N", "300.201-1 Y",
                              "300.201-2 Y", "300.202-1 N", "400.001-1  ", "400.002-1 N"};

} // namespace

TEST(RetakeRule, WhoMayRetake)
{
    const struct {
        const char *when, *grade;
        qint32 pointsBack;
        bool retake;
    } rows[] = {
        {"2005-2학기", "A+", platform::DefaultColour, true},
        {"2006-1학기", "C+", kRetakeMark, true},
        {"2006-1학기", "B-", platform::DefaultColour, false},
        {"2013-1학기", "F", kRetakeMark, true},
        {"2003-2학기", "F", kRetakeMark, true},
        {"2012-2학기", "U", kRetakeMark, true},
        {"2006-1학기", "S", platform::DefaultColour, false},
        {"2006-2학기", "A+", kChangeMark, false}, // a C0 tried out as A+
        {"가상추가학기", "", platform::DefaultColour, true},
        {"", "A0", platform::DefaultColour, true},
    };
    platform::GridData sheet = emptySheet();
    for (const auto &r : rows) {
        const int n = sheet.addRow();
        sheet.setText(n, When, QString::fromUtf8(r.when));
        sheet.setText(n, Name, QStringLiteral("과목 %1").arg(n));
        sheet.setText(n, Hak2, QString::fromUtf8(r.grade));
        sheet.setBackColour(n, Hak3, r.pointsBack);
    }
    const QList<common::RetakeRow> courses = takenCourses(sheet);
    ASSERT_EQ(courses.size(), qsizetype(std::size(rows)));
    for (qsizetype i = 0; i < courses.size(); ++i) {
        EXPECT_EQ(courses[i].retake, rows[i].retake) << rows[i].when << " " << rows[i].grade;
        EXPECT_EQ(courses[i].name, QStringLiteral("과목 %1").arg(i + 1));
    }
}

TEST_F(WriteBackTest, RefusalsComeFirstAndAskNothing)
{
    const struct {
        const char *name;
        int rows;
        int catalogueRows; // -1: no catalogue file
        QString text, title;
    } cases[] = {
        {"empty sheet", 0, -1, QStringLiteral("성적표에 올바른 누적성적이 입력되지 않았습니다. 다시 확인해 주세요."),
         QStringLiteral("Tavolin 학점계산기")},
        {"one row", 1, 3, QStringLiteral("성적표에 올바른 누적성적이 입력되지 않았습니다. 다시 확인해 주세요."),
         QStringLiteral("Tavolin 학점계산기")},
        {"no catalogue", 2, -1, QStringLiteral("Tavolin 수강편람 파일이 없습니다. 수강편람 마법사를 먼저 실행해 주세요."),
         QStringLiteral("Tavolin 작업 중단")},
        {"empty catalogue", 4, 0, QStringLiteral("Tavolin 수강편람에 입력된 자료가 없습니다."), QStringLiteral("Tavolin 작업 중단")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        emptyDataFolder();
        if (c.catalogueRows >= 0)
            catalogue(std::vector<Section>(kCatalogue.begin(), kCatalogue.begin() + c.catalogueRows));
        const QStringList before = c.catalogueRows >= 0 ? flags() : QStringList();
        w.grdThis->setRows(c.rows);
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        w.MNUS[0]->trigger();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        expectMessage(dialogs.calls()[0], c.text, c.title, MsgButtons::OK, MsgIcon::Exclamation);
        if (c.catalogueRows >= 0) {
            EXPECT_EQ(flags(), before);
        }
        EXPECT_FALSE(QFile::exists(retakeFile()));
    }
}

TEST_F(WriteBackTest, YesFlagsTheCatalogueAndKeepsTheFile)
{
    catalogue(kCatalogue);
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbYes).answer(platform::vbOK);
    w.MNUS[0]->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    expectMessage(dialogs.calls()[0], kQuestion, QStringLiteral("Tavolin"), MsgButtons::YesNo, MsgIcon::None);
    expectMessage(dialogs.calls()[1], kDone, QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Information);
    EXPECT_EQ(flags(), kFlagged);
    EXPECT_EQ(QString::fromUtf8(fileBytes(retakeFile())),
              QStringLiteral("\"N/대학 영어\"\r\n\"N/체육 \"\r\n\"Y/회로이론 \"\r\n\"N/전자기학 \"\r\n"));
    EXPECT_TRUE(w.menuBar()->isEnabled());
    EXPECT_TRUE(w.MNUS[0]->isEnabled());
    EXPECT_TRUE(w.MNUFile[1]->isEnabled());
    EXPECT_TRUE(w.grdThis->isEnabled());

    // The catalogue wizard applies the file to a catalogue downloaded afresh: the same flags
    // for the sheet's courses (it clears no older flag).
    catalogue(kCatalogue);
    catalogue::retakeadd();
    EXPECT_EQ(flags(), (QStringList{"033.019-1 N", "033.019-2 N", "041.001-1 N", "300.201-1 Y", "300.201-2 Y",
                                    "300.202-1 N", "400.001-1 Y", "400.002-1 N"}));
}

TEST_F(WriteBackTest, NoFlagsTheCatalogueAndLeavesAnOlderFile)
{
    catalogue(kCatalogue);
    writeBytes(retakeFile(), "\"Y/미적분학\"\r\n");
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbNo).answer(platform::vbOK);
    w.MNUS[0]->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].text, kDone);
    EXPECT_EQ(flags(), kFlagged);
    EXPECT_EQ(fileBytes(retakeFile()), QByteArray("\"Y/미적분학\"\r\n"));
}

TEST_F(WriteBackTest, TitlesAreMatchedWholeAndTheLaterRowDecides)
{
    catalogue({{"1", "1", "O'Neil 문학", " "},
               {"2", "1", "입출력/실습", " "},
               {"2", "2", "입출력", " "},
               {"3", "1", "화학", " "},
               {"4", "1", "체육 실기", " "}});
    w.grdThis->clear();
    addRow("2013-1학기", "O'Neil 문학", "A0");
    addRow("2005-1학기", "입출력/실습 ", "B0");
    addRow("2005-1학기", "화학", "A0");
    addRow("2013-2학기", "화학", "B+");
    addRow("2004-1학기", "체육", "A0");
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbYes).answer(platform::vbOK);
    w.MNUS[0]->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    const QStringList expected = {"1-1 N", "2-1 Y", "2-2  ", "3-1 N", "4-1  "};
    EXPECT_EQ(flags(), expected);
    EXPECT_EQ(QString::fromUtf8(fileBytes(retakeFile())),
              QStringLiteral("\"N/O'Neil 문학\"\r\n\"Y/입출력/실습 \"\r\n\"Y/화학\"\r\n\"N/화학\"\r\n\"Y/체육\"\r\n"));

    // Read back by the wizard, line after line, onto a fresh catalogue.
    catalogue({{"1", "1", "O'Neil 문학", " "},
               {"2", "1", "입출력/실습", " "},
               {"2", "2", "입출력", " "},
               {"3", "1", "화학", " "},
               {"4", "1", "체육 실기", " "}});
    catalogue::retakeadd();
    EXPECT_EQ(flags(), expected);
}

TEST_F(WriteBackTest, RefusedStatementChangesNothingAndSaysWhy)
{
    catalogue(kCatalogue);
    {
        // The engine refuses the last course's statement, after the others have run.
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON sugang WHEN NEW.Name = '전자기학' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    }
    writeBytes(retakeFile(), "\"Y/미적분학\"\r\n");
    const QStringList before = flags();
    // What the window takes while each box is up; the refusal is told while the write-back
    // still holds the window, and a second start then does nothing.
    struct Observing : ScriptedDialogs {
        Form1 *w = nullptr;
        QStringList states;
        platform::MsgResult messageBox(QWidget *owner, const QString &text, const QString &title,
                                       platform::MsgButtons buttons, platform::MsgIcon icon) override
        {
            states << QStringLiteral("%1%2%3").arg(w->grdThis->isEnabled()).arg(w->MNUS[0]->isEnabled())
                          .arg(w->MNUFile[2]->isEnabled());
            if (states.size() == 2)
                w->MNUS_Click();
            return ScriptedDialogs::messageBox(owner, text, title, buttons, icon);
        }
    } dialogs;
    dialogs.w = &w;
    dialogs.answer(platform::vbYes).answer(platform::vbOK);
    w.MNUS[0]->trigger();
    EXPECT_EQ(dialogs.states, (QStringList{"111", "000"}));
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("Tavolin"));
    EXPECT_EQ(dialogs.calls()[1].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(dialogs.calls()[1].text.contains(QStringLiteral("refused by the test")))
        << dialogs.calls()[1].text.toStdString();
    // The engine's reason, never its statement; and a refusal, not a catalogue that failed to read.
    EXPECT_FALSE(dialogs.calls()[1].text.contains(QStringLiteral("sugang"), Qt::CaseInsensitive));
    EXPECT_FALSE(dialogs.calls()[1].text.contains(QStringLiteral("읽거나 쓰지")));
    EXPECT_EQ(flags(), before);
    EXPECT_EQ(fileBytes(retakeFile()), QByteArray("\"Y/미적분학\"\r\n"));
    EXPECT_TRUE(w.grdThis->isEnabled());
    EXPECT_TRUE(w.MNUS[0]->isEnabled());

    // A file that is no catalogue: told, no question.
    writeBytes(common::catalogPath(), QByteArray(4096, 'x'));
    ScriptedDialogs again;
    again.answer(platform::vbOK);
    w.MNUS[0]->trigger();
    ASSERT_EQ(again.calls().size(), 1u);
    EXPECT_EQ(again.calls()[0].title, QStringLiteral("Tavolin"));
    EXPECT_EQ(again.calls()[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(again.calls()[0].text.isEmpty());
}

// A catalogue file that holds no catalogue is told in the words every damaged catalogue gets,
// before anything is asked, and is left byte for byte as it was: the engine never takes an empty
// file for a new database to write into.
TEST_F(WriteBackTest, FileThatHoldsNoCatalogueIsToldAndLeftAsItWas)
{
    const struct {
        const char *name;
        std::function<void()> make;
    } cases[] = {
        {"no bytes at all", [] { writeBytes(common::catalogPath(), QByteArray()); }},
        {"bytes of no database", [] { writeBytes(common::catalogPath(), QByteArray(4096, 'x')); }},
        {"a plain database without the password",
         [] { ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("databases/plain.mdb")), common::catalogPath())); }},
        {"keyed, with a log and no course table",
         [] {
             platform::Database db =
                 platform::Database::create(common::catalogPath(), QString::fromLatin1(common::catalogPassword));
             db.createTable(QStringLiteral("log"), common::logFields());
             db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 1학기 수강편람', '2014-03-09 오후 2:30:00')"));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        emptyDataFolder();
        c.make();
        const QByteArray before = fileBytes(common::catalogPath());
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        w.MNUS[0]->trigger();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        expectMessage(dialogs.calls()[0], QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다."),
                      QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_TRUE(QFile::exists(common::catalogPath()));
        EXPECT_EQ(fileBytes(common::catalogPath()), before);
        EXPECT_FALSE(QFile::exists(retakeFile()));
    }
}

// While another program builds, restores or deletes the catalogue, the write-back waits a
// moment, says so, and writes neither the catalogue nor the taken-course file.
TEST_F(WriteBackTest, CatalogueThatAnotherProgramUpdatesIsLeftAlone)
{
    catalogue(kCatalogue);
    writeBytes(retakeFile(), "\"Y/미적분학\"\r\n");
    const QStringList before = flags();
    const common::CatalogueLock other;
    ASSERT_TRUE(other);
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbYes).answer(platform::vbOK);
    w.MNUS[0]->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    expectMessage(dialogs.calls()[1], common::catalogueUpdatingText(), QString::fromUtf8(common::catalogueUpdatingTitle),
                  MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_EQ(flags(), before);
    EXPECT_EQ(fileBytes(retakeFile()), QByteArray("\"Y/미적분학\"\r\n"));
    EXPECT_TRUE(w.grdThis->isEnabled());
    EXPECT_TRUE(w.MNUS[0]->isEnabled());
}

// The write-back of a child whose data folder is mounted read-only (run by the test below): it
// reads the catalogue, asks, and then refuses with the folder and its cause.
TEST(WriteBackChild, DISABLED_InADataFolderThatCannotBeWritten)
{
    ASSERT_TRUE(childprocess::adoptParentDataFolder());
    Form1 w;
    w.Load(QString());
    const TranscriptResult read = parseTranscript(pages::workedBlank());
    ASSERT_TRUE(read.ok());
    w.takeTranscript(read.transcript);
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbYes).answer(platform::vbOK);
    w.MNUS[0]->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].text, kQuestion);
    expectMessage(dialogs.calls()[1],
                  QStringLiteral("Tavolin 데이터 폴더에 파일을 만들 수 없습니다.\r\n\r\n") + common::dataFolder()
                      + QStringLiteral("\r\n읽기 전용 디스크에는 쓸 수 없습니다.\r\n\r\n아무것도 바꾸지 않았습니다. "
                                       "데이터 폴더에 쓸 수 있게 한 뒤에 다시 시도해 주세요."),
                  QStringLiteral("파일 오류"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_TRUE(w.MNUS[0]->isEnabled());
}

// A data folder nobody may write (not even root: a read-only mount) is no other program's
// write: the write-back says the folder cannot be written, and why, instead of asking to wait
// for another Tavolin or Pellund; the catalogue and the taken-course file stay as they were.
TEST_F(WriteBackTest, DataFolderThatCannotBeWrittenIsToldAndNothingChanges)
{
    if (!childprocess::canMountReadOnly())
        GTEST_SKIP() << "this machine cannot mount a folder read-only for a child";
    catalogue(kCatalogue);
    writeBytes(retakeFile(), "\"Y/미적분학\"\r\n");
    const QStringList before = flags();
    const QByteArray catalogueBefore = fileBytes(common::catalogPath());
    auto child = childprocess::start(QStringLiteral("WriteBackChild.DISABLED_InADataFolderThatCannotBeWritten"), {},
                                     childprocess::readOnlyFolderWrapper(common::dataFolder()));
    const QString output = childprocess::finish(*child);
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child->exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_EQ(flags(), before);
    EXPECT_EQ(fileBytes(common::catalogPath()), catalogueBefore);
    EXPECT_EQ(fileBytes(retakeFile()), QByteArray("\"Y/미적분학\"\r\n"));
}

TEST_F(WriteBackTest, FileThatCannotBeWrittenIsToldInsteadOfSuccess)
{
    catalogue(kCatalogue);
    // A folder where the file should be: the catalogue takes the flags, the file cannot follow.
    ASSERT_TRUE(QDir().mkpath(retakeFile()));
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbYes).answer(platform::vbOK);
    w.MNUS[0]->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    expectMessage(dialogs.calls()[1],
                  QStringLiteral("이수과목 정보 파일(TavolinSC.ini)을 저장할 수 없습니다.\r\n\r\n") + retakeFile()
                      + QStringLiteral("\r\n같은 이름의 폴더가 있어 파일을 쓸 수 없습니다."),
                  QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_EQ(flags(), kFlagged);
}
