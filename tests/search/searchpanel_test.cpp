// The search panel in the real main window: the keyword search, the listing and the time-slot
// search over a small catalogue, their fill, messages, option boxes and the area picker.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/core/Shell.h"
#include "app/frmDemo.h"
#include "common/core/MainState.h"
#include "lists/CourseLists.h"
#include "common/core/CatalogueErrors.h"
#include "common/core/CatalogDb.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "search/SearchPanel.h"
#include "search/core/SearchSql.h"
#include "search/core/SmartCondition.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/QStringPrinting.h"
#include "support/Waits.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

struct Course {
    QString num, sub, name, prof, fulltime, cells, area;
    QString jungwon = QStringLiteral("30"), hyunwon = QStringLiteral("25");
};

QString lit(const QString &s) { return s.isNull() ? QStringLiteral("NULL") : u'\'' + platform::sqlLiteralText(s) + u'\''; }

void addCourses(const QList<Course> &courses)
{
    platform::Database db = common::openCatalog();
    for (const Course &c : courses)
        db.execute(QStringLiteral("INSERT INTO sugang (Year, Num, subnum, Name, att, nouse1, fulltime, wheredong, prof, "
                                  "nouse3, nouse4, jungwon, hyunwon, infobigo, section) VALUES ('1', %1, %2, %3, "
                                  "'전선', '3-3-0', %4, '001-101', %5, %6, %7, %8, %9, '영어강의', 4.5)")
                       .arg(lit(c.num), lit(c.sub), lit(c.name), lit(c.fulltime), lit(c.prof), lit(c.area),
                            lit(c.cells), c.jungwon.isNull() ? QStringLiteral("NULL") : c.jungwon,
                            c.hyunwon.isNull() ? QStringLiteral("NULL") : c.hyunwon));
}

const QString kBusy = app::busyText();

class SearchPanelTest : public LoadedWindowTest
{
protected:
    app::ScreenInfo screen() const override { return app::ScreenInfo::primary(); }
    void beforeLoad() override
    {
        common::createCatalog();
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014-1학기 수강편람', 'x')"));
        db.close();
        addCourses({
            {"033.001", "001", "국어작문", "김", "월1-2", "(3,2)(4,2)", "학문의 기초 - 사고와 표현"},
            {"033.002", "001", "대학국어", "이", "수2-1", "(5,4)(6,4)", "학문의 기초 - 사고와 표현"},
            {"100.001", "002", "경영학 원론", "박", "수1-1", "(3,4)(4,4)", "일반선택과목 - 경영대학"},
            {"200.001", " ", "Biology Lab", "ONeil", "목5-1", "(11,5)(12,5)", "학문의 세계 - 생명과 환경"},
            {"300.001", "   ", "작문과 국어", "최", "월1-2", "(3,2)(4,2)(9,4)", "학문의 세계 - 언어와 문학"},
        });
    }
    void TearDown() override
    {
        LoadedWindowTest::TearDown();
        platform::setPumpHook({});
    }
    search::SearchPanel &panel() { return *w->wiring().search; }
    QString catsql() const { return w->state().catsql; }
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 1; r <= w->grdThis->rows(); ++r)
            out << w->grdThis->cellText(r, col);
        return out;
    }
    void search(const QString &text)
    {
        w->Area->setText(text);
        QTest::mouseClick(w->combo[0], Qt::LeftButton);
    }

};

} // namespace

TEST_F(SearchPanelTest, KeywordSearchFillsEveryCellAndLeavesTheWindowReady)
{
    ScriptedDialogs dialogs;
    addCourses({{"400.001", "001", "국어와 작문 특강", QString(), "화1-1", "(3,3)", "선택교양 - 체육", QString(), QString()},
                {"400.002", "001", "국어, 작문", "한", "화1-1", "(3,3)", "선택교양 - 체육", "20", QString()}});
    search(QStringLiteral("국어,작문"));
    EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*국어*' AND name LIKE '*작문*' order by num,subnum"));
    EXPECT_EQ(column(1), (QStringList{"033.001", "300.001", "400.001", "400.002"}));
    platform::Grid &g = *w->grdThis;
    const QStringList first = {"033.001", "001", "국어작문", "김", "1", "전선", "3학점", "월1-2", "001-101",
                               "학문의 기초 - 사고와 표현", "30 (25)", "영어강의", "4.5"};
    for (int c = 1; c <= 13; ++c)
        EXPECT_EQ(g.cellText(1, c), first[c - 1]) << c;
    EXPECT_EQ(g.cellAlignment(1, 3), platform::CellAlign::Left);
    EXPECT_EQ(g.cellAlignment(1, 12), platform::CellAlign::Left);
    EXPECT_EQ(g.cellAlignment(1, 11), platform::CellAlign::Centre);
    EXPECT_EQ(g.cellItem(1, 2), 30);
    EXPECT_EQ(g.cellText(2, 2), QStringLiteral(" ")); // three blanks
    EXPECT_EQ(g.cellText(3, 4), QStringLiteral(" ")); // Null professor
    EXPECT_EQ(g.cellText(3, 11), QStringLiteral(" ")); // no capacity known: no number, never 0
    EXPECT_EQ(g.cellItem(3, 2), 0);
    EXPECT_EQ(g.cellText(4, 11), QStringLiteral("20"));
    EXPECT_EQ(w->statustext(), app::readyText());
    EXPECT_EQ(w->value(), 0);
    EXPECT_TRUE(g.redraw());
    EXPECT_EQ(w->tabTest->currentIndex(), 0);
    EXPECT_TRUE(w->Area->hasSelectedText() && w->Area->selectedText() == w->Area->text());
    EXPECT_EQ(w->state().catyear, QStringLiteral("2014"));
    EXPECT_EQ(w->state().catterm, QStringLiteral("1"));
    EXPECT_TRUE(dialogs.calls().empty());
}

// The credits cell shows the credits the catalogue holds ("credits-lecture-lab") as the number
// they are, and the counter beside "총 학점" adds that number as each course is put in.
TEST_F(SearchPanelTest, CreditsShowAndCountAsTheNumberTheyAre)
{
    ScriptedDialogs dialogs;
    {
        platform::Database db = common::openCatalog();
        const struct { const char *num, *nouse1, *fulltime, *cells; } rows[] = {
            {"700.001", "0.5-0.5-0", "월1-1", "(3,2)(4,2)"},
            {"700.002", "1.5-1.5-0", "화1-1", "(3,3)(4,3)"},
            {"700.003", "10-0-10", "수1-1", "(3,4)(4,4)"},
        };
        for (const auto &r : rows)
            db.execute(QStringLiteral("INSERT INTO sugang (Year, Num, subnum, Name, att, nouse1, fulltime, wheredong, "
                                      "prof, nouse3, nouse4, jungwon, hyunwon, infobigo) VALUES ('1', %1, '001', "
                                      "'학점 세미나', '전선', %2, %3, '001-101', '김', '영역', %4, 30, 25, ' ')")
                           .arg(lit(QString::fromUtf8(r.num)), lit(QString::fromUtf8(r.nouse1)),
                                lit(QString::fromUtf8(r.fulltime)), lit(QString::fromUtf8(r.cells))));
    }
    search(QStringLiteral("학점 세미나"));
    ASSERT_EQ(column(1), (QStringList{"700.001", "700.002", "700.003"}));
    EXPECT_EQ(column(7), (QStringList{"0.5학점", "1.5학점", "10학점"}));

    const char *const totals[] = {"0.5", "2", "12"};
    for (int row = 1; row <= 3; ++row) {
        QTest::mouseClick(w->grdThis->viewport(), Qt::LeftButton, {}, w->grdThis->cellRect(row, 3).center());
        QTest::mouseClick(w->command2, Qt::LeftButton);
        EXPECT_EQ(w->chonum->text(), QString::fromUtf8(totals[row - 1])) << row;
        EXPECT_EQ(w->grdthis12->cellText(row, 7), column(7).value(row - 1)) << row;
    }
    EXPECT_EQ(w->choclass->text(), QStringLiteral("3"));
    EXPECT_TRUE(dialogs.calls().empty());
}

// Credits are searched as the number they are: by the search kind "학점으로 찾기" and by the
// filter's credit boxes, a 10-credit course is not a 1-credit one and a half credit counts.
TEST_F(SearchPanelTest, CreditsAreSearchedAsTheWholeNumber)
{
    ScriptedDialogs dialogs;
    {
        platform::Database db = common::openCatalog();
        const struct { const char *num, *nouse1; } rows[] = {
            {"700.001", "0.5-0.5-0"}, {"700.002", "1.5-1.5-0"}, {"700.003", "10-0-10"}, {"700.004", "1-1-0"}};
        for (const auto &r : rows)
            db.execute(QStringLiteral("INSERT INTO sugang (Year, Num, subnum, Name, att, nouse1, fulltime, wheredong, "
                                      "prof, nouse3, nouse4, jungwon, hyunwon, infobigo) VALUES ('1', %1, '001', "
                                      "'학점 세미나', '전선', %2, '월1-1', '001-101', '김', '영역', '(3,2)(4,2)', 30, 25, "
                                      "' ')")
                           .arg(lit(QString::fromUtf8(r.num)), lit(QString::fromUtf8(r.nouse1))));
    }
    // The search kind, chosen from its menu.
    dialogs.answerMenu(5);
    QTest::mouseClick(w->combo[2], Qt::LeftButton);
    ASSERT_EQ(w->Label1->property("Tag").toString(), QStringLiteral("6"));
    const struct {
        const char *typed;
        QStringList found;
    } kinds[] = {
        {"1", {"700.004"}},
        {"10", {"700.003"}},
        {"0.5", {"700.001"}},
        {"3", {"033.001", "033.002", "100.001", "200.001", "300.001"}},
    };
    for (const auto &k : kinds) {
        search(QString::fromUtf8(k.typed));
        EXPECT_EQ(column(1), k.found) << k.typed;
    }

    // The filter's credit boxes over a name search.
    w->Label1->setProperty("Tag", QStringLiteral("1"));
    w->Check6->setChecked(true);
    const struct {
        std::initializer_list<int> boxes;
        QStringList found;
    } boxes[] = {
        {{36}, {"700.002", "700.004"}}, // 1학점: 1 and 1.5
        {{33}, {"700.003"}},            // 4학점 이상: 10
        {{36, 33}, {"700.002", "700.003", "700.004"}},
    };
    for (const auto &b : boxes) {
        search::SmartTicks ticks;
        for (int box : b.boxes)
            ticks.set(box);
        w->state().smartcondition = search::smartCondition(ticks, QStringLiteral("30"), QStringLiteral("150"));
        search(QStringLiteral("학점 세미나"));
        EXPECT_EQ(column(1), b.found) << w->state().smartcondition.toStdString();
    }
    EXPECT_TRUE(dialogs.calls().size() == 1u) << dialogs.calls().size(); // the kind's menu
}

TEST_F(SearchPanelTest, NameFoundNowhereIsRetriedOnceAsAnAbbreviation)
{
    ScriptedDialogs dialogs;
    search(QStringLiteral("경영원론"));
    EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*경*' AND name LIKE '*영*' AND name LIKE "
                                       "'*원*' AND name LIKE '*론*' order by num,subnum"));
    EXPECT_EQ(column(3), QStringList{QStringLiteral("경영학 원론")});

    // Not found after the retry: the box names the text as typed; the list keeps its rows.
    dialogs.answer(platform::vbOK);
    search(QStringLiteral("없는과목!"));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("[없는과목!]에 대한 결과가 존재하지 않습니다."));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("검색 결과"));
    EXPECT_EQ(dialogs.calls()[0].icon, MsgIcon::Information);
    EXPECT_EQ(column(3), QStringList{QStringLiteral("경영학 원론")});

    // No retry after a comma.
    dialogs.answer(platform::vbOK);
    search(QStringLiteral("경영원론,x"));
    EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*경영원론*' AND name LIKE '*x*' order by num,subnum"));
}

// A keyword of any length ends like a short one that finds nothing: the box takes so much of
// it that the abbreviation's one condition per character still makes a statement the engine
// takes, never a report of a broken catalogue.
TEST_F(SearchPanelTest, PastedKeywordOfAnyLengthFindsNothingAsAShortOneDoes)
{
    const struct {
        const char *name;
        QString pasted;
        int conditions; // name conditions of the last query
    } cases[] = {
        {"retried as an abbreviation", QString(5000, QChar(u'가')), search::kKeywordLimit},
        {"abbreviation mark", QStringLiteral("!") + QString(4999, QChar(u'나')), search::kKeywordLimit - 1},
        // Fifty commas part fifty-one conditions, the last of them empty.
        {"AND separators", QStringLiteral("다,").repeated(2500), search::kKeywordLimit / 2 + 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        w->Area->clear();
        w->Area->setFocus();
        QGuiApplication::clipboard()->setText(c.pasted);
        QTest::keyClick(w->Area, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(w->Area->text(), c.pasted.left(search::kKeywordLimit));
        QTest::keyClick(w->Area, Qt::Key_Return);

        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, u'[' + w->Area->text() + QStringLiteral("]에 대한 결과가 존재하지 않습니다."));
        EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("검색 결과"));
        EXPECT_EQ(dialogs.calls()[0].icon, MsgIcon::Information);
        EXPECT_EQ(catsql().count(QStringLiteral("name LIKE")), c.conditions);
        EXPECT_EQ(w->statustext(), app::readyText());
    }
    // The catalogue was whole all along.
    ScriptedDialogs dialogs;
    search(QStringLiteral("국어"));
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(column(1), (QStringList{"033.001", "033.002", "300.001"}));
}

// The box keeps at most its limit in characters and never half of one: a character outside the
// basic plane (an emoji, two UTF-16 units) is kept whole or dropped whole, whether it is
// typed, pasted or put there by a list menu, and the statement holds whole characters only.
TEST_F(SearchPanelTest, KeywordLimitKeepsWholeCharacters)
{
    const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
    const QString ga99 = QString(search::kKeywordLimit - 1, QChar(u'가'));
    const QString ga100 = QString(search::kKeywordLimit, QChar(u'가'));
    const struct {
        const char *name;
        QString before, arriving; // what the box holds, what is typed or pasted after it
        QString kept;
    } cases[] = {
        {"the last character kept whole", ga99, emoji, ga99 + emoji},
        {"one past the limit dropped whole", ga100, emoji, ga100},
        {"of two, the one that fits", ga99, emoji + emoji, ga99 + emoji},
    };
    auto wholeCharacters = [](const QString &text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            else if (text[i].isSurrogate())
                return false;
        }
        return true;
    };
    for (const auto &c : cases) {
        for (const char *way : {"typed", "pasted", "menu"}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << way);
            ScriptedDialogs dialogs;
            dialogs.answer(platform::vbOK); // found nowhere
            w->Area->clear();
            w->Area->setFocus();
            if (way == std::string("typed")) {
                w->Area->insert(c.before);
                // An input method hands the character over whole.
                QInputMethodEvent commit;
                commit.setCommitString(c.arriving);
                QCoreApplication::sendEvent(w->Area, &commit);
            } else if (way == std::string("pasted")) {
                w->Area->insert(c.before);
                QGuiApplication::clipboard()->setText(c.arriving);
                QTest::keyClick(w->Area, Qt::Key_V, Qt::ControlModifier);
            } else {
                w->state().setDetail(common::Detail::Labelname, c.before + c.arriving);
                w->wiring().lists->MNUlist1_Click(7); // "같은 강좌명으로 검색"
            }
            EXPECT_EQ(w->Area->text(), c.kept);
            if (way != std::string("menu"))
                QTest::keyClick(w->Area, Qt::Key_Return);
            ASSERT_EQ(dialogs.calls().size(), 1u);
            EXPECT_EQ(dialogs.calls()[0].text, u'[' + c.kept + QStringLiteral("]에 대한 결과가 존재하지 않습니다."));
            EXPECT_TRUE(wholeCharacters(catsql()));
            EXPECT_TRUE(catsql().contains(emoji) || !c.kept.contains(emoji));
        }
    }
    // A full box takes nothing more, wherever the cursor stands: what it holds stays.
    const QString full = QString(search::kKeywordLimit / 2, QChar(u'가')) + QString(search::kKeywordLimit / 2, QChar(u'나'));
    w->Area->setText(full);
    w->Area->setCursorPosition(search::kKeywordLimit / 2);
    QTest::keyClick(w->Area, Qt::Key_A);
    EXPECT_EQ(w->Area->text(), full);
    EXPECT_EQ(w->Area->cursorPosition(), search::kKeywordLimit / 2);
}

TEST_F(SearchPanelTest, AreaOptionJoinsItsClauseWithoutABlank)
{
    ScriptedDialogs dialogs;
    w->Combo1->setCurrentIndex(2); // ":: 학문의 기초 ::"
    w->Check1->setChecked(true);
    search(QStringLiteral("국어"));
    EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*국어*'AND nouse3 like '*학문의 기초*'  "
                                       "order by num,subnum"));
    EXPECT_EQ(column(1), (QStringList{"033.001", "033.002"}));

    // Refusals of the box leave the read of table log as the last query.
    const std::pair<const char *, const char *> refusals[] = {
        {"검색어 입력 / 영역 선택", "영역을 선택하여 주십시오."},
        {":: 즐겨찾는 영역 ::", "즐겨찾는 영역을 환경 설정에서 선택하여 주십시오."},
        {"영역선택 #2", "즐겨찾는 영역을 환경 설정에서 선택하여 주십시오."},
    };
    for (const auto &[area, message] : refusals) {
        w->Combo1->setEditText(QString::fromUtf8(area));
        dialogs.answer(platform::vbOK);
        search(QStringLiteral("국어"));
        EXPECT_EQ(dialogs.calls().back().text, QString::fromUtf8(message));
        EXPECT_EQ(dialogs.calls().back().icon, MsgIcon::Exclamation);
        EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM log"));
    }
}

TEST_F(SearchPanelTest, AreaTickRefusesOnlyTheHeaderTextAndTheEmptyBox)
{
    struct Case {
        const char *area;
        bool refused;
    } cases[] = {
        {"검색어 입력 / 영역 선택", true},
        {"", true},
        {"영역을 선택해 주세요.", false},
        {":: 즐겨찾는 영역 ::", false}, // the searches refuse it, not the tick
        {"학문의 기초 - 사고와 표현", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.area);
        ScriptedDialogs dialogs;
        w->Check1->setChecked(false);
        w->Combo1->setEditText(QString::fromUtf8(c.area));
        if (c.refused)
            dialogs.answer(platform::vbOK);
        QTest::mouseClick(w->Check1, Qt::LeftButton);
        EXPECT_EQ(w->Check1->isChecked(), !c.refused);
        if (c.refused) {
            ASSERT_EQ(dialogs.calls().size(), 1u);
            EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("조건이 선택되지 않았습니다."));
            EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("입력 오류"));
            EXPECT_EQ(dialogs.calls()[0].icon, MsgIcon::Exclamation);
            EXPECT_EQ(dialogs.calls()[0].buttons, MsgButtons::OK);
        } else {
            EXPECT_TRUE(dialogs.calls().empty());
        }
        EXPECT_EQ(w->Combo1->currentText(), QString::fromUtf8(c.area));
    }
    // Unticking asks nothing, whatever the box shows.
    ScriptedDialogs dialogs;
    w->Combo1->setEditText(QString());
    QTest::mouseClick(w->Check1, Qt::LeftButton);
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(SearchPanelTest, NullNumberOrTimeShowsAnEmptyCell)
{
    ScriptedDialogs dialogs;
    addCourses({{QString(), "001", "널번호강좌", "가", "화1-1", "(3,3)", "선택교양 - 체육"},
                {"600.002", "001", "널시간강좌", "나", QString(), QString(), "선택교양 - 체육"}});
    search(QStringLiteral("널"));
    ASSERT_EQ(w->grdThis->rows(), 2);
    struct Case {
        int row, column;
        const char *text;
    } cases[] = {
        {1, 1, ""},          {1, 3, "널번호강좌"}, {1, 8, "화1-1"},
        {2, 1, "600.002"},   {2, 3, "널시간강좌"}, {2, 8, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        EXPECT_EQ(w->grdThis->cellText(c.row, c.column), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(w->statustext(), app::readyText());
    EXPECT_TRUE(w->grdThis->redraw());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(SearchPanelTest, TimeSlotSearchJoinsWithBlanksAndNeedsACondition)
{
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbOK);
    w->setStatus(kBusy); // asked even while a fill runs
    panel().timesearch_Click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("선택하신 시간대가 없습니다.")});
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("입력 오류"));
    w->setStatus(app::readyText());

    w->state().timecondition = QStringLiteral("(nouse4 like '*(3,2)*' AND nouse4 like '*(4,2)*' )");
    w->state().board.setCell(9, 4, QStringLiteral("999.999001"));
    w->state().board.setCell(10, 4, QStringLiteral("999.999001"));
    w->Check3->setChecked(true);
    panel().timesearch_Click();
    EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM sugang WHERE (nouse4 like '*(3,2)*' AND nouse4 like '*(4,2)*' )  AND "
                                       "(nouse4 not like '*(9,4)*' AND nouse4 not like '*(10,4)*') order by num,subnum"));
    EXPECT_EQ(column(1), QStringList{QStringLiteral("033.001")});
    EXPECT_EQ(w->statustext(), app::readyText());
}

TEST_F(SearchPanelTest, ListingPutsThreeBlanksBeforeTheFreeConditionAndRetriesShorter)
{
    ScriptedDialogs dialogs;
    w->Combo1->setEditText(QStringLiteral("학문의 기초 - 사고와 표현"));
    w->state().board.setCell(5, 4, QStringLiteral("1"));
    w->Check3->setChecked(true);
    QTest::mouseClick(w->ButtonPlus2, Qt::LeftButton);
    EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM sugang WHERE nouse3 like '*학문의 기초 - 사고와 표현*'   AND "
                                       "(nouse4 not like '*(5,4)*') order by num,subnum"));
    EXPECT_EQ(column(1), QStringList{QStringLiteral("033.001")});
    w->Check3->setChecked(false);

    // The teacher-training and general-elective groups retry with the group.
    w->Combo1->setEditText(QStringLiteral("일반선택과목 - 없는 학과"));
    QTest::mouseClick(w->ButtonPlus2, Qt::LeftButton);
    EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM sugang WHERE nouse3 like '*일반선택과목*'  order by num,subnum"));
    EXPECT_EQ(column(1), QStringList{QStringLiteral("100.001")});

    dialogs.answer(platform::vbOK);
    w->Combo1->setEditText(QStringLiteral("없는 - 없는영역"));
    QTest::mouseClick(w->ButtonPlus2, Qt::LeftButton);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, QStringLiteral("영역별 강의 보기 - 결과가 존재하지 않습니다.\r\n\r\n수강편람 마법사에서 "
                                                      "특정 영역의 강의만 불러오게 설정하였기 때문에\r\n이 영역의 강의가 "
                                                      "나타나지 않을 수도 있습니다."));
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("검색 결과가 없습니다."));
    EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM sugang WHERE nouse3 like '*없는영역*'  order by num,subnum"));

    dialogs.answer(platform::vbOK);
    w->Combo1->setEditText(QString());
    QTest::mouseClick(w->ButtonPlus2, Qt::LeftButton);
    EXPECT_EQ(dialogs.calls().back().text, QStringLiteral("조건을 선택하여 주십시오."));
    EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("입력 오류"));
}

TEST_F(SearchPanelTest, AreaFromThePickerKeepsItsQuotesAndBracketsSafely)
{
    ScriptedDialogs dialogs;
    addCourses({{"500.001", "001", "인용", "정", "금1-1", "(3,6)", "O'Neil [A] - x'y"}});
    search(QStringLiteral("인용"));
    w->grdThis->setSelectedRow(1);
    w->tabTest->setCurrentIndex(0);
    w->Combo1->setCurrentIndex(2);
    w->Check1->setChecked(true); // ticked on the old entry; the picker unticks it for another area
    panel().areapicker();
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("O'Neil [A] - x'y"));
    EXPECT_EQ(w->Combo1->itemText(0), QStringLiteral("O'Neil [A] - x'y"));
    EXPECT_FALSE(w->Check1->isChecked());
    QTest::mouseClick(w->ButtonPlus2, Qt::LeftButton);
    EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM sugang WHERE nouse3 like '*O''Neil [[]A] - x''y*'  order by num,subnum"));
    EXPECT_EQ(column(1), QStringList{QStringLiteral("500.001")});
    // Same area again: the tick stays.
    w->Check1->setChecked(true);
    panel().areapicker();
    EXPECT_TRUE(w->Check1->isChecked());
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(SearchPanelTest, WithinResultsServesOneSearch)
{
    ScriptedDialogs dialogs;
    w->Check7->setChecked(true); // the read of table log is no search
    EXPECT_FALSE(w->Check7->isChecked());
    search(QStringLiteral("biology"));
    EXPECT_EQ(column(1), QStringList{QStringLiteral("200.001")});
    w->Check7->setChecked(true);
    EXPECT_TRUE(w->Check7->isChecked());
    EXPECT_EQ(w->Check7->property("Tag").toString(), catsql());
    search(QStringLiteral("lab"));
    EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*lab*' and name LIKE '*biology*' order by num,subnum"));
    EXPECT_FALSE(w->Check7->isChecked());
    EXPECT_TRUE(w->Check7->property("Tag").toString().isEmpty());

    dialogs.answer(platform::vbOK);
    w->Check2->setChecked(true);
    EXPECT_FALSE(w->Check2->isChecked());
    EXPECT_EQ(dialogs.messages().back(), QStringLiteral("선택된 시간대가 없습니다."));
}

// Each search within results adds the conditions of all before it. The narrowing that would
// take the statement past what the engine takes is refused before any query, with a message
// of its own: the rows shown stay, the within-results tick stays for a shorter keyword, and
// nothing calls the catalogue damaged or shows a statement.
TEST_F(SearchPanelTest, NarrowingPastTheEnginesLimitIsRefusedAndTheResultsStay)
{
    ScriptedDialogs dialogs;
    // The abbreviation mark and 99 letters: 99 name conditions per search.
    search(QStringLiteral("!") + QString(search::kKeywordLimit - 1, QChar(u'a')));
    ASSERT_EQ(column(1), QStringList{QStringLiteral("200.001")});
    int narrowings = 0;
    dialogs.answer(platform::vbOK); // the one box that ends the narrowing
    while (dialogs.calls().empty() && narrowings < 20) {
        w->Check7->setChecked(true);
        ASSERT_TRUE(w->Check7->isChecked());
        QTest::keyClick(w->Area, Qt::Key_Return);
        ++narrowings;
        if (dialogs.calls().empty()) {
            EXPECT_EQ(catsql().count(QStringLiteral("name LIKE")), (narrowings + 1) * (search::kKeywordLimit - 1));
            EXPECT_EQ(column(1), QStringList{QStringLiteral("200.001")}) << narrowings;
        }
    }
    // Ten searches of 99 conditions each still run; the eleventh would pass the engine's limit.
    EXPECT_EQ(narrowings, 10);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const auto &refusal = dialogs.calls()[0];
    EXPECT_EQ(refusal.text, QStringLiteral("검색 조건이 너무 많아 이 검색을 할 수 없습니다.\r\n\r\n[결과 내] 검색을 해제하거나 "
                                           "검색어를 줄여서 다시 검색해 주세요. 지금의 검색 결과는 그대로 남아 있습니다."));
    EXPECT_EQ(refusal.title, QStringLiteral("입력 불가"));
    EXPECT_EQ(refusal.icon, MsgIcon::Exclamation);
    EXPECT_EQ(column(1), QStringList{QStringLiteral("200.001")});
    EXPECT_TRUE(w->Check7->isChecked());
    EXPECT_EQ(w->statustext(), app::readyText());
    EXPECT_TRUE(w->grdThis->redraw());

    // Without the tick the same keyword searches the whole catalogue again.
    w->Check7->setChecked(false);
    QTest::keyClick(w->Area, Qt::Key_Return);
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(catsql().count(QStringLiteral("name LIKE")), search::kKeywordLimit - 1);
}

// A statement the engine refuses (here a filter condition cut short) is told as what it is:
// not a damaged or unreadable catalogue, no retry that cannot help, and never the statement.
TEST_F(SearchPanelTest, RefusedStatementIsNeitherADamagedCatalogueNorShown)
{
    ScriptedDialogs dialogs;
    search(QStringLiteral("국어"));
    const QStringList shown = column(1);
    w->state().smartcondition = QStringLiteral(" AND (dongzone = 'A' OR");
    w->Check6->setChecked(true);
    dialogs.answer(platform::vbOK);
    search(QStringLiteral("국어"));
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const QString text = dialogs.calls()[0].text;
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("요청 처리 불가"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("수강편람 데이터베이스가 이 작업의 요청을 받아들이지 않았습니다. "
                                               "수강편람 파일에는 이상이 없으며, 다시 시도해도 결과는 같습니다.")))
        << text.toStdString();
    for (const char *word : {"SELECT", "sugang", "dongzone", "국어"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(word))) << word;
    EXPECT_FALSE(text.contains(QStringLiteral("올바르지 않습니다")));
    EXPECT_FALSE(text.contains(QStringLiteral("읽거나 쓰지")));
    EXPECT_EQ(column(1), shown);
    EXPECT_EQ(w->statustext(), app::readyText());
    EXPECT_TRUE(w->grdThis->redraw());
}

TEST_F(SearchPanelTest, StopLeavesTheRowsWrittenAndTheLastRecord)
{
    ScriptedDialogs dialogs;
    QList<Course> many;
    for (int i = 1; i <= 500; ++i)
        many.append({QStringLiteral("900.%1").arg(i, 3, 10, QLatin1Char('0')), "001", "대량", "a", "월1-1", "(3,2)", "x - y"});
    addCourses(many);
    int stoppedAt = 0;
    // Every row pumps, so the stop comes at the row the test chooses however fast the fill runs.
    platform::setFrameMs(0);
    platform::setPumpHook([&] {
        if (stoppedAt == 0 && w->grdThis->rows() >= 120 && w->statustext() == kBusy) {
            stoppedAt = w->grdThis->rows();
            QTest::mouseClick(w->ButtonPlus5, Qt::LeftButton);
        }
    });
    search(QStringLiteral("대량"));
    platform::setFrameMs(platform::kFrameMs);
    ASSERT_EQ(stoppedAt, 120);
    EXPECT_EQ(w->grdThis->rows(), stoppedAt + 1);
    EXPECT_EQ(w->grdThis->cellText(stoppedAt, 1), QStringLiteral("900.%1").arg(stoppedAt, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(w->grdThis->cellText(stoppedAt + 1, 1), QStringLiteral("900.500"));
    EXPECT_EQ(w->statustext(), app::readyText());
    EXPECT_EQ(w->value(), 0);
}

TEST_F(SearchPanelTest, BusyQuestionNoGoesOnAndYesRunsOnceReady)
{
    ScriptedDialogs dialogs;
    platform::RecordSet running = common::openCatalog().openRecordset(QStringLiteral("SELECT * FROM sugang"));
    w->state().catrs = &running;
    w->setStatus(kBusy);
    dialogs.answer(platform::vbNo);
    search(QStringLiteral("국어"));
    EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("검색 중단 물음"));
    EXPECT_EQ(dialogs.calls().back().buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.calls().back().icon, MsgIcon::None);
    EXPECT_FALSE(running.eof() || running.recordCount() == 0);
    EXPECT_FALSE(w->wiring().Timer1.isActive());

    dialogs.answer(platform::vbYes);
    search(QStringLiteral("국어"));
    EXPECT_TRUE(w->wiring().Timer1.isActive());
    running.moveNext();
    EXPECT_TRUE(running.eof()); // moved to its last record
    w->state().catrs = nullptr;
    w->setStatus(app::readyText());
    // The search runs at the timer's next tick, which the ready text lets through.
    ASSERT_TRUE(waits::until([this] { return !w->wiring().Timer1.isActive(); }));
    EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*국어*' order by num,subnum"));
    EXPECT_EQ(column(1), (QStringList{"033.001", "033.002", "300.001"}));
}

TEST_F(SearchPanelTest, UnreadableCatalogueLeavesTheWindowReady)
{
    ScriptedDialogs dialogs;
    common::openCatalog().execute(QStringLiteral("DROP TABLE sugang"));
    dialogs.answer(platform::vbOK);
    search(QStringLiteral("국어"));
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다.")});
    EXPECT_EQ(dialogs.calls()[0].title, QStringLiteral("파일 오류"));
    EXPECT_EQ(w->statustext(), app::readyText());
    EXPECT_TRUE(w->grdThis->redraw());
    EXPECT_EQ(w->value(), 0);
}

// A catalogue whose write lock another program holds past the wait is in use, not broken: the
// person is told to try again, the window is ready, and the next search finds what it should.
TEST_F(SearchPanelTest, CatalogueHeldByAnotherProgramIsInUseNotBroken)
{
    ScriptedDialogs dialogs;
    {
        platform::Database writer = common::openCatalog();
        writer.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        dialogs.answer(platform::vbOK);
        search(QStringLiteral("국어"));
        writer.execute(QStringLiteral("ROLLBACK"));
    }
    ASSERT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(dialogs.calls()[0].text, common::catalogueBusyText());
    EXPECT_EQ(dialogs.calls()[0].title, QString::fromUtf8(common::catalogueBusyTitle));
    EXPECT_FALSE(dialogs.calls()[0].text.contains(QStringLiteral("올바르지 않습니다")));
    EXPECT_EQ(w->statustext(), app::readyText());
    EXPECT_TRUE(w->grdThis->redraw());
    EXPECT_EQ(w->value(), 0);

    search(QStringLiteral("국어"));
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_GT(w->grdThis->rows(), 0);
}

TEST_F(SearchPanelTest, KindMenuSetsTheHintAndTheSearchedColumn)
{
    ScriptedDialogs dialogs;
    EXPECT_TRUE(w->Label1->text().endsWith(QStringLiteral("(※ 검색어의 AND 기호는 ,이며 강제 줄임말 검색 기호는 !입니다.)")));
    dialogs.answerMenu(2); // the third kind
    QTest::mouseClick(w->combo[2], Qt::LeftButton);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("찾으시고 싶은 강좌의 담당교수명을 입력하세요. ex) 홍길동, 홍길, 길동 등"));
    EXPECT_EQ(w->Label1->property("Tag").toString(), QStringLiteral("3"));
    w->Area->setText(QStringLiteral("O'Neil["));
    QTest::keyClick(w->Area, Qt::Key_Return);
    EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM sugang WHERE prof LIKE '*ONeil*' order by num,subnum"));
    EXPECT_EQ(column(1), QStringList{QStringLiteral("200.001")});
}

// Roman numerals and circled letters have capital and small forms, as Latin letters do: the
// search finds a course by either, however the keyword is written.
TEST_F(SearchPanelTest, KeywordFindsNumeralsAndCircledLettersInEitherCase)
{
    ScriptedDialogs dialogs;
    addCourses({{"500.001", "001", "일반물리학Ⅰ", "Ⓐ반", "화1-1", "(3,3)", "학문의 기초 - 과학적 사고와 실험"},
                {"500.002", "001", "일반물리학ⅰ", "ⓐ반", "화1-1", "(3,3)", "학문의 기초 - 과학적 사고와 실험"},
                {"500.003", "001", "일반물리학Ⅱ", "Ⓑ반", "화1-1", "(3,3)", "학문의 기초 - 과학적 사고와 실험"}});
    const QStringList both = {QStringLiteral("500.001"), QStringLiteral("500.002")};
    for (const char *keyword : {"물리학ⅰ", "물리학Ⅰ", "일반물리학ⅰ"}) {
        search(QString::fromUtf8(keyword));
        EXPECT_EQ(column(1), both) << keyword;
    }
    dialogs.answerMenu(2); // the professor
    QTest::mouseClick(w->combo[2], Qt::LeftButton);
    for (const char *keyword : {"ⓐ", "Ⓐ", "ⓐ반"}) {
        search(QString::fromUtf8(keyword));
        EXPECT_EQ(catsql(), QStringLiteral("SELECT * FROM sugang WHERE prof LIKE '*%1*' order by num,subnum")
                                .arg(QString::fromUtf8(keyword)));
        EXPECT_EQ(column(1), both) << keyword;
    }
    EXPECT_EQ(dialogs.calls().size(), 1u); // the kind menu alone: no search came back empty
}
