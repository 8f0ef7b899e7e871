/*
 * Shows a printable copy of the timetable and lets the user restyle it without touching the main
 * window's blocks. The constructor builds the sheet, the options and the scroll bar, then copies
 * the visible blocks from the board into its own buttons. After that the option handlers change
 * those buttons in place, and the latches and ticks serve as the state that other handlers read.
 * The four grid pictures share one place, and colour mode and the five-day tick decide which is
 * seen. Scrolling moves the two frames inside a window of fixed size.
 */
#include "files/Printerform.h"

#include "common/core/Board.h"
#include "files/PrintGrid.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Widgets.h"
#include "platform/core/ButtonPlusColour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

namespace files {

namespace {

using platform::ButtonPlus;

// The outer 841 × 560 of a fixed single window, less its border and title bar.
constexpr int kClientWidth = 835, kClientHeight = 531;
// The bar starts at 835 - 17 = 818, just clear of the two frames, which run from 16 for 801 pixels
// and end at 817.
constexpr int kScrollBarWidth = 17;

// The grey of the grey mode; only its three colour bytes count.
constexpr int kGreyBlock = 0x08A0A0A0;
// The font buttons step by one point from here: one step up gives 12.25, and two steps down give
// 10.25 and 9.25.
constexpr double kDesignFontSize = 11.25;

// These two captions are also the state of ButtonPlus1: its handler compares the caption with them
// to learn which face comes next.
const QString kToDotum = QStringLiteral("돋움체로 바꾸기");
const QString kToMalgun = QStringLiteral("맑은 고딕체로 바꾸기");

QFont tahoma()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    return f;
}

// A child widget does not paint its own palette background unless autoFillBackground is on, so
// both settings are needed.
void fillWhite(QWidget *w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// The four grids have the same rectangle and start hidden, so whoever shows one must see that the
// others are hidden.
QLabel *gridLabel(QWidget *parent, const char *name, bool colour, bool fiveDay)
{
    QLabel *label = platform::makeLabel(parent, QString::fromLatin1(name), QString(),
                                        QRect(48, 64, kGridPictureWidth, kGridPictureHeight));
    label->setPixmap(QPixmap::fromImage(gridPicture(colour, fiveDay)));
    label->hide();
    return label;
}

} // namespace

Printerform::Printerform(PrinterformHost host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_host(std::move(host))
{
    setObjectName(QStringLiteral("Printerform"));
    setWindowTitle(QString::fromUtf8(outputTitle));
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    fillWhite(this);
    // The sheet is built before the options and the bar because later siblings stack above earlier
    // ones: when the view moves, the options and the bar stay on top of the sheet. Form_Load comes
    // last, since it fills widgets from both builders.
    buildSurface();
    buildOptions();

    ScrollbarPlus1 = new QScrollBar(Qt::Vertical, this);
    ScrollbarPlus1->setObjectName(QStringLiteral("ScrollbarPlus1"));
    // Three positions, 0 to 2, stand for whole views and not for pixels; viewTops turns a position
    // into the tops of the two frames.
    ScrollbarPlus1->setRange(0, 2);
    ScrollbarPlus1->setPageStep(1);
    ScrollbarPlus1->setGeometry(kClientWidth - kScrollBarWidth, 0, kScrollBarWidth, kClientHeight);
    // The wheel over the bar moves the view as it does over the rest of the window.
    ScrollbarPlus1->installEventFilter(this);
    connect(ScrollbarPlus1, &QScrollBar::valueChanged, this, [this](int v) { ScrollbarPlus1_Change(v); });

    // The centre of the window's own rectangle is taken off the screen's centre. For an available
    // area of 1920 × 1040 at the origin, (959, 519) less (417, 265) puts the window at (542, 254).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Load();
}

void Printerform::buildOptions()
{
    using platform::makeButton;
    frame1 = platform::makeFrame(this, QStringLiteral("frame1"), QStringLiteral("시간표 출력 설정"),
                                 QRect(16, 8, 801, 121));
    fillWhite(frame1);
    QFont caption = tahoma();
    caption.setBold(true);
    frame1->setFont(caption);
    frame1->setStyleSheet(QStringLiteral("QGroupBox::title { color: rgb(0, 192, 0); }"));

    buttoncolor = makeButton(frame1, QStringLiteral("buttoncolor"), QStringLiteral("컬러 모드"), QRect(16, 32, 121, 25),
                             QStringLiteral("컬러 인쇄를 위해 시간표 셀을 컬러 모드로 합니다."));
    Buttonblack = makeButton(frame1, QStringLiteral("Buttonblack"), QStringLiteral("흑백 모드"), QRect(152, 32, 121, 25),
                             QStringLiteral("흑백 인쇄를 위해 시간표 셀을 흑백 모드로 합니다."));
    Label2 = platform::makeLabel(frame1, QStringLiteral("Label2"), QStringLiteral("배율"), QRect(288, 40, 33, 17));
    Combo1 = platform::makeComboBox(frame1, QStringLiteral("Combo1"), QRect(320, 33, 65, 23));
    QFont gulim(QStringLiteral("굴림"));
    gulim.setPointSizeF(11.25);
    Combo1->setFont(gulim);
    ButtonPlus1 = makeButton(frame1, QStringLiteral("ButtonPlus1"), kToDotum, QRect(456, 32, 153, 25),
                             QStringLiteral("강좌 셀들의 폰트를 변경합니다."));
    ButtonPlus3 = makeButton(frame1, QStringLiteral("ButtonPlus3"), QStringLiteral("직접 설정"), QRect(576, 64, 76, 17),
                             QStringLiteral("강의 셀들에 사용할 글씨체를 직접 선택합니다."));
    fontup = makeButton(frame1, QStringLiteral("fontup"), QString(), QRect(608, 29, 24, 17),
                        QStringLiteral("강좌 셀의 글자 크기를 키웁니다."));
    fontdown = makeButton(frame1, QStringLiteral("fontdown"), QString(), QRect(608, 44, 24, 17),
                          QStringLiteral("강좌 셀의 글자 크기를 줄입니다."));
    ButtonPlus2 = makeButton(frame1, QStringLiteral("ButtonPlus2"), QStringLiteral("B"), QRect(632, 35, 20, 17),
                             QStringLiteral("강좌 셀의 글자를 굵게 합니다."));
    Buttonprint = makeButton(frame1, QStringLiteral("Buttonprint"), QStringLiteral("프린트하기"), QRect(672, 32, 113, 41),
                             QStringLiteral("현재 시간표를 프린터로 출력합니다."));
    buttoncap = makeButton(frame1, QStringLiteral("buttoncap"), QStringLiteral("파일로 저장"), QRect(672, 80, 113, 25),
                           QStringLiteral("현재 시간표를 그림 파일로 저장합니다."));
    for (ButtonPlus *b : {buttoncolor, Buttonblack, ButtonPlus1, ButtonPlus3, fontup, fontdown, Buttonprint, buttoncap})
        b->setFont(tahoma());
    // Captionless, one above the other: the arrows say which makes the cells' text larger.
    fontup->setGlyph(ButtonPlus::Glyph::ArrowUp);
    fontdown->setGlyph(ButtonPlus::Glyph::ArrowDown);
    QFont bold(QStringLiteral("Arial"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    ButtonPlus2->setFont(bold);

    Check1 = platform::makeCheckBox(frame1, QStringLiteral("Check1"),
                                    QStringLiteral("토요일에 수업이 없을 때, 토요일을 시간표에 출력하지 않습니다."),
                                    QRect(16, 64, 393, 17));
    Check2 = platform::makeCheckBox(frame1, QStringLiteral("Check2"),
                                    QStringLiteral("강좌의 교과목코드, 강좌번호를 함께 표시합니다."), QRect(16, 80, 425, 17));
    Check4 = platform::makeCheckBox(frame1, QStringLiteral("Check4"), QStringLiteral("강좌의 담당교수명을 함께 표시합니다."),
                                    QRect(16, 96, 257, 17));
    Check3 = platform::makeCheckBox(frame1, QStringLiteral("Check3"),
                                    QStringLiteral("스마트폰을 위한 크기의 그림 파일로 저장합니다."), QRect(368, 96, 297, 17));
    for (QCheckBox *c : {Check1, Check2, Check3, Check4})
        c->setFont(tahoma());

    connect(buttoncolor, &ButtonPlus::clicked, this, [this] { buttoncolor_Click(); });
    connect(Buttonblack, &ButtonPlus::clicked, this, [this] { Buttonblack_Click(); });
    connect(ButtonPlus1, &ButtonPlus::clicked, this, [this] { ButtonPlus1_Click(); });
    connect(ButtonPlus2, &ButtonPlus::clicked, this, [this] { ButtonPlus2_Click(); });
    connect(ButtonPlus3, &ButtonPlus::clicked, this, [this] { ButtonPlus3_Click(); });
    connect(fontup, &ButtonPlus::clicked, this, [this] { fontup_Click(); });
    connect(fontdown, &ButtonPlus::clicked, this, [this] { fontdown_Click(); });
    connect(Buttonprint, &ButtonPlus::clicked, this, [this] { Buttonprint_Click(); });
    connect(buttoncap, &ButtonPlus::clicked, this, [this] { buttoncap_Click(); });
    // A box's handler runs whenever its tick changes, from code too.
    connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
    connect(Check3, &QCheckBox::toggled, this, [this] { Check3_Click(); });
    connect(Check4, &QCheckBox::toggled, this, [this] { Check4_Click(); });
}

void Printerform::buildSurface()
{
    frame2 = new QFrame(this);
    frame2->setObjectName(QStringLiteral("frame2"));
    frame2->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame2->setLineWidth(1);
    // The sheet is 960 high in a window of 531, so its lower part is reached through the scroll
    // bar.
    frame2->setGeometry(16, 144, 801, 960);
    fillWhite(frame2);
    // Positions on the surface count from the drawing area inside the border.
    surface = new QWidget(frame2);
    surface->setObjectName(QStringLiteral("surface"));
    // The frame's one-pixel border on each side leaves 799 × 958 of its 801 × 960.
    surface->setGeometry(1, 1, 799, 958);
    fillWhite(surface);

    Label1 = platform::makeLabel(surface, QStringLiteral("Label1"), QStringLiteral("Tavolin TimeTable"),
                                 QRect(0, 8, 801, 41));
    Label1->setAlignment(Qt::AlignCenter);
    QFont title(QStringLiteral("굴림"));
    title.setPointSizeF(20.25);
    Label1->setFont(title);
    fillWhite(Label1);

    color6 = gridLabel(surface, "color6", true, false);
    color5 = gridLabel(surface, "color5", true, true);
    black6 = gridLabel(surface, "black6", false, false);
    black5 = gridLabel(surface, "black5", false, true);
    // The six-day colour grid matches the starting state: Check1 is not ticked and Form_Load
    // latches the colour button.
    color6->show();

    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(kDesignFontSize);
    // The blocks are made after the grid labels, their siblings, and therefore lie above the
    // pictures.
    for (int i = 0; i < kBlocks; ++i) {
        auto *b = new ButtonPlus(surface);
        b->setObjectName(QStringLiteral("timecommand1_%1").arg(i));
        b->setGeometry(0, 0, 99, 59);
        b->setFont(arial);
        b->setForeColor(platform::colourValue(64, 64, 64));
        b->setThemeColor(platform::colourValue(160, 160, 160));
        // This is the line index for a caption without a code line; Check2_Click moves it by one
        // while the code line is shown.
        b->setBlockFace(common::Board::kRoomLine);
        // The sheet is for looking at and printing: no block takes the focus or its frame.
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        timecommand1[size_t(i)] = b;
    }
}

void Printerform::Form_Load()
{
    fridayused = false;
    Combo1->addItems({QStringLiteral("100%"), QStringLiteral("75%"), QStringLiteral("50%")});
    Combo1->setCurrentIndex(0);
    // Wide enough for "100%" and its arrow in the box's large face; the font buttons stand
    // further right.
    Combo1->resize(std::max(Combo1->width(), Combo1->sizeHint().width()), Combo1->height());
    Label1->setText(m_host.title);

    // The copy is taken from the board, never from the main window's widgets. The load does not
    // pump: the window is not shown yet, so there is nothing to repaint.
    for (int i = 0; i < kBlocks; ++i) {
        // A block that the board does not show is skipped, so its button stays hidden with the
        // default place and size.
        const common::Block &main = m_host.board.block(i);
        if (!main.visible)
            continue;
        ButtonPlus *b = timecommand1[size_t(i)];
        QRect g = b->geometry();
        // Each of the three conversions may give no value, and the button then keeps that part of
        // its default geometry, 0, 0, 99 × 59. The parts are independent: a block without a print
        // height can still get its top and left.
        if (const auto top = printTop(main.top))
            g.moveTop(*top);
        if (const auto height = printHeight(main.height))
            g.setHeight(*height);
        if (const auto left = printLeft(main.left)) {
            g.moveLeft(*left);
            if (*left == kPrintFriday)
                fridayused = true;
            // A block in the Saturday column rules out the five-day sheet, which would have no
            // column for it. Check3_Click respects the disabled box as well.
            if (*left == kPrintSaturday)
                Check1->setEnabled(false);
        }
        b->setGeometry(g);
        b->setCaption(main.caption);
        b->setThemeColor(main.colour);
        b->setToolTip(main.tooltip);
        b->show();
    }
    // The blocks already carry the board's colours, so the latch is set directly; a click on the
    // colour button now returns at once.
    buttoncolor->setLatched(true);
}

// Picks the grid from two independent choices, so exactly one of the four labels is left visible.
// Grey mode with the five-day box ticked, for example, shows black5. The grey choice is read from
// the latch of Buttonblack, which callers must therefore set beforehand.
void Printerform::showGrid()
{
    const bool grey = Buttonblack->latched();
    const bool fiveDay = Check1->isChecked();
    color6->setVisible(!grey && !fiveDay);
    color5->setVisible(!grey && fiveDay);
    black6->setVisible(grey && !fiveDay);
    black5->setVisible(grey && fiveDay);
}

void Printerform::Buttonblack_Click()
{
    if (Buttonblack->latched())
        return;
    for (int i = 1; i < kBlocks; ++i)
        timecommand1[size_t(i)]->setThemeColor(kGreyBlock);
    // The latches are the mode itself: they make a second click do nothing, and showGrid reads
    // this one, so they change before it is called.
    Buttonblack->setLatched(true);
    buttoncolor->setLatched(false);
    showGrid();
}

void Printerform::buttoncolor_Click()
{
    if (buttoncolor->latched())
        return;
    // Each block takes its colour anew from the main window's block of the same index.
    for (int i = 1; i < kBlocks; ++i)
        timecommand1[size_t(i)]->setThemeColor(m_host.board.block(i).colour);
    buttoncolor->setLatched(true);
    Buttonblack->setLatched(false);
    showGrid();
}

// Applies one change to the fonts of the blocks from index 1 on. Each font is copied, altered and
// set back, so properties that the change does not touch, such as bold during a size step,
// survive.
void Printerform::setBlockFont(const std::function<void(QFont &)> &change)
{
    for (int i = 1; i < kBlocks; ++i) {
        ButtonPlus *b = timecommand1[size_t(i)];
        QFont f = b->font();
        change(f);
        b->setFont(f);
    }
}

void Printerform::ButtonPlus1_Click()
{
    // The caption names the face the next click will bring, so the font and the caption change
    // together. With an unknown caption nothing happens.
    const QString caption = ButtonPlus1->caption();
    QString family;
    if (caption == kToDotum) {
        family = QStringLiteral("돋움");
        ButtonPlus1->setCaption(kToMalgun);
    } else if (caption == kToMalgun) {
        family = QStringLiteral("맑은 고딕");
        ButtonPlus1->setCaption(kToDotum);
    } else {
        return;
    }
    setBlockFont([&family](QFont &f) { f.setFamily(family); });
}

void Printerform::ButtonPlus2_Click()
{
    // The latch holds the present state, so its opposite is the new one; it is updated after the
    // blocks have changed.
    const bool bold = !ButtonPlus2->latched();
    setBlockFont([bold](QFont &f) { f.setBold(bold); });
    ButtonPlus2->setLatched(bold);
}

void Printerform::ButtonPlus3_Click()
{
    // The dialog starts from the toolkit's font, not the blocks'; a cancel changes nothing.
    const std::optional<QFont> chosen = platform::dialogs().chooseFont(this, QFont());
    if (!chosen)
        return;
    // The chosen font is taken over property by property, and whatever is not listed here stays as
    // each block had it.
    setBlockFont([&chosen](QFont &f) {
        f.setFamily(chosen->family());
        f.setPointSizeF(chosen->pointSizeF());
        f.setBold(chosen->bold());
        f.setItalic(chosen->italic());
        f.setStrikeOut(chosen->strikeOut());
        f.setUnderline(chosen->underline());
    });
}

void Printerform::fontdown_Click()
{
    setBlockFont([](QFont &f) { f.setPointSizeF(f.pointSizeF() - 1); });
    // Block 1 stands for the others in the size test. From 11.25 the first click gives 10.25 and
    // leaves the button enabled; the second gives 9.25 and disables it. A step down always makes
    // room for a step up.
    fontdown->setEnabled(timecommand1[1]->font().pointSizeF() > 10);
    fontup->setEnabled(true);
}

void Printerform::fontup_Click()
{
    setBlockFont([](QFont &f) { f.setPointSizeF(f.pointSizeF() + 1); });
    // From 11.25 one click gives 12.25, which is not below 12, so the button is disabled until the
    // text is made smaller.
    fontup->setEnabled(timecommand1[1]->font().pointSizeF() < 12);
    fontdown->setEnabled(true);
}

void Printerform::Check1_Click()
{
    const bool ticked = Check1->isChecked();
    showGrid();
    // Each block is tested against its edge before this step, so a moved block stays moved.
    for (int i = 1; i < kBlocks; ++i) {
        ButtonPlus *b = timecommand1[size_t(i)];
        // fiveDaySpan works from the block's present left and width, and the tick tells it the
        // direction. Top and height are the same in both layouts and are passed through.
        const Span span = fiveDaySpan({b->x(), b->width()}, ticked);
        b->setGeometry(span.left, b->y(), span.width, b->height());
    }
}

void Printerform::Check2_Click()
{
    const bool ticked = Check2->isChecked();
    for (int i = 1; i < kBlocks; ++i) {
        ButtonPlus *b = timecommand1[size_t(i)];
        if (ticked) {
            // The tooltip is normalised before anything reads it, since both the user-block test
            // and the code line depend on its text. It stays normalised, so clearing the tick
            // works from the same text that produced the line.
            b->setToolTip(normalisedTooltip(b->toolTip()));
            if (!isUserBlock(b->toolTip())) {
                b->setCaption(withCodeLine(b->caption(), b->toolTip()));
                b->setBlockFace(common::Board::kRoomLine + 1); // the code line comes before the name
            }
        } else if (!isUserBlock(b->toolTip())) {
            // The line to take out is worked out from the tooltip again, so the tooltip must not
            // change while the code line is shown.
            b->setCaption(withoutCodeLine(b->caption(), b->toolTip()));
            b->setBlockFace(common::Board::kRoomLine);
        }
    }
}

void Printerform::Check4_Click()
{
    const bool ticked = Check4->isChecked();
    const platform::Grid &list = m_host.grdthis12;
    QList<ProfessorRow> rows;
    // The list is read once, before the block loop, and the same rows serve every block. Columns
    // 1, 2 and 4 are what professorsOf needs for its lookup by tooltip.
    for (int r = 1; r <= list.rows(); ++r)
        rows.append({list.cellText(r, 1), list.cellText(r, 2), list.cellText(r, 4)});
    for (int i = 1; i < kBlocks; ++i) {
        ButtonPlus *b = timecommand1[size_t(i)];
        b->setToolTip(normalisedTooltip(b->toolTip()));
        if (isUserBlock(b->toolTip()) || b->isHidden())
            continue;
        // The names are looked up afresh for ticking and for clearing. Removal finds the lines
        // that were added because the tooltip and the list are the same both times.
        const QStringList professors = professorsOf(b->toolTip(), rows);
        b->setCaption(ticked ? withProfessorLines(b->caption(), professors)
                             : withoutProfessorLines(b->caption(), professors));
    }
}

void Printerform::Check3_Click()
{
    if (Check3->isChecked()) {
        Label1->hide();
        // setChecked sends toggled, so Check1_Click runs from here and switches the grid and the
        // blocks to five days. A disabled box means that Saturday is in use, and the sheet then
        // stays at six days. Clearing Check3 brings the title back but leaves Check1 as it is.
        if (Check1->isEnabled() && !Check1->isChecked())
            Check1->setChecked(true);
    } else {
        Label1->show();
    }
}

void Printerform::ScrollbarPlus1_Change(int value)
{
    // A position without tops leaves both frames where they are.
    const std::optional<ViewTops> tops = viewTops(value);
    if (!tops)
        return;
    // When the bar's own signal brought the value here, the bar holds it already; setting an equal
    // value sends no signal, so the handler does not call itself again.
    ScrollbarPlus1->setValue(value);
    frame1->move(frame1->x(), tops->frame1);
    frame2->move(frame2->x(), tops->frame2);
}

void Printerform::scrollup()
{
    // Moving the bar is enough: its valueChanged signal reaches ScrollbarPlus1_Change, which moves
    // the frames. If the value stays the same, no signal is sent and nothing moves.
    ScrollbarPlus1->setValue(scrollUp(ScrollbarPlus1->value()));
}

void Printerform::scrolldown()
{
    ScrollbarPlus1->setValue(scrollDown(ScrollbarPlus1->value()));
}

void Printerform::wheelEvent(QWheelEvent *event)
{
    // Only the sign counts, so one event moves one step however large its delta is. A purely
    // horizontal turn has a delta of 0 and moves nothing, but it is accepted too and does not
    // travel on to the parent.
    const int delta = event->angleDelta().y();
    if (delta > 0)
        scrollup();
    else if (delta < 0)
        scrolldown();
    event->accept();
}

bool Printerform::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ScrollbarPlus1 && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent *>(event));
        // True keeps the event from the scroll bar, whose own wheel handling would otherwise move
        // the value a second time.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace files
