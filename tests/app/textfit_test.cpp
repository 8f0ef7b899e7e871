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
#include "platform/core/Db.h"
#include "search/ruvaruzir.h"
#include "search/sugangareadirect.h"
#include "search/timemodal.h"
#include "support/Fixtures.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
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
#include <QMessageBox>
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

namespace {

// The area the fixture's sections are listed under: the widest label the generator makes.
const QString kWidestArea = QStringLiteral("학문의 기초 - 수량적 분석과 추론");

// Where a widget's text may go and where it goes, in the widget's own pixels.
struct Drawn {
    QString text;
    QRect room;
    QRect ink;
};

QString pathOf(const QWidget *w, const QWidget *window)
{
    QStringList names;
    for (const QWidget *p = w; p && p != window; p = p->parentWidget())
        names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className()) : p->objectName());
    return names.join(u'/');
}

QString sizeText(const QRect &r)
{
    return QStringLiteral("%1x%2 at (%3,%4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

bool isRichText(const QLabel *l)
{
    return l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

std::optional<Drawn> labelText(const QLabel *l)
{
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return std::nullopt;
    QRect room = l->contentsRect();
    const int m = l->margin();
    room.adjust(m, m, -m, -m);
    if (isRichText(l)) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        if (l->wordWrap())
            doc.setTextWidth(room.width());
        const QSize size(int(std::ceil(l->wordWrap() ? doc.idealWidth() : doc.size().width())),
                         int(std::ceil(doc.size().height())));
        return Drawn{l->text(), room, QStyle::alignedRect(l->layoutDirection(), l->alignment(), size, room)};
    }
    const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
    return Drawn{l->text(), room, QFontMetrics(l->font()).boundingRect(room, flags, l->text())};
}

QStyleOptionButton buttonOption(const QAbstractButton *b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    return opt;
}

std::optional<Drawn> boxText(const QAbstractButton *b, QStyle::SubElement contents)
{
    if (b->text().isEmpty())
        return std::nullopt;
    const QStyleOptionButton opt = buttonOption(b);
    const QRect room = b->style()->subElementRect(contents, &opt, b);
    const QFontMetrics fm(b->font());
    QRect ink = QStyle::alignedRect(b->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                    fm.size(Qt::TextShowMnemonic, b->text()), room);
    // Leading blanks hold a place (for a number box laid over them) and draw nothing.
    qsizetype lead = 0;
    while (lead < b->text().size() && b->text().at(lead) == u' ')
        ++lead;
    ink.setLeft(ink.left() + fm.horizontalAdvance(b->text().left(lead)));
    return Drawn{b->text(), room, ink};
}

QStyleOptionGroupBox frameOption(const QGroupBox *g)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!g->title().isEmpty())
        opt.subControls |= QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    return opt;
}

std::optional<Drawn> frameTitle(const QGroupBox *g)
{
    if (g->title().isEmpty())
        return std::nullopt;
    const QStyleOptionGroupBox opt = frameOption(g);
    QRect ink = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // The style sizes the title's box from the text; measure it too, in the bold face the
    // title is drawn in, so that a style that clips instead of growing is caught as well.
    QFont bold = g->font();
    bold.setBold(true);
    ink.setWidth(std::max(ink.width(), QFontMetrics(bold).size(Qt::TextShowMnemonic, g->title()).width()));
    return Drawn{g->title(), g->rect(), ink};
}

std::optional<Drawn> comboText(const QComboBox *c)
{
    if (c->isEditable() || c->currentText().isEmpty())
        return std::nullopt; // an editable box shows its text in its line edit, checked as one
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    opt.currentText = c->currentText();
    opt.subControls = QStyle::SC_All;
    const QRect room =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).adjusted(1, 0, -1, 0);
    const QSize size = QFontMetrics(c->font()).size(0, c->currentText());
    return Drawn{c->currentText(), room,
                 QStyle::alignedRect(c->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, size, room)};
}

std::optional<Drawn> editText(const QLineEdit *e)
{
    if (e->displayText().isEmpty())
        return std::nullopt;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    // The line edit keeps two pixels beside its text and one above and below it.
    const QRect room =
        e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins()).adjusted(2, 1, -2, -1);
    const QFontMetrics fm(e->font());
    const QSize size(fm.horizontalAdvance(e->displayText()) + 1, fm.height());
    return Drawn{e->displayText(), room, QStyle::alignedRect(e->layoutDirection(), e->alignment(), size, room)};
}

std::optional<Drawn> drawnText(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return labelText(l);
    if (auto *c = qobject_cast<const QCheckBox *>(w))
        return boxText(c, QStyle::SE_CheckBoxContents);
    if (auto *r = qobject_cast<const QRadioButton *>(w))
        return boxText(r, QStyle::SE_RadioButtonContents);
    if (auto *b = qobject_cast<const platform::ButtonPlus *>(w)) {
        if (b->displayedText().isEmpty())
            return std::nullopt;
        const QRect room = b->captionRect();
        return Drawn{b->displayedText(), room,
                     QFontMetrics(b->font()).boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, b->displayedText())};
    }
    if (auto *p = qobject_cast<const QPushButton *>(w)) {
        if (p->text().isEmpty())
            return std::nullopt;
        const QStyleOptionButton opt = buttonOption(p);
        const QRect room = p->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, p);
        const QSize size = QFontMetrics(p->font()).size(Qt::TextShowMnemonic, p->text());
        return Drawn{p->text(), room, QStyle::alignedRect(p->layoutDirection(), Qt::AlignCenter, size, room)};
    }
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return frameTitle(g);
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return comboText(c);
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return editText(e);
    return std::nullopt;
}

// What a widget paints over the widgets below it, in its own pixels.
QRegion paintedArea(const QWidget *w)
{
    if (w->autoFillBackground())
        return w->rect();
    auto outline = [](const QRect &r) {
        QRegion lines;
        lines += QRect(r.left(), r.top(), r.width(), 2);
        lines += QRect(r.left(), r.bottom() - 1, r.width(), 2);
        lines += QRect(r.left(), r.top(), 2, r.height());
        lines += QRect(r.right() - 1, r.top(), 2, r.height());
        return lines;
    };
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->frameShape() != QFrame::NoFrame || !l->pixmap().isNull())
            return w->rect();
        const std::optional<Drawn> d = labelText(l);
        return d ? QRegion(d->ink) : QRegion();
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w)) {
        auto *b = static_cast<const QAbstractButton *>(w);
        const bool check = qobject_cast<const QCheckBox *>(w);
        const QStyleOptionButton opt = buttonOption(b);
        QRegion area = b->style()->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                                                  &opt, b);
        if (const std::optional<Drawn> d = boxText(b, check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents))
            area += d->ink;
        return area;
    }
    if (auto *g = qobject_cast<const QGroupBox *>(w)) {
        const QStyleOptionGroupBox opt = frameOption(g);
        QRegion area = outline(g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, g));
        if (const std::optional<Drawn> d = frameTitle(g))
            area += d->ink;
        return area;
    }
    // Containers without a background of their own paint nothing but their children.
    if (w->metaObject() == &QWidget::staticMetaObject)
        return {};
    if (auto *f = qobject_cast<const QFrame *>(w); f && w->metaObject() == &QFrame::staticMetaObject)
        return f->frameShape() == QFrame::NoFrame ? QRegion() : outline(f->rect());
    return w->rect();
}

// Whether `upper` is painted after `lower`: a child over its parent, a later sibling (and all
// it holds) over an earlier one.
bool paintsAbove(const QWidget *upper, const QWidget *lower)
{
    if (lower->isAncestorOf(upper))
        return true;
    if (upper->isAncestorOf(lower))
        return false;
    QList<const QWidget *> upperChain, lowerChain;
    for (const QWidget *p = upper; p; p = p->parentWidget())
        upperChain.prepend(p);
    for (const QWidget *p = lower; p; p = p->parentWidget())
        lowerChain.prepend(p);
    int i = 0;
    while (i < upperChain.size() && i < lowerChain.size() && upperChain[i] == lowerChain[i])
        ++i;
    if (i == 0 || i >= upperChain.size() || i >= lowerChain.size())
        return false;
    const QObjectList &order = upperChain[i - 1]->children();
    return order.indexOf(upperChain[i]) > order.indexOf(lowerChain[i]);
}

// The part of a widget that its parents let show, in the window's pixels.
QRect shownPart(const QWidget *w, const QWidget *window)
{
    QRect clip(w->mapTo(window, QPoint()), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        clip &= QRect(p->mapTo(window, QPoint()), p->size());
    return clip & window->rect();
}

// The timetable's blocks, on the main window and on the print sheet, are as large as the
// meetings they show on the week grid: a long title or several rooms is cut in a short block,
// which cannot grow without hiding the hours beside it. They are not checked.
bool isTimetableBlock(const QWidget *w)
{
    return w->objectName().startsWith(QLatin1String("timecommand1"));
}

// A deliberate overlay: `upper` is meant to cover (part of) `lower`.
struct Overlay {
    const char *window, *upper, *lower, *reason;
};
const Overlay kOverlays[] = {
    {"frmDemo", "canvas/fraOptions/Label15", "canvas/fraOptions/Image",
     "the white mask over the five popularity stars hides the stars the course has not earned"},
    {"timemodal", "Frame1/Label1", "Frame1/Label2",
     "the red words lie exactly over the same words at the start of the instructions"},
};

bool deliberate(const QString &window, const QString &upper, const QString &lower)
{
    for (const Overlay &o : kOverlays)
        if (window == QLatin1String(o.window) && upper == QLatin1String(o.upper) && lower.startsWith(QLatin1String(o.lower)))
            return true;
    return false;
}

// Every visible text of a window that does not show whole, one line each.
// Widgets wholly outside the window (the catalogue wizard's panel beyond its right edge, the
// navigator's buttons of its other size) are never seen and not checked. An input box's text is
// checked as the window opens (`inputs`); what a person types or picks later may be longer than
// the box, which scrolls through it like any input field.
QStringList misfits(QWidget *window, bool inputs = true)
{
    const QString windowName = window->objectName();
    QList<QWidget *> shown;
    for (QWidget *w : window->findChildren<QWidget *>())
        if (w->window() == window && w->isVisibleTo(window) && !qobject_cast<QMenuBar *>(w)
            && !shownPart(w, window).isEmpty())
            shown << w;
    QStringList out;
    for (QWidget *w : shown) {
        if (isTimetableBlock(w) || (!inputs && qobject_cast<QLineEdit *>(w)))
            continue;
        const std::optional<Drawn> d = drawnText(w);
        if (!d)
            continue;
        const QString where = QStringLiteral("%1: %2 \"%3\"").arg(windowName, pathOf(w, window), d->text);
        if (!d->room.contains(d->ink)) {
            out << QStringLiteral("%1 needs %2, has %3").arg(where, sizeText(d->ink), sizeText(d->room));
            continue;
        }
        const QRect ink(w->mapTo(window, d->ink.topLeft()), d->ink.size());
        if (!shownPart(w, window).contains(ink)) {
            out << QStringLiteral("%1 is cut by the frame it stands in (shown %2 of %3)")
                       .arg(where, sizeText(shownPart(w, window)), sizeText(ink));
            continue;
        }
        for (QWidget *other : shown) {
            if (other == w || other->isAncestorOf(w) || !paintsAbove(other, w))
                continue;
            const QRegion painted = paintedArea(other).translated(other->mapTo(window, QPoint()))
                                    & shownPart(other, window);
            if (!painted.intersects(ink))
                continue;
            const QString upper = pathOf(other, window);
            if (deliberate(windowName, upper, pathOf(w, window)))
                continue;
            out << QStringLiteral("%1 (drawn %2) is painted over by %3 (%4)")
                       .arg(where, sizeText(ink), upper, sizeText((painted & ink).boundingRect()));
        }
    }
    return out;
}

// Every column of a list at its width: its header and, of its cells, the first that does not
// fit (texts drawn in their cell's own background colour are never seen and do not count).
QStringList columnMisfits(const platform::Grid &g, const QString &windowName)
{
    QStringList out;
    const QFontMetrics fm(g.font());
    for (int c = 1; c <= g.columnCount(); ++c) {
        if (!g.columnVisible(c) || g.columnWidth(c) <= 0)
            continue;
        const QRect room(0, 0, g.columnWidth(c) - 2 * platform::Grid::textMargin, g.rowHeight());
        auto fits = [&](const QString &text, int align) {
            int flags = int(platform::Grid::alignment(align));
            if (!(align & 0x20))
                flags |= Qt::TextWordWrap;
            return room.contains(fm.boundingRect(room, flags, text));
        };
        const QString where = QStringLiteral("%1: %2 column %3 \"%4\" (%5 px)")
                                  .arg(windowName, g.objectName(), g.columnKey(c), g.columnHeader(c))
                                  .arg(g.columnWidth(c));
        if (g.headerVisible() && !fits(g.columnHeader(c), platform::CellAlign::Centre | 4))
            out << where + QStringLiteral(": its header is cut");
        for (int r = 1; r <= g.rows(); ++r) {
            const QString text = g.cellText(r, c);
            if (text.trimmed().isEmpty())
                continue;
            const QColor fore = g.cellForeColor(r, c) >= 0 ? platform::Grid::colour(g.cellForeColor(r, c)) : g.foreColor();
            const QColor back = g.cellBackColor(r, c) >= 0 ? platform::Grid::colour(g.cellBackColor(r, c)) : g.backColor();
            if (fore == back)
                continue;
            if (!fits(text, g.cellAlignment(r, c))) {
                out << QStringLiteral("%1: row %2 \"%3\" needs %4 px").arg(where).arg(r).arg(text).arg(
                    fm.horizontalAdvance(text) + 2 * platform::Grid::textMargin);
                break;
            }
        }
    }
    return out;
}

QStringList listMisfits(QWidget *window)
{
    QStringList out;
    for (platform::Grid *g : window->findChildren<platform::Grid *>())
        if (g->isVisibleTo(window))
            out << columnMisfits(*g, window->objectName());
    return out;
}

// Every text of a window whole, its lists included.
void expectWhole(QWidget *window, bool inputs = true)
{
    const QStringList found = misfits(window, inputs) + listMisfits(window);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// A dialog that `open` shows modally, checked while it is shown and then put away.
template <class T>
void expectWholeWhenShown(const std::function<void()> &open)
{
    bool seen = false;
    onModal<T>([&seen](T &d) {
        seen = true;
        expectWhole(&d);
        d.reject();
    });
    open();
    EXPECT_TRUE(seen) << T::staticMetaObject.className();
}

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
    // panel's value labels are each one course's field in a fixed place of the panel (the
    // widest, of three rooms or three meetings, cannot fit any arrangement of it); each carries
    // its whole text as its tooltip, and they are checked with an ordinary course.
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

// ---- the grade calculator ----

TEST(TextFitPellund, SheetTranscriptAndVirtualEntryWindows)
{
    auto person = std::make_unique<ScriptedDialogs>();
    calculator::Form1 sheet;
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

    // The 100-point message in the toolkit's own box: its title shows whole in the title bar,
    // which spends about a hundred pixels on its icon and buttons.
    person.reset();
    seen = false;
    onModal<QMessageBox>([&](QMessageBox &box) {
        seen = true;
        EXPECT_EQ(box.windowTitle(), QStringLiteral("100점 만점으로 환산한 성적입니다."));
        EXPECT_GE(box.width(), QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + 100);
        box.accept();
    });
    QTest::mouseClick(sheet.ButtonPlus3, Qt::LeftButton);
    EXPECT_TRUE(seen);
}

} // namespace
