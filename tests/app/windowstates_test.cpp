// Every window shows each of its texts whole in every state it takes after it opens, not only as
// it opens: the catalogue wizard's stored-catalogue view, its run and its end, the catalogue
// status window after a run, the time-slot picker with marked slots and its other term, the
// "RUVAR UZIR!" zone map of a full timetable, Pellund's sheet after an import and with virtual
// entries and its virtual-entry window in each kind, and the main window's area box opened.
// A failure names the window, the state, the widget and the text. The windows are the real
// ones, opened as a person opens them, on a 1400 x 1000 screen.
#include "app/Wiring.h"
#include "app/frmDemo.h"
#include "calculator/Form1.h"
#include "calculator/Form2.h"
#include "calculator/Form3.h"
#include "catalogue/core/Fetch.h"
#include "catalogue/logger.h"
#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/MainState.h"
#include "common/core/SettingsFiles.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "search/core/ZoneMap.h"
#include "search/ruvaruzir.h"
#include "search/timemodal.h"
#include "support/DemoSite.h"
#include "support/FixtureServer.h"
#include "support/Fixtures.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/TextFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// What misfits finds in a window in one of its states, each line led by the state.
QStringList misfitsIn(QWidget *window, const QString &state, bool inputs = true)
{
    QStringList found = misfits(window, inputs) + listMisfits(window);
    for (QString &line : found)
        line = QStringLiteral("[%1] %2").arg(state, line);
    return found;
}

void expectWholeIn(QWidget *window, const QString &state, bool inputs = true)
{
    const QStringList found = misfitsIn(window, state, inputs);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

class WindowStates : public LoadedWindowTest
{
protected:
    app::ScreenInfo screen() const override
    {
        app::ScreenInfo s;
        s.widthPx = 1400;
        s.heightPx = 1000;
        return s;
    }
    void beforeLoad() override
    {
        common::createCatalog();
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 1학기 수강편람', '2014-02-20 오후 3:00:00')"));
        // The schedule notice of the wizard comes from a server of the test's own.
        qputenv("TAVOLIN_WEB_SPACE", space.url(QStringLiteral("/space")).toUtf8());
    }
    void TearDown() override
    {
        LoadedWindowTest::TearDown();
        qunsetenv("TAVOLIN_WEB_SPACE");
    }

    FixtureServer space;
};

// ---- the catalogue wizard ----

TEST_F(WindowStates, WizardStoredCatalogueViewShowsOneFrameAndNothingAroundItsList)
{
    ScriptedDialogs person;
    ASSERT_TRUE(common::writeArchiveList({QStringLiteral("2014년 1학기 수강편람 - 2014-02-20 오후 3:00:00에 저장")}));
    bool seen = false;
    onModal<wizard>([&seen](wizard &wz) {
        seen = true;
        ASSERT_EQ(wz.Check6->text(), QStringLiteral("이전에 다운로드했던 수강편람을 바로 사용합니다. (1개 있음)"));
        expectWholeIn(&wz, QStringLiteral("download settings"));

        wz.Check6->click();
        ASSERT_TRUE(wz.Check6->isChecked());
        expectWholeIn(&wz, QStringLiteral("stored catalogues"));
        // Only the list's frame and what it holds show where it stands: no title of the other
        // frame, no status line and no edge of the progress bar beside the list.
        const QRect frame = wz.FramePlus4->geometry();
        for (QWidget *other : wz.findChildren<QWidget *>()) {
            if (other->window() != &wz || !other->isVisibleTo(&wz) || other == wz.FramePlus4
                || wz.FramePlus4->isAncestorOf(other))
                continue;
            const QRect at(other->mapTo(&wz, QPoint()), other->size());
            EXPECT_FALSE(at.intersects(frame)) << "[stored catalogues] wizard: " << other->objectName().toStdString()
                                               << " shows within the stored-catalogue frame";
        }

        wz.Check6->click();
        ASSERT_FALSE(wz.Check6->isChecked());
        EXPECT_FALSE(wz.FramePlus4->isVisible());
        for (QWidget *back : std::initializer_list<QWidget *>{wz.FramePlus1, wz.Label1, wz.pbar})
            EXPECT_TRUE(back->isVisible()) << back->objectName().toStdString();
        expectWholeIn(&wz, QStringLiteral("download settings again"));
        wz.reject();
    });
    w->wiring().openWizard();
    EXPECT_TRUE(seen);
}

// A person who, before answering a message, looks at the window it stands over.
class LookingPerson : public ScriptedDialogs
{
public:
    platform::MsgResult messageBox(QWidget *owner, const QString &text, const QString &title,
                                   platform::MsgButtons buttons, platform::MsgIcon icon) override
    {
        if (owner)
            seen += misfitsIn(owner->window(), QStringLiteral("under the message \"%1\"").arg(title));
        return ScriptedDialogs::messageBox(owner, text, title, buttons, icon);
    }
    QStringList seen;
};

TEST_F(WindowStates, WizardWhileItsRunGoesAndAtItsEndAndTheStatusWindowAfterIt)
{
    // The demo registration site with the widest sections as its one area.
    DemoSite site(QStringLiteral("exports/widest.xls"));
    ASSERT_TRUE(site.isListening());
    ASSERT_TRUE(catalogue::installDownloadHelper(QStringLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe")));
    // A Tuesday in early June at two in the afternoon: the server is open.
    platform::setClock([] { return QDateTime(QDate(2014, 6, 3), QTime(14, 5, 7)); });
    LookingPerson person;
    person.answer(platform::vbOK); // the run's final message

    // While the run goes, the wizard is looked at each time it shows a status text, as it shows it.
    QStringList found;
    QStringList states;
    bool started = false;
    onModal<wizard>([&](wizard &wz) {
        started = true;
        QObject::connect(&wz, &wizard::statusShown, &wz, [&](const QString &text) {
            if (!wz.running.isRunning(common::Command::CatalogueRun))
                return;
            const QString state = QStringLiteral("running: ") + text;
            EXPECT_EQ(wz.Label1->text(), text);
            states << state;
            found << misfitsIn(&wz, state);
        });
        wz.ButtonPlus7->click();
    });
    w->wiring().openWizard();
    platform::setClock({});

    ASSERT_TRUE(started);
    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].title, QStringLiteral("수강편람 작성 완료"));
    // Every status of a whole run, from the server's answer to the end, in its order.
    const QStringList expected{
        QStringLiteral("running: 온새미대학교 수강신청 서버에 접속을 확인했습니다."),
        QStringLiteral("running: 새로운 Tavolin 수강편람을 준비합니다."),
        QStringLiteral("running: 새로운 Tavolin 수강편람을 생성하고 있습니다."),
        QStringLiteral("running: Tavolin 수강편람 파일이 준비되었습니다."),
        QStringLiteral("running: 마이비르에서 수강편람을 다운로드 받습니다."),
    };
    ASSERT_GE(states.size(), expected.size() + 2) << states.join(u'\n').toStdString();
    EXPECT_EQ(states.mid(0, expected.size()), expected) << states.join(u'\n').toStdString();
    EXPECT_EQ(states.last(), QStringLiteral("running: 전체 수강편람 불러오기가 완료되었습니다."))
        << states.join(u'\n').toStdString();
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    EXPECT_TRUE(person.seen.isEmpty()) << person.seen.join(u'\n').toStdString();

    // The status window lists the exports the run imported.
    bool seen = false;
    onModal<logger>([&seen](logger &status) {
        seen = true;
        EXPECT_GE(status.grdlog->rows(), 2); // the area and the all-courses export
        expectWholeIn(&status, QStringLiteral("after a whole run"));
        status.accept();
    });
    w->findChild<QAction *>(QStringLiteral("현재 수강편람 상태"))->trigger();
    EXPECT_TRUE(seen);
}

// ---- the search dialogs ----

TEST_F(WindowStates, TimeSlotPickerWithMarkedSlotsAndEachTerm)
{
    w->show();
    bool seen = false;
    onModal<search::timemodal>([&seen](search::timemodal &picker) {
        seen = true;
        for (const auto &[row, column] : {std::pair{3, 2}, std::pair{4, 2}, std::pair{11, 4}, std::pair{28, 7}})
            picker.markCell(row, column);
        expectWholeIn(&picker, QStringLiteral("slots marked, AND"));
        picker.Option2->click();
        expectWholeIn(&picker, QStringLiteral("slots marked, OR"));
        picker.ButtonPlus2_Click();
        expectWholeIn(&picker, QStringLiteral("marks cleared"));
        picker.ButtonPlus1_Click();
    });
    QTest::mouseClick(w->ButtonPlus3, Qt::LeftButton);
    EXPECT_TRUE(seen);
}

// A full timetable of fifteen courses in every zone of the map, meeting on every day: each
// zone's caption holds its count and day letters, the widest "3개 강의" over all six days.
TEST_F(WindowStates, RuvarUzirZoneMapOfAFullTimetable)
{
    const char *rows[][3] = {
        {"대학 글쓰기", "월3-1.5 수3-1.5", "14-201"},      {"철학 개론", "화2-1.5 목2-1.5", "1-101"},
        {"독일어 강독", "금4-2 토2-2", "2-105"},          {"사회학 개론", "월5-1.5 수5-1.5", "16-101"},
        {"법학 입문", "화7-1.5 목7-1.5", "17-201,301-118"}, {"회계원리", "목1-1.5 금1-1.5", "58-101"},
        {"음악의 이해", "화4-2 수4-1", "49-101"},         {"생명과학", "월6-1.5 수6-1.5", "21-101"},
        {"일반화학", "화3-1.5 목3-1.5", "25-101"},         {"작물학", "금6-3", "200-101"},
        {"회로이론", "월1-1.5 목1-1.5", "301-118"},       {"전자기학", "화1-1.5 금1-1.5", "32-101"},
        {"미적분학", "수2-1.5 금2-1.5", "18-101"},         {"체육", "토1-2", "71-101"},
        {"전공 세미나", "목8-1", "30-101"},
    };
    platform::Grid &list = *w->grdthis12;
    for (int r = 0; r < 15; ++r) {
        list.setCellText(r + 1, 3, QString::fromUtf8(rows[r][0]));
        list.setCellText(r + 1, 8, QString::fromUtf8(rows[r][1]));
        list.setCellText(r + 1, 9, QString::fromUtf8(rows[r][2]));
    }
    state().setChoclass(15);
    w->show();
    bool seen = false;
    onModal<search::ruvaruzir>([&seen](search::ruvaruzir &f) {
        seen = true;
        for (QLabel *zone : f.zone1)
            EXPECT_TRUE(zone->isVisible()) << zone->objectName().toStdString();
        EXPECT_EQ(f.zone1[7]->text(), QStringLiteral("3개 강의\r\n월화수목금토")); // H
        expectWholeIn(&f, QStringLiteral("zone map of fifteen courses"));
        // Nor does a caption lie on a zone's letter in the picture, or outside its own zone.
        const QImage picture = f.Image1->pixmap().toImage();
        for (int i = 0; i < search::kZoneLabels; ++i) {
            QLabel *zone = f.zone1[size_t(i)];
            const QRect ink = QFontMetrics(zone->font())
                                  .boundingRect(zone->contentsRect(), int(zone->alignment()), zone->text())
                                  .translated(zone->pos() - f.Image1->pos());
            for (const search::ZoneLetter &letter : search::campusZoneLetters())
                EXPECT_FALSE(ink.intersects(letter.ink))
                    << "ruvaruzir: " << zone->objectName().toStdString() << " lies on the letter "
                    << QString(letter.letter).toStdString();
            const QRgb own = picture.pixel(ink.center());
            for (const QPoint corner : {ink.topLeft(), ink.topRight(), ink.bottomLeft(), ink.bottomRight()})
                EXPECT_EQ(picture.pixel(corner), own) << "ruvaruzir: " << zone->objectName().toStdString()
                                                      << " reaches out of its zone";
        }
        f.ButtonPlus3_Click();
    });
    QTest::mouseClick(w->ButtonPlus9, Qt::LeftButton);
    EXPECT_TRUE(seen);
}

// ---- the main window's area box ----

TEST_F(WindowStates, AreaBoxOpensAListAsWideAsItsLongestEntryWithinTheScreen)
{
    w->show();
    QComboBox *box = w->Combo1;
    ASSERT_GT(box->count(), 20);
    box->showPopup();
    QAbstractItemView *list = box->view();
    QWidget *popup = list->window();
    ASSERT_TRUE(popup->isVisible());
    const QRect screen = box->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(popup->geometry())) << popup->geometry().x() << "," << popup->geometry().y() << " "
                                                    << popup->width() << "x" << popup->height();
    // Each entry gets the room its delegate asks for: none is elided.
    const int room = list->viewport()->width();
    for (int i = 0; i < box->count(); ++i) {
        const QModelIndex index = list->model()->index(i, 0);
        EXPECT_GE(room, list->sizeHintForIndex(index).width()) << "frmDemo: Combo1 (opened) \""
                                                              << box->itemText(i).toStdString() << "\"";
    }
    box->hidePopup();
}

// ---- the grade calculator ----

// The worked transcript with one title as long as the catalogue's longest (40 characters).
const QString kLongTitle = QStringLiteral("고급 소프트웨어 공학 특론: 대규모 분산 시스템의 설계와 검증 실습 II");

TEST(WindowStatesPellund, SheetAfterAnImportWithALongTitleAndWithVirtualEntries)
{
    ASSERT_EQ(kLongTitle.size(), 40);
    auto person = std::make_unique<ScriptedDialogs>();
    calculator::Form1 sheet;
    sheet.Load(QString()); // as the program starts it: the sheet's columns
    sheet.show();
    QFile page(fixturePath(QStringLiteral("transcripts/worked-tab.txt")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(page.readAll());
    ASSERT_TRUE(text.contains(QStringLiteral("\t회로이론\t")));
    text.replace(QStringLiteral("\t회로이론\t"), QLatin1Char('\t') + kLongTitle + QLatin1Char('\t'));

    onModal<calculator::Form2>([&](calculator::Form2 &f) {
        f.Text1->setPlainText(text);
        person->answer(platform::vbOK); // the page holds an F: the note about its credits
        QTest::mouseClick(f.ButtonPlus1, Qt::LeftButton);
    });
    sheet.MNUFile[0]->trigger();
    platform::Grid &g = *sheet.grdThis;
    int row = 0;
    for (int r = 1; r <= g.rows(); ++r)
        if (g.cellText(r, 4) == kLongTitle)
            row = r;
    ASSERT_GT(row, 0);
    expectWholeIn(&sheet, QStringLiteral("after an import with a long title"));

    // The title cut short shows whole while the pointer rests on it.
    const QRect cell = g.cellRect(row, 4);
    ASSERT_TRUE(g.viewport()->rect().contains(cell.center()));
    QHelpEvent help(QEvent::ToolTip, cell.center(), g.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(g.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), kLongTitle);
    QToolTip::hideText();

    // The virtual-entry window in each kind of entry, then a virtual semester and a virtual
    // course in the sheet.
    onModal<calculator::Form3>([](calculator::Form3 &f) {
        expectWholeIn(&f, QStringLiteral("as it opens"));
        const std::pair<platform::ButtonPlus *, const char *> kinds[] = {
            {f.ButtonPlus2, "summer term"}, {f.ButtonPlus3, "winter term"}, {f.ButtonPlus5, "single course"},
            {f.ButtonPlus1, "regular semester"}};
        for (const auto &[kind, name] : kinds) {
            kind->click();
            expectWholeIn(&f, QString::fromUtf8(name));
        }
        f.Text1->setText(QStringLiteral("9"));
        f.Text2->setText(QStringLiteral("6"));
        f.Text3->setText(QStringLiteral("4"));
        f.Text4->setText(QStringLiteral("3"));
        f.ButtonPlus4->click();
    });
    QTest::mouseClick(sheet.ButtonPlus1, Qt::LeftButton);
    onModal<calculator::Form3>([](calculator::Form3 &f) {
        f.ButtonPlus5->click();
        f.ButtonPlus6->click();
        f.Option2[2]->click();
        f.Combo1->setCurrentIndex(0);
        f.ButtonPlus4->click();
    });
    QTest::mouseClick(sheet.ButtonPlus1, Qt::LeftButton);
    ASSERT_TRUE(g.cellText(1, 1).startsWith(u'가'));
    ASSERT_TRUE(g.cellText(2, 1).startsWith(u'가'));
    expectWholeIn(&sheet, QStringLiteral("with a virtual semester and a virtual course"));
}

} // namespace
