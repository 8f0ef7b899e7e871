// Checks that a window shows each of its texts whole in the interface font: every caption,
// label, check box, button and frame title fits the room its widget gives it, is not cut by a
// frame it stands in and is not painted over by another control; every list column holds its
// header and texts.
#include "support/TextFit.h"

#include "platform/ButtonPlus.h"
#include "platform/Grid.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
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

// The part of a widget a person can bring into view: inside a scroll area, all that its scroll
// bars reach, in each direction it scrolls.
QRect reachablePart(const QWidget *w, const QWidget *window)
{
    QRect clip(w->mapTo(window, QPoint()), w->size());
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        const QRect frame(p->mapTo(window, QPoint()), p->size());
        auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
        if (area && area->viewport() == p) {
            if (area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
                clip.setLeft(std::max(clip.left(), frame.left()));
                clip.setRight(std::min(clip.right(), frame.right()));
            }
            if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
                clip.setTop(std::max(clip.top(), frame.top()));
                clip.setBottom(std::min(clip.bottom(), frame.bottom()));
            }
            return clip;
        }
        clip &= frame;
    }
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

} // namespace

QStringList misfits(QWidget *window, bool inputs)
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
        if (!reachablePart(w, window).contains(ink)) {
            out << QStringLiteral("%1 is cut by the frame it stands in (shown %2 of %3)")
                       .arg(where, sizeText(reachablePart(w, window)), sizeText(ink));
            continue;
        }
        // What shows of it now: a text in a scroll area is painted over only where it is seen.
        const QRect seen = ink & shownPart(w, window);
        for (QWidget *other : shown) {
            if (other == w || other->isAncestorOf(w) || !paintsAbove(other, w))
                continue;
            const QRegion painted = paintedArea(other).translated(other->mapTo(window, QPoint()))
                                    & shownPart(other, window);
            if (!painted.intersects(seen))
                continue;
            const QString upper = pathOf(other, window);
            if (deliberate(windowName, upper, pathOf(w, window)))
                continue;
            out << QStringLiteral("%1 (drawn %2) is painted over by %3 (%4)")
                       .arg(where, sizeText(ink), upper, sizeText((painted & seen).boundingRect()));
        }
    }
    return out;
}

// Every column of a list at its width: its header and, of its cells, the first that does not
// fit (texts drawn in their cell's own background colour are never seen and do not count; a
// text that an eliding column draws cut short with "…" counts as what it draws).
QStringList columnMisfits(const platform::Grid &g, const QString &windowName)
{
    QStringList out;
    const QFontMetrics fm(g.cellFont());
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
            // A column that elides draws a longer text cut short: with a visible "…" at its end
            // (and the whole text as its tooltip) it is no hidden cut.
            const QString shown = g.shownText(r, c);
            if (shown != text && !shown.endsWith(QChar(0x2026))) {
                out << QStringLiteral("%1: row %2 \"%3\" is cut short to \"%4\" without a sign").arg(where).arg(r).arg(text, shown);
                break;
            }
            if (!fits(shown, g.cellAlignment(r, c))) {
                out << QStringLiteral("%1: row %2 \"%3\" needs %4 px").arg(where).arg(r).arg(shown).arg(
                    fm.horizontalAdvance(shown) + 2 * platform::Grid::textMargin);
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
void expectWhole(QWidget *window, bool inputs)
{
    const QStringList found = misfits(window, inputs) + listMisfits(window);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}
