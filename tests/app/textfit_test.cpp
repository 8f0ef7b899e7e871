// Every window of both programs shows each of its texts whole in the interface font: every
// caption, label, check box, button and frame title fits the room its widget gives it, is not
// cut by a frame it stands in and is not painted over by another control; every list column at
// its default width holds its header and the widest texts the catalogue generator makes.
// Each window is opened as a person opens it where that is a click away (the main window's
// dialogs, the print and map windows, Pellund's transcript and virtual-entry windows), the rest
// directly. The registration wizard `Wizard2` is left out: nothing in either program shows it.
#include "app/core/Install.h"
#include "app/Wiring.h"
#include "app/frmDemo.h"
#include "app/show1.h"
#include "app/show2.h"
#include "app/usersetup.h"
#include "calculator/Form1.h"
#include "calculator/Form2.h"
#include "calculator/Form3.h"
#include "catalogue/core/Import.h"
#include "catalogue/logger.h"
#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "files/Printerform.h"
#include "files/core/Exports.h"
#include "files/icsselect.h"
#include "lists/CourseLists.h"
#include "map/CampusMapWindow.h"
#include "map/Navigator.h"
#include "platform/ButtonPlus.h"
#include "platform/Fonts.h"
#include "platform/Grid.h"
#include "platform/MessageDialog.h"
#include "platform/core/Db.h"
#include "search/ruvaruzir.h"
#include "search/sugangareadirect.h"
#include "search/timemodal.h"
#include "support/ChildProcess.h"
#include "support/Fixtures.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/TextFit.h"
#include "timetable/TimetableEditing.h"
#include "timetable/selectsil.h"
#include "timetable/useredit.h"
#include "timetable/userdefine.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>


namespace {

// The area the fixture's sections are listed under: the widest label the generator makes.
const QString kWidestArea = QStringLiteral("학문의 기초 - 수량적 분석과 추론");

// ---- the main program ----

class TextFitTest : public LoadedWindowTest
{
protected:
    app::ScreenInfo screen() const override
    {
        app::ScreenInfo s;
        s.widthPx = 1400;
        s.heightPx = 1000;
        return s;
    }
    // A catalogue of the generator's widest sections, imported as the wizard imports an area.
    void beforeLoad() override
    {
        common::createCatalog();
        ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("exports/widest.xls")), common::dataFile(QStringLiteral("widest.xls"))));
        catalogue::ImportContext context;
        context.year = QStringLiteral("2014");
        context.term = QStringLiteral("1");
        const catalogue::ImportResult result =
            catalogue::loadareafile(context, kWidestArea, QStringLiteral("widest.xls"));
        ASSERT_GT(result.stored, 30) << result.message.toStdString();
        // The course of the report ("131-106" showed as "131-10"), first in the list: the detail
        // panel shows it once the lists are filled.
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO sugang (Year, Num, subnum, Name, att, nouse1, fulltime, nouse2, wheredong, "
                                  "prof, jungwon, hyunwon, nouse4, dongzone, nouse3, infobigo, infohak, section) VALUES "
                                  "('1', '033.001', '001', '대학 글쓰기', '교양', '3-3-0', '월3-1.5 수3-1.5', ' ', '131-106', "
                                  "'김하늘', 40, 35, '(7,2)(8,2)(9,2)(7,4)(8,4)(9,4)', 'C', '%1', ' ', ' ', 3.7)")
                       .arg(kWidestArea));
    }

    // Lists every section, adds the widest ones to the timetable and the favourites and selects
    // the course of the report, so that every list and the detail panel hold texts. The detail
    // panel's values are checked with this ordinary course here and with the widest values in
    // DetailPanelShowsTheWidestValuesWhole.
    void fillLists()
    {
        w->Combo1->setEditText(kWidestArea);
        QTest::mouseClick(w->ButtonPlus2, Qt::LeftButton);
        ASSERT_GT(w->grdThis->rows(), 30);
        ASSERT_EQ(w->grdThis->cellText(1, 9), QStringLiteral("131-106"));
        for (int r = 2; r <= 4; ++r) {
            selectSearchRow(r);
            QTest::mouseClick(w->command2, Qt::LeftButton);
            QTest::mouseClick(w->ButtonPlus7, Qt::LeftButton);
        }
        selectSearchRow(1);
    }
    void selectSearchRow(int r)
    {
        w->grdThis->setSelectedRow(r);
        w->wiring().lists->grdThis_SelectionChange(r, 1);
    }
    // A search result of these cells (columns 1 to 13), selected as a person selects it.
    void selectCourse(const QStringList &cells)
    {
        const int r = w->grdThis->rows() + 1;
        for (int c = 1; c <= cells.size(); ++c)
            w->grdThis->setCellText(r, c, cells[c - 1]);
        selectSearchRow(r);
    }
    // The detail panel's value labels and what each holds.
    std::vector<std::pair<QLabel *, common::Detail>> detailLabels()
    {
        using common::Detail;
        return {{w->labelnum, Detail::labelnum},     {w->Labelsubnum, Detail::Labelsubnum},
                {w->Labelname, Detail::Labelname},   {w->Labelprof, Detail::Labelprof},
                {w->Labelhak, Detail::Labelhak},     {w->Labeltimex, Detail::Labeltimex},
                {w->Labelwhere, Detail::Labelwhere}, {w->Labeljungwon, Detail::Labeljungwon},
                {w->labelbigo2, Detail::labelbigo2}};
    }
    // What a label shows, read as a person reads it: its lines joined, the places where a line
    // may break left out.
    static QString read(const QLabel *l) { return QString(l->text()).remove(QChar(0x200B)); }
    ScriptedDialogs person;
};

TEST_F(TextFitTest, WindowsUseTheInstalledKoreanFont)
{
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), platform::interfaceFamily());
    // The names the windows were designed with are drawn in it too.
    for (const char *designed : {"굴림", "돋움", "Tahoma", "Arial", "맑은 고딕"})
        EXPECT_EQ(QFontInfo(QFont(QString::fromUtf8(designed), 9)).family(), platform::interfaceFamily()) << designed;
}

TEST_F(TextFitTest, MainWindowAsItOpens)
{
    w->show();
    expectWhole(w.get());
}

TEST_F(TextFitTest, MainWindowWithEveryListFilledAndACourseSelected)
{
    w->show();
    fillLists();
    expectWhole(w.get(), false);
    // The lists behind the front one.
    for (platform::Grid *g : {w->grdthis12, w->grdthisi}) {
        ASSERT_GT(g->rows(), 0) << g->objectName().toStdString();
        const QStringList found = columnMisfits(*g, w->objectName());
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    }
}

TEST_F(TextFitTest, DetailPanelShowsTheRoomBesideTheMapBox)
{
    w->show();
    // The room of the report: "131-106" showed as "131-10" under the Map box.
    state().setDetail(common::Detail::Labelwhere, QStringLiteral("131-106"), QStringLiteral("131-106"));
    ASSERT_TRUE(w->Checknavi->isVisible());
    expectWhole(w.get());
}

TEST_F(TextFitTest, DetailPanelShowsTheWidestValuesWhole)
{
    w->show();
    fillLists();
    // Per column the panel shows, the widest text of the catalogue's widest sections, all in one
    // course: the 12-character course number, four meetings, four rooms, the longest remarks.
    const QFontMetrics fm(w->Labelname->font());
    QStringList widest(13, QStringLiteral(" "));
    for (int c = 1; c <= 13; ++c)
        for (int r = 1; r <= w->grdThis->rows(); ++r)
            if (fm.horizontalAdvance(w->grdThis->cellText(r, c)) > fm.horizontalAdvance(widest[c - 1]))
                widest[c - 1] = w->grdThis->cellText(r, c);
    // The report's course: three meetings and three rooms, a 40-character title, a remark of
    // about twenty characters, a capacity without its enrolment.
    const QStringList reported{"L0040.000007",
                               "003",
                               "현대 사회의 윤리와 철학적 사고에 관한 고급 세미나 및 연구 실습 과목들",
                               "김하늘",
                               "1",
                               "교양",
                               "3학점",
                               "월3.5-1.5 수3.5-1.5 금3.5-1.5",
                               "043-332,025-1-101,301-118",
                               kWidestArea,
                               "30",
                               "현대 사회와 윤리 선수과목: 기초 과목",
                               "3.7"};
    ASSERT_EQ(reported[2].size(), 40);
    for (const QStringList &course : {widest, reported}) {
        SCOPED_TRACE(course.join(u'|').toStdString());
        selectCourse(course);
        expectWhole(w.get(), false);
        for (const auto &[label, detail] : detailLabels())
            EXPECT_EQ(read(label), state().detail(detail).caption) << label->objectName().toStdString();
        // Every value is above the add button and under the search hint's text.
        for (const auto &[label, detail] : detailLabels()) {
            EXPECT_LT(label->geometry().bottom(), w->command2->y()) << label->objectName().toStdString();
            EXPECT_GT(label->y(), w->Label1->y() + w->Label1->heightForWidth(w->Label1->width()))
                << label->objectName().toStdString();
        }
    }

    // Only a value past what the catalogue makes ends in "…", whole in its tooltip.
    QStringList overlong = reported;
    overlong[11] = QString(reported[11] + QLatin1Char(' ')).repeated(6).trimmed();
    selectCourse(overlong);
    expectWhole(w.get(), false);
    EXPECT_TRUE(w->labelbigo2->text().endsWith(QStringLiteral("…"))) << w->labelbigo2->text().toStdString();
    EXPECT_EQ(w->labelbigo2->toolTip(), overlong[11]);
    EXPECT_EQ(read(w->Labelname), overlong[2]);
}

// A course's values arrive one by one, but the panel is laid out once for the course, whichever
// list it was selected in, and the values it shows are the course's.
TEST_F(TextFitTest, DetailPanelIsLaidOutOncePerCourse)
{
    w->show();
    fillLists();
    struct Case {
        const char *list;
        std::function<void()> select;
    };
    const std::vector<Case> cases{
        {"search list", [this] { selectSearchRow(3); }},
        {"search list, another course", [this] { selectSearchRow(1); }},
        {"timetable list",
         [this] {
             w->grdthis12->setSelectedRow(2);
             w->wiring().lists->grdthis12_SelectionChange(2, 1);
         }},
        {"favourites",
         [this] {
             w->grdthisi->setSelectedRow(1);
             w->wiring().lists->grdthisi_SelectionChange(1, 1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        const QString before = w->labelnum->text() + w->Labelsubnum->text();
        const int layouts = w->panelLayouts();
        c.select();
        EXPECT_NE(w->labelnum->text() + w->Labelsubnum->text(), before);
        EXPECT_EQ(w->panelLayouts() - layouts, 1);
        expectWhole(w.get(), false);
    }
}

TEST_F(TextFitTest, SearchDialogs)
{
    w->show();
    expectWholeWhenShown<search::timemodal>([this] { QTest::mouseClick(w->ButtonPlus3, Qt::LeftButton); });
    expectWholeWhenShown<search::ruvaruzir>([this] { QTest::mouseClick(w->ButtonPlus9, Qt::LeftButton); });
    expectWholeWhenShown<search::sugangareadirect>([this] { QTest::mouseClick(w->ButtonPlus10, Qt::LeftButton); });
}

TEST_F(TextFitTest, EditingDialogs)
{
    w->show();
    expectWholeWhenShown<timetable::userdefine>([this] { QTest::mouseClick(w->ButtonPlus4, Qt::LeftButton); });
    fillLists();
    expectWholeWhenShown<timetable::useredit>([this] { w->wiring().editing->listEditCourse(); });

    // The lab-room chooser with the widest rooms of the catalogue.
    QLineEdit room;
    room.setText(QStringLiteral("실습반"));
    timetable::selectsil chooser(room);
    QStringList rooms;
    for (int r = 1; r <= w->grdThis->rows() && rooms.size() < 6; ++r)
        for (const QString &one : w->grdThis->cellText(r, 9).split(u','))
            if (!rooms.contains(one) && one != QStringLiteral("실습반") && rooms.size() < 6)
                rooms << one;
    chooser.setChoices(rooms);
    chooser.show();
    expectWhole(&chooser);
}

TEST_F(TextFitTest, PrintAndMapWindows)
{
    w->show();
    fillLists();
    expectWholeWhenShown<files::Printerform>([this] { w->MNUFile[12]->trigger(); });
    expectWholeWhenShown<map::mapWindow>([this] { QTest::mouseClick(w->ButtonPlus11, Qt::LeftButton); });

    // The navigator beside the main window, shown by the selection with the Map box ticked.
    map::map2 *navigator = w->findChild<map::map2 *>();
    if (!navigator)
        for (QWidget *top : QApplication::topLevelWidgets())
            if ((navigator = qobject_cast<map::map2 *>(top)))
                break;
    ASSERT_NE(navigator, nullptr);
    navigator->show();
    expectWhole(navigator);
}

TEST_F(TextFitTest, CatalogueSettingsHelpAndCalendarWindows)
{
    wizard wiz(w.get());
    wiz.show();
    expectWhole(&wiz);

    logger status(w.get());
    status.show();
    expectWhole(&status);

    expectWholeWhenShown<app::usersetup>([this] { w->MNUFile[14]->trigger(); });

    app::show1 howTo(w.get());
    howTo.show();
    expectWhole(&howTo);
    app::show2 about(w.get());
    about.show();
    expectWhole(&about);

    files::IcsTerm term;
    files::icsselect calendar(term, w->windowTitle(), w.get());
    calendar.show();
    expectWhole(&calendar);
}

// ---- a laptop screen ----

// The walk of the report on a 1366 × 768 screen, with two courses of a long area: the area box
// showed its end ("-대학 - 협동과정 비교문학전공") and a long course number touched its cell's
// border.
const QString kLongArea = QStringLiteral("인문대학 - 협동과정 비교문학전공");

class TextFitLaptopTest : public TextFitTest
{
protected:
    app::ScreenInfo screen() const override
    {
        app::ScreenInfo s;
        s.widthPx = 1366;
        s.heightPx = 768;
        return s;
    }
    void beforeLoad() override
    {
        TextFitTest::beforeLoad();
        platform::Database db = common::openCatalog();
        for (const char *num : {"100.001", "L0041.000018"})
            db.execute(QStringLiteral("INSERT INTO sugang (Year, Num, subnum, Name, att, nouse1, fulltime, nouse2, "
                                      "wheredong, prof, jungwon, hyunwon, nouse4, dongzone, nouse3, infobigo, infohak, "
                                      "section) VALUES ('1', '%1', '001', '비교문학 연구', '전선', '3-3-0', "
                                      "'화3-1.5', ' ', '014-201', '이바다', 20, 12, '(7,3)(8,3)(9,3)', 'C', '%2', ' ', "
                                      "' ', 1.0)")
                           .arg(QString::fromLatin1(num), kLongArea));
    }
    // Lists the long area and selects its first course, whose area the box then shows.
    void listLongArea()
    {
        w->Combo1->setEditText(kLongArea);
        QTest::mouseClick(w->ButtonPlus2, Qt::LeftButton);
        ASSERT_EQ(w->grdThis->rows(), 2);
        ASSERT_EQ(w->grdThis->cellText(2, 1), QStringLiteral("L0041.000018"));
        w->Area->setFocus();
        selectSearchRow(1);
        ASSERT_EQ(w->Combo1->currentText(), kLongArea);
    }
};

TEST_F(TextFitLaptopTest, AreaBoxShowsTheStartOfALongArea)
{
    w->show();
    listLongArea();
    QLineEdit *edit = w->Combo1->lineEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_FALSE(edit->hasFocus());
    // The character at the box's left edge is the area's first.
    const QRect inside = edit->contentsRect().marginsRemoved(edit->textMargins());
    EXPECT_EQ(edit->cursorPositionAt(QPoint(inside.left() + 3, inside.center().y())), 0);
    // So it is when a person picks a long favourite from the list.
    w->Combo1->addItem(kLongArea);
    w->Combo1->setEditText(QStringLiteral("검색어 입력 / 영역 선택"));
    w->Combo1->setFocus();
    w->Combo1->setCurrentIndex(w->Combo1->count() - 1);
    emit w->Combo1->activated(w->Combo1->count() - 1);
    w->Area->setFocus();
    EXPECT_EQ(edit->cursorPositionAt(QPoint(inside.left() + 3, inside.center().y())), 0);
}

// Run at each screen scale by the test below, in a program of its own: the scale is the
// toolkit's, set before the program starts.
TEST_F(TextFitLaptopTest, DISABLED_CourseNumberKeepsItsMarginFromTheCellBorder)
{
    w->show();
    listLongArea();
    platform::Grid &list = *w->grdThis;
    const QRect cell = list.cellRect(2, 1);
    const QImage seen = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture is in the screen's pixels. The grid line is the cell's last column; the rows
    // above and below are left out with the row's own lines.
    const qreal scale = seen.devicePixelRatio();
    const int left = int(std::ceil(cell.left() * scale)), line = int(std::floor(cell.right() * scale));
    const int top = int(std::ceil((cell.top() + 2) * scale)), bottom = int(std::floor((cell.bottom() - 2) * scale));
    // The cell's own background is its commonest colour.
    QHash<QRgb, int> counts;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < line; ++x)
            ++counts[seen.pixel(x, y)];
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    // On a scaled screen the line may take a further column of the screen's pixels: a column of
    // one colour from top to bottom is line, never text.
    auto isLine = [&](int x) {
        for (int y = top; y < bottom; ++y)
            if (seen.pixel(x, y) == background || seen.pixel(x, y) != seen.pixel(x, top))
                return false;
        return true;
    };
    int textEnd = line;
    while (textEnd > left && isLine(textEnd - 1))
        --textEnd;
    int inkLeft = line, inkRight = left - 1;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < textEnd; ++x) {
            const QRgb p = seen.pixel(x, y);
            if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background))
                    + std::abs(qBlue(p) - qBlue(background)) > 60) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    ASSERT_LE(inkLeft, inkRight) << "no text seen";
    // At least the grid's text margin of clear background on either side, in the list's pixels.
    const qreal clearLeft = (inkLeft - left) / scale, clearRight = (textEnd - 1 - inkRight) / scale;
    EXPECT_GE(clearLeft, platform::Grid::textMargin) << "scale " << scale << ", " << cell.width() << " px cell";
    EXPECT_GE(clearRight, platform::Grid::textMargin) << "scale " << scale << ", " << cell.width() << " px cell";
}

TEST(TextFitLaptop, CourseNumberKeepsItsMarginFromTheCellBorderAtEveryScale)
{
    for (const char *scale : {"1", "1.25", "1.5", "1.75", "2"}) {
        SCOPED_TRACE(scale);
        auto child = childprocess::start(QStringLiteral("TextFitLaptopTest.DISABLED_CourseNumberKeepsItsMarginFromTheCellBorder"),
                                         {{QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale)}});
        ASSERT_TRUE(child->waitForFinished(120000));
        const QByteArray said = child->readAll();
        EXPECT_TRUE(child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0 && said.contains("[  PASSED  ] 1 test"))
            << said.toStdString();
    }
}

// ---- the grade calculator ----

TEST(TextFitPellund, SheetTranscriptAndVirtualEntryWindows)
{
    auto person = std::make_unique<ScriptedDialogs>();
    calculator::Form1 sheet;
    sheet.Load(QString()); // as the program starts it: the sheet's columns
    sheet.show();
    QFile page(fixturePath(QStringLiteral("transcripts/worked-tab.txt")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(page.readAll());

    bool seen = false;
    onModal<calculator::Form2>([&](calculator::Form2 &f) {
        seen = true;
        expectWhole(&f);
        f.Text1->setPlainText(text);
        person->answer(platform::vbOK); // the page holds an F: the note about its credits
        QTest::mouseClick(f.ButtonPlus1, Qt::LeftButton);
    });
    sheet.MNUFile[0]->trigger();
    ASSERT_TRUE(seen);
    ASSERT_GT(sheet.grdThis->rows(), 3);
    // The sheet's list and its averages hold their texts now.
    expectWhole(&sheet);
    expectWholeWhenShown<calculator::Form3>([&sheet] { QTest::mouseClick(sheet.ButtonPlus1, Qt::LeftButton); });

    // The 100-point message in the programs' own box: its title shows whole in the title bar,
    // which spends about a hundred pixels on its icon and buttons.
    person.reset();
    seen = false;
    onModal<platform::MessageDialog>([&](platform::MessageDialog &box) {
        seen = true;
        EXPECT_EQ(box.windowTitle(), QStringLiteral("100점 만점으로 환산한 성적입니다."));
        EXPECT_GE(box.width(), QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + 100);
        box.accept();
    });
    QTest::mouseClick(sheet.ButtonPlus3, Qt::LeftButton);
    EXPECT_TRUE(seen);
}

} // namespace
