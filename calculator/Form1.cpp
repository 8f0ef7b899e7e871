/*
 * Builds the grade calculator's main window and runs it from start to close. The constructor makes
 * the controls and menus; Load then fixes the window's size, adds the grid's columns and opens a
 * sheet named on the command line, so it has to run before any rows arrive. A transcript enters
 * through takeTranscript, which fills the grid, stores the statistics in gradestats and has
 * showFigures write the labels from them. The sheetChanged flag set there makes keepChangesAsked
 * offer a save before the sheet is closed or a new one is begun.
 */
#include "calculator/Form1.h"

#include "calculator/Form2.h"
#include "calculator/core/GradeSheet.h"
#include "calculator/core/SheetItems.h"
#include "calculator/core/Start.h"
#include "calculator/core/Transcript.h"
#include "calculator/core/WhatIfSums.h"
#include "platform/ButtonPlus.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/MenuKeys.h"
#include "platform/Placement.h"
#include "platform/Widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>

#include <type_traits>

namespace calculator {

namespace {

using platform::twipsRect;

// The client area as designed, and what the fixed single border and the caption add to it.
constexpr QSize kClientSize(819, 393);
// Added to the client width it gives the outer width: 819 + 6 = 825. The size limits and outerSize
// both count with it.
constexpr QSize kFrameExtra(6, 28);
// The outer size the window is held to.
constexpr int kOuterWidth = 825;
// Less the 28 of the frame, these outer heights let the client height run from 172 to 972.
constexpr int kMinOuterHeight = 200;
constexpr int kMaxOuterHeight = 1000;

// Made on the first call, because a QFont needs the application object to exist, and shared by
// every later caller.
const QFont &formFont()
{
    static const QFont f(QStringLiteral("굴림"), 9);
    return f;
}

QFont gridFont()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    return f;
}

// A caption label and the value label beside it, one line of a statistics frame.
template <class Value>
void statLine(QGroupBox *frame, int line, QLabel *&caption, const char *captionName, const char *text,
              Value *&value, const char *valueName, int captionWidth, int height)
{
    // Lines follow each other with a gap of 2: at height 17 the tops are 18, 37, 56 and 75, at
    // height 34 they are 18 and 54.
    const int top = 18 + line * (height + 2);
    caption = platform::makeLabel(frame, QString::fromLatin1(captionName), QString::fromUtf8(text),
                                  QRect(8, top, captionWidth, height));
    caption->setWordWrap(true);
    // The value takes what the caption leaves, and ends 4 short of the frame's right edge whatever
    // the caption's width.
    const QRect place(8 + captionWidth, top, frame->width() - captionWidth - 12, height);
    // Value is deduced from the pointer passed in. A plain QLabel comes from makeLabel, while a
    // subclass such as AverageLabel has to be constructed as itself and given its name and place
    // here.
    if constexpr (std::is_same_v<Value, QLabel>) {
        value = platform::makeLabel(frame, QString::fromLatin1(valueName), QString(), place);
    } else {
        value = new Value(frame);
        value->setObjectName(QString::fromLatin1(valueName));
        value->setGeometry(place);
    }
    value->setAlignment(Qt::AlignCenter);
}

} // namespace

Form1::Form1(QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("온새미대학교 학점계산기 0.3D (Tavolin Add-On)"));
    buildControls();
    buildMenus();
    // Load calls this hook for a grade sheet named at the start. It can be replaced between
    // construction and Load.
    openSheetAtStart = [this](const QString &path) { loadSheet(path); };
    // The menu bar takes its height from the window, so it is added to keep the designed client
    // area whole. The menus must be built by now for the size hint to count them.
    resize(kClientSize.width(), menuBar()->sizeHint().height() + kClientSize.height());
}

// Creates every control under one central widget, at positions given in twips. The order matters
// where one control refers to another: the frames come before their lines, and the current
// averages before the virtual ones that are compared with them.
void Form1::buildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    Frameplus1 = platform::makeFrame(client, QStringLiteral("Frameplus1"), QStringLiteral("누적 성적 목록"),
                                     twipsRect(0, 0, 12255, 3975));
    grdThis = new platform::Grid(Frameplus1);
    grdThis->setObjectName(QStringLiteral("grdThis"));
    grdThis->setGeometry(twipsRect(120, 240, 12000, 3600));
    grdThis->setFont(gridFont());

    Combo1 = platform::makeComboBox(client, QStringLiteral("Combo1"), twipsRect(120, 4200, 735, 300));
    Combo2 = platform::makeComboBox(client, QStringLiteral("Combo2"), twipsRect(1200, 4080, 1815, 300));
    Combo2->setEditable(true);
    Combo3 = platform::makeComboBox(client, QStringLiteral("Combo3"), twipsRect(3240, 4080, 855, 300));
    // The three boxes belong to cell editing, so they stay out of sight until an edit needs one.
    for (QComboBox *c : {Combo1, Combo2, Combo3})
        c->hide();

    Label12 = platform::makeLabel(client, QStringLiteral("Label12"), QString(), twipsRect(6240, 4080, 3015, 255));
    Label13 = platform::makeLabel(client, QStringLiteral("Label13"), QString(), twipsRect(9600, 4080, 2535, 255));
    Label13->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    Label13->setToolTip(QStringLiteral("실제 이수학점에 F학점은 포함되지 않습니다."));

    FramePlus4 = platform::makeFrame(client, QStringLiteral("FramePlus4"), QString(), twipsRect(3480, 4320, 2535, 1455));
    statLine(FramePlus4, 0, Label9, "Label9", "총 이수 학기 : (계절학기 제외)", hakgis, "hakgis", 125, 34);
    statLine(FramePlus4, 1, Label11, "Label11", "가상 총 이수 학기 : (계절학기, 재수강 제외)", vhakgis,
             "vhakgis", 125, 34);

    FramePlus2 = platform::makeFrame(client, QStringLiteral("FramePlus2"), QString(), twipsRect(6120, 4320, 3015, 1455));
    statLine(FramePlus2, 0, Label1, "Label1", "현재까지의 총 이수학점 :", real1, "real1", 150, 17);
    statLine(FramePlus2, 1, Label2, "Label2", "현재까지의 총 평균평점 :", real2, "real2", 150, 17);
    statLine(FramePlus2, 2, Label3, "Label3", "현재까지의 전공이수학점 :", real3, "real3", 150, 17);
    statLine(FramePlus2, 3, Label4, "Label4", "현재까지의 전공평균평점 :", real4, "real4", 150, 17);

    FramePlus3 = platform::makeFrame(client, QStringLiteral("FramePlus3"), QString(), twipsRect(9240, 4320, 3015, 1455));
    statLine(FramePlus3, 0, Label8, "Label8", "가상 변경시 총 이수학점 :", v1, "v1", 150, 17);
    statLine(FramePlus3, 1, Label7, "Label7", "가상 변경시 총 평균평점 :", v2, "v2", 150, 17);
    statLine(FramePlus3, 2, Label6, "Label6", "가상 변경시 전공이수학점 :", v3, "v3", 150, 17);
    statLine(FramePlus3, 3, Label5, "Label5", "가상 변경시 전공평균평점 :", v4, "v4", 150, 17);
    // Has to be done before the first caption is written, or the virtual average would be coloured
    // against an empty text.
    v2->setCurrent(real2);
    v4->setCurrent(real4);

    ButtonPlus1 = platform::makeButton(client, QStringLiteral("ButtonPlus1"), QStringLiteral("가상 학기-강의 추가"),
                                       twipsRect(240, 4440, 3015, 375));
    ButtonPlus3 = platform::makeButton(client, QStringLiteral("ButtonPlus3"), QStringLiteral("100점 만점으로 환산하기"),
                                       twipsRect(240, 4920, 3015, 375));
    // There are no figures to work on yet; takeTranscript enables both.
    for (platform::ButtonPlus *b : {ButtonPlus1, ButtonPlus3})
        b->setEnabled(false);
    // The fonts are set before the title's bottom is measured below, since the title's height
    // depends on them. The adjustment there moves only the list's top edge, so its bottom stays
    // inside the frame.
    for (QWidget *w : std::initializer_list<QWidget *>{Frameplus1, FramePlus2, FramePlus3, FramePlus4,
                                                       ButtonPlus1, ButtonPlus3})
        w->setFont(formFont());
    // The list starts below the frame's title, which its designed top would cover.
    if (const int dy = platform::titleBottom(Frameplus1) + 1 - grdThis->y(); dy > 0)
        grdThis->setGeometry(grdThis->geometry().adjusted(0, dy, 0, 0));
    connect(ButtonPlus3, &QAbstractButton::clicked, this, &Form1::ButtonPlus3_Click);

    Label10 = platform::makeLabel(client, QStringLiteral("Label10"),
                                  QStringLiteral("강의의 성적을 클릭하면, 가상의 성적으로 바꾸어 볼 수 있습니다."),
                                  twipsRect(240, 5400, 3135, 495));
    Label10->setWordWrap(true);

    connect(grdThis, &platform::Grid::headerClicked, this, &Form1::grdThis_ColumnClick);
    // The columns keep the widths they were given.
    connect(grdThis, &platform::Grid::columnWidthChanging, this,
            [](int, int, bool &cancel) { cancel = true; });
    // Hides all three boxes, so it need not know which of them the cancelled edit was using.
    connect(grdThis, &platform::Grid::editCancelled, this, [this] {
        for (QComboBox *c : {Combo1, Combo2, Combo3})
            c->hide();
    });
    connectWhatIf();
}

// Fills each menu from a list and keeps its actions in an array, by whose indexes the commands are
// connected at the end. Inserting or moving an item therefore means changing those indexes as
// well.
void Form1::buildMenus()
{
    struct Item {
        const char *text;
        QKeySequence key;
    };
    // The out array must have room for every item, separators included, as nothing here checks its
    // length.
    auto fill = [this](QMenu *menu, const QString &name, std::initializer_list<Item> items, QAction **out) {
        int i = 0;
        for (const Item &item : items) {
            QAction *a = menu->addAction(QString::fromUtf8(item.text));
            // A text of "-" stands for a separator. It still takes an index, so in the file menu
            // the separator is 4 and the closing item 5.
            if (a->text() == QLatin1String("-")) {
                a->setSeparator(true);
                a->setText(QString());
            }
            a->setShortcut(item.key);
            a->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
            out[i++] = a;
        }
    };
    MNUFileTOP = menuBar()->addMenu(QStringLiteral("파일(&F)"));
    MNUFileTOP->setObjectName(QStringLiteral("MNUFileTOP"));
    fill(MNUFileTOP, QStringLiteral("MNUFile"),
         {{"새로운 누적성적 입력", QKeySequence(Qt::CTRL | Qt::Key_N)},
          {"성적표 불러오기", QKeySequence(Qt::CTRL | Qt::Key_L)},
          {"성적표 저장하기", QKeySequence(Qt::CTRL | Qt::Key_S)},
          {"다른 형식으로 내보내기", QKeySequence()},
          {"-", QKeySequence()},
          {"끝내기", QKeySequence(Qt::CTRL | Qt::Key_X)}},
         MNUFile.data());
    MNUSTOP = menuBar()->addMenu(QStringLiteral("Tavolin 연동(&S)"));
    MNUSTOP->setObjectName(QStringLiteral("MNUSTOP"));
    fill(MNUSTOP, QStringLiteral("MNUS"), {{"수강편람에 기이수 강의 입력", QKeySequence()}}, MNUS.data());
    MNUHelpTOP = menuBar()->addMenu(QStringLiteral("도움말(&H)"));
    MNUHelpTOP->setObjectName(QStringLiteral("MNUHelpTOP"));
    fill(MNUHelpTOP, QStringLiteral("MNUHelp"), {{"사용 방법 안내", QKeySequence()}, {"-", QKeySequence()}},
         MNUHelp.data());

    // The what-if title box keeps none of the menus' keys for itself.
    platform::letMenuKeysPassFields(*menuBar());
    connect(MNUFile[0], &QAction::triggered, this, &Form1::newSheet);
    connect(MNUFile[1], &QAction::triggered, this, &Form1::openCommand);
    connect(MNUFile[2], &QAction::triggered, this, &Form1::saveCommand);
    connect(MNUFile[3], &QAction::triggered, this, &Form1::htmltime);
    connect(MNUS[0], &QAction::triggered, this, &Form1::MNUS_Click);
    connect(MNUFile[5], &QAction::triggered, this, &QWidget::close);
    connect(MNUHelp[0], &QAction::triggered, this, &Form1::showHelp);
}

// Size limits come first, because setting them can resize the window and it is centred afterwards.
// The columns must be there before a sheet is opened into them.
void Form1::Load(const QString &commandLine)
{
    hooksize();
    initialgrid();
    Combo1->addItems(gradeItems());
    Combo2->addItems({QStringLiteral("이 강의를 무시"), QStringLiteral("원래대로 반영")});
    Combo3->addItems({QStringLiteral("전선"), QStringLiteral("일선")});
    platform::centreOnScreen(this);
    // A grade sheet ends the function here even when no hook is set, so the message below concerns
    // only other files.
    if (namesGradeSheet(commandLine)) {
        if (openSheetAtStart)
            openSheetAtStart(commandLine);
        return;
    }
    // Any other file named at the start is told, as the Open item tells a file that is no sheet,
    // rather than left for the person to wonder at an empty sheet.
    if (const QString told = notOpenedAtStartText(commandLine); !told.isEmpty())
        platform::warn(this, told, kFileFailureTitle);
}

// Adds the columns in the order of kSheetColumns. takeTranscript addresses them by their Column
// number, so the two orders have to agree. A second call would add the columns again.
void Form1::initialgrid()
{
    grdThis->setRedraw(false);
    // The columns keep their widths in a window of fixed width: a longer text (a course title
    // of forty characters, a long course number) ends in "…" and shows whole as its tooltip.
    for (const SheetColumn &c : kSheetColumns) {
        const int i = grdThis->addColumn(QString::fromLatin1(c.key), QString::fromUtf8(c.header),
                                         platform::CellAlign::Centre, c.width);
        grdThis->setColumnElides(i, true);
    }
    grdThis->setEditable(true);
    grdThis->setRowHeight(20);
    grdThis->setForeColor(0x404040);
    grdThis->setBackColor(0xFFFFFF);
    grdThis->setGridLineColor(0xE0E0E0);
    // Blue is in the high byte and red in the low one, the reverse of Qt's usual order.
    grdThis->setHighlightColor(230 << 16 | 252 << 8 | 252); // RGB(252,252,230)
    grdThis->setRedraw(true);
}

// The minimum and maximum widths are equal, so only the height can be changed. Qt's limits leave
// out the window frame, hence the subtraction.
void Form1::hooksize()
{
    setMinimumSize(kOuterWidth - kFrameExtra.width(), kMinOuterHeight - kFrameExtra.height());
    setMaximumSize(kOuterWidth - kFrameExtra.width(), kMaxOuterHeight - kFrameExtra.height());
    m_sizeHook = true;
}

// Lifts the limits, QWIDGETSIZE_MAX being Qt's value for no maximum. Without a hooksize before it,
// it does nothing.
void Form1::unhooksize()
{
    if (!m_sizeHook)
        return;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_sizeHook = false;
}

// Uses the designed frame and not the one the desktop really draws, so a client width of 819 gives
// 825 everywhere.
QSize Form1::outerSize() const { return size() + kFrameExtra; }

// An ignored event leaves the window open. The size limits are lifted only once the close is
// certain, so a window that stays open keeps them.
void Form1::closeEvent(QCloseEvent *event)
{
    if (!keepChangesAsked(QStringLiteral("종료 확인"))) {
        event->ignore();
        return;
    }
    unhooksize();
    event->accept();
}

// True means the caller may go on and drop the sheet: nothing was changed, the answer was No, or
// the answer was Yes and the save succeeded. Cancel gives false.
bool Form1::keepChangesAsked(const QString &title)
{
    // A sheet without rows has nothing to save, so it is not asked about even when marked as
    // changed.
    if (!sheetChanged || grdThis->rows() == 0)
        return true;
    const platform::MsgResult answer = platform::dialogs().messageBox(
        this, QStringLiteral("현재 성적표의 내용이 변경되었습니다.\r\n\r\n변경된 성적표를 저장하시겠습니까?"), title,
        platform::MsgButtons::YesNoCancel, platform::MsgIcon::Exclamation);
    if (answer == platform::vbCancel)
        return false;
    // A Yes whose save wrote nothing (a sheet too short to save, the dialog cancelled, the write
    // failed) keeps the sheet, as Cancel does: going on would lose what the person asked to keep.
    return answer != platform::vbYes || saveCommand();
}

void Form1::grdThis_ColumnClick(int column)
{
    // The tag names the order of the column's next click.
    const bool ascending = grdThis->columnTag(column).isEmpty();
    // The first click sorts ascending and leaves DESC, the second sorts descending and clears it.
    // Each column has its own tag, so sorting by another column in between does not reset this
    // one's turn.
    grdThis->setColumnTag(column, ascending ? QStringLiteral("DESC") : QString());
    setCursor(Qt::WaitCursor);
    grdThis->sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    unsetCursor();
}

void Form1::newSheet()
{
    if (!keepChangesAsked(QStringLiteral("새 성적표 확인")))
        return;
    // The sheet on screen stays, with its figures, until a transcript replaces it: the entry
    // window closed without one leaves the sheet the person had.
    Form2 transcript(*this);
    transcript.exec();
}

// Replaces the whole sheet: rows, statistics and labels. Redrawing is off from the first change
// until the figures are written, so the grid is not painted half filled.
void Form1::takeTranscript(const Transcript &t)
{
    grdThis->setRedraw(false);
    // An edit in progress belongs to a cell that is about to go, so it ends before the rows are
    // cleared.
    grdThis->cancelEdit();
    grdThis->clear();
    for (const CourseRow &course : t.rows) {
        const int r = grdThis->addRow();
        // The same number picks the field of the course and the grid column, starting at 1. A
        // field without a value leaves its new cell as addRow made it.
        for (int c = 1; c <= kColumnCount; ++c) {
            const std::optional<QString> &text = course[Column(c)];
            if (text)
                grdThis->setCell(r, c, *text, c == Name ? platform::CellAlign::Left : platform::CellAlign::Centre);
        }
        if (course.retakeMark)
            grdThis->setCellBackColor(r, Hak3, kRetakeMark);
    }
    // Stored before showFigures, which reads the member and not the transcript. The virtual
    // semesters start equal to the real count, as no what-if change has been made to this sheet.
    gradestats = t.stats;
    showFigures(t.fCourseRead, gradestats.semestercount);
    grdThis->setRedraw(true);
    ButtonPlus1->setEnabled(true);
    ButtonPlus3->setEnabled(true);
    // The new rows have not been saved yet, so closing the window or starting another sheet asks
    // first.
    sheetChanged = true;
}

// Writes every statistics label from gradestats. An average or label that has no value becomes an
// empty caption, so nothing of the previous sheet remains. fCourse decides only whether the F
// credits are shown.
void Form1::showFigures(bool fCourse, qint32 virtualSemesters)
{
    const GradeStats &s = gradestats;
    real1->setText(QString::number(s.totalcredits));
    real2->setText(averageText(s.totalpoints, s.totalgpacredits).value_or(QString()));
    real3->setText(QString::number(s.majorcredits));
    real4->setText(averageText(s.majorpoints, s.majorgpacredits).value_or(QString()));
    Label12->setText(recentAverageLabel(s).value_or(QString()));
    Label13->setText(fCourse ? fCreditsLabel(s.fcredits) : QString());
    hakgis->setText(QString::number(s.semestercount));
    vhakgis->setText(QString::number(virtualSemesters));
    // The virtual averages after the current ones: their colour compares them.
    const VirtualLabels v = virtualLabels(s, AllLabels);
    v1->setText(v.v1.value_or(QString()));
    v2->setText(v.v2.value_or(QString()));
    v3->setText(v.v3.value_or(QString()));
    v4->setText(v.v4.value_or(QString()));
}

// The virtual averages are taken from the captions as they stand, so the message agrees with what
// the window shows; the rest comes from gradestats.
void Form1::ButtonPlus3_Click()
{
    platform::dialogs().messageBox(this, hundredPointMessage(gradestats, v2->text(), v4->text()),
                                   kHundredPointTitle, platform::MsgButtons::OK, platform::MsgIcon::None);
}

void Form1::showHelp() { platform::desktop().openUrl(helpPage()); }

} // namespace calculator
