// The grade calculator's window driven as a person does: its start, size, menus and header
// sort; the transcript window reached through New, with the worked page pasted in both layouts,
// the refusals, and the 100-point message.
#include "calculator/Form1.h"
#include "calculator/Form2.h"
#include "calculator/Pages.h"
#include "calculator/core/GradeSheet.h"
#include "calculator/core/SheetExport.h"
#include "calculator/core/Start.h"
#include "calculator/core/Transcript.h"
#include "common/core/Hosts.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/ModalDialogs.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QFile>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace calculator;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

class Form1Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w.Load(QString());
        w.show();
    }

    // The value labels, in the order of their names.
    std::vector<std::pair<const char *, QLabel *>> valueLabels()
    {
        return {{"real1", w.real1}, {"real2", w.real2}, {"real3", w.real3},   {"real4", w.real4},
                {"v1", w.v1},       {"v2", w.v2},       {"v3", w.v3},         {"v4", w.v4},
                {"hakgis", w.hakgis}, {"vhakgis", w.vhakgis}, {"Label12", w.Label12}, {"Label13", w.Label13}};
    }
    QStringList labelTexts()
    {
        QStringList out;
        for (const auto &l : valueLabels())
            out << l.second->text();
        return out;
    }
    QStringList rowTexts(int r)
    {
        QStringList out;
        for (int c = 1; c <= kColumnCount; ++c)
            out << w.grdThis->cellText(r, c);
        return out;
    }
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 1; r <= w.grdThis->rows(); ++r)
            out << w.grdThis->cellText(r, c);
        return out;
    }
    // The question asked before a sheet that no file holds is replaced or closed.
    static void expectKeepQuestion(const DialogCall &call, const char *title)
    {
        expectMessage(call, QStringLiteral("현재 성적표의 내용이 변경되었습니다.\r\n\r\n변경된 성적표를 저장하시겠습니까?"),
                      QString::fromUtf8(title), MsgButtons::YesNoCancel, MsgIcon::Exclamation);
    }
    // New from the File menu; the act runs in the transcript window once it is shown.
    void newSheet(std::function<void(Form2 &)> act)
    {
        onModal<Form2>(act);
        w.MNUFile[0]->trigger();
    }
    // New, the text pasted and the import button clicked; whether the window closed.
    bool importText(const QString &text)
    {
        bool closed = false;
        newSheet([&](Form2 &f) {
            f.Text1->setPlainText(text);
            QTest::mouseClick(f.ButtonPlus1, Qt::LeftButton);
            closed = !f.isVisible();
        });
        return closed;
    }
    // New, a text pasted whose course lines that cannot be read whole are named in one box
    // (answered OK), each as the box shows it: the line's number and text, then its reason.
    void importLeavingOut(const QString &text, const QStringList &named)
    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        ASSERT_TRUE(importText(text));
        ASSERT_EQ(dialogs.calls().size(), 1u);
        expectMessage(dialogs.calls()[0],
                      QStringLiteral("아래 줄은 과목 줄로 읽을 수 없어 성적표에 넣지 않았습니다. 붙여넣은 글에서 고친 뒤 다시 "
                                     "입력하면 함께 들어갑니다.\r\n\r\n")
                          + named.join(QStringLiteral("\r\n\r\n")),
                      QStringLiteral("Tavolin 학점계산기"), MsgButtons::OK, MsgIcon::Exclamation);
    }
    void clickHeader(int c)
    {
        int x = 0;
        for (int i = 1; i < c; ++i)
            x += w.grdThis->columnWidth(i);
        QTest::mouseClick(w.grdThis->viewport(), Qt::LeftButton, {},
                          QPoint(x + w.grdThis->columnWidth(c) / 2, w.grdThis->rowHeight() / 2));
    }

    Form1 w;
};

const QStringList kWorkedLabels = {"9", "2.12", "6", "1.5", "9", "2.12", "6", "1.5", "2", "2",
                                   "최근 2개 정규학기 평균평점 : 2.12", "F학점 3학점 포함한 이수학점"};

} // namespace

TEST_F(Form1Test, StartsWithAnEmptySheet)
{
    EXPECT_EQ(w.windowTitle(), QStringLiteral("온새미대학교 학점계산기 0.3D (Tavolin Add-On)"));
    ASSERT_EQ(w.grdThis->columnCount(), 11);
    QStringList headers, keys;
    QList<int> widths;
    for (int c = 1; c <= 11; ++c) {
        headers << w.grdThis->columnHeader(c);
        keys << w.grdThis->columnKey(c);
        widths << w.grdThis->columnWidth(c);
    }
    EXPECT_EQ(headers, (QStringList{"이수학기", "교과목", "부제", "과목명", "분류", "전공", "학점", "성적", "평점",
                                    "재수강", "기이수학기"}));
    EXPECT_EQ(keys, (QStringList{"when", "fullnum", "subnum", "name", "att", "att2", "hak1", "hak2", "hak3", "re1", "re2"}));
    EXPECT_EQ(widths, (QList<int>{110, 70, 40, 180, 40, 60, 40, 40, 40, 60, 90}));
    EXPECT_EQ(w.grdThis->rows(), 0);
    EXPECT_FALSE(w.ButtonPlus1->isEnabled());
    EXPECT_FALSE(w.ButtonPlus3->isEnabled());
    EXPECT_EQ(w.ButtonPlus1->caption(), QStringLiteral("가상 학기-강의 추가"));
    EXPECT_EQ(w.ButtonPlus3->caption(), QStringLiteral("100점 만점으로 환산하기"));
    for (const auto &l : valueLabels())
        EXPECT_EQ(l.second->text(), QString()) << l.first;
    EXPECT_EQ(w.Label2->text(), QStringLiteral("현재까지의 총 평균평점 :"));
    EXPECT_EQ(w.Label11->text(), QStringLiteral("가상 총 이수 학기 : (계절학기, 재수강 제외)"));
    EXPECT_EQ(w.Label13->toolTip(), QStringLiteral("실제 이수학점에 F학점은 포함되지 않습니다."));
    EXPECT_EQ(w.Label10->text(), QStringLiteral("강의의 성적을 클릭하면, 가상의 성적으로 바꾸어 볼 수 있습니다."));
    // The what-if choosers stand ready, hidden.
    EXPECT_FALSE(w.Combo1->isVisible());
    EXPECT_EQ(w.Combo1->count(), 13);
    EXPECT_EQ(w.Combo1->itemText(12), QStringLiteral("F"));
    EXPECT_EQ(w.Combo2->itemText(0), QStringLiteral("이 강의를 무시"));
    EXPECT_EQ(w.Combo3->itemText(1), QStringLiteral("일선"));
}

TEST_F(Form1Test, MenusAndShortcuts)
{
    const struct {
        QAction *action;
        const char *text;
        QKeySequence key;
    } items[] = {
        {w.MNUFile[0], "새로운 누적성적 입력", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {w.MNUFile[1], "성적표 불러오기", QKeySequence(Qt::CTRL | Qt::Key_L)},
        {w.MNUFile[2], "성적표 저장하기", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {w.MNUFile[3], "다른 형식으로 내보내기", QKeySequence()},
        {w.MNUFile[5], "끝내기", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {w.MNUS[0], "수강편람에 기이수 강의 입력", QKeySequence()},
        {w.MNUHelp[0], "사용 방법 안내", QKeySequence()},
    };
    for (const auto &i : items) {
        EXPECT_EQ(i.action->text(), QString::fromUtf8(i.text));
        EXPECT_EQ(i.action->shortcut(), i.key) << i.text;
    }
    EXPECT_TRUE(w.MNUFile[4]->isSeparator());
    EXPECT_TRUE(w.MNUHelp[1]->isSeparator());
    EXPECT_EQ(w.MNUFileTOP->title(), QStringLiteral("파일(&F)"));
    EXPECT_EQ(w.MNUSTOP->title(), QStringLiteral("Tavolin 연동(&S)"));
    EXPECT_EQ(w.MNUHelpTOP->title(), QStringLiteral("도움말(&H)"));

    RecordingDesktop desktop;
    w.MNUHelp[0]->trigger();
    ASSERT_EQ(desktop.requests().size(), 1u);
    EXPECT_EQ(desktop.requests()[0].kind, DesktopRequestKind::OpenUrl);
    EXPECT_EQ(desktop.requests()[0].target, helpPage());
    EXPECT_TRUE(helpPage().startsWith(common::webSpace() + QLatin1Char('/')));

    w.MNUFile[5]->trigger();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Form1Test, OuterWidthIsHeldAndHeightKeptInRange)
{
    EXPECT_EQ(w.outerSize().width(), 825);
    const struct {
        int width, height;
        QSize outer;
    } proposals[] = {{2000, 5000, {825, 1000}}, {100, 50, {825, 200}}, {900, 600, {825, 600}}};
    for (const auto &p : proposals) {
        w.resize(QSize(p.width, p.height) - (w.outerSize() - w.size()));
        EXPECT_EQ(w.outerSize(), p.outer) << p.width << "x" << p.height;
    }
}

TEST_F(Form1Test, CommandLineOpensOnlyAGradeSheet)
{
    for (const char *line : {"/tmp/성적.tvl2", "/tmp/성적.TVL2", "/tmp/성적.Tvl2", "/tmp/성적.txt", ""}) {
        // A file that is not opened is told (the next test says how).
        ScriptedDialogs dialogs;
        if (*line && !namesGradeSheet(QString::fromUtf8(line)))
            dialogs.answer(platform::vbOK);
        Form1 f;
        QStringList opened;
        f.openSheetAtStart = [&opened](const QString &path) { opened << path; };
        f.Load(QString::fromUtf8(line));
        EXPECT_EQ(opened, namesGradeSheet(QString::fromUtf8(line)) ? QStringList{QString::fromUtf8(line)} : QStringList())
            << line;
    }
}

// A file named at the start that is not opened as a grade sheet is named with its reason, in the
// words the Open item uses for a file that is no sheet; the window then shows an empty sheet. A
// real sheet under a name without the ending is told why it was not opened.
TEST_F(Form1Test, AFileNamedAtTheStartThatIsNotOpenedIsToldWithItsReason)
{
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(notes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("월요일 9시 통계학 과제\n");
    }
    // A sheet saved by the calculator under a name whose ending is spelt otherwise.
    const QString renamed = dir.filePath(QStringLiteral("성적.Tvl2"));
    {
        ScriptedDialogs dialogs;
        dialogs.answerFile(renamed);
        const calculator::TranscriptResult read = calculator::parseTranscript(pages::workedBlank());
        ASSERT_TRUE(read.ok());
        w.takeTranscript(read.transcript);
        w.MNUFile[2]->trigger();
        ASSERT_TRUE(QFile::exists(renamed));
    }
    const struct {
        QString line, why;
    } cases[] = {
        {notes, QStringLiteral("Tavolin 학점계산기의 성적표 파일이 아닙니다.")},
        {dir.filePath(QStringLiteral("없는 파일.txt")), QStringLiteral("파일이 없습니다.")},
        {dir.path(), QStringLiteral("파일이 아니라 폴더입니다.")},
        {renamed, QStringLiteral("이름이 .tvl2로 끝나는 파일만 성적표 파일로 엽니다.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        Form1 f;
        f.Load(c.line);
        f.show();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        expectMessage(dialogs.calls()[0], QStringLiteral("성적표 파일을 불러올 수 없습니다.\r\n\r\n") + c.line + QStringLiteral("\r\n") + c.why,
                      QStringLiteral("Pellund"), MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_EQ(f.grdThis->rows(), 0);
    }
    // Nothing named, nothing said.
    ScriptedDialogs dialogs;
    Form1 f;
    f.Load(QString());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(Form1Test, WorkedPageFillsTheSheetInBothLayouts)
{
    for (const QString &page : {pages::workedBlank(), pages::workedTab()}) {
        ScriptedDialogs dialogs;
        // The first page was never saved: New over it asks first, and 저장 안 함 lets it go.
        const bool overUnsaved = w.grdThis->rows() > 0;
        if (overUnsaved)
            dialogs.answer(platform::vbNo);
        dialogs.answer(platform::vbOK);
        ASSERT_TRUE(importText(page));

        ASSERT_EQ(w.grdThis->rows(), 4);
        EXPECT_EQ(rowTexts(1), (QStringList{"2013-1학기", "033.019", "", "대학 영어", "교양", "", "2", "A0", "4.0", "", ""}));
        EXPECT_EQ(rowTexts(2), (QStringList{"2013-1학기", "041.001", "", "체육 ", "교양", "", "1", "S", "", "", ""}));
        EXPECT_EQ(rowTexts(3), (QStringList{"2012-2학기", "300.201", "", "회로이론 ", "전필", "전기공학부", "3", "F", "0.0", "", ""}));
        EXPECT_EQ(rowTexts(4), (QStringList{"2012-2학기", "300.202", "", "전자기학 ", "전필", "전기공학부", "3", "B0", "3.0", "", ""}));
        for (int r = 1; r <= 4; ++r) {
            for (int c = 1; c <= kColumnCount; ++c) {
                const qint32 expected = r == 3 && c == Hak3 ? kRetakeMark : platform::DefaultColour;
                EXPECT_EQ(w.grdThis->cellBackColor(r, c), expected) << r << "," << c;
            }
            EXPECT_EQ(w.grdThis->cellAlignment(r, Name), platform::CellAlign::Left);
            EXPECT_EQ(w.grdThis->cellAlignment(r, Hak2), platform::CellAlign::Centre);
        }
        EXPECT_EQ(labelTexts(), kWorkedLabels);
        EXPECT_TRUE(w.ButtonPlus1->isEnabled());
        EXPECT_TRUE(w.ButtonPlus3->isEnabled());
        EXPECT_TRUE(w.grdThis->redraw());
        EXPECT_EQ(w.gradestats.fcredits, 3);

        ASSERT_EQ(dialogs.calls().size(), overUnsaved ? 2u : 1u);
        if (overUnsaved)
            expectKeepQuestion(dialogs.calls()[0], "새 성적표 확인");
        const DialogCall &f = dialogs.calls().back();
        EXPECT_EQ(f.title, QStringLiteral("Tavolin 학점계산기"));
        EXPECT_EQ(f.icon, MsgIcon::Exclamation);
        EXPECT_TRUE(f.text.startsWith(QStringLiteral("입력하신 누적성적에 F학점을 받은 과목이 있습니다!\r\n\r\n")));
        EXPECT_TRUE(f.text.endsWith(QStringLiteral("\r\n\r\n※ 입력하신 누적성적의 실제 이수학점은 [6] 입니다.")));
    }
}

// Browsers copy table cells with no-break spaces, and a Korean input method types ideographic
// ones. Pasted through the window, such a page gives the sheet and the figures the transcript
// reader gives for the same text: any space character parts fields as a blank does.
TEST_F(Form1Test, PastedPagePartsFieldsAtNoBreakSpaces)
{
    const QChar nbsp(0x00A0);
    QString page = pages::workedBlank();
    page += QStringLiteral("\r\n") + pages::tableHeader() + QStringLiteral("\r\n");
    page += QStringList{"033.020", "글쓰기", "교양", "3", "A+", "-", "-", ""}.join(nbsp) + QStringLiteral("\r\n");
    page += QStringLiteral("033.021 대학") + nbsp + QStringLiteral("국어 교양") + QChar(0x3000) + QStringLiteral("3 B0 - - ");
    const TranscriptResult read = parseTranscript(page);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.transcript.rows.size(), 6u);
    EXPECT_TRUE(read.transcript.leftOut.empty());

    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbOK); // the F message
    bool closed = false;
    newSheet([&](Form2 &f) {
        QGuiApplication::clipboard()->setText(page);
        f.Text1->setFocus();
        QTest::keyClick(f.Text1, Qt::Key_V, Qt::ControlModifier);
        QTest::mouseClick(f.ButtonPlus1, Qt::LeftButton);
        closed = !f.isVisible();
    });
    ASSERT_TRUE(closed);

    ASSERT_EQ(w.grdThis->rows(), int(read.transcript.rows.size()));
    for (int r = 1; r <= w.grdThis->rows(); ++r) {
        QStringList expected;
        for (int c = 1; c <= kColumnCount; ++c)
            expected << read.transcript.rows[size_t(r - 1)][Column(c)].value_or(QString());
        EXPECT_EQ(rowTexts(r), expected) << r;
    }
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(rowTexts(5), (QStringList{"2012-2학기", "033.020", "", "글쓰기 ", "교양", "", "3", "A+", "4.3", "", ""}));
    EXPECT_EQ(rowTexts(6), (QStringList{"2012-2학기", "033.021", "", "대학 국어", "교양", "", "3", "B0", "3.0", "", ""}));
    EXPECT_EQ(w.gradestats, read.transcript.stats);
    // The worked page's 9 credits and 6 more; 17 + 12.9 + 9 = 38.9 points over 14 graded credits.
    EXPECT_EQ(w.real1->text(), QStringLiteral("15"));
    EXPECT_EQ(w.real2->text(), QStringLiteral("2.77"));
}

TEST_F(Form1Test, HundredPointMessage)
{
    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        ASSERT_TRUE(importText(pages::workedBlank()));
    }
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbOK);
    QTest::mouseClick(w.ButtonPlus3, Qt::LeftButton);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0],
                  QStringList{"현재까지의 총 평균평점 : 77.2", "현재까지의 전공평균평점 : 71", "",
                              "가상 변경시 총 평균평점 : 77.2", "가상 변경시 전공평균평점 : 71"}
                      .join(QStringLiteral("\r\n")),
                  QStringLiteral("100점 만점으로 환산한 성적입니다."), MsgButtons::OK, MsgIcon::None);
}

TEST_F(Form1Test, RefusedTextsKeepTheWindowTheTextAndTheLabels)
{
    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        ASSERT_TRUE(importText(pages::workedBlank()));
    }
    const QString overflow = pages::page({pages::semester("2014-1학기"), pages::tableHeader(),
                                          QStringLiteral("033.019 가 교양 3 A0 - - "),
                                          QStringLiteral("033.020 나 교양 40000 A0 - - ")});
    const struct {
        const char *name;
        QString text;
        QString message;
    } cases[] = {{"too short", QStringLiteral("전체성적"), QStringLiteral("데이터를 입력해 주십시오.")},
                 {"another page", QStringLiteral("수강신청 내역\n교과목번호"),
                  QStringLiteral("올바른 누적성적조회 페이지의 텍스트를 복사해 붙여넣어 주십시오.\r\n\r\n"
                                 "붙여넣은 글이 페이지의 제목 줄 \"전체성적 조회   도움말\"로 시작하지 않습니다.\r\n"
                                 "첫 줄: \"수강신청 내역\"\r\n1번째 낱말이 \"수강신청\"입니다(제목 줄에는 \"전체성적\").")},
                 {"credits out of range", overflow,
                  QStringLiteral("올바른 누적성적조회 페이지의 텍스트를 복사해 붙여넣어 주십시오.\r\n\r\n"
                                 "5번째 줄 \"033.020 나 교양 40000 A0 - -\": 학점이나 평점, 또는 그 합이 학점계산기가 "
                                 "셀 수 있는 범위를 넘습니다.")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbNo).answer(platform::vbOK);
        bool open = false;
        QString kept;
        newSheet([&](Form2 &f) {
            f.Text1->setPlainText(c.text);
            QTest::mouseClick(f.ButtonPlus1, Qt::LeftButton);
            open = f.isVisible();
            kept = f.Text1->toPlainText();
            QTest::mouseClick(f.ButtonPlus3, Qt::LeftButton);
        });
        EXPECT_TRUE(open);
        // The text box holds its line breaks as LF.
        EXPECT_EQ(kept, QString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        ASSERT_EQ(dialogs.calls().size(), 2u);
        expectKeepQuestion(dialogs.calls()[0], "새 성적표 확인");
        expectMessage(dialogs.calls()[1], c.message, QStringLiteral("입력 오류"), MsgButtons::OK, MsgIcon::Exclamation);
        // A refused text replaces nothing: the sheet before, its statistics and its figures stay.
        EXPECT_EQ(w.grdThis->rows(), 4);
        EXPECT_EQ(w.gradestats.totalcredits, 9);
        EXPECT_EQ(labelTexts(), kWorkedLabels);
    }
}

// New keeps the sheet until a transcript replaces it: closed without one, in any way, the entry
// window leaves the sheet, its statistics and its figures as they were.
TEST_F(Form1Test, EntryWindowClosedWithoutATranscriptKeepsTheSheetBefore)
{
    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        ASSERT_TRUE(importText(pages::workedBlank()));
        ASSERT_EQ(labelTexts(), kWorkedLabels);
    }
    const QStringList firstRow = rowTexts(1);
    const struct {
        const char *name;
        std::function<void(Form2 &)> close;
    } closes[] = {
        {"닫기", [](Form2 &f) { QTest::mouseClick(f.ButtonPlus3, Qt::LeftButton); }},
        {"the close box", [](Form2 &f) { f.close(); }},
        {"Escape", [](Form2 &f) { QTest::keyClick(f.Text1, Qt::Key_Escape); }},
    };
    for (const auto &c : closes) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbNo); // 저장 안 함: the person means to paste another
        bool closed = false;
        newSheet([&](Form2 &f) {
            c.close(f);
            closed = !f.isVisible();
        });
        ASSERT_TRUE(closed);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        expectKeepQuestion(dialogs.calls()[0], "새 성적표 확인");
        EXPECT_EQ(w.grdThis->rows(), 4);
        EXPECT_EQ(rowTexts(1), firstRow);
        EXPECT_EQ(w.grdThis->cellBackColor(3, Hak3), kRetakeMark);
        EXPECT_EQ(w.gradestats.totalcredits, 9);
        EXPECT_EQ(labelTexts(), kWorkedLabels);
        EXPECT_TRUE(w.ButtonPlus1->isEnabled());
    }
}

// What a person pastes that is not the page gets the page message and, below it, the first thing
// the text lacks; the window stays open with the text in it.
TEST_F(Form1Test, RefusedPasteSaysWhatTheTextLacks)
{
    const QString wrongPage = QStringLiteral("올바른 누적성적조회 페이지의 텍스트를 복사해 붙여넣어 주십시오.\r\n\r\n");
    const QString noHeader = QStringLiteral("붙여넣은 글이 페이지의 제목 줄 \"전체성적 조회   도움말\"로 시작하지 않습니다.");
    const QString noSemester = QStringLiteral(
        "붙여넣은 글에 \"학년도/학기: 2013-1학기\"처럼 \"학기\"로 끝나는 학기 줄이 없습니다.");
    const QString noTable = QStringLiteral("붙여넣은 글에 \"교과목번호\"로 시작하는 성적표의 머리 줄이 없습니다.");
    const QString noRows = QStringLiteral(
        "붙여넣은 글의 성적표에 읽을 수 있는 과목 줄(교과목번호 교과목명 교과구분 학점 성적)이 하나도 없습니다.");
    const QString noCourseNumber = QStringLiteral("교과목번호(033.019처럼)로 시작하지 않습니다. 과목 줄이라면 맨 앞에 "
                                                  "교과목번호를 적고, 한 과목이 두 줄로 나뉘었다면 한 줄로 이어 적어 주십시오.");
    const QString course = QStringLiteral("033.019 대학 영어 교양 2 A0 - - ");
    auto afterTitle = [&](const QString &title) {
        return QStringList{title, pages::semester("2013-1학기"), pages::tableHeader(), course}.join("\n");
    };
    const struct {
        const char *name;
        QString text;
        QString message;
    } cases[] = {
        {"empty", QString(), QStringLiteral("데이터를 입력해 주십시오.")},
        {"the page without its header line",
         QStringList{pages::semester("2013-1학기"), pages::tableHeader(), course}.join("\n"),
         wrongPage + noHeader
             + QStringLiteral("\r\n첫 줄: \"학년도/학기: 2013-1학기\"\r\n1번째 낱말이 \"학년도/학기:\"입니다(제목 줄에는 \"전체성적\").")},
        {"a line above the header",
         QStringList{QStringLiteral("MyVyr 포털"), QStringLiteral("전체성적 조회   도움말       "),
                     pages::semester("2013-1학기"), pages::tableHeader(), course}.join("\n"),
         wrongPage + noHeader + QStringLiteral("\r\n제목 줄은 2번째 줄에 있습니다. 그 위의 줄을 지우고 다시 입력해 주십시오.")},
        {"an English page",
         QStringLiteral("Academic Records   Help\nYear/Term: 2013-1\nCourse No. Title Type Credits Grade\n"
                        "033.019 College English Liberal 2 A0"),
         wrongPage + noHeader
             + QStringLiteral("\r\n첫 줄: \"Academic Records   Help\"\r\n1번째 낱말이 \"Academic\"입니다(제목 줄에는 \"전체성적\").")},
        {"a title with one blank between its words", afterTitle(QStringLiteral("전체성적 조회 도움말")),
         wrongPage + noHeader
             + QStringLiteral("\r\n첫 줄: \"전체성적 조회 도움말\"\r\n\"조회\" 다음의 빈칸이 1개입니다(제목 줄에는 3개).")},
        {"a title indented as the README's block is", afterTitle(QStringLiteral("    전체성적 조회   도움말")),
         wrongPage + noHeader + QStringLiteral("\r\n첫 줄: \"    전체성적 조회   도움말\"\r\n첫 줄 앞에 빈칸이 4개 있습니다.")},
        {"a title without 도움말", afterTitle(QStringLiteral("전체성적 조회")),
         wrongPage + noHeader + QStringLiteral("\r\n첫 줄: \"전체성적 조회\"\r\n첫 줄에 \"도움말\" 부분이 없습니다.")},
        {"a title with more after it", afterTitle(QStringLiteral("전체성적 조회   도움말   인쇄")),
         wrongPage + noHeader
             + QStringLiteral("\r\n첫 줄: \"전체성적 조회   도움말   인쇄\"\r\n첫 줄 끝에 \"인쇄\" 부분이 더 있습니다.")},
        {"no semester lines", pages::page({pages::tableHeader(), QStringLiteral("교과목 없음")}), wrongPage + noSemester},
        {"a term line that does not end in 학기",
         pages::page({QStringLiteral("학년도/학기: 2013-1"), pages::tableHeader(), QStringLiteral("없음")}),
         wrongPage + noSemester + QStringLiteral("\r\n2번째 줄 \"학년도/학기: 2013-1\": \"학기\"로 끝나지 않습니다.")},
        // Without its two end blanks a term line is still one: what this page lacks is a course,
        // and the line under its table is named as every line there that is not read.
        {"a term line without its two blanks, and no course",
         pages::page({QStringLiteral("학년도/학기: 2013-1학기"), pages::tableHeader(), QStringLiteral("없음")}),
         wrongPage + noRows + QStringLiteral("\r\n4번째 줄 \"없음\": ") + noCourseNumber},
        {"no table header", pages::page({pages::semester("2013-1학기"), course}), wrongPage + noTable},
        {"a table header after a word",
         pages::page({pages::semester("2013-1학기"), QStringLiteral("성적 교과목번호 교과목명 교과구분 학점 성적"), course}),
         wrongPage + noTable
             + QStringLiteral("\r\n3번째 줄 \"성적 교과목번호 교과목명 교과구분 학점 성적\": \"교과목번호\"로 시작하지 않습니다.")},
        {"no grade rows", pages::page({pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("조회된 성적이 없습니다.")}),
         wrongPage + noRows + QStringLiteral("\r\n4번째 줄 \"조회된 성적이 없습니다.\": ") + noCourseNumber},
        {"rows without a category word",
         pages::page({pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("033.019 대학 영어 2 A0 - - ")}),
         wrongPage + noRows
             + QStringLiteral("\r\n4번째 줄 \"033.019 대학 영어 2 A0 - -\": 교과구분 칸(교양, 전선, 전필, 일선, 전탐, 교직, "
                              "대학원 가운데 하나를 앞뒤를 띄어 적은 칸)이 없습니다.")},
        {"rows it cannot read whole",
         pages::page({pages::semester("2013-1학기"), pages::tableHeader(), QStringLiteral("033.019 대학 영어 교양 2 A - -")}),
         wrongPage + noRows
             + QStringLiteral("\r\n4번째 줄 \"033.019 대학 영어 교양 2 A - -\": 성적 칸이 성적(A+부터 F까지, S, U)이 아닙니다: \"A\"")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        bool open = false;
        newSheet([&](Form2 &f) {
            f.Text1->setPlainText(c.text);
            QTest::mouseClick(f.ButtonPlus1, Qt::LeftButton);
            open = f.isVisible();
            QTest::mouseClick(f.ButtonPlus3, Qt::LeftButton);
        });
        EXPECT_TRUE(open);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        expectMessage(dialogs.calls()[0], c.message, QStringLiteral("입력 오류"), MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_EQ(w.grdThis->rows(), 0);
    }
}

// The sample in docs/, which the README offers to paste: pasted into the window as it is, and with
// the blanks at its lines' ends taken off (as an editor or a mail may leave it), it gives the
// figures a person works out from its eight courses by hand.
TEST_F(Form1Test, SampleTranscriptFromTheDocsGivesTheFiguresWorkedByHand)
{
    QFile sample(QStringLiteral(TAVOLIN_FIXTURES "/../../docs/sample-transcript.txt"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(sample.readAll());
    QStringList bare = text.split(QStringLiteral("\n"));
    for (QString &l : bare)
        while (l.endsWith(QLatin1Char(' ')) || l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    ASSERT_NE(bare.join(QStringLiteral("\n")), text);
    for (const QString &pasted : {text, bare.join(QStringLiteral("\n"))}) {
        SCOPED_TRACE(pasted == text ? "as it is" : "without its end blanks");
        ScriptedDialogs dialogs;
        const bool overUnsaved = w.grdThis->rows() > 0;
        if (overUnsaved)
            dialogs.answer(platform::vbNo); // the sheet pasted before, never saved
        ASSERT_TRUE(importText(pasted));
        EXPECT_EQ(dialogs.calls().size(), overUnsaved ? 1u : 0u); // no F course, no message
        ASSERT_EQ(w.grdThis->rows(), 8);
        EXPECT_EQ(column(Hak2), (QStringList{"A+", "B+", "A0", "A-", "B0", "S", "C0", "A0"}));
        EXPECT_EQ(rowTexts(4), (QStringList{"2014-1학기", "300.201", "", "회로이론 ", "전필", "전기공학부", "3", "A-", "3.7",
                                            "재수강", "2013-2학기"}));
        // Credits: 3+3+3 + 3+2+1 + 3+2 = 20, the S course's 1 among them.
        // Graded: 19 credits, 3×4.3 + 3×3.3 + 3×4.0 + 3×3.7 + 2×3.0 + 3×2.0 + 2×4.0 = 65.9 points;
        //   65.9 / 19 = 3.468…, cut to 3.46.
        // Major (전기공학부): 12 credits, 12.9 + 9.9 + 11.1 + 6.0 = 39.9 points; 39.9 / 12 = 3.325, cut to 3.32.
        // Three regular semesters; the two latest: 14 credits, 51.9 points, 51.9 / 14 = 3.707…, cut to 3.70.
        EXPECT_EQ(labelTexts(), (QStringList{"20", "3.46", "12", "3.32", "20", "3.46", "12", "3.32", "3", "3",
                                             "최근 2개 정규학기 평균평점 : 3.7", ""}));
        // The C0 attempt of 회로이론 may be taken again; nothing else may.
        for (int r = 1; r <= 8; ++r)
            EXPECT_EQ(w.grdThis->cellBackColor(r, Hak3), r == 7 ? kRetakeMark : platform::DefaultColour) << r;
    }
}

// The README's lines typed by hand, as a student copies them: no blank at any line's end. The
// title, the term line and every course line read as on the page.
TEST_F(Form1Test, PageTypedInTheReadmesLayoutIsReadAsThePage)
{
    const QString typed = QStringLiteral("전체성적 조회   도움말\n"
                                         "학년도/학기: 2014-1학기\n"
                                         "교과목번호 교과목명 교과구분 학점 성적\n"
                                         "300.201 회로이론 전필 전기공학부 3 A- 재수강 2013-2학기\n"
                                         "033.020 대학 글쓰기 교양 2 B0 - -\n"
                                         "041.001 체육 교양 1 S");
    ScriptedDialogs dialogs;
    ASSERT_TRUE(importText(typed));
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(w.grdThis->rows(), 3);
    EXPECT_EQ(rowTexts(1), (QStringList{"2014-1학기", "300.201", "", "회로이론 ", "전필", "전기공학부", "3", "A-", "3.7",
                                        "재수강", "2013-2학기"}));
    EXPECT_EQ(rowTexts(2), (QStringList{"2014-1학기", "033.020", "", "대학 글쓰기", "교양", "", "2", "B0", "3.0", "", ""}));
    EXPECT_EQ(rowTexts(3), (QStringList{"2014-1학기", "041.001", "", "체육 ", "교양", "", "1", "S", "", "", ""}));
    // 6 credits; graded 3 × 3.7 + 2 × 3.0 = 17.1 over 5 = 3.42; the major 11.1 over 3 = 3.7; one
    // regular term, so no recent-semester line.
    EXPECT_EQ(labelTexts(), (QStringList{"6", "3.42", "3", "3.7", "6", "3.42", "3", "3.7", "1", "1", "", ""}));
}

// Lines that stand where courses do but cannot be read whole are not taken in with their fields
// moved: the rest of the page is, and one message names each line left out and why.
TEST_F(Form1Test, CourseLinesThatCannotBeReadWholeAreLeftOutAndNamed)
{
    const QString typed = QStringLiteral("전체성적 조회   도움말\n"
                                         "학년도/학기: 2014-1학기\n"
                                         "교과목번호 교과목명 교과구분 학점 성적\n"
                                         "033.020 대학 글쓰기 교양 2 B0 - -\n"
                                         "033.021 국어 교양 B0 2 - -\n"
                                         "300.203 신호와 시스템 전필 전기공학부 3 A - -\n"
                                         "300.204 전자회로 전필 전기공학부 3 A0 - - -\n"
                                         "041.001 체육 교양 1 S");
    importLeavingOut(typed, {"5번째 줄: \"033.021 국어 교양 B0 2 - -\"\r\n학점 칸이 숫자가 아닙니다: \"B0\"",
                             "6번째 줄: \"300.203 신호와 시스템 전필 전기공학부 3 A - -\"\r\n"
                             "성적 칸이 성적(A+부터 F까지, S, U)이 아닙니다: \"A\"",
                             "7번째 줄: \"300.204 전자회로 전필 전기공학부 3 A0 - - -\"\r\n성적 다음에 칸이 더 있습니다: \"-\""});
    EXPECT_EQ(column(Fullnum), (QStringList{"033.020", "041.001"}));
    EXPECT_EQ(w.real1->text(), QStringLiteral("3"));
    EXPECT_EQ(w.real2->text(), QStringLiteral("3"));
}

// A page of two good courses and lines a student's copy may hold under a table: every line is
// a row or is named with its reason, so no course is lost in silence, while the page's own lines
// (its sums, its print date, a numbered note, their near neighbours too) are passed over.
TEST_F(Form1Test, EveryLineUnderATableIsARowOrNamed)
{
    const QString noCategory =
        QStringLiteral("교과구분 칸(교양, 전선, 전필, 일선, 전탐, 교직, 대학원 가운데 하나를 앞뒤를 띄어 적은 칸)이 없습니다.");
    const QString noNumber = QStringLiteral("교과목번호(033.019처럼)로 시작하지 않습니다. 과목 줄이라면 맨 앞에 교과목번호를 "
                                            "적고, 한 과목이 두 줄로 나뉘었다면 한 줄로 이어 적어 주십시오.");
    const QStringList named = {"300-201 회로이론 전공 3 P",      "300201 회로이론 전공 3.0 NP",
                               "4190101 프로그래밍 전공 3 W",    "300201 회로이론 전공 3 I",
                               "300201-01 회로이론 일반 3 P",    "300201 회로이론",
                               "300201 회로이론 전공필수 3",     "300-201 회로이론 전공 3 a0 - -",
                               "회로이론 전필 전기공학부 3 A0 - -", "전기공학부 3 A0 재수강 2012-1학기"};
    QStringList lines{pages::semester("2014-1학기"), pages::tableHeader(), QStringLiteral("033.001 가 교양 3 A+ - -"),
                      QStringLiteral("033.002 나 교양 3 A0 - -")};
    lines << named;
    lines << QStringLiteral("M1522.000100 프로그래밍 전필 컴퓨터공학부 3 A0 - -")
          << QStringLiteral("\uFEFF300.202 전자기학 전필 전기공학부 3 B+ - -") << QStringLiteral("041.269 교양 교양 2 A- - -")
          << QStringLiteral("합계 14 학점") << QStringLiteral("2014.12 출력") << QStringLiteral("1. 전필 과목은 재수강 시 …")
          << QStringLiteral("2. 교양 과목의 학점은 졸업학점에 포함됩니다.") << QStringLiteral("1. 성적: A+ 4.3 A0 4.0 A- 3.7 B+ 3.3");
    QStringList told;
    for (int i = 0; i < named.size(); ++i)
        told << QStringLiteral("%1번째 줄: \"%2\"\r\n").arg(i + 6).arg(named[i]) + (i >= 8 ? noNumber : noCategory);
    importLeavingOut(pages::page(lines), told);
    EXPECT_EQ(column(Fullnum), (QStringList{"033.001", "033.002", "M1522.000100", "300.202", "041.269"}));
    EXPECT_EQ(column(Name), (QStringList{"가 ", "나 ", "프로그래밍 ", "전자기학 ", "교양 "}));
    // 3×4.3 + 3×4.0 + 3×4.0 + 3×3.3 + 2×3.7 = 54.2 over 14 credits: 3.87; the major 21.9 over 6: 3.65.
    EXPECT_EQ(labelTexts(), (QStringList{"14", "3.87", "6", "3.65", "14", "3.87", "6", "3.65", "1", "1", "", ""}));
}

// The page as the portal prints it, its table header with the further columns (전공, 재수강,
// 기이수학기), pasted in either layout: every course keeps its own term and every figure, the
// recent average and the exported page's line for it included, is the worked page's.
TEST_F(Form1Test, PortalsTableHeaderGivesTheWorkedFigures)
{
    const QString portal = QStringLiteral("교과목번호 교과목명 교과구분 전공 학점 성적 재수강 기이수학기");
    for (const QString &page : {pages::workedBlank(), pages::workedTab()}) {
        const bool tabs = page.startsWith(QStringLiteral("MyVyr"));
        SCOPED_TRACE(tabs ? "tab layout" : "blank layout");
        QStringList lines = page.split(QStringLiteral("\r\n"));
        for (QString &l : lines)
            if (l.startsWith(QStringLiteral("교과목번호")))
                l = tabs ? QString(portal).replace(QLatin1Char(' '), QLatin1Char('\t')) : portal;
        ScriptedDialogs dialogs;
        if (w.grdThis->rows() > 0)
            dialogs.answer(platform::vbNo); // the sheet pasted before, never saved
        dialogs.answer(platform::vbOK);     // the F message
        ASSERT_TRUE(importText(lines.join(QStringLiteral("\r\n"))));
        EXPECT_EQ(column(When), (QStringList{"2013-1학기", "2013-1학기", "2012-2학기", "2012-2학기"}));
        EXPECT_EQ(labelTexts(), kWorkedLabels);
        const SheetLabels labels{w.real1->text(), w.real2->text(), w.real3->text(), w.real4->text(),  w.v1->text(),
                                 w.v2->text(),    w.v3->text(),    w.v4->text(),    w.hakgis->text(), w.vhakgis->text()};
        EXPECT_TRUE(exportLines(w.grdThis->data(), labels, w.gradestats)
                        .contains(QStringLiteral("최근 2개 정규학기 평균평점 : 2.12")));
    }
}

// The sample page as a student may type or paste it: fields parted by TABs or by runs of
// blanks, blanks before a course number. Every course is read as on the page and the figures
// are the sample's, worked by hand; a line that cannot be read whole (no category, a category
// of two words, a required major course without its major) is left out and named with what is
// wrong, never counted in another column.
TEST_F(Form1Test, TypedLinesGiveTheSamplesFiguresOrAreNamed)
{
    const QString typed = QStringLiteral("전체성적 조회   도움말\n"
                                         "학년도/학기: 2014-2학기\n"
                                         "교과목번호 교과목명 교과구분 학점 성적\n"
                                         "300.203\t신호와 시스템\t전필\t전기공학부\t3\tA+\t-\t-\n"
                                         "300.204  전자회로  전필  전기공학부  3  B+  -  -\n"
                                         "   034.002 경제원론 교양 3 A0 - -\n"
                                         "033.031 세미나 3 A0 - -\n"
                                         "\n"
                                         "학년도/학기: 2014-1학기\n"
                                         "교과목번호 교과목명 교과구분 학점 성적\n"
                                         "300.201 회로이론 전필 전기공학부 3 A- 재수강 2013-2학기\n"
                                         "033.020 대학 글쓰기 교양 2 B0 - -\n"
                                         "033.033 독서 교양 필수 2 B+ - -\n"
                                         "041.001\t체육\t교양\t1\tS\n"
                                         "\n"
                                         "학년도/학기: 2013-2학기\n"
                                         "교과목번호 교과목명 교과구분 학점 성적\n"
                                         "300.201 회로이론 전필 전기공학부 3 C0 - -\n"
                                         "300.212 전자기학 전필 3 A+ - -\n"
                                         "033.019 대학 영어 교양 2 A0 - -");
    importLeavingOut(typed, {"7번째 줄: \"033.031 세미나 3 A0 - -\"\r\n"
                             "교과구분 칸(교양, 전선, 전필, 일선, 전탐, 교직, 대학원 가운데 하나를 앞뒤를 띄어 적은 칸)이 없습니다.",
                             "13번째 줄: \"033.033 독서 교양 필수 2 B+ - -\"\r\n"
                             "교과구분이 두 낱말입니다: \"교양 필수\". 교과구분은 \"교양\"처럼 한 낱말입니다.",
                             "19번째 줄: \"300.212 전자기학 전필 3 A+ - -\"\r\n"
                             "교과구분이 \"전필\"인데 그 다음에 전공 칸이 없습니다."});
    ASSERT_EQ(w.grdThis->rows(), 8);
    EXPECT_EQ(rowTexts(1), (QStringList{"2014-2학기", "300.203", "", "신호와 시스템", "전필", "전기공학부", "3", "A+", "4.3", "", ""}));
    EXPECT_EQ(rowTexts(2), (QStringList{"2014-2학기", "300.204", "", "전자회로 ", "전필", "전기공학부", "3", "B+", "3.3", "", ""}));
    EXPECT_EQ(rowTexts(3), (QStringList{"2014-2학기", "034.002", "", "경제원론 ", "교양", "", "3", "A0", "4.0", "", ""}));
    EXPECT_EQ(rowTexts(6), (QStringList{"2014-1학기", "041.001", "", "체육 ", "교양", "", "1", "S", "", "", ""}));
    // The sample's figures: 20 credits, 65.9 points over 19 graded credits (3.46); the major 39.9
    // over 12 (3.32); the two latest regular terms 51.9 over 14 (3.70).
    EXPECT_EQ(labelTexts(), (QStringList{"20", "3.46", "12", "3.32", "20", "3.46", "12", "3.32", "3", "3",
                                         "최근 2개 정규학기 평균평점 : 3.7", ""}));
}

// After New, every figure is the new transcript's own: one that it has no value for (no graded,
// F or major course, fewer than two regular semesters) is empty, never the earlier sheet's.
TEST_F(Form1Test, NewTranscriptShowsOnlyItsOwnFigures)
{
    const struct {
        const char *name;
        QString page;
        QStringList hak2;
        QStringList labels;
    } cases[] = {
        {"one semester, no F and no major course",
         pages::page({pages::semester("2014-1학기"), pages::tableHeader(), QStringLiteral("033.001 가 교양 3 B+ - - "),
                      QStringLiteral("033.002 나 교양 2 A0 - - ")}),
         {"B+", "A0"},
         {"5", "3.58", "0", "", "5", "3.58", "0", "", "1", "1", "", ""}},
        {"pass/fail courses only",
         pages::page({pages::semester("2014-1학기"), pages::tableHeader(), QStringLiteral("041.001 체육 교양 1 S "),
                      QStringLiteral("041.002 봉사 교양 2 U "), pages::semester("2013-2학기"), pages::tableHeader(),
                      QStringLiteral("041.003 합창 교양 2 S ")}),
         {"S", "U", "S"},
         {"3", "", "0", "", "3", "", "0", "", "2", "2", "", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            ScriptedDialogs dialogs;
            if (w.grdThis->rows() > 0)
                dialogs.answer(platform::vbNo); // the sheet of the case before, never saved
            dialogs.answer(platform::vbOK);
            ASSERT_TRUE(importText(pages::workedBlank()));
            ASSERT_EQ(labelTexts(), kWorkedLabels);
        }
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbNo);
        ASSERT_TRUE(importText(c.page));
        ASSERT_EQ(dialogs.calls().size(), 1u); // the question, and nothing about the new page
        EXPECT_EQ(column(Hak2), c.hak2);
        EXPECT_EQ(labelTexts(), c.labels);
    }
    // The U row is still marked for a retake, the S rows are not.
    EXPECT_EQ(w.grdThis->cellBackColor(2, Hak3), kRetakeMark);
    EXPECT_EQ(w.grdThis->cellBackColor(1, Hak3), platform::DefaultColour);
}

TEST_F(Form1Test, TranscriptWindowButtons)
{
    RecordingDesktop desktop;
    newSheet([&](Form2 &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("온새미대학교 학점계산기"));
        EXPECT_EQ(f.Text1->toPlainText(), QString());
        QTest::mouseClick(f.ButtonPlus2, Qt::LeftButton);
        f.Text1->setPlainText(QStringLiteral("붙여넣은 글"));
        QTest::mouseClick(f.ButtonPlus4, Qt::LeftButton);
        EXPECT_EQ(f.Text1->toPlainText(), QString());
        QTest::mouseClick(f.ButtonPlus3, Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
    });
    ASSERT_EQ(desktop.requests().size(), 1u);
    EXPECT_EQ(desktop.requests()[0].target, helpPage());
    EXPECT_EQ(w.grdThis->rows(), 0);
    EXPECT_FALSE(w.ButtonPlus3->isEnabled());
}

TEST_F(Form1Test, HeaderClicksSortAscendingThenDescending)
{
    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        ASSERT_TRUE(importText(pages::workedBlank()));
    }
    clickHeader(Fullnum);
    EXPECT_EQ(column(Fullnum), (QStringList{"033.019", "041.001", "300.201", "300.202"}));
    clickHeader(Fullnum);
    EXPECT_EQ(column(Fullnum), (QStringList{"300.202", "300.201", "041.001", "033.019"}));
    // The F row's mark travels with it.
    EXPECT_EQ(w.grdThis->cellBackColor(2, Hak3), kRetakeMark);
    // Another column starts ascending by its own tag.
    clickHeader(Hak2);
    EXPECT_EQ(column(Hak2), (QStringList{"A0", "B0", "F", "S"}));
    clickHeader(Fullnum);
    EXPECT_EQ(column(Fullnum), (QStringList{"033.019", "041.001", "300.201", "300.202"}));

    // A dragged column border springs back.
    const int border = w.grdThis->columnWidth(1);
    QTest::mousePress(w.grdThis->viewport(), Qt::LeftButton, {}, QPoint(border, 10));
    QTest::mouseRelease(w.grdThis->viewport(), Qt::LeftButton, {}, QPoint(border + 30, 10));
    EXPECT_EQ(w.grdThis->columnWidth(1), 110);
}

TEST_F(Form1Test, EachImportStartsOutsideTheRecentSemesters)
{
    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        ASSERT_TRUE(importText(pages::workedBlank())); // ends under its second regular semester
    }
    // A course listed before any semester line is not one of the two recent semesters'.
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbNo);
    ASSERT_TRUE(importText(pages::page({pages::tableHeader(), QStringLiteral("033.001 가 교양 3 A+ - - "),
                                        pages::semester("2014-1학기"), pages::tableHeader(),
                                        QStringLiteral("033.002 나 교양 3 C0 - - "), pages::semester("2013-2학기"),
                                        pages::tableHeader(), QStringLiteral("033.003 다 교양 3 C0 - - ")})));
    EXPECT_EQ(w.Label12->text(), QStringLiteral("최근 2개 정규학기 평균평점 : 2"));
    EXPECT_EQ(w.real2->text(), QStringLiteral("2.76"));
    EXPECT_EQ(w.grdThis->cellText(1, When), QString());
}

// A page written with full-width digits, as a Korean input method in full-width mode writes
// them: the rows show the page's text and every figure counts the digits.
TEST_F(Form1Test, FullWidthDigitsCountAsDigits)
{
    ASSERT_TRUE(importText(pages::page({pages::semester("2014-1학기"), pages::tableHeader(),
                                        QStringLiteral("033.001 가 교양 ３ A+ - - "),
                                        QStringLiteral("３００.２０１ 나 전필 전기공학부 ２ B0 - - ")})));
    ASSERT_EQ(w.grdThis->rows(), 2);
    EXPECT_EQ(w.grdThis->cellText(1, Hak1), QStringLiteral("３"));
    EXPECT_EQ(w.grdThis->cellText(2, Fullnum), QStringLiteral("３００.２０１"));
    EXPECT_EQ(w.grdThis->cellText(2, Hak1), QStringLiteral("２"));
    // 3 × 4.3 and 2 × 3.0 over 5 credits; the major's 2 credits at 3.0.
    EXPECT_EQ((QStringList{w.real1->text(), w.real2->text(), w.real3->text(), w.real4->text()}),
              (QStringList{"5", "3.78", "2", "3"}));
    EXPECT_EQ((QStringList{w.v1->text(), w.v2->text(), w.v3->text(), w.v4->text()}),
              (QStringList{"5", "3.78", "2", "3"}));
}

TEST_F(Form1Test, CancelledEditHidesTheChoosers)
{
    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        ASSERT_TRUE(importText(pages::workedBlank()));
    }
    const QRect cell = w.grdThis->cellRect(1, Hak2);
    QTest::mouseClick(w.grdThis->viewport(), Qt::LeftButton, {}, cell.center());
    for (QComboBox *c : {w.Combo1, w.Combo2, w.Combo3})
        c->show();
    w.grdThis->cancelEdit();
    for (QComboBox *c : {w.Combo1, w.Combo2, w.Combo3})
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
}
