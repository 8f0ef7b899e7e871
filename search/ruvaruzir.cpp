/*
 * Shows the filter's tick boxes beside a map of the timetable's courses, and on OK turns 36 ticks
 * and two numbers into one SQL text kept in the host's state. The constructor builds both halves
 * before connecting them, since connections and loading need finished widgets, and fits texts
 * last, because loading may replace a notice. The campus picture is painted once; zone labels lie
 * over it, and an event filter swaps the notes for a zone's course list. Both halves store box n
 * at Check[n - 1], and together they must fill 1 to 36, because reset and OK walk through them
 * all.
 */
#include "search/ruvaruzir.h"

#include "common/core/CatalogDb.h"
#include "common/core/MainState.h"
#include "platform/ButtonPlus.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Placement.h"
#include "platform/Widgets.h"
#include "platform/core/Db.h"
#include "search/FixedDialog.h"
#include "search/core/SmartCondition.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleOption>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace search {

using platform::makeButton;
using platform::twipsRect;

namespace {

const QFont kPlain(QStringLiteral("굴림"), 9);

QLabel *label(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    QLabel *l = platform::makeLabel(parent, QString::fromLatin1(name), caption, place);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setFont(kPlain);
    return l;
}

// The three outer frames: a green border and a bold caption, dark grey where asked.
void outerFrame(QGroupBox *frame, const QFont &captionFont, bool greyCaption)
{
    // A widget's font passes down to its children, so this bold would also reach what stands
    // inside the frame; that is why the builders give the inner frames, labels and boxes a plain
    // font of their own.
    QFont bold = captionFont;
    bold.setBold(true);
    frame->setFont(bold);
    const QString name = frame->objectName();
    // The selector carries the frame's object name, so the border and caption style stay off the
    // group boxes nested inside. The name therefore has to be set before this runs.
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1 { border: 1px solid rgb(0, 192, 0); margin-top: 7px; }"
                                        "QGroupBox#%1::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; %2 }")
                             .arg(name, greyCaption ? QStringLiteral("color: rgb(64, 64, 64);") : QString()));
}

// ---- the campus picture ----

struct Seed {
    QPoint at;
    QChar letter;
    QColor colour;
};

// The middle of a zone: of its label and the letter above it.
QPoint zoneMiddle(const ZoneLabelPlace &p)
{
    // Label and letter room together reach from y - 16 to y + 27, so the middle lies 5 pixels
    // below the label's top. Zone A at (3, 111) gives (34, 116).
    return QPoint(p.x + kZoneLabelWidth / 2, p.y + (kZoneLabelHeight - kZoneLetterRoom) / 2);
}

// The dormitories share the slot right of D, J on its left half and K on its right.
constexpr QPoint kDormitories(241, 116);

// One seed per labelled zone, and one for the dormitories' slot; every pixel belongs to the
// nearest seed, so each label and its letter lie in their own zone.
QList<Seed> seeds()
{
    // Indexed by the letter's distance from A, so the entries must stay in alphabetical order
    // without gaps. Zones split in two, such as I-1 and I-2, share one colour because only the
    // first character counts.
    const QColor colours[] = {
        QColor(0xF4, 0xC7, 0xC3), // A
        QColor(0xFC, 0xE8, 0xB2), // B
        QColor(0xB7, 0xE1, 0xCD), // C
        QColor(0xC6, 0xDA, 0xFC), // D
        QColor(0xE1, 0xBE, 0xE7), // E
        QColor(0xFF, 0xE0, 0xB2), // F
        QColor(0xC8, 0xE6, 0xC9), // G
        QColor(0xB3, 0xE5, 0xFC), // H
        QColor(0xF8, 0xBB, 0xD0), // I
        QColor(0xD7, 0xCC, 0xC8), // J
        QColor(0xCF, 0xD8, 0xDC), // K
    };
    QList<Seed> out;
    for (const ZoneLabelPlace &p : zoneLabelPlaces()) {
        const QChar letter = QChar(p.zone[0]);
        out.append({zoneMiddle(p), letter, colours[letter.unicode() - u'A']});
    }
    // J and K share one point, so a nearest-seed search that keeps the first of equals always
    // yields J. K must follow directly after J, because the picture steps from one to the other by
    // adding 1 to the index.
    out.append({kDormitories, u'J', colours[9]});
    out.append({kDormitories, u'K', colours[10]});
    return out;
}

QFont letterFont()
{
    QFont f(QStringLiteral("Tahoma"), 11);
    f.setBold(true);
    return f;
}

// A letter centred on a point: where its ink goes and the point to draw it from.
ZoneLetter letterAt(QChar letter, QPoint centre)
{
    // The tight rectangle is measured from the baseline origin, so its top is normally negative.
    // Taking its corner away moves the ink, not the origin, to the centre: with ink of 8 by 11 at
    // (1, -11) and a centre of (34, 103), drawing starts at (29, 109) and the ink begins at (30,
    // 98).
    const QRect tight = QFontMetrics(letterFont()).tightBoundingRect(QString(letter));
    const QPoint origin = centre - QPoint(tight.width() / 2, tight.height() / 2) - tight.topLeft();
    return {letter, tight.translated(origin), origin};
}

} // namespace

QList<ZoneLetter> campusZoneLetters()
{
    QList<ZoneLetter> out;
    for (const ZoneLabelPlace &p : zoneLabelPlaces()) {
        const QChar letter = QChar(p.zone[0]);
        // The centre lies 8 pixels above the label's top, halfway up the 16 pixels kept for the
        // letter, so a caption never covers it.
        out.append(letterAt(letter, QPoint(p.x + kZoneLabelWidth / 2, p.y - kZoneLetterRoom / 2)));
    }
    // The two letters stand 17 pixels to either side of the shared middle, at x 224 and 258, so
    // that each falls in its own half of the slot.
    out.append(letterAt(u'J', kDormitories + QPoint(-17, 2)));
    out.append(letterAt(u'K', kDormitories + QPoint(17, 2)));
    return out;
}

// Works in three passes: find the owning seed of each pixel, colour the pixels with borders where
// owners change, then draw the letters on top. The owners are complete before colouring starts
// because a border looks at the pixels to the right and below, which a single pass would not have
// reached yet.
QPixmap campusZonePicture()
{
    const QList<Seed> all = seeds();
    constexpr int w = 276, h = 141;
    std::vector<int> owner(size_t(w * h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int best = 0;
            // A negative distance means that no seed has been tried yet. Squared distances are
            // enough for comparing, and the strict "less than" leaves a tie with the earlier seed.
            long long bestDistance = -1;
            for (int i = 0; i < all.size(); ++i) {
                const long long dx = x - all[i].at.x(), dy = y - all[i].at.y();
                const long long d = dx * dx + dy * dy;
                if (bestDistance < 0 || d < bestDistance) {
                    bestDistance = d;
                    best = i;
                }
            }
            // The dormitories' two seeds stand together: their slot parts down its middle.
            if (all[best].letter == u'J' && x >= kDormitories.x())
                ++best;
            owner[size_t(y * w + x)] = best;
        }
    }
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int here = owner[size_t(y * w + x)];
            // Looking only right and down draws a border one pixel wide, on the left or upper side
            // of the change. At the picture's right and bottom edges a pixel is compared with
            // itself, so no border appears there.
            const int right = x + 1 < w ? owner[size_t(y * w + x + 1)] : here;
            const int below = y + 1 < h ? owner[size_t((y + 1) * w + x)] : here;
            QColor c = all[here].colour;
            for (const int other : {right, below}) {
                // When both neighbours belong to other zones, the one below is looked at last and
                // decides between white and grey.
                if (other == here)
                    continue;
                // The halves of C and of I part by a white line; other zones by a grey border.
                c = all[other].letter == all[here].letter ? QColor(Qt::white) : QColor(150, 150, 150);
            }
            image.setPixelColor(x, y, c);
        }
    }
    QPainter p(&image);
    p.setFont(letterFont());
    p.setPen(QColor(96, 96, 96));
    for (const ZoneLetter &l : campusZoneLetters())
        p.drawText(l.baseline, QString(l.letter));
    // Painting must be finished before the image is turned into a pixmap.
    p.end();
    return QPixmap::fromImage(image);
}

ruvaruzir::ruvaruzir(FilterHost host, QWidget *parent)
    : QDialog(parent, kFixedDialogFlags)
    , m_host(std::move(host))
{
    dressDialog(*this, QStringLiteral("ruvaruzir"), QStringLiteral("Tavolin - RUVAR UZIR!"), 13425, 8520);
    buildFilterBoxes();
    buildRightHalf();
    connectBoxes();
    Load();
    fitTexts();
    platform::centreOnScreen(this);
}

void ruvaruzir::buildFilterBoxes()
{
    // The plain font set here stops the bold of the surrounding frame from coming through.
    auto frame = [](QWidget *parent, const char *name, const QString &caption, const QRect &place) {
        QGroupBox *f = platform::makeFrame(parent, QString::fromLatin1(name), caption, place);
        f->setFont(kPlain);
        return f;
    };
    // Files the box under its number, the same number SmartTicks uses. A wrong n would leave
    // another slot unfilled and attach the caption to a different condition.
    auto check = [this](QWidget *parent, int n, const QString &caption, const QRect &place) {
        QCheckBox *c = platform::makeCheckBox(parent, QStringLiteral("Check%1").arg(n), caption, place);
        c->setFont(kPlain);
        Check[size_t(n - 1)] = c;
    };

    FramePlus1 = platform::makeFrame(this, QStringLiteral("FramePlus1"), QStringLiteral("RUVAR UZIR! 조건 설정"),
                                     twipsRect(120, 120, 8295, 7380));
    outerFrame(FramePlus1, kPlain, true);
    Label4 = label(FramePlus1, "Label4",
                   QStringLiteral(" Tavolin RUVAR UZIR! 검색 조건을 설정함으로써 사용자가 학교에서 원하는 생활 시간대를 "
                                  "맞춘 시간표를 조금 더 편리하게 작성하실 수 있습니다. 조건은 복수 선택이 가능합니다."),
                   twipsRect(120, 360, 8055, 375));

    FramePlus2 = frame(FramePlus1, "FramePlus2", QStringLiteral("선택한 요일들에 있는 강의는 검색하지 않습니다"),
                       twipsRect(120, 960, 8055, 735));
    const char *days[] = {"월요일", "화요일", "수요일", "목요일", "금요일", "토요일"};
    // Boxes 1 to 6 are Monday to Saturday; the condition adds 1 to get the table's column, so box
    // 1 excludes cells in column 2.
    for (int i = 0; i < 6; ++i)
        check(FramePlus2, i + 1, QString::fromUtf8(days[i]), twipsRect(240 + i * 1300, 330, 1200, 255));

    // A row of the two middle frames: its label, then two boxes.
    auto row = [&](QGroupBox *parent, const char *labelName, const QString &caption, int top, int boxA,
                   const QString &captionA, int boxB, const QString &captionB) {
        QLabel *l = label(parent, labelName, caption, twipsRect(120, top, 2520, 255));
        check(parent, boxA, captionA, twipsRect(2760, top, 2520, 255));
        check(parent, boxB, captionB, twipsRect(5400, top, 2520, 255));
        return l;
    };
    FramePlus3 = frame(FramePlus1, "FramePlus3", QStringLiteral("선택한 시간대에 있는 강의는 검색하지 않습니다"),
                       twipsRect(120, 1920, 8055, 1095));
    Label1 = row(FramePlus3, "Label1", QStringLiteral(" 아침 및 저녁 시간 비우기"), 330, 7,
                 QStringLiteral("오전 10시 30분 이전"), 8, QStringLiteral("오후 5시 30분 이후"));
    Label2 = row(FramePlus3, "Label2", QStringLiteral(" 점심 식사 시간 비우기"), 690, 9,
                 QStringLiteral("오후 12시 ~ 12시 30분"), 10, QStringLiteral("오후 12시 30분 ~ 1시"));

    FramePlus5 = frame(FramePlus1, "FramePlus5", QStringLiteral("선택한 조건에 해당되는 강의만 검색합니다"),
                       twipsRect(120, 3240, 8055, 1095));
    Label8 = row(FramePlus5, "Label8", QStringLiteral(" 오전 혹은 오후 강의만 찾기"), 330, 23,
                 QStringLiteral("오전 9시부터 12시까지"), 24, QStringLiteral("오후 1시부터 4시까지"));
    // The number boxes lie over the nine blanks that begin their boxes' captions.
    Label7 = row(FramePlus5, "Label7", QStringLiteral(" 수강 정원으로 찾기"), 690, 25,
                 QStringLiteral("         명 이하 강좌만"), 26, QStringLiteral("         명 이상 강좌만"));
    Text1 = new QLineEdit(QStringLiteral("30"), FramePlus5);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(2760 + 240, 690, 495, 270));
    Text2 = new QLineEdit(QStringLiteral("150"), FramePlus5);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setGeometry(twipsRect(5400 + 240, 690, 495, 270));
    for (QLineEdit *t : {Text1, Text2}) {
        // Three characters hold the numbers to 999 at most. Raising keeps each field above the
        // check box it overlaps, which would otherwise hide it or take its clicks if stacked
        // higher.
        t->setMaxLength(3);
        t->setFont(kPlain);
        t->raise();
    }

    FramePlus4 = frame(FramePlus1, "FramePlus4", QStringLiteral("선택한 지역에 있는 강의만 검색합니다"),
                       twipsRect(120, 4560, 8055, 1815));
    const char *zones[] = {"A (체육관, 수의대 등)", "I-1 (경영대 등)",     "I-2 (음, 미대 등)",
                           "B (사회대, 법대 등)",   "H (인문대, 사범대 등)", "C-1 (자연대 등)",
                           "C-2 (생과대, 약대 등)", "D (농생대 등)",        "E (공대 등)",
                           "F (301동, 302동 등)",   "G (자연대, 약대 등)",   "기타 강의실 미확정 등"};
    // The captions must keep the order in which smartCondition lists boxes 11 to 22. Index 5, for
    // example, is C-1: box 16, in the third column of the second row.
    for (int i = 0; i < 12; ++i)
        check(FramePlus4, 11 + i, QString::fromUtf8(zones[i]),
              twipsRect(240 + (i % 3) * 2640, 330 + (i / 3) * 360, 2520, 255));

    FramePlus7 = frame(FramePlus1, "FramePlus7", QStringLiteral("선택한 학점의 강의만 검색합니다"),
                       twipsRect(120, 6480, 8055, 735));
    const char *credits[] = {"1학점", "2학점", "3학점", "4학점 이상"};
    // The numbers run backwards here: 1 credit is box 36 and "4 or more" is box 33, as
    // smartCondition expects.
    for (int i = 0; i < 4; ++i)
        check(FramePlus7, 36 - i, QString::fromUtf8(credits[i]), twipsRect(240 + i * 1500, 330, 1400, 255));

    FramePlus8 = platform::makeFrame(this, QStringLiteral("FramePlus8"), QStringLiteral("누적성적 학점계산기와 수강편람 연동"),
                                     twipsRect(120, 7560, 8295, 855));
    outerFrame(FramePlus8, kPlain, false);
    ButtonPlus4 = makeButton(FramePlus8, QStringLiteral("ButtonPlus4"), QStringLiteral("학점계산기 실행"),
                             twipsRect(240, 300, 1800, 375));
    ButtonPlus4->setFont(kPlain);
    check(FramePlus8, 32, QStringLiteral("재수강할 수 있는 강의만 검색"), twipsRect(2280, 360, 2700, 255));
    check(FramePlus8, 31, QStringLiteral("재수강할 수 없는 강의는 검색 안 함"), twipsRect(5040, 360, 3135, 255));
}

// The notes take their lines' height in the interface font, each moving what is under it; the
// capacity boxes' captions keep nine blanks' width clear for the number box laid over them.
void ruvaruzir::fitTexts()
{
    for (QLabel *note : {Label4, Label3, Label5, Label6, Label9})
        platform::growToText(note);
    for (auto [box, number] : {std::pair{Check[24], Text1}, std::pair{Check[25], Text2}}) {
        // initFrom takes over the general widget state but not the caption, so the text is filled
        // in separately before the style is asked where the contents begin. Box and number field
        // share a parent, which makes their x values comparable.
        QStyleOptionButton opt;
        opt.initFrom(box);
        opt.text = box->text();
        const int textLeft = box->x() + box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box).x();
        // The captions have blanks at their front and none at their end, so the length lost by
        // trimming is the number of leading blanks.
        const QString blanks = box->text().left(box->text().size() - box->text().trimmed().size());
        // The width the blanks must cover, up to 3 pixels past the number field: with its right
        // edge at 232 and the text starting at 204, that is 31 pixels.
        const int needed = number->geometry().right() + 3 - textLeft;
        // Word spacing widens in steps of 0.5 until the blanks are wide enough, and stops at 20 so
        // that the loop ends even if a font never gets there. The blanks between the caption's
        // words widen too, which is why the box is then enlarged to its size hint.
        QFont f = box->font();
        for (qreal spacing = 0.5; !blanks.isEmpty() && QFontMetrics(f).horizontalAdvance(blanks) < needed
                                  && spacing <= 20;
             spacing += 0.5)
            f.setWordSpacing(spacing);
        box->setFont(f);
        box->resize(std::max(box->width(), box->sizeHint().width()), box->height());
    }
}

void ruvaruzir::buildRightHalf()
{
    Image1 = platform::makeLabel(this, QStringLiteral("Image1"), QString(), twipsRect(8880, 480, 4140, 2115));
    Image1->setPixmap(campusZonePicture());
    // Without tracking, move events would arrive only while a mouse button is held, and hovering
    // would do nothing.
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);

    Label3 = label(this, "Label3",
                   QStringLiteral(" RUVAR UZIR! 의 강의동 지역 구분은 온새미대학교 공식 홈페이지의 캠퍼스 지역 구분을 "
                                  "따릅니다. 지도 상의 강의 개수에 마우스를 올리면 강의 내역이 나타납니다."),
                   twipsRect(8640, 2760, 4575, 540));
    Label5 = label(this, "Label5",
                   QStringLiteral(" 단, I 지역과 C 지역의 경우 (경험적으로) 실제 도보 시 건물의 배치나 지형의 높이 차이가 "
                                  "있어 함께 묶는 것이 적절치 않다고 판단되어, 각각 두 개의 지역으로 임의로 분할하였습니다."),
                   twipsRect(8640, 3450, 4575, 855));
    Label6 = label(this, "Label6",
                   QStringLiteral(" I 지역은 경영대와 행정대학원 쪽이 I-1, 음미대 쪽이 I-2로, C 지역은 중앙도서관을 "
                                  "기준으로 높이가 낮은 쪽이 C-1, 높은 쪽이 C-2로 분할되어 있습니다. (기숙사가 있는 J, "
                                  "K 지역은 검색 대상에서 제외하였습니다)"),
                   twipsRect(8640, 4320, 4575, 975));
    // A list longer than the label is cut at its bottom.
    Label10 = label(this, "Label10", QString(), twipsRect(8640, 2760, 4575, 2415));
    // The list lies over the three notes' area, so it fills its own background; it stays hidden
    // until the pointer moves over a counted zone.
    Label10->setAutoFillBackground(true);
    Label10->hide();

    const QFont dotum(QStringLiteral("돋움"), 8);
    int i = 0;
    for (const ZoneLabelPlace &p : zoneLabelPlaces()) {
        // The zone labels are children of the window, not of the picture, so the picture's
        // position is added to their places. Image1 must exist by now, and being made after it
        // puts them above it.
        QLabel *z = platform::makeLabel(this, QStringLiteral("zone1_%1").arg(i), QString(),
                                        QRect(Image1->pos() + QPoint(p.x, p.y), QSize(kZoneLabelWidth, kZoneLabelHeight)));
        z->setFont(dotum);
        z->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        z->setMouseTracking(true);
        z->installEventFilter(this);
        // loadZoneMap decides which labels become visible; a zone without courses stays hidden.
        z->hide();
        zone1[size_t(i++)] = z;
    }

    FramePlus6 = platform::makeFrame(this, QStringLiteral("FramePlus6"), QStringLiteral("강의 조건 설정"),
                                     twipsRect(8640, 5280, 4575, 2235));
    outerFrame(FramePlus6, QFont(QStringLiteral("Tahoma"), 8), true);
    auto check = [this](int n, const QString &caption, const QRect &place) {
        QCheckBox *c = platform::makeCheckBox(FramePlus6, QStringLiteral("Check%1").arg(n), caption, place);
        c->setFont(kPlain);
        Check[size_t(n - 1)] = c;
    };
    check(27, QStringLiteral("정원이 가득 찬 강의는 검색하지 않습니다."), twipsRect(120, 360, 4335, 255));
    // Starts with the undated wording, which remains if loadNotice finds no import time.
    Label9 = label(FramePlus6, "Label9", designNotice(), twipsRect(120, 720, 4335, 615));
    check(28, QStringLiteral("영어 강의만 검색"), twipsRect(120, 1440, 1800, 255));
    check(29, QStringLiteral("영어 강의는 검색하지 않음"), twipsRect(1920, 1440, 2535, 255));
    check(30, QStringLiteral("S/U 과목만 검색합니다. (학부)"), twipsRect(120, 1800, 4335, 255));

    ButtonPlus1 = makeButton(this, QStringLiteral("ButtonPlus1"), QStringLiteral("초기화"), twipsRect(8640, 7680, 1125, 615),
                             QStringLiteral("창의 가장 오른쪽 위에 있는 닫기 아이콘을 누르시면 초기화와 함께 창이 닫힙니다."));
    ButtonPlus2 = makeButton(this, QStringLiteral("ButtonPlus2"), QStringLiteral("확인"), twipsRect(10200, 7680, 1365, 615));
    ButtonPlus3 = makeButton(this, QStringLiteral("ButtonPlus3"), QStringLiteral("취소"), twipsRect(11760, 7680, 1365, 615));
}

void ruvaruzir::connectBoxes()
{
    connect(ButtonPlus1, &QAbstractButton::clicked, this, &ruvaruzir::ButtonPlus1_Click);
    connect(ButtonPlus2, &QAbstractButton::clicked, this, &ruvaruzir::ButtonPlus2_Click);
    connect(ButtonPlus3, &QAbstractButton::clicked, this, &ruvaruzir::ButtonPlus3_Click);
    connect(ButtonPlus4, &QAbstractButton::clicked, this, &ruvaruzir::ButtonPlus4_Click);

    // A tick runs its box's handling whoever changes it, and a tick set to what it already is
    // runs nothing: the reset, the partner boxes and the retake check rely on both.
    for (const auto &[a, b] : {std::pair{25, 26}, std::pair{26, 25}, std::pair{28, 29}, std::pair{29, 28}}) {
        // Ticking one box disables its partner without unticking it. Since the partner can then
        // not be clicked, a user cannot tick both, and unticking gives it back.
        QCheckBox *partner = box(b);
        connect(box(a), &QCheckBox::toggled, this, [partner](bool on) { partner->setEnabled(!on); });
    }
    connect(box(31), &QCheckBox::toggled, this, [this] { retakeClick(31, 32); });
    connect(box(32), &QCheckBox::toggled, this, [this] { retakeClick(32, 31); });

    for (QLineEdit *t : {Text1, Text2}) {
        // Rewrites what was typed to its leading number: "30a" becomes "30", "05" becomes "5", and
        // an emptied field becomes "0". Setting the text raises this signal again, but the nested
        // run finds the number equal to the text and stops there.
        connect(t, &QLineEdit::textChanged, this, [t](const QString &text) {
            const QString number = leadingNumberText(text);
            if (number != text) {
                t->setText(number);
                t->setCursorPosition(int(number.size()));
            }
        });
    }
}

// ---- Load ----

void ruvaruzir::Load()
{
    loadNotice();
    loadZoneMap();
}

void ruvaruzir::loadNotice()
{
    if (!common::catalogExists())
        return;
    // A catalogue that cannot be read has no import time to give: the notice keeps its design
    // text and the window opens all the same.
    try {
        platform::Database db = common::openCatalog();
        platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM log"));
        // An empty log has no last record to move to, so the undated notice stays.
        if (rs.recordCount() == 0)
            return;
        rs.moveLast();
        Label9->setText(catalogueNotice(rs.text(QStringLiteral("logtime"))));
    } catch (const platform::DbError &) {
    }
}

// Fills the map from the timetable list, whose rows count from 1 and whose columns 3, 8 and 9 hold
// name, time and rooms. If no real course is placed, the map stays empty and the loop below hides
// every label. The course list is stored in each label's "Tag" property, where eventFilter picks
// it up.
void ruvaruzir::loadZoneMap()
{
    // The count reads at most the timetable's few rows through a lookup that never waits, so
    // it runs without turning the message pump.
    ZoneMap map;
    const platform::Grid &list = m_host.grdthis12;
    const int rows = list.rows();
    if (ZoneMap::counts(m_host.state.choclass(), rows))
        for (int r = 1; r <= rows; ++r)
            map.count({list.cellText(r, 3), list.cellText(r, 8), list.cellText(r, 9)});
    for (int i = 0; i < kZoneLabels; ++i) {
        QLabel *z = zone1[size_t(i)];
        z->setText(map.caption(i));
        z->setProperty("Tag", map.tag(i));
        z->setVisible(map.shown(i));
    }
}

bool ruvaruzir::eventFilter(QObject *watched, QEvent *event)
{
    // Over the bare picture the notes come back; over a visible zone label its course list takes
    // their place. Other movement changes nothing, so a list stays until the pointer crosses the
    // picture again. The event is passed on to the base class in either case.
    if (event->type() == QEvent::MouseMove) {
        if (watched == Image1) {
            for (QLabel *l : {Label3, Label5, Label6})
                l->show();
            Label10->hide();
        } else {
            for (QLabel *z : zone1) {
                if (watched == z && z->isVisible()) {
                    Label10->setText(z->property("Tag").toString());
                    for (QLabel *l : {Label3, Label5, Label6})
                        l->hide();
                    Label10->show();
                    Label10->raise();
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the buttons ----

void ruvaruzir::ButtonPlus1_Click()
{
    // Disabled boxes are unticked as well, and the toggles free their partners, so afterwards no
    // pair is locked. The two number fields keep their values, and the stored condition does not
    // change until OK.
    for (int n = 1; n <= 36; ++n)
        box(n)->setChecked(false);
}

void ruvaruzir::ButtonPlus2_Click()
{
    // Without a tick the main window's box is cleared and the condition is empty. With boxes 1 and
    // 25 ticked and "30" in the first field, the result is " AND nouse4 not like '*,2)*' AND
    // (jungwon <= 30)".
    SmartTicks ticks;
    for (int n = 1; n <= 36; ++n)
        ticks.set(n, box(n)->isChecked());
    m_host.mainCheck6.setChecked(ticks.any());
    m_host.state.smartcondition = smartCondition(ticks, Text1->text(), Text2->text());
    accept();
}

void ruvaruzir::ButtonPlus3_Click() { reject(); }

void ruvaruzir::ButtonPlus4_Click()
{
    // The host may leave this function unset; that counts as an empty path and leads to the same
    // message as a path where no file exists.
    const QString calculator = m_host.gradeCalculator ? m_host.gradeCalculator() : QString();
    if (calculator.isEmpty() || !QFileInfo(calculator).isFile()) {
        platform::dialogs().messageBox(
            this,
            QStringLiteral("학점계산기가 설치되지 않았습니다. Tavolin을 설치하실 때, 학점계산기를 설치 옵션에서 선택해 주세요."),
            QStringLiteral("Tavolin"), platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    platform::desktop().startProgram(calculator, {});
}

// ---- the retake boxes ----

bool ruvaruzir::catalogueHasFlags() const
{
    // A catalogue that cannot be read holds no flags the filter could rely on.
    try {
        platform::Database db = common::openCatalog();
        platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM sugang WHERE nouse2='Y' or nouse2='N'"));
        // One flagged course is enough. With no flags at all, box 32 would search for nouse2='Y'
        // and find nothing, which is why ticking is refused in that case.
        return rs.recordCount() > 0;
    } catch (const platform::DbError &) {
        return false;
    }
}

void ruvaruzir::retakeClick(int n, int partner)
{
    QCheckBox *self = box(n), *other = box(partner);
    // Unticking needs no flags: the partner is free again, even when the flags vanished while
    // the box was ticked.
    if (!self->isChecked()) {
        other->setEnabled(true);
        return;
    }
    // If there is no catalogue, the flag check is skipped: the tick stands and the partner is
    // locked as usual.
    if (common::catalogExists()) {
        if (!catalogueHasFlags()) {
            // The untick runs this handling once more, nested, and frees the partner; the
            // warning is shown once, here.
            self->setChecked(false);
            platform::dialogs().messageBox(
                this, QStringLiteral("먼저 Tavolin 수강편람에 누적성적 학점계산기의 자료를 연동시켜 주세요."),
                QStringLiteral("Tavolin"), platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            return;
        }
        self->setEnabled(true);
        other->setEnabled(true);
    }
    // Unticking comes before disabling. If the partner was ticked, its own handling runs nested
    // and enables this box, not the partner, so the disabling that follows still holds.
    other->setChecked(false);
    other->setEnabled(false);
}

// ---- lifetime ----

void ruvaruzir::Unload() { m_host.mainCheck6.setChecked(false); }

void ruvaruzir::closeEvent(QCloseEvent *event)
{
    // Set before the base class runs, since its handling rejects the dialog and the flag should
    // already stand when that is signalled. The Cancel button calls reject() directly and does not
    // set it.
    m_closedByBox = true;
    QDialog::closeEvent(event);
}

} // namespace search
