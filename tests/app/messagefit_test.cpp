// Every message box of both programs shows its whole text: shown through the programs' own
// message-box code (not the scripted answerer) on a 1400 × 1000 screen in the interface font,
// with the longest values the programs put into them, each box holds every line in a label that
// has room for it, keeps its title whole, fits the screen with its question and buttons in view,
// and is no wider than three quarters of the screen. The semester-folder picker shows its
// instruction whole above its tree.
#include "app/core/Launcher.h"
#include "app/SingleInstance.h"
#include "app/core/Startup.h"
#include "app/show2.h"
#include "calculator/core/GradeScale.h"
#include "calculator/core/SheetExport.h"
#include "calculator/core/Transcript.h"
#include "calculator/core/WriteBack.h"
#include "catalogue/core/Archive.h"
#include "catalogue/core/Fetch.h"
#include "catalogue/core/Import.h"
#include "catalogue/core/Marks.h"
#include "catalogue/core/Run.h"
#include "common/core/CatalogueErrors.h"
#include "common/core/CatalogueLock.h"
#include "common/core/Hosts.h"
#include "common/core/MainServices.h"
#include "common/core/MainState.h"
#include "common/core/Text.h"
#include "files/core/Exports.h"
#include "files/core/ListOutputs.h"
#include "files/core/PrintSheet.h"
#include "files/core/Reconcile.h"
#include "files/core/TimetableFile.h"
#include "lists/core/Favourites.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/core/Web.h"
#include "platform/core/WebProxyScript.h"
#include "platform/Fonts.h"
#include "platform/core/Db.h"
#include "platform/core/WholeFile.h"
#include "search/core/SearchTexts.h"
#include "support/Fixtures.h"
#include "support/ModalDialogs.h"
#include "support/TextFit.h"
#include "timetable/core/PlacementTexts.h"
#include "timetable/core/UserBlock.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QRawFont>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The boxes size themselves for the screen they open on; this program runs on a 1400 × 1000 one
// (unless it is run on a real display).
const bool kScreenChosen = [] {
    // The platform variable is read when the application object is built, so it has to be set
    // earlier, while the globals are initialised.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // An unset variable and a bare "offscreen" both get the screen file. Any other value stays as
    // it is: "xcb" opens on the real display, and "offscreen:configfile=..." keeps the file its
    // caller named.
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" + QFile::encodeName(fixturePath(QStringLiteral("screens/1400x1000.json"))));
    // Initialising the constant is what runs the lambda. The value is true on both paths, so it
    // does not tell which screen was taken; SetUp measures that itself.
    return true;
}();

// The line end of the messages. Two in a row separate paragraphs, which is where boxFaults splits
// a text to find its last one; a single one separates the lines of a reconcile report.
const QString kCrlf = QStringLiteral("\r\n");

// The longest values the programs put into their messages.
// A Korean file path of 70 characters, without a blank.
// A data folder as deep as a user's home folder makes it.
const QString kDataPath = QStringLiteral("/home/onsaemi-university-student/.local/share/Tavolin/Data");
// The Korean path of the two. With no blank in it, a label that breaks lines at blanks alone has
// nowhere to break it.
const QString kPath = QStringLiteral("/home/onsaemi/문서/2026년겨울학기/시간표모음/전기정보공학부_3학년_최종수정본_내시간표_백업본_복사본(2).tvl");
// A course number of 12 characters and a course title of 40.
const QString kNumber = QStringLiteral("M1522.002400");
// reconcileReport cuts this title to various lengths; the other messages that take it use all 40
// characters.
const QString kTitle = QStringLiteral("인공지능과 데이터 과학을 위한 확률 및 통계적 추론의 기초와 응용 세미나");
// A keyword of 100 characters pasted without a blank.
const QString kKeyword = QStringLiteral("현대사회와윤리적사고의기초및응용세미나(영어강의)").repeated(4);
// A server address of 80 characters.
const QString kServer = QStringLiteral("https://sugang-mirror.registration-service.onsaemi-university.ac.kr:8443/sugang/");

// Lets a message be compared with the text of its labels wherever the box put its line breaks and
// however it divided the paragraphs. Carriage returns, line feeds and spaces all go. A zero-width
// character does not count as a blank here, so one inserted into a label would make the comparison
// fail.
QString withoutBlanks(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// One box to show: the exact arguments for messageBox, plus a name for the failure trace. It is
// filled by position, so the order of the fields matters to every entry in messages(). An entry
// that stops after the text gets one OK button and the exclamation icon; one that gives buttons
// alone, like the favourites unwritable at close, still gets that icon.
struct Message {
    const char *what;
    QString title;
    QString text;
    platform::MsgButtons buttons = platform::MsgButtons::OK;
    platform::MsgIcon icon = platform::MsgIcon::Exclamation;
};

// The reconcile report of a list whose every course differs from the catalogue in every field.
QString reconcileReport(int courses)
{
    // Collects just the lines part of each course's report; the caller wraps them in the box text
    // with files::reportBoxText.
    QString report;
    // Counts from 1 because the number goes into the row itself: course 7 gets the section "007"
    // and the first 27 characters of the title. The 15 courses of the longest report therefore
    // have titles of 21 to 35 characters.
    for (int i = 1; i <= courses; ++i) {
        files::ListRow row{kNumber, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), kTitle.left(20 + i),
                           QStringLiteral("김하늘"), QStringLiteral("월3-1.5 수3-1.5 금7-2"),
                           QStringLiteral("043-101,043-202,301-118"), QStringLiteral("영어강의 선수과목: 기초 과목")};
        // Each of the four values set here differs from the row's own, so each has an old and a
        // new value to report.
        files::CatalogueCourse course;
        course.prof = QStringLiteral("신상철");
        course.fulltime = QStringLiteral("화5-1.5 목5-1.5 토1-3");
        course.wheredong = QStringLiteral("026-105,026-106,083-201");
        course.infobigo = QStringLiteral("한국어강의 수강인원 제한: 학부 3학년 이상");
        report += files::reportOf(row, course).lines;
    }
    return report;
}

// Builds the texts with the programs' own functions, not with copies of their wording, so a
// reworded message is measured again without a change here. A new message box needs an entry here
// to be covered, with the longest values it can be given.
QList<Message> messages()
{
    using platform::MsgButtons;
    using platform::MsgIcon;
    calculator::GradeStats stats;
    stats.totalcredits = 139;
    stats.fcredits = 6;
    // ENOSPC is the system's error for a full disk. Three entries share this failure: the
    // timetable save, the catalogue's archive and the favourites at close.
    const platform::WriteFailure diskFull{kPath, ENOSPC, true};
    // Eight rows, numbered 1 to 8 with the sections "001" to "008". The fixed "00" before the
    // digit gives three characters for single digits alone; a tenth row would read "0010".
    QVector<files::LeftOutRow> leftOut;
    for (int i = 0; i < 8; ++i)
        leftOut.append({i + 1, kNumber, QStringLiteral("00%1").arg(i + 1), kTitle, common::Refusal::NoCourse});
    // Six equal folder names, each made by the function the program itself uses for a course
    // folder, so the length is that of a real name.
    QStringList notMade;
    for (int i = 0; i < 6; ++i)
        notMade << files::courseFolderName(kTitle, QStringLiteral("김하늘"));
    // Every export of a run left 79 of its rows out.
    QList<catalogue::SkippedRow> skipped;
    // Five separate sheet rows, followed below by 74 consecutive ones, 500 to 573: 5 + 74 makes
    // the 79 rows. The mixture gives the note both scattered numbers and a long unbroken run.
    for (const int sheetRow : {9, 10, 220, 317, 431})
        skipped.append(catalogue::SkippedRow{sheetRow, {}});
    for (int i = 0; i < 74; ++i)
        skipped.append(catalogue::SkippedRow{500 + i, {}});
    // One note for each of 21 exports, all with the same area name and the same 79 rows. They are
    // joined by catalogue::importNotes in the entry for the run that left rows out.
    QStringList notes;
    for (int i = 0; i < 21; ++i)
        notes << catalogue::skippedNote(QStringLiteral("학문의 기초 - 수량적 분석과 추론"), skipped);
    // The box of a statement that failed, as a caller without a title of its own shows it.
    const common::CatalogueErrorMessage failedStatement = common::catalogueErrorMessage(
        platform::DbError((QStringLiteral("no such column: ") + kKeyword
                           + QStringLiteral(" in \"SELECT * FROM sugang WHERE name LIKE '*") + kKeyword
                           + QStringLiteral("*' order by num,subnum\""))
                              .toStdString()),
        QString());
    const QString program = QString::fromUtf8(common::programTitle);
    const QString area = QStringLiteral("학문의 기초 - 수량적 분석과 추론");
    // The text is nested twice: the web failure with the long server address goes into the
    // download message, and that goes into the wizard's stop message. Two entries use it, with and
    // without the saved catalogue.
    const QString redirected = catalogue::downloadFailedText(
        area, platform::webFailureText({platform::WebFailure::RedirectAway, 0, 0, 0, kServer}));
    // Each title comes from the same source as the program's own box where there is a constant or
    // function for it, because boxFaults compares it with the window title and measures its width.
    return {
        {"the F-grade note", calculator::kProductTitle, calculator::fCoursesMessage(stats)},
        {"nothing found for a pasted keyword", QString::fromUtf8(search::noResultTitle), search::noResultText(kKeyword),
         MsgButtons::OK, MsgIcon::Information},
        {"the wizard stopped by a redirect", QString::fromUtf8(catalogue::stopTitle), catalogue::abortedMessage(redirected)},
        {"the wizard stopped with the catalogue saved", QString::fromUtf8(catalogue::stopTitle),
         catalogue::abortedMessage(redirected, true)},
        {"the timetable's reconcile report of 15 courses", files::reportTitle(files::CheckedList::Timetable),
         files::reportBoxText(files::CheckedList::Timetable, reconcileReport(15)), MsgButtons::OKCancel, MsgIcon::None},
        {"the favourites' reconcile report of 3 courses", files::reportTitle(files::CheckedList::Favourites),
         files::reportBoxText(files::CheckedList::Favourites, reconcileReport(3)), MsgButtons::OKCancel, MsgIcon::None},
        {"a timetable save on a full disk", QString::fromUtf8(common::designCaption),
         platform::writeFailedText(files::saveFailedHeadline(), diskFull)},
        {"the catalogue's archive on a full disk", QString::fromUtf8(catalogue::successTitle), catalogue::archiveWarning(diskFull)},
        {"the favourites unwritable at close", lists::fileErrorTitle(), lists::favouritesSaveFailedText(diskFull),
         MsgButtons::YesNo},
        {"a damaged favourites file", lists::fileErrorTitle(), lists::damagedFavouritesText(kPath, kPath + QStringLiteral(".damaged"))},
        {"favourites that cannot be deleted", lists::fileErrorTitle(),
         lists::favouritesDeleteFailedText(kPath, QStringLiteral("Permission denied"))},
        {"an opened timetable with rows left out", program, files::leftOutText(leftOut)},
        {"folders that could not be made", QString::fromUtf8(files::foldersTitle), files::foldersReport(notMade)},
        {"a course already in the timetable", QString::fromUtf8(timetable::noRoomTitle), timetable::alreadyPlacedText(kTitle)},
        {"a course of six meetings each past the board's hours", QString::fromUtf8(timetable::unshownTitle),
         timetable::unshownTimesText(kTitle, QStringList{QStringLiteral("월요일 22:00~다음 날 03:00"),
                                                         QStringLiteral("화요일 22:00~다음 날 03:00"),
                                                         QStringLiteral("수요일 22:00~다음 날 03:00"),
                                                         QStringLiteral("목요일 22:00~다음 날 03:00"),
                                                         QStringLiteral("금요일 22:00~다음 날 03:00"),
                                                         QStringLiteral("토요일 22:00~다음 날 03:00")})},
        {"a course with a Sunday meeting, a late one and notes that are no time", QString::fromUtf8(timetable::unshownTitle),
         timetable::unshownTimesText(kTitle,
                                     QStringList{QStringLiteral("일요일 13:00~14:30"), QStringLiteral("목요일 22:30~23:30")},
                                     QStringList{QStringLiteral("원격"), QStringLiteral("실험")})},
        {"a user-defined time that is no time", QStringLiteral("입력 오류"),
         timetable::userBlockRefusal(QStringLiteral("스터디"), QStringLiteral("월1-2147483647.5"))},
        {"a user-defined time outside the board's hours", QStringLiteral("입력 오류"),
         timetable::userBlockRefusal(QStringLiteral("스터디"), QStringLiteral("월13-9 화13-9 수13-9 목13-9"))},
        {"a stored catalogue restored", QString::fromUtf8(catalogue::wizardTitle),
         catalogue::restoredMessage(catalogue::archiveEntry(QStringLiteral("2026"), QStringLiteral("겨울"),
                                                            QDateTime({2026, 12, 13}, {23, 59, 59}))),
         MsgButtons::OK, MsgIcon::Information},
        {"a run whose every export left rows out, without its marks", QString::fromUtf8(catalogue::successTitle),
         catalogue::successMessage(catalogue::importNotes(notes) + catalogue::unreadTimesNote(12345) + kCrlf + kCrlf
                                   + catalogue::suFetchWarning() + kCrlf
                                   + kCrlf + catalogue::scoreWarning()),
         MsgButtons::OK, MsgIcon::Information},
        {"the catalogue failing a statement", failedStatement.title, failedStatement.text},
        {"the server that cannot be reached", QString::fromUtf8(catalogue::stopTitle), catalogue::serverMessage(false)},
        {"the server behind a proxy that is down", QString::fromUtf8(catalogue::stopTitle),
         common::withWebReason(catalogue::serverMessage(false),
                               platform::webFailureText({platform::WebFailure::ProxyUnreachable, 0, 0, 0,
                                                         QStringLiteral("proxy.dormitory.onsaemi-university.ac.kr")}))},
        {"the server behind a proxy script that never answers", QString::fromUtf8(catalogue::stopTitle),
         common::withWebReason(catalogue::serverMessage(false),
                               platform::webFailureText({platform::WebFailure::ProxyScriptNoAnswer, 0, 10000, 0,
                                                         QStringLiteral("http://wpad.dormitory.onsaemi-university.ac.kr/proxy.pac")}))},
        {"the server behind a proxy script with a fault", QString::fromUtf8(catalogue::stopTitle),
         common::withWebReason(catalogue::serverMessage(false),
                               platform::webFailureText({platform::WebFailure::ProxyScriptUnreadable, 0, 0, 0,
                                                         QStringLiteral("http://wpad.dormitory.onsaemi-university.ac.kr/proxy.pac")}))},
        {"the server behind a proxy script too large", QString::fromUtf8(catalogue::stopTitle),
         common::withWebReason(catalogue::serverMessage(false),
                               platform::webFailureText({platform::WebFailure::ProxyScriptTooLarge, 0,
                                                         platform::web::proxyScriptMaxBytes, 0,
                                                         QStringLiteral("http://wpad.dormitory.onsaemi-university.ac.kr/proxy.pac")}))},
        {"a damaged stored catalogue", QStringLiteral("파일 오류"), catalogue::damagedCopyMessage()},
        {"the read-me missing", program, app::readmeMissingText(kPath)},
        {"the read-me that no program opens", program, app::readmeNotOpenedText(kPath)},
        {"the read-me whose opener failed", program,
         app::readmeOpenerFailedText(kPath, platform::OpenerFailure{QStringLiteral("xdg-open"), 4, false})},
        {"a launcher that cannot be put in the data folder", program,
         app::launcherNotInstalledText(platform::WriteFailure{kDataPath + QStringLiteral("/Dravenhol.exe"), EACCES, true})},
        {"the wizard's helper that cannot be put in the data folder", QString::fromUtf8(catalogue::stopTitle),
         catalogue::abortedMessage(catalogue::helperNotStartedText(
             QStringLiteral("전공 및 기타"), platform::WriteFailure{kDataPath + QStringLiteral("/DV.exe"), EACCES, true}))},
        {"the server closed", QString::fromUtf8(catalogue::stopTitle), catalogue::serverMessage(true)},
        {"a term without courses", QString::fromUtf8(catalogue::emptyTitle), catalogue::emptyCatalogueMessage()},
        {"no catalogue at start", app::startTitle(), app::noCatalogueQuestion(), MsgButtons::YesNo,
         MsgIcon::None},
        {"an old catalogue at start", app::startTitle(), app::oldCatalogueQuestion(365),
         MsgButtons::YesNo, MsgIcon::None},
        {"the date format", app::dateFormatTitle(), app::dateFormatWarning()},
        {"old favourites", program, app::oldFavouritesWarning()},
        {"the catalogue in use by a run", QString::fromUtf8(common::catalogueUpdatingTitle), common::catalogueUpdatingText()},
        {"the stop question of a search", QString::fromUtf8(search::stopQuestionTitle), search::stopQuestion(),
         MsgButtons::YesNo, MsgIcon::None},
        {"an empty search box", QString::fromUtf8(search::retypeTitle), search::emptyKeywordText()},
        {"a four-day picture", QString::fromUtf8(files::outputTitle),
         files::outputQuestion(false, files::PictureLayout::MondayToThursday), MsgButtons::OKCancel, MsgIcon::None},
        {"a sheet exported as a workbook", calculator::kExportDoneTitle, calculator::exportDoneMessage(kPath + QStringLiteral(".xls")),
         MsgButtons::OK, MsgIcon::Information},
        {"the taken courses kept", calculator::kWriteBackTitle, calculator::kKeepTakenCoursesQuestion, MsgButtons::YesNo,
         MsgIcon::None},
        {"a picture saved", QString::fromUtf8(files::pictureSavedTitle), files::pictureSavedText(), MsgButtons::OK,
         MsgIcon::Information},
        {"settings files out of reach", program, app::settingsFilesQuestion(), MsgButtons::OKCancel, MsgIcon::None},
        {"settings files in a folder nobody may write", program, app::settingsFilesQuestion(EACCES),
         MsgButtons::OKCancel, MsgIcon::None},
        {"a data folder without a catalogue that cannot be written", QString::fromUtf8(common::dataFolderUnwritableTitle),
         app::unwritableAtStartText(EACCES, false)},
        {"a pasted text without a course row", calculator::kInputErrorTitle,
         calculator::wrongPageMessage(calculator::kLacksCourseRows)},
        {"a pasted text without a semester line", calculator::kInputErrorTitle,
         calculator::wrongPageMessage(calculator::kLacksSemesterLine)},
        {"a launcher that was altered", program, app::alteredLauncherQuestion(false), MsgButtons::OKCancel,
         MsgIcon::None},
        {"a display at another scale", program, app::displayScaleQuestion(), MsgButtons::OKCancel, MsgIcon::None},
    };
}

// Gives each test the screen its boxes open on, after checking that it is the one the limits are
// meant for.
class MessageFit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kScreenChosen);
        screen = QGuiApplication::primaryScreen();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it again.
        ASSERT_NE(screen, nullptr);
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            // Fails when the screen file was not taken up; the fit would otherwise be judged on a
            // screen of some other size. On a real display the size is not checked, and the limits
            // follow whatever screen is there.
            ASSERT_EQ(screen->availableGeometry().size(), QSize(1400, 1000));
        }
    }
    // Belongs to the application object; the fixture just borrows it.
    QScreen *screen = nullptr;
};

// What a person cannot read in a box as it is shown, one line each.
QStringList boxFaults(QDialog &box, const Message &m, const QRect &available)
{
    // Starts from the labels and other widgets that misfits reports, then adds its own lines.
    // Faults are gathered instead of stopping at the first, so one run shows everything wrong with
    // a box. The box must already be on the screen, since its geometry is read here.
    QStringList out = misfits(&box);
    // On the 1000 pixel high screen the frame may be at most 970 high. A frame of 975 at the top
    // edge lies inside the screen and is still reported, because the title bar would push it out.
    const QRect frame = box.frameGeometry();
    // A title bar of about 30 pixels comes on top of the frame the offscreen screen reports.
    if (frame.height() + 30 > available.height() || !available.contains(frame))
        out << QStringLiteral("the box (%1x%2 at %3,%4) leaves the screen")
                   .arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y());
    // The product is taken before the division: 1400 * 3 / 4 is 1050, so a box of 1050 pixels
    // passes and one of 1051 is reported.
    if (frame.width() > available.width() * 3 / 4)
        out << QStringLiteral("the box is %1 pixels wide").arg(frame.width());
    // The title bar spends about a hundred pixels on its icon and buttons.
    if (box.width() < QFontMetrics(box.font()).horizontalAdvance(m.title) + 100)
        out << QStringLiteral("the title is cut in a box %1 pixels wide").arg(box.width());
    if (box.windowTitle() != m.title)
        out << QStringLiteral("the title reads \"%1\"").arg(box.windowTitle());

    // Every word of the message is on a label; the last paragraph (the question, the count)
    // stands whole in view, outside anything that scrolls.
    QString shown;
    bool lastInView = false;
    // A message without an empty line is one paragraph, and then the whole text has to be in view.
    // The split yields at least one element, so there is a last one to take.
    const QStringList paragraphs = m.text.split(kCrlf + kCrlf);
    const QString last = withoutBlanks(paragraphs.constLast());
    // The texts are joined in the order in which findChildren returns the labels, which is that of
    // the widget tree and not of their places on the screen. The box must therefore hold its
    // labels in reading order for the comparison below to succeed.
    for (QLabel *l : box.findChildren<QLabel *>()) {
        // A label showing a picture, such as an icon, has an empty text and adds nothing. Hidden
        // labels are passed over because a person cannot read them.
        if (!l->isVisibleTo(&box) || l->text().isEmpty())
            continue;
        const QString text = withoutBlanks(l->text());
        shown += text;
        bool scrolls = false;
        // Climbs from the label to the box; a scroll area anywhere between them means that the
        // text may be scrolled out of sight.
        for (QWidget *p = l->parentWidget(); p && p != &box; p = p->parentWidget())
            scrolls = scrolls || qobject_cast<QAbstractScrollArea *>(p);
        // The label may hold earlier paragraphs as well, hence the test of its end. A last
        // paragraph divided between two labels does not count as in view.
        if (!scrolls && text.endsWith(last))
            lastInView = true;
    }
    // Equality, not containment: a missing word, a paragraph shown twice and a visible label with
    // text of its own are all reported.
    if (shown != withoutBlanks(m.text))
        out << QStringLiteral("the labels show \"%1\"").arg(shown);
    if (!lastInView)
        out << QStringLiteral("the last paragraph is not whole in view");
    // A scrolling text can be scrolled to its end.
    for (QAbstractScrollArea *area : box.findChildren<QAbstractScrollArea *>()) {
        // A scroll area that is hidden in this box need not scroll.
        if (!area->isVisibleTo(&box))
            continue;
        // The widget inside the viewport is taken as the scrolled content; an area without one is
        // passed over. With content 700 pixels high in a viewport of 500, the scroll bar must
        // reach at least 200, or the last lines stay out of reach.
        QWidget *content = area->viewport()->findChild<QWidget *>();
        if (content && content->height() > area->viewport()->height()
            && area->verticalScrollBar()->maximum() < content->height() - area->viewport()->height())
            out << QStringLiteral("the text scrolls only %1 of %2 pixels")
                       .arg(area->verticalScrollBar()->maximum())
                       .arg(content->height() - area->viewport()->height());
    }

    // Every answer is a button in view.
    const QList<platform::MsgResult> answers = platform::answersOf(m.buttons);
    // Counts the visible buttons, including those found outside the box, so a misplaced button is
    // reported for its place and not also as missing.
    int buttons = 0;
    for (QAbstractButton *b : box.findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(&box))
            continue;
        ++buttons;
        // A button's own position is relative to its parent widget; mapping its corner to the box
        // makes it comparable with the box's rectangle.
        const QRect at(b->mapTo(&box, QPoint()), b->size());
        if (!box.rect().contains(at))
            out << QStringLiteral("the button \"%1\" lies outside the box").arg(b->text());
    }
    // Only the number is compared, not the captions. A button beyond the expected answers is
    // reported just like a missing one.
    if (buttons != answers.size())
        out << QStringLiteral("%1 buttons for %2 answers").arg(buttons).arg(answers.size());
    return out;
}

// Opens each message in turn through QtDialogs and judges it while it stands on the screen. Checks
// in the handler do not leave it, so one bad box does not keep the later ones from being shown.
TEST_F(MessageFit, EveryMessageShowsWholeOnTheScreen)
{
    const QRect available = screen->availableGeometry();
    for (const Message &m : messages()) {
        SCOPED_TRACE(m.what);
        // Set by the handler and read after the box has closed. Without it, a box that never
        // opened would pass, since none of its checks would have run.
        bool seen = false;
        // The handler is put in place before messageBox is called, because that call does not
        // return until the box is closed. It captures the local variables by reference, which
        // holds since they outlive the call.
        onModal<QDialog>([&](QDialog &box) {
            seen = true;
            const QStringList faults = boxFaults(box, m, available);
            EXPECT_TRUE(faults.isEmpty()) << "\"" << m.title.toStdString() << "\" box:\n"
                                          << faults.join(u'\n').toStdString();
            // Closes the box so that messageBox returns; left open, it would wait for a person.
            box.reject();
        });
        platform::QtDialogs toolkit;
        // The answer is of no interest here, so the result is dropped.
        toolkit.messageBox(nullptr, m.text, m.title, m.buttons, m.icon);
        EXPECT_TRUE(seen);
    }
}

// The reconcile report's arrow between the old and the new value is a glyph of the interface
// font itself, drawn as dark as the text at 9 points: the font's own arrow came out as a faint
// speck like "›".
TEST_F(MessageFit, ReconcileArrowIsDrawnClearlyByTheInterfaceFont)
{
    // Just the professor differs in value here, which makes the changed line easy to single out;
    // the other fields keep their defaults.
    files::ListRow row;
    row.prof = QStringLiteral("김하늘");
    files::CatalogueCourse course;
    course.prof = QStringLiteral("신상철");
    // The change is expected on the second line of the report. With fewer lines, value(1) gives an
    // empty string instead of failing, and the check on the line below then stops the test.
    const QString line = files::reportOf(row, course).lines.split(kCrlf).value(1);
    // The index just after the old name. It has a meaning only if the name was found, which is
    // asserted before the index is used.
    const qsizetype before = line.indexOf(row.prof) + row.prof.size();
    ASSERT_TRUE(line.contains(row.prof) && line.endsWith(*course.prof)) << line.toStdString();
    // Cuts out what stands between the two names. If the old name starts at 4 in a line of 11
    // characters, before is 7 and the length is 11 - 7 - 3 = 1.
    const QString arrow = line.mid(before, line.size() - before - course.prof->size());
    // One character also means no blanks around the arrow; a blank on either side would make it
    // three.
    ASSERT_EQ(arrow.size(), 1) << arrow.toStdString();

    const QRawFont font = QRawFont::fromFont(QApplication::font());
    // The font system may put another family in place of the one asked for, and then the glyph
    // measured below would not be the interface font's.
    ASSERT_EQ(font.familyName(), platform::interfaceFamily());
    // Text drawing quietly takes a character that the font lacks from some other font, so its
    // presence has to be asked of the raw font.
    ASSERT_TRUE(font.supportsCharacter(arrow.at(0))) << arrow.toStdString() << " comes from another font";
    const QList<quint32> glyphs = font.glyphIndexesForString(arrow);
    ASSERT_EQ(glyphs.size(), 1);
    const QImage ink = font.alphaMapForGlyph(glyphs[0], QRawFont::PixelAntialiasing);
    // The loop below reads one byte for each pixel, which is right for this format alone. An empty
    // image, from a glyph that could not be drawn, has another format and stops here too.
    ASSERT_EQ(ink.format(), QImage::Format_Alpha8);
    // Counts the pixels with a coverage of at least 192 of 255, about three quarters. The
    // comparison adds 1 or 0, so pale edge pixels count for nothing however many there are, and a
    // faint speck stays near zero.
    int solid = 0;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x)
            solid += ink.constScanLine(y)[x] >= 192;
    // A Hangul syllable at this size has twenty to forty such pixels.
    EXPECT_GE(solid, 8) << arrow.toStdString() << " is drawn with " << solid << " solid pixels";
}

// The semester-folder command's picker tells what the command will make, whole, above the tree
// the folder is chosen in; the window manager elides a window title as long as that.
TEST_F(MessageFit, FolderPickerShowsItsInstructionWholeAboveItsTree)
{
    // The instruction is made by the program's own function with a semester name, so the picker is
    // tested with the wording that people see.
    const QString instruction = files::folderInstruction(QStringLiteral("2026년 겨울학기"));
    bool seen = false;
    onModal<QDialog>([&](QDialog &picker) {
        seen = true;
        // Stays null unless a visible label carries the instruction. The text is compared without
        // blanks, so the picker is free to wrap it over several lines.
        QLabel *told = nullptr;
        for (QLabel *l : picker.findChildren<QLabel *>())
            if (l->isVisibleTo(&picker) && withoutBlanks(l->text()) == withoutBlanks(instruction))
                told = l;
        ASSERT_NE(told, nullptr) << "no label of the picker shows the instruction";
        // Keeps just the faults that quote the instruction's label; whatever misfits says about
        // the rest of the picker is not this test's matter. The selection depends on misfits
        // naming the text of the label in its line.
        QStringList cut;
        for (const QString &fault : misfits(&picker))
            if (fault.contains(told->text()))
                cut << fault;
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        // Starts at the picker's lower edge and moves up to the highest view that qualifies: with
        // views at 80 and 120 it ends at 80.
        int treeTop = picker.height();
        for (QAbstractItemView *view : picker.findChildren<QAbstractItemView *>())
            if (view->isVisibleTo(&picker) && view->height() > 50)
                treeTop = qMin(treeTop, view->mapTo(&picker, QPoint()).y());
        // The lower edge of the label, in the picker's coordinates, may touch the top of the tree
        // but not pass it.
        EXPECT_LE(told->mapTo(&picker, QPoint(0, told->height())).y(), treeTop);
        // Cancels the picker, so pickFolder returns, and with an empty path.
        picker.reject();
    });
    // Runs the picker, and with it the handler above. A cancelled choice has to come back as an
    // empty path and not as the folder the picker started in.
    EXPECT_TRUE(platform::QtDialogs().pickFolder(nullptr, instruction, QDir::tempPath()).isEmpty());
    // Shows that a picker did open; without this, an empty path returned at once would satisfy the
    // test.
    EXPECT_TRUE(seen);
}

} // namespace
