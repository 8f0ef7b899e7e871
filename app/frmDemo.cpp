// The main window's controls, its layout by screen height and its start-up sequence.
#include "app/frmDemo.h"

#include "app/BoardHeaders.h"

#include "app/core/Shell.h"
#include "app/core/Startup.h"
#include "app/Wiring.h"
#include "lists/CourseLists.h"
#include "common/core/DataFolder.h"
#include "common/core/MainServices.h"
#include "common/core/SettingsFiles.h"
#include "common/core/TimeText.h"
#include "common/core/Text.h"
#include "lists/core/ListColumns.h"
#include "map/core/CourseAddresses.h"
#include "platform/ButtonPlus.h"
#include "common/WindowPlacer.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/MenuKeys.h"
#include "platform/Widgets.h"
#include "platform/core/Runtime.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>

namespace app {

using platform::makeButton;
using platform::makeLabel;
using platform::twipsRect;
using platform::twipsToPixels;

namespace {

// The outer frame of the window around its client area, in pixels: the placement file and the
// layout speak of the outer size, the toolkit sizes the client area.
constexpr QSize kFrameExtra(16, 38);

// Designed sizes (pixels) before the layout for the screen adds to them.
constexpr int kDesignWidth = 946; // outer
constexpr int kListTop = 26;
constexpr int kDesignListHeight = 74;
constexpr int kDesignTabHeight = 101;
constexpr int kGridWidth = 681;
constexpr int kDesignGridTop = 104;
constexpr int kFraLeft = 690;
constexpr int kFraWidth = 238;
constexpr int kScrollbarWidth = 17;
constexpr int kDesignScrollbarHeight = 655;
constexpr int kStatusHeight = 21;

// The six tab pictures: 0 to 2 show tabs 1 to 3 in front, 3 to 5 behind.
QPixmap tabPicture(int index)
{
    // 0-2 a list in front (near-black letters), 3-5 behind (light grey).
    static const char *const names[] = {"강의 검색", "넣은 강의", "관심 강의"};
    const bool front = index < 3;
    QPixmap pm(115, 19);
    pm.fill(front ? QColor(252, 252, 230) : QColor(240, 240, 240));
    QPainter p(&pm);
    QFont f = QApplication::font();
    f.setBold(front);
    p.setFont(f);
    p.setPen(front ? QColor(16, 16, 16) : QColor(176, 176, 176));
    p.drawText(pm.rect(), Qt::AlignCenter, QString::fromUtf8(names[index % 3]));
    return pm;
}

} // namespace

ScreenInfo ScreenInfo::primary()
{
    ScreenInfo s;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        s.widthPx = screen->geometry().width();
        s.heightPx = screen->geometry().height();
        // 96 dots per inch is 15 twips a pixel.
        s.twipsPerPixelX = 1440.0 / screen->logicalDotsPerInchX();
        s.twipsPerPixelY = 1440.0 / screen->logicalDotsPerInchY();
        s.available = screen->availableGeometry();
        for (const QScreen *each : QGuiApplication::screens())
            s.screens << (each == screen ? QRect() : each->availableGeometry());
    }
    bool ok = false;
    const double forced = qEnvironmentVariable("TAVOLIN_SCREEN_HEIGHT").toDouble(&ok);
    if (ok && forced > 0) {
        s.heightPx = forced;
        if (s.available.isValid())
            s.available.setBottom(std::min(s.available.bottom(), s.available.top() + int(forced) - 1));
    }
    // The primary screen's entry is the area worked out above.
    for (QRect &area : s.screens)
        if (area.isNull())
            area = s.usable();
    return s;
}

frmDemo::frmDemo(const ScreenInfo &screen, QWidget *parent) : QMainWindow(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("frmDemo"));
    setWindowTitle(QStringLiteral("Tavolin 1.6B"));
    // Its kept place, and its own scrolling where the screen has not the room of its least size.
    m_placer = new common::WindowPlacer(this, common::WindowPlacer::Kept::PlaceAndFrame,
                                        {QSize(kMinTrackWidth, kMinTrackHeight), QSize(kMaxTrackWidth, kMaxTrackHeight),
                                         kFrameExtra});
    m_placer->areas = m_screen.screens.isEmpty() ? QList<QRect>{m_screen.usable()} : m_screen.screens;
    m_placer->tooSmall = [this] { scrollPanesOnTheirOwn(); };
    buildControls();
    buildMenus();
    resize(kDesignWidth - kFrameExtra.width(), 900);
    followState();
    m_wiring = std::make_unique<Wiring>(*this);
    qApp->installEventFilter(this);
}

frmDemo::~frmDemo()
{
    qApp->removeEventFilter(this);
}

void frmDemo::buildControls()
{
    canvas = new QWidget(this);
    canvas->setObjectName(QStringLiteral("canvas"));
    setCentralWidget(canvas);

    // The upper pane: the tab strip and the three course lists, all the same size.
    sstab = new QWidget(canvas);
    sstab->setObjectName(QStringLiteral("sstab"));
    sstab->setGeometry(0, 0, kGridWidth + 5, kDesignTabHeight);
    tabTest = new QTabBar(sstab);
    tabTest->setObjectName(QStringLiteral("tabTest"));
    tabTest->setGeometry(0, 0, kGridWidth + 5, 24);
    tabTest->setIconSize(QSize(115, 19));
    tabTest->setDrawBase(false);
    tabTest->setExpanding(false); // the tabs keep their pictures' width; the strip follows them
    ButtonPlus4 = makeButton(sstab, "ButtonPlus4", QString(), QRect(kGridWidth - 19, 2, 20, 20),
                             QStringLiteral("사용자 정의 시간대를 추가합니다."));
    // No caption fits the small square; its sign says that it adds something.
    ButtonPlus4->setGlyph(platform::ButtonPlus::Glyph::Plus);
    auto makeList = [this](QWidget *parent, const char *name) {
        auto *g = new platform::Grid(parent);
        g->setObjectName(QString::fromLatin1(name));
        g->setGeometry(0, kListTop, kGridWidth + 5, kDesignListHeight);
        return g;
    };
    grdThis = makeList(sstab, "grdThis");
    grdthis12 = makeList(sstab, "grdthis12");
    grdthisi = makeList(sstab, "grdthisi");
    grdthis12->hide();
    grdthisi->hide();
    // Hidden lists: removed courses for undo, and the column sets of older timetable files.
    for (auto [ptr, name] : {std::pair{&grdthisrecycle, "grdthisrecycle"}, {&grdthisold, "grdthisold"},
                             {&grdthisold2, "grdthisold2"}, {&grdthisold3, "grdthisold3"},
                             {&grdthisold4, "grdthisold4"}}) {
        *ptr = makeList(canvas, name);
        (*ptr)->hide();
    }

    // The timetable: grid, blocks and the list-height buttons live in backbox.
    backbox = new QWidget(canvas);
    backbox->setObjectName(QStringLiteral("backbox"));
    const int gridHeight = lists::kTimetableRowHeight * (lists::kTimetableRows + 1) + 2;
    grdthis2 = new platform::Grid(canvas);
    grdthis2->setObjectName(QStringLiteral("grdthis2"));
    grdthis2->setGeometry(2, kDesignGridTop, kGridWidth, gridHeight);
    grdthis3 = new platform::Grid(canvas);
    grdthis3->setObjectName(QStringLiteral("grdthis3"));
    grdthis3->setGeometry(2, kDesignGridTop, kGridWidth, gridHeight);
    grdthis3->hide();
    // The timetable grid answers the mouse alone (a double click); a keyboard has nothing to
    // do there, so the Tab key passes it by.
    for (platform::Grid *g : {grdthis2, grdthis3})
        g->setFocusPolicy(Qt::ClickFocus);
    for (int i = 0; i < 81; ++i) {
        auto *b = new platform::ButtonPlus(canvas);
        b->setObjectName(QStringLiteral("timecommand1_%1").arg(i));
        b->setThemeColor(14737632);
        // Name, room, memo: the room stays whole however short the block.
        b->setBlockFace(common::Board::kRoomLine);
        b->hide();
        timecommand1[size_t(i)] = b;
    }
    listup1 = makeButton(canvas, "listup1", QStringLiteral("▲"), QRect(0, 0, 20, 19),
                     QStringLiteral("강의 목록의 세로 길이를 줄입니다."));
    listdown1 = makeButton(canvas, "listdown1", QStringLiteral("▼"), QRect(0, 0, 20, 19),
                       QStringLiteral("줄였던 강의 목록의 길이를 원래대로 늘입니다."));

    // The option pane on the right: search, the current course and its commands. Its
    // controls are placed in twips.
    fraOptions = new QFrame(canvas);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    fraOptions->setGeometry(kFraLeft, 0, kFraWidth, 560);
    FramePlus1 = platform::makeFrame(fraOptions, "FramePlus1", QString(), twipsRect(60, 60, 3450, 4200));
    Label1 = makeLabel(fraOptions, "Label1",
                       QStringLiteral("찾으시고 싶은 강좌의 강좌명을 입력하세요. ex) 국어, 대학국어, 한국, 한국사 등 "
                                      "(※ 검색어의 AND 기호는 ,이며 강제 줄임말 검색 기호는 !입니다.)"),
                       twipsRect(150, 540, 3315, 1560));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setProperty("Tag", QStringLiteral("1"));
    Area = new QLineEdit(fraOptions);
    Area->setObjectName(QStringLiteral("Area"));
    Area->setGeometry(twipsRect(150, 150, 2490, 330));
    combo[0] = makeButton(fraOptions, "combo_0", QStringLiteral("검색"), twipsRect(2670, 150, 480, 330));
    // The icon's drop-down part: the button draws its own arrow, with no room for a caption.
    combo[2] = makeButton(fraOptions, "combo_2", QString(), twipsRect(3150, 150, 300, 330));
    // The conditions the searches add to their queries, below the current course's commands:
    // the area box with its search button, the area tick with the finder at the row's right
    // end, the listing, the time-slot picker and its tick, the RUVAR UZIR! settings and tick.
    FramePlus3 = platform::makeFrame(fraOptions, "FramePlus3", QStringLiteral("수강편람 조건 설정"),
                                     twipsRect(60, 6300, 3450, 3105));
    Combo1 = platform::makeComboBox(FramePlus3, "Combo1", twipsRect(90, 435, 2580, 330));
    Combo1->setEditable(true);
    Combo1->setEditText(QStringLiteral("검색어 입력 / 영역 선택"));
    combo[1] = makeButton(FramePlus3, "combo_1", QStringLiteral("검색"), twipsRect(2700, 435, 660, 330));
    // The search icons and the arrow of their kinds are one control to the person.
    for (platform::ButtonPlus *b : combo)
        b->setToolTip(QStringLiteral("검색 및 검색 옵션 설정을 합니다."));
    Check1 = platform::makeCheckBox(FramePlus3, "Check1", QStringLiteral("위 영역에서 검색하기"),
                                    twipsRect(90, 885, 2340, 255));
    ButtonPlus10 = makeButton(FramePlus3, "ButtonPlus10", QStringLiteral("찾기"), twipsRect(2460, 885, 600, 255),
                              QStringLiteral("수강편람 영역 직접 찾기"));
    ButtonPlus2 = makeButton(FramePlus3, "ButtonPlus2", QStringLiteral("위 영역의 강좌 목록 보기"),
                             twipsRect(90, 1215, 3270, 360));
    ButtonPlus3 = makeButton(FramePlus3, "ButtonPlus3", QStringLiteral("특정 시간대 선택 검색"),
                             twipsRect(90, 1650, 3270, 330));
    Check2 = platform::makeCheckBox(FramePlus3, "Check2", QStringLiteral("선택된 시간대에서 검색하기"),
                                    twipsRect(90, 2055, 3000, 255));
    ButtonPlus9 = makeButton(FramePlus3, "ButtonPlus9", QStringLiteral("RUVAR UZIR! 조건 설정"),
                             twipsRect(90, 2385, 3270, 330));
    Check6 = platform::makeCheckBox(FramePlus3, "Check6", QStringLiteral("RUVAR UZIR! 지정 조건 사용"),
                                    twipsRect(90, 2775, 3000, 255));
    // The strip above the lists, right of the tabs.
    Check7 = platform::makeCheckBox(sstab, "Check7", QStringLiteral("결과 내"), QRect(380, 4, 70, 17));
    Check7->setToolTip(QStringLiteral("직전에 입력하였던 검색 조건 하에서 재검색합니다."));
    ButtonPlus5 = makeButton(sstab, "ButtonPlus5", QStringLiteral("■"), QRect(455, 2, 24, 20), QStringLiteral("검색 중단"));
    Check3 = platform::makeCheckBox(sstab, "Check3", QStringLiteral("빈 시간대에서만 검색"), QRect(485, 4, 140, 17));
    Check3->setToolTip(QStringLiteral("현재 시간표에 있는 강의를 제외하고 비어 있는 시간대에서만 강의를 검색합니다."));
    // The stop button only stops a running fill; nothing follows it.
    connect(ButtonPlus5, &platform::ButtonPlus::clicked, this, [this] {
        if (isBusy(m_statustext))
            stopFill();
    });

    // The current course.
    Label2 = makeLabel(fraOptions, "Label2", QStringLiteral("교과목번호"), twipsRect(150, 2220, 1000, 255));
    labelnum = makeLabel(fraOptions, "labelnum", QString(), twipsRect(1200, 2220, 1000, 255));
    Labelsubnum = makeLabel(fraOptions, "Labelsubnum", QString(), twipsRect(2250, 2220, 700, 255));
    // The course number holds the longest the catalogue has (12 characters, "L0040.000007");
    // the section number follows it to the frame's inner edge.
    labelnum->resize(std::max(labelnum->width(),
                              labelnum->fontMetrics().horizontalAdvance(QStringLiteral("L0000.000000")) + 2),
                     labelnum->height());
    Labelsubnum->setGeometry(labelnum->geometry().right() + 4, Labelsubnum->y(),
                             FramePlus1->geometry().right() - 2 - (labelnum->geometry().right() + 4),
                             Labelsubnum->height());
    Labelname = makeLabel(fraOptions, "Labelname", QString(), twipsRect(150, 2520, 3300, 255));
    Labelprof = makeLabel(fraOptions, "Labelprof", QString(), twipsRect(150, 2820, 1100, 255));
    Labelhak = makeLabel(fraOptions, "Labelhak", QString(), twipsRect(1290, 2820, 700, 255));
    Labeltimex = makeLabel(fraOptions, "Labeltimex", QString(), twipsRect(2040, 2820, 1440, 255));
    Label12 = makeLabel(fraOptions, "Label12", QStringLiteral("정원(현원)"), twipsRect(150, 3300, 900, 255));
    Label12->hide();
    Labeljungwon = makeLabel(fraOptions, "Labeljungwon", QString(), twipsRect(1100, 3300, 900, 255));
    Labeljungwon->hide();
    Labelwhere = makeLabel(fraOptions, "Labelwhere", QString(), twipsRect(2040, 3120, 1000, 255));
    Checknavi = platform::makeCheckBox(fraOptions, "Checknavi", QStringLiteral("Map"), twipsRect(2880, 2700, 600, 255));
    // The box and its whole caption end at the frame's inner edge, whatever the style draws.
    Checknavi->resize(Checknavi->sizeHint().width(), Checknavi->height());
    Checknavi->move(FramePlus1->geometry().right() - 1 - Checknavi->width(), Checknavi->y());
    Checknavi->setToolTip(QStringLiteral("이 강의동을 지도 상에서 바로 보여줍니다."));
    // The room beside it ends where the box begins, and holds a room number of the usual form
    // ("131-106") whole: it starts as far left of its designed place as that needs.
    const int usualRoom = Labelwhere->fontMetrics().boundingRect(QStringLiteral("000-000")).width() + 2;
    const int roomLeft = std::min(Labelwhere->x(), Checknavi->x() - usualRoom);
    Labelwhere->setGeometry(roomLeft, Labelwhere->y(), Checknavi->x() - roomLeft, Labelwhere->height());
    Labelbigo = makeLabel(fraOptions, "Labelbigo", QStringLiteral("비고"), twipsRect(150, 3660, 600, 255));
    Labelbigo->hide();
    labelbigo2 = makeLabel(fraOptions, "labelbigo2", QString(), twipsRect(780, 3660, 2700, 420));
    labelbigo2->hide();
    labelbigo2->setWordWrap(true);
    labelbigo2->setProperty("Tag", QStringLiteral("1280"));
    for (int i = 0; i < 5; ++i) {
        Image[size_t(i)] = makeLabel(fraOptions, QStringLiteral("Image%1").arg(7 + i),
                                 QStringLiteral("★"), twipsRect(150 + 240 * i, 4000, 240, 240));
        Image[size_t(i)]->setToolTip(QStringLiteral("수강신청 인원을 기준으로 한 강의의 인기도입니다."));
    }
    Label15 = makeLabel(fraOptions, "Label15", QString(), twipsRect(150, 4000, 1200, 240));
    Label15->setAutoFillBackground(true);
    Label14 = makeLabel(fraOptions, "Label14", QString(), twipsRect(1500, 4000, 1900, 240));
    command2 = makeButton(fraOptions, "command2", QStringLiteral("이 강의를 넣기"), twipsRect(150, 4400, 1620, 360));
    command3 = makeButton(fraOptions, "command3", QStringLiteral("이 강의를 빼기"), twipsRect(150, 4400, 1620, 360));
    command3->hide();
    ButtonPlus7 = makeButton(fraOptions, "ButtonPlus7", QStringLiteral("이 강의를 관심 강의 등록"),
                         twipsRect(150, 4900, 3315, 360), QStringLiteral("이 강의를 관심 강의 목록에 추가합니다."));
    ButtonPlus7->hide();
    ButtonPlus8 = makeButton(fraOptions, "ButtonPlus8", QStringLiteral("이 강의를 관심 강의 삭제"),
                         twipsRect(150, 4900, 3315, 360), QStringLiteral("이 강의를 관심 강의 목록에서 제외합니다."));
    ButtonPlus8->hide();
    // The community search shows its first search until another is chosen.
    ButtonPlus6 = makeButton(fraOptions, "ButtonPlus6", map::communitySearch(1).caption,
                             twipsRect(150, 5300, 3315, 360), map::communitySearch(1).tooltip);
    ButtonPlus6->hide();
    const QString pagesTip = QStringLiteral(
        "마우스 오른쪽 버튼을 클릭하시면 강의정보를 볼 지, 강의계획서를 바로 볼 지 선택하실 수 있습니다.");
    ButtonPlus1 = makeButton(fraOptions, "ButtonPlus1", QStringLiteral("정보"), twipsRect(150, 5900, 1620, 360), pagesTip);
    ButtonPlus12 = makeButton(fraOptions, "ButtonPlus12", QStringLiteral("계획"), twipsRect(1845, 5900, 1620, 360),
                              pagesTip);
    ButtonPlus12->hide();

    // The timetable's totals; start-up moves them and FramePlus4 down by 109 px, to 9435 and
    // 10395 twips, under the conditions frame.
    FramePlus2 = platform::makeFrame(fraOptions, "FramePlus2", QString(), twipsRect(60, 7800, 3450, 900));
    makeLabel(FramePlus2, "Label_total", QStringLiteral("총 강의 수"), twipsRect(120, 240, 1200, 255));
    choclass = makeLabel(FramePlus2, "choclass", QStringLiteral("0"), twipsRect(1320, 240, 500, 255));
    makeLabel(FramePlus2, "Label_credits", QStringLiteral("총 학점"), twipsRect(1860, 240, 900, 255));
    chonum = makeLabel(FramePlus2, "chonum", QStringLiteral("0"), twipsRect(2760, 240, 500, 255));
    FramePlus4 = platform::makeFrame(fraOptions, "FramePlus4", QString(), twipsRect(60, 8760, 3450, 900));
    ButtonPlus11 = makeButton(FramePlus4, "ButtonPlus11", QStringLiteral("지도"), twipsRect(2220, 225, 1110, 510),
                              QStringLiteral("현재 시간표에 있는 강의동의 위치를 지도 상에서 봅니다."));
    // The picture and print commands share the frame's free room left of "지도", each as high
    // as it.
    buttoncap = makeButton(FramePlus4, "buttoncap", QStringLiteral("그림 파일 저장"), twipsRect(120, 225, 1335, 510),
                           QStringLiteral("현재 시간표를 그림 파일로 저장합니다."));
    Buttonprint = makeButton(FramePlus4, "Buttonprint", QStringLiteral("출력"), twipsRect(1515, 225, 645, 510),
                             QStringLiteral("현재 시간표를 프린터로 출력합니다."));
    ad1 = makeButton(fraOptions, "ad1", QString(), twipsRect(60, 8400, 3450, 600));
    FramePlus1->lower();

    Scrollbar = new QScrollBar(Qt::Vertical, canvas);
    Scrollbar->setObjectName(QStringLiteral("Scrollbar"));
    Scrollbar->setRange(0, 2);
    Scrollbar->setPageStep(1);
    Scrollbar->setGeometry(920, 0, kScrollbarWidth, kDesignScrollbarHeight);
    Scrollbar->hide();
    connect(Scrollbar, &QScrollBar::valueChanged, this, &frmDemo::applyScroll);

    picStatus = new StatusStrip(canvas);
    picStatus->setObjectName(QStringLiteral("picStatus"));
    vbBar1 = new QProgressBar(picStatus);
    vbBar1->setObjectName(QStringLiteral("vbBar1"));
    vbBar1->setGeometry(792, 3, 113, 15);
    vbBar1->setTextVisible(false);
    vbBar1->setRange(0, 1); // empty until a fill sets its maximum
    vbBar1->setValue(0);
    vbBar1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: rgb(0, 192, 0); }"));
    placeStatusStrip();
}

void frmDemo::buildMenus()
{
    // The commands behind these items belong to the File, catalogue, link and help code; the
    // shell owns the menu bar, its shortcuts and the two commands it carries out itself.
    struct Item {
        const char *text;
        QKeySequence key;
    };
    auto addMenu = [this](const QString &title, std::initializer_list<Item> items) {
        QMenu *m = menuBar()->addMenu(title);
        for (const Item &i : items) {
            QAction *a = m->addAction(QString::fromUtf8(i.text));
            a->setShortcut(i.key);
            a->setObjectName(QString::fromUtf8(i.text));
        }
        return m;
    };
    // The File menu, items 0 to 16; "-" is a separator line.
    QMenu *file = addMenu(QStringLiteral("파일(&F)"),
                          {{"새 시간표", QKeySequence(Qt::CTRL | Qt::Key_N)},
                           {"시간표 불러오기", QKeySequence(Qt::CTRL | Qt::Key_L)},
                           {"시간표 저장하기", QKeySequence(Qt::CTRL | Qt::Key_S)},
                           {"-", QKeySequence()},
                           {"그림 파일로 저장", QKeySequence()},
                           {"다른 형식으로 내보내기", QKeySequence()},
                           {"텍스트 파일로 목록 저장", QKeySequence()},
                           {"-", QKeySequence()},
                           {"강의 목록을 텍스트로 복사", QKeySequence()},
                           {"선택한 교과목번호 복사", QKeySequence(Qt::CTRL | Qt::Key_C)},
                           {"-", QKeySequence()},
                           {"학기 강의 폴더 생성", QKeySequence()},
                           {"프린터 인쇄", QKeySequence(Qt::CTRL | Qt::Key_P)},
                           {"목록 복수 선택 가능", QKeySequence(Qt::Key_F5)},
                           {"환경 설정", QKeySequence(Qt::Key_F9)},
                           {"-", QKeySequence()},
                           {"끝내기", QKeySequence(Qt::CTRL | Qt::Key_X)}});
    for (int i = 0; i < int(MNUFile.size()); ++i) {
        QAction *a = file->actions().at(i);
        if (a->text() == QLatin1String("-")) {
            a->setSeparator(true);
            a->setText(QString());
            a->setObjectName(QStringLiteral("MNUFile_%1").arg(i));
        }
        MNUFile[size_t(i)] = a;
    }
    // Item 13's check mark starts unticked at every start.
    MNUFile[13]->setCheckable(true);
    connect(MNUFile[16], &QAction::triggered, this, &QWidget::close);
    QMenu *catalogue = addMenu(QStringLiteral("수강편람(&S)"),
                               {{"수강편람 마법사", QKeySequence(Qt::Key_F2)},
                                {"시간표 입력 되돌리기", QKeySequence(Qt::CTRL | Qt::Key_Z)},
                                {"사용자 정의 시간대 입력", QKeySequence(Qt::CTRL | Qt::Key_U)},
                                {"현재 수강편람 상태", QKeySequence()}});
    catalogue->addSeparator();
    QAction *courseSearch = catalogue->addAction(QStringLiteral("수강편람 조회"));
    courseSearch->setObjectName(QStringLiteral("수강편람 조회"));
    courseSearch->setShortcut(QKeySequence(Qt::Key_F4));
    // The wizard never opens under a running fill: the fill is stopped and Timer9 waits for it.
    connect(catalogue->actions().first(), &QAction::triggered, this, [this] {
        if (isBusy(m_statustext))
            stopFill();
        m_wiring->Timer9.start();
    });
    // The link menu, items 1 to 9 (mnuNET_1 ...), 4 and 6 separators.
    QMenu *links = menuBar()->addMenu(QStringLiteral("링크(&N)"));
    links->setObjectName(QStringLiteral("mnuNetTOP"));
    for (const map::LinkItem &item : map::linkItems()) {
        QAction *a = item.caption == QLatin1String("-") ? links->addSeparator() : links->addAction(item.caption);
        a->setObjectName(QStringLiteral("mnuNET_%1").arg(item.index));
        a->setShortcut(QKeySequence(item.shortcut, QKeySequence::PortableText));
    }
    mnuhelp = menuBar()->addMenu(QStringLiteral("도움말(&H)"));
    mnuhelp->setObjectName(QStringLiteral("mnuhelp"));
    // The menus name their keys for the whole window: the search box and the area box keep none
    // of them (a student presses Ctrl+Z to undo an add with the cursor still in the search box).
    platform::letMenuKeysPassFields(*menuBar());
}

// The labels that show the shared state draw from it.
void frmDemo::followState()
{
    auto showCounters = [this] {
        choclass->setText(QString::number(m_state.choclass()));
        chonum->setText(QString::number(m_state.chonum()));
    };
    connect(&m_state, &common::MainState::countersChanged, this, showCounters);
    showCounters();
    const std::array<QLabel *, common::kDetailCount> details{labelnum,  Labelsubnum, Labelname,
                                                             Labelprof, Labelhak,    Labeltimex,
                                                             Labelwhere, Labeljungwon, labelbigo2};
    // A time as a person sees it: its stored form keeps a told entry's blanks and joiners.
    auto shown = [](common::Detail d, const QString &text) { return d == common::Detail::Labeltimex ? common::shownTime(text) : text; };
    auto showDetail = [this, details, shown](common::Detail d) {
        QLabel *l = details[size_t(d)];
        l->setText(shown(d, m_state.detail(d).caption));
        l->setToolTip(shown(d, m_state.detail(d).tooltip));
    };
    connect(&m_state, &common::MainState::detailChanged, this, showDetail);
    // Laid out once the values of a course have all arrived, not once for each of them.
    connect(&m_state, &common::MainState::detailsSettled, this, &frmDemo::placeDetails);
    for (int d = 0; d < common::kDetailCount; ++d)
        showDetail(common::Detail(d));
    placeDetails();

    // The rest of the panel: Label2's tooltip, the count, the star mask and the buttons.
    auto showPanel = [this] {
        Label2->setToolTip(m_state.label2Tip());
        Label14->setText(m_state.label14());
        const common::StarMask &mask = m_state.starMask();
        Label15->setGeometry(Image[0]->x() + twipsToPixels(mask.left), Label15->y(), twipsToPixels(mask.width),
                             Label15->height());
        Label15->setVisible(mask.visible);
        // Until something chose, the layout decides.
        if (const std::optional<bool> remove = m_state.removeShown()) {
            command2->setVisible(!*remove);
            command3->setVisible(*remove);
        }
        if (const std::optional<bool> remove = m_state.favouriteRemoveShown()) {
            ButtonPlus7->setVisible(!*remove);
            ButtonPlus8->setVisible(*remove);
        }
    };
    connect(&m_state, &common::MainState::panelChanged, this, showPanel);

    // The timetable grid and the blocks draw from the board.
    const common::Board &board = m_state.board;
    connect(&board, &common::Board::cellChanged, this, [this, &board](int r, int c) {
        const QString key = board.cellKey(r, c);
        if (key.isEmpty())
            grdthis2->resetCell(r, c);
        else if (board.cellMarked(r, c))
            grdthis2->setCell(r, c, key, platform::CellAlign::Centre, platform::DefaultColour, 0xFFFFFF);
        else
            grdthis2->setCellText(r, c, key);
    });
    connect(&board, &common::Board::blockChanged, this, [this, &board](int i) {
        const common::Block &b = board.block(i);
        platform::ButtonPlus *button = timecommand1[size_t(i)];
        button->setGeometry(b.left, b.top, b.width, b.height);
        button->setCaption(b.caption);
        button->setToolTip(b.tooltip);
        button->setTag(b.tag);
        button->setThemeColor(b.colour);
        button->setVisible(b.visible);
    });
}

namespace {

constexpr int kMostLines = 3; // a value longer than this many lines ends in "…"

// Whether a text shows whole in a room `width` pixels wide and `lines` lines high, wrapped at
// its word breaks (a single line when `wrap` is false).
bool fitsIn(const QFontMetrics &fm, const QString &text, int width, int lines, bool wrap)
{
    const QRect ink = fm.boundingRect(QRect(0, 0, width, fm.height() * (lines + 1)),
                                      Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0), text);
    return ink.width() <= width && ink.height() <= fm.height() * lines;
}

// The lines a text needs in a room `width` pixels wide (kMostLines + 1: more than shown).
int linesNeeded(const QFontMetrics &fm, const QString &text, int width, bool wrap)
{
    for (int lines = 1; lines <= (wrap ? kMostLines : 1); ++lines)
        if (fitsIn(fm, text, width, lines, wrap))
            return lines;
    return kMostLines + 1;
}

// The text as it shows in `lines` lines: whole when it fits, else as much of it as fits before
// a visible "…" (the label's tooltip holds the whole value).
QString shownPart(const QFontMetrics &fm, const QString &text, int width, int lines, bool wrap)
{
    if (fitsIn(fm, text, width, lines, wrap))
        return text;
    const QString more = QStringLiteral("…");
    qsizetype low = 0, high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (fitsIn(fm, text.left(mid) + more, width, lines, wrap))
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(low) + more;
}

// Rooms are joined by "," with no blank, where a line may not break: after each comma it may.
QString roomsBreakable(const QString &rooms)
{
    return QString(rooms).replace(QLatin1Char(','), QStringLiteral(",\u200B"));
}

} // namespace

// Every value of the current course shows whole. The course number, section, lecturer, credits
// and capacity are short and keep their places. The title and the remarks take the lines they
// need; the time and the rooms stay beside the lecturer and the capacity while they fit there,
// and otherwise take lines of their own under their row, across the panel. The rows below move
// down for them and the popularity stars follow the remarks; when that would reach the add
// button, the rows draw closer together and then move up into the room under the search hint.
// Only a value that still has no room (more than three lines) ends in "…", its tooltip whole.
void frmDemo::placeDetails()
{
    if (!m_panel.ready)
        return;
    ++m_panelLayouts;
    using common::Detail;
    const QFontMetrics fm(Labelname->font());
    // The values end where the title ends, a few pixels inside the frame's edge.
    const int left = Label2->x();
    const int right = FramePlus1->geometry().right() - 3;
    const int width = right - left + 1;
    const int remarksLeft = labelbigo2->x();
    const int remarksWidth = right - remarksLeft + 1;
    auto caption = [this](Detail d) { return m_state.detail(d).caption; };

    // The single-line values, cut with "…" only past their room.
    for (auto [label, d] : {std::pair{labelnum, Detail::labelnum}, std::pair{Labelsubnum, Detail::Labelsubnum},
                            std::pair{Labelprof, Detail::Labelprof}, std::pair{Labelhak, Detail::Labelhak},
                            std::pair{Labeljungwon, Detail::Labeljungwon}})
        label->setText(shownPart(fm, caption(d), label->contentsRect().width(), 1, false));

    // The time and the rooms: in their places, or on lines of their own.
    const QString time = common::shownTime(caption(Detail::Labeltimex));
    const bool timeApart = !fitsIn(fm, time, m_panel.time.width(), 1, false);
    const QString rooms = caption(Detail::Labelwhere);
    const bool roomsApart = !fitsIn(fm, rooms, m_panel.rooms.width(), 1, false);
    const QString roomsShown = roomsApart ? roomsBreakable(rooms) : rooms;

    struct Wrapped {
        QLabel *label;
        QString text;
        int width;
        int lines;
    };
    Wrapped title{Labelname, caption(Detail::Labelname), width, 1};
    Wrapped timeLines{Labeltimex, time, width, 1};
    Wrapped roomLines{Labelwhere, roomsShown, width, 1};
    Wrapped remarks{labelbigo2, caption(Detail::labelbigo2), remarksWidth, 1};
    QList<Wrapped *> wrapped{&title, &remarks};
    if (timeApart)
        wrapped << &timeLines;
    if (roomsApart)
        wrapped << &roomLines;
    for (Wrapped *v : wrapped)
        v->lines = std::min(linesNeeded(fm, v->text, v->width, true), kMostLines);

    const bool remarksShown = !labelbigo2->isHidden();
    const int line = fm.height();
    // Where each row stands when they start at `top`: as designed (each row below the one
    // above, or lower where the design puts it lower), or `close`, a pixel apart.
    struct Places {
        int number, title, lecturer, time, capacity, rooms, remarks, stars;
    };
    const int single = labelnum->height();
    auto heightOf = [single, line](int lines) { return lines == 1 ? single : lines * line + 1; };
    auto place = [&](int top, bool close) {
        const int gap = close ? 1 : 3;
        Places p{};
        p.number = top;
        p.title = close ? top + single + gap : top + (m_panel.titleTop - m_panel.numberTop);
        int y = p.title + heightOf(title.lines) + gap;
        if (!close)
            y = std::max(y, top + (m_panel.lecturerTop - m_panel.numberTop));
        p.lecturer = y;
        y += single + gap;
        p.time = timeApart ? y : p.lecturer;
        if (timeApart)
            y += heightOf(timeLines.lines) + gap;
        if (!close)
            y = std::max(y, top + (m_panel.capacityTop - m_panel.numberTop));
        p.capacity = y;
        y += single + gap;
        p.rooms = roomsApart ? y : p.capacity;
        if (roomsApart)
            y += heightOf(roomLines.lines) + gap;
        p.remarks = y;
        if (remarksShown) {
            if (!close)
                y = std::max(y, top + (m_panel.remarksTop - m_panel.numberTop));
            p.remarks = y;
            y += std::max(single, heightOf(remarks.lines)) + 3;
        }
        p.stars = y;
        return p;
    };
    const int starHeight = Image[0]->height();
    Places p = place(m_panel.numberTop, false);
    for (;;) {
        if (p.stars + starHeight <= m_panel.lowest)
            break;
        p = place(m_panel.numberTop, true);
        const int over = p.stars + starHeight - m_panel.lowest;
        if (over > 0)
            p = place(std::max(m_panel.highest, m_panel.numberTop - over), true);
        if (p.stars + starHeight <= m_panel.lowest)
            break;
        // Still no room: the value with the most lines gives one up.
        Wrapped *most = nullptr;
        for (Wrapped *v : wrapped)
            if (v->lines > 1 && (!most || v->lines > most->lines))
                most = v;
        if (!most)
            break;
        --most->lines;
        p = place(m_panel.numberTop, false);
    }

    Labelname->setWordWrap(true);
    labelbigo2->setWordWrap(true);
    Labeltimex->setWordWrap(timeApart);
    Labelwhere->setWordWrap(roomsApart);
    for (Wrapped *v : {&title, &timeLines, &roomLines, &remarks}) {
        const bool own =
            v == &title || v == &remarks || (v == &timeLines && timeApart) || (v == &roomLines && roomsApart);
        // A time or rooms that fits its place shows there as it is.
        v->label->setText(own ? shownPart(fm, v->text, v->width, v->lines, true) : v->text);
    }

    for (QLabel *l : {Label2, labelnum, Labelsubnum})
        l->move(l->x(), p.number);
    Labelname->setGeometry(left, p.title, width, heightOf(title.lines));
    for (QLabel *l : {Labelprof, Labelhak})
        l->move(l->x(), p.lecturer);
    Labeltimex->setGeometry(timeApart ? QRect(left, p.time, width, heightOf(timeLines.lines))
                                      : m_panel.time.translated(0, p.lecturer - m_panel.time.y()));
    for (QLabel *l : {Label12, Labeljungwon})
        l->move(l->x(), p.capacity);
    Checknavi->move(Checknavi->x(), p.capacity - 1);
    Labelwhere->setGeometry(roomsApart ? QRect(left, p.rooms, width, heightOf(roomLines.lines))
                                       : m_panel.rooms.translated(0, p.capacity - m_panel.rooms.y()));
    Labelbigo->move(Labelbigo->x(), p.remarks);
    labelbigo2->setGeometry(remarksLeft, p.remarks, remarksWidth, std::max(single, heightOf(remarks.lines)));
    for (QLabel *img : Image)
        img->move(img->x(), p.stars);
    Label15->move(Label15->x(), p.stars);
    Label14->move(Label14->x(), p.stars);
}

void frmDemo::titlereloader()
{
    if (const auto title = common::titlereloader()) {
        m_state.catyear = title->term.year;
        m_state.catterm = title->term.code;
        setWindowTitle(title->caption);
    }
}

void frmDemo::placeStatusStrip()
{
    picStatus->setGeometry(0, canvas->height() - kStatusHeight, canvas->width(), kStatusHeight);
    picStatus->raise();
}

QSize frmDemo::frameExtra() const { return kFrameExtra; }

int frmDemo::windowWidthTwips() const { return (layoutWidth() + frameExtra().width()) * kTwipsPerPixel; }

int frmDemo::layoutWidth() const { return width(); }

int frmDemo::layoutHeightTwips() const { return (height() + frameExtra().height()) * kTwipsPerPixel; }

void frmDemo::scrollPanesOnTheirOwn()
{
    if (m_boardScroll)
        return;
    auto paneScroll = [this](const char *name, QWidget *pane) {
        auto *area = new QScrollArea(canvas);
        area->setObjectName(QString::fromLatin1(name));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(false);
        area->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Only the controls take the focus: a Tab stop on the area itself shows nothing.
        area->setFocusPolicy(Qt::NoFocus);
        area->setWidget(pane);
        pane->show();
        area->show();
        return area;
    };
    // The panel keeps its width and scrolls up and down only.
    fraOptions->move(0, 0);
    m_panelScroll = paneScroll("panelScroll", fraOptions);
    m_panelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_panelScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    backbox->move(0, 0);
    m_boardScroll = paneScroll("boardScroll", backbox);
    for (auto part : {BoardHeaders::Part::DayRow, BoardHeaders::Part::HoursColumn, BoardHeaders::Part::Corner})
        m_boardHeaders << new BoardHeaders(m_boardScroll, part);
    auto headersFollow = [this] {
        const int row = grdthis2->viewport()->mapTo(backbox, QPoint(0, grdthis2->rowHeight())).y();
        const int column = grdthis2->viewport()->mapTo(backbox, QPoint(grdthis2->columnWidth(1), 0)).x();
        for (BoardHeaders *h : m_boardHeaders)
            h->place(row, column);
    };
    for (QScrollBar *bar : {m_boardScroll->horizontalScrollBar(), m_boardScroll->verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, headersFollow);
        connect(bar, &QScrollBar::rangeChanged, this, headersFollow);
    }
    // The window's own three scroll positions have nothing left to move.
    Scrollbar->setValue(0);
    Scrollbar->hide();
    wheelhook(false);
    // The strip's controls beside the tabs, as the design placed them.
    m_stripDesign = {Check7->pos(), ButtonPlus5->pos(), Check3->pos()};
    // The list-height buttons (and the picture export, which lengthens the lists) move the lists
    // and the timetable by themselves, one list after the other: once they are done, the panes
    // are laid out again (eventFilter).
    for (platform::Grid *g : {grdThis, grdthis12, grdthisi})
        g->installEventFilter(this);
    placePanes();
}

// The side panel at the right edge, its scroll bar beside it; the tabs and the lists at the top
// left as wide as the room left, the strip's controls under the tabs where they no longer fit
// beside them; the timetable under the lists down to the status strip. The lists keep the
// height their buttons give them, but never more than half the room, so that the timetable
// keeps the other half.
void frmDemo::placePanes()
{
    if (!m_boardScroll || m_placingPanes)
        return;
    m_placingPanes = true;
    const int width = canvas->width();
    const int foot = std::max(0, picStatus->y());
    const int bar = m_panelScroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_panelScroll);
    const int panelWidth = fraOptions->width() + bar;
    m_panelScroll->setGeometry(std::max(0, width - panelWidth), 0, std::min(width, panelWidth), foot);
    const int left = std::max(0, width - panelWidth - 4);

    ButtonPlus4->move(std::min(kGridWidth - 19, left - 22), ButtonPlus4->y());
    tabTest->resize(std::max(0, std::min(kGridWidth + 5, ButtonPlus4->x() - 1)), tabTest->height());
    const QList<QWidget *> strip{Check7, ButtonPlus5, Check3};
    // The last box's caption, not its box, must end before the time button.
    const bool besideTabs = m_stripDesign.last().x() + Check3->sizeHint().width() <= ButtonPlus4->x() - 2;
    int x = 4;
    for (qsizetype i = 0; i < strip.size(); ++i) {
        const QPoint design = m_stripDesign.at(i);
        if (besideTabs) {
            strip.at(i)->move(design);
        } else {
            if (i > 0)
                x += design.x() - (m_stripDesign.at(i - 1).x() + strip.at(i - 1)->width());
            strip.at(i)->move(x, design.y() + kListTop);
            x += strip.at(i)->width();
        }
    }
    const int listTop = besideTabs ? kListTop : kListTop + 24;
    const int full = std::max(0, int(txt::roundEven(basegridheight / 15.0)));
    const int most = std::max(4 * grdThis->rowHeight() + 20, (foot - listTop) / 2 - 2);
    int listHeight = std::min(full, most);
    if (!listdown1->isHidden())
        listHeight /= 2;
    for (platform::Grid *g : {grdThis, grdthis12, grdthisi})
        g->setGeometry(0, listTop, left, listHeight);
    sstab->setGeometry(0, 0, left, listTop + listHeight + 1);
    const int boardTop = listTop + listHeight + 4;
    m_boardScroll->setGeometry(2, boardTop, std::max(0, left - 2), std::max(0, foot - boardTop));
    // The board where its scroll bars put it, whatever moved it.
    backbox->move(-m_boardScroll->horizontalScrollBar()->value(), -m_boardScroll->verticalScrollBar()->value());
    const int row = grdthis2->viewport()->mapTo(backbox, QPoint(0, grdthis2->rowHeight())).y();
    const int column = grdthis2->viewport()->mapTo(backbox, QPoint(grdthis2->columnWidth(1), 0)).x();
    for (BoardHeaders *h : m_boardHeaders)
        h->place(row, column);
    m_placingPanes = false;
}
int frmDemo::windowHeightTwips() const { return (height() + frameExtra().height()) * kTwipsPerPixel; }
int frmDemo::windowTopTwips() const { return geometry().y() * kTwipsPerPixel; }
int frmDemo::windowLeftTwips() const { return geometry().x() * kTwipsPerPixel; }

void frmDemo::setWindowHeightTwips(int twips) { resize(width(), twipsToPixels(twips) - frameExtra().height()); }
void frmDemo::setWindowWidthTwips(int twips) { resize(twipsToPixels(twips) - frameExtra().width(), height()); }

void frmDemo::setWindowBoundsTwips(double width, double height, double top, double left)
{
    setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width) - frameExtra().width(), twipsToPixels(height) - frameExtra().height());
}

// The three layouts by screen height.
void frmDemo::layoutForScreen()
{
    const double h = m_screen.heightPx;
    const ScreenLayout l = layoutForScreenHeight(h);
    auto growControls = [this](bool listupShown) {
        for (platform::Grid *g : {grdThis, grdthis12, grdthisi})
            g->resize(g->width(), g->height() + 200);
        sstab->resize(sstab->width(), sstab->height() + 200);
        grdthis2->move(grdthis2->x(), grdthis2->y() + 200);
        listdown1->hide();
        listup1->setVisible(listupShown);
        fraOptions->resize(fraOptions->width(), 860);
        for (QLabel *w : {Label12, Labeljungwon}) {
            w->show();
            w->move(w->x(), twipsToPixels(3120));
        }
        for (QLabel *w : {Labelbigo, labelbigo2}) {
            w->move(w->x(), twipsToPixels(3480));
            w->show();
        }
        for (QWidget *w : {static_cast<QWidget *>(command2), static_cast<QWidget *>(command3)})
            w->move(w->x(), twipsToPixels(4200));
        // The two course-page buttons share one place; ButtonPlus1 shows first.
        for (QWidget *w : {static_cast<QWidget *>(ButtonPlus1), static_cast<QWidget *>(ButtonPlus12)})
            w->move(ButtonPlus1->x(), twipsToPixels(5640));
        FramePlus1->resize(FramePlus1->width(), twipsToPixels(5505));
        ButtonPlus6->move(ButtonPlus6->x(), twipsToPixels(5042));
        ButtonPlus6->show();
        ButtonPlus7->move(ButtonPlus7->x(), twipsToPixels(4622));
        ButtonPlus7->show();
        ButtonPlus8->move(ButtonPlus8->x(), twipsToPixels(4622));
        for (QWidget *w : {static_cast<QWidget *>(FramePlus2), static_cast<QWidget *>(FramePlus4)})
            w->move(w->x(), w->y() + 109);
        ad1->move(ad1->x(), twipsToPixels(12170));
    };
    if (h < 964) {
        resize(width() + l.extraWidthPx, height());
        Scrollbar->move(920, Scrollbar->y());
        Scrollbar->show();
        screenmode = 1280;
        gridtop = -112;
        setWindowHeightTwips(l.windowHeightTwips);
        growControls(true);
        wheelhook(true);
    }
    if (h < 767) {
        Scrollbar->resize(Scrollbar->width(), Scrollbar->height() - l.scrollbarShrinkPx);
        setWindowHeightTwips(l.windowHeightTwips);
    }
    if (h >= 964) {
        screenmode = 1280;
        gridtop = -112;
        setWindowHeightTwips(l.windowHeightTwips);
        growControls(false);
    }
}

bool frmDemo::Load()
{
    m_loading = true;
    layoutready = 0;

    // The layout is made for 96 dots per inch.
    if (m_screen.twipsPerPixelX != 15) {
        const auto answer = platform::dialogs().messageBox(this, displayScaleQuestion(),
                                                           QString::fromUtf8(common::programTitle),
                                                           platform::MsgButtons::OKCancel, platform::MsgIcon::None);
        if (answer != platform::vbOK) {
            closeForGood();
            return false;
        }
    }

    // The settings files, each made from its template when missing.
    for (;;) {
        platform::doevents();
        if (common::restoreSettingsFiles())
            break;
        // A folder nobody may write is told as it is; running as administrator is no answer.
        const int folderError = common::dataFolderWriteError();
        const auto answer = platform::dialogs().messageBox(this,
                                                           folderError != 0 ? settingsFilesQuestion(folderError)
                                                                            : settingsFilesQuestion(),
                                                           QString::fromUtf8(common::programTitle),
                                                           platform::MsgButtons::OKCancel, platform::MsgIcon::None);
        if (answer != platform::vbOK) {
            closeForGood();
            return false;
        }
    }

    // The tab strip, tab 1 in front.
    for (int i = 0; i < 6; ++i)
        ilsIcons.append(QIcon(tabPicture(i)));
    for (int i = 0; i < 3; ++i) {
        const int t = tabTest->addTab(QString());
        tabTest->setTabData(t, (i + 1) * 1000);
    }
    m_wiring->lists->setTabPictures(0, 4, 5);
    // The strip's boxes and stop button stand right of the last tab.
    Check7->move(tabTest->tabRect(tabTest->count() - 1).right() + 5, Check7->y());
    ButtonPlus5->move(Check7->geometry().right() + 4, ButtonPlus5->y());
    Check3->move(ButtonPlus5->geometry().right() + 6, Check3->y());

    platform::doevents();

    layoutForScreen();

    // Where there is no registry, osversion stays as it was.
    common::identifyOS(osversion);

    backbox->setGeometry(grdthis2->x(), grdthis2->y(), grdthis2->width(), backbox->height());

    // Newer Windows versions draw taller frames.
    const int correction = heightCorrection(osversion);
    if (correction != 0) {
        setWindowHeightTwips(windowHeightTwips() + correction);
        picStatus->move(picStatus->x(), picStatus->y() + correction);
    }

    startheight = layoutHeightTwips();
    basebacktop = backbox->y();

    // The timetable moves into backbox.
    backbox->resize(backbox->width(), grdthis2->height());
    grdthis2->setParent(backbox);
    grdthis2->move(0, 0);
    grdthis2->show();
    grdthis3->setParent(backbox);
    grdthis3->move(0, 0);
    for (platform::ButtonPlus *b : timecommand1) {
        b->setParent(backbox);
        platform::doevents();
    }
    for (platform::ButtonPlus *b : {listup1, listdown1}) {
        const bool shown = !b->isHidden();
        b->setParent(backbox);
        b->move(b->x(), grdthis2->y());
        b->setVisible(shown);
        b->raise();
    }

    // Ticking the map box runs its handler, which with no course shown closes the navigator.
    Checknavi->move(Checknavi->x(), Labelwhere->y() - 1);
    Checknavi->setChecked(true);

    // The popularity stars sit under the remarks.
    const int starTop = Labelbigo->y() + Labelbigo->height() + 3;
    Label15->move(Label15->x(), starTop);
    for (QLabel *img : Image)
        img->move(img->x(), starTop);
    Label15->raise();
    // From here on the values place themselves (placeDetails), from the places the layout gave.
    m_panel.numberTop = labelnum->y();
    m_panel.titleTop = Labelname->y();
    m_panel.lecturerTop = Labelprof->y();
    m_panel.capacityTop = Labeljungwon->y();
    m_panel.remarksTop = labelbigo2->y();
    m_panel.time = Labeltimex->geometry();
    m_panel.rooms = Labelwhere->geometry();
    const QRect hint = Label1->fontMetrics().boundingRect(
        Label1->contentsRect(), int(Label1->alignment()) | Qt::TextWordWrap, Label1->text());
    m_panel.highest = Label1->y() + hint.bottom() + 3;
    m_panel.lowest = command2->y() - 2;
    m_panel.ready = true;
    placeDetails();

    // Centred, a little above the middle.
    const Position pos = centredPosition(m_screen.widthPx * m_screen.twipsPerPixelX,
                                         m_screen.heightPx * m_screen.twipsPerPixelY, windowWidthTwips(),
                                         windowHeightTwips());
    move(twipsToPixels(pos.left), twipsToPixels(pos.top));

    // The baselines that every later resize works from.
    basewidth = windowWidthTwips();
    baseheight = layoutHeightTwips();
    basegridheight = grdThis->height() * kTwipsPerPixel;
    basetabheight = sstab->height();
    m_designScrollbarHeight = Scrollbar->height();
    layoutready = -1;

    // The placement the last close stored.
    m_placer->start();

    picStatus->setFlatBorder(true);
    show();
    m_placer->shown();
    placeStatusStrip();
    repaint();
    hookminmax();
    if (m_unloaded)
        return false;

    setStatus(initialisingStatus());

    // Colours and the columns of every list.
    grdThis->setRedraw(false);
    m_state.colortable = common::readColours();
    initgrids();
    grdThis->setRedraw(true);
    for (platform::Grid *g : {grdThis, grdthis12, grdthisi}) {
        g->setRedraw(true);
        g->setForeColor(0x404040);
    }

    // Menus, area list, block colours, the search list in front.
    startupMenusAndLists();
    if (m_unloaded)
        return false;

    // An accepted update ends the start-up here, whether or not the window then closed.
    if (!m_wiring->startupChecks()) {
        m_loading = false;
        return !m_unloaded;
    }
    if (m_unloaded)
        return false;

    titlereloader();
    setStatus(readyText());
    m_loading = false;
    return true;
}

void frmDemo::startupMenusAndLists()
{
    // The search kinds and the community searches.
    combo[2]->clearMenu();
    for (const QString &entry : searchKindEntries())
        combo[2]->addMenuItem(entry);
    ButtonPlus6->clearMenu();
    for (const QString &entry : map::communityEntries())
        ButtonPlus6->addMenuItem(entry);

    // The combo-box companion is an outside object whose effect nothing relies on; this
    // window attaches none, so the step is only its pump.
    platform::doevents();

    // The area list; its design text stays, no item is selected.
    const QString designText = Combo1->currentText();
    Combo1->clear();
    Combo1->addItems(areaListItems(common::readSettings()));
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(designText);
    Combo1->update();

    // The placed-course blocks get dark grey text. Their colour stays the free block's
    // (&HE0E0E0): the colour draw looks for a course's colour on the free blocks too, and the
    // white of the design is only the blocks' back, which a hidden block never shows.
    for (int i = 0; i <= 64; ++i) {
        timecommand1[size_t(i)]->setForeColor(0x404040);
        platform::doevents();
    }

    tabTest->setCurrentIndex(0);
    tab1open();
    platform::doevents();
}

void frmDemo::tab1open() { m_wiring->lists->tab1open(); }
void frmDemo::tab2open() { m_wiring->lists->tab2open(); }
void frmDemo::tab3open() { m_wiring->lists->tab3open(); }

void frmDemo::initgrids()
{
    auto listColumns = [](platform::Grid *g, const QVector<lists::ColumnDef> &cols) {
        for (const auto &c : cols)
            g->addColumn(c.key, c.header, platform::CellAlign::Centre, c.width);
        g->setRowHeight(lists::kListRowHeight);
    };
    listColumns(grdThis, lists::searchListColumns());
    listColumns(grdthis12, lists::timetableListColumns());
    listColumns(grdthisi, lists::favouritesColumns());
    listColumns(grdthisold4, lists::oldLayoutColumns(4));
    listColumns(grdthisold, lists::oldLayoutColumns(1));
    listColumns(grdthisold2, lists::oldLayoutColumns(2));
    listColumns(grdthisold3, lists::oldLayoutColumns(3));
    for (platform::Grid *g : {grdthisrecycle, grdthisold2, grdthisold3})
        g->setMultiSelect(true);
    // The three lists in their designed face, each column at its designed width until a course
    // number, time, room or title needs more: a cell is one line, and a cut one hides its ends.
    QFont listFont(QStringLiteral("Tahoma"));
    listFont.setPointSizeF(8.25);
    for (platform::Grid *g : {grdThis, grdthis12, grdthisi}) {
        g->setFont(listFont);
        for (int c = 1; c <= g->columnCount(); ++c)
            g->setColumnFitsContent(c, true);
    }

    const int width = grdthis2->width();
    for (platform::Grid *g : {grdthis2, grdthis3}) {
        g->setRowHeight(lists::kTimetableRowHeight);
        for (const auto &c : lists::timetableGridColumns(width))
            g->addColumn(c.key, c.header, platform::CellAlign::Left, c.width);
        g->setSelectionMode(platform::Grid::SelectionMode::Cells);
        g->setRows(lists::kTimetableRows);
        // The course keys the placement writes into the cells stay unseen: white on white, and
        // a selected cell is drawn in the window colour, so a click leaves no mark either.
        g->setForeColor(0xFFFFFF);
        const QColor window = g->palette().color(QPalette::Base);
        g->setHighlightColor(window.red() | window.green() << 8 | window.blue() << 16);
    }
    for (int r = 1; r <= lists::kTimetableRows; ++r)
        grdthis2->setCell(r, "kyoshi", lists::periodLabel(r), platform::CellAlign::Centre, lists::kRowLabelBack,
                          lists::kRowLabelFore);

    listColumns(grdthisrecycle, lists::recycleColumns());
}

void frmDemo::closeForGood()
{
    // The start-up ends before anything was laid out or loaded, so there is nothing to keep:
    // the early ends store neither favourites nor a placement.
    m_unloaded = true;
    m_loading = false;
    hide();
}

} // namespace app
