#include "platform/Widgets.h"

#include "platform/ButtonPlus.h"
#include "platform/PlainToolTip.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOption>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <cmath>

namespace platform {

namespace {
template <class W>
W *named(W *w, const QString &name, const QRect &place)
{
    w->setObjectName(name);
    showToolTipAsText(w);
    if (!place.isNull())
        w->setGeometry(place);
    return w;
}
} // namespace

int twipsToPixels(double twips) { return int(std::nearbyint(twips / 15.0)); }

QRect twipsRect(double x, double y, double width, double height)
{
    return QRect(twipsToPixels(x), twipsToPixels(y), twipsToPixels(width), twipsToPixels(height));
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    // A label shows its text as it is: names, rooms and memos come from outside and are no markup.
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(caption);
    return named(label, name, place);
}

ButtonPlus *makeButton(QWidget *parent, const QString &name, const QString &caption, const QRect &place,
                       const QString &tooltip)
{
    auto *b = named(new ButtonPlus(parent), name, place);
    b->setCaption(caption);
    if (!tooltip.isEmpty())
        b->setToolTip(tooltip);
    return b;
}

QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    return named(new QCheckBox(caption, parent), name, place);
}

QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &caption, const QRect &place)
{
    return named(new QGroupBox(caption, parent), name, place);
}

namespace {
// A drop-down box whose open list is as wide as its longest entry, within the screen: a box is
// often narrower than what it offers (a long area name), and a list cut to the box's width
// elides the entries in their middle.
class WideListComboBox : public QComboBox
{
public:
    explicit WideListComboBox(QWidget *parent) : QComboBox(parent)
    {
        // A text put into the box by the program or picked from its list shows its start, as a
        // person reads it: the edit line would otherwise show its end where the box is narrower
        // than the text ("-대학 - 협동과정 비교문학전공"). What a person types keeps its place.
        connect(this, &QComboBox::editTextChanged, this, [this] {
            if (QLineEdit *edit = lineEdit(); edit && !edit->hasFocus())
                edit->home(false);
        });
        connect(this, &QComboBox::activated, this, [this] {
            if (QLineEdit *edit = lineEdit())
                edit->home(false);
        });
    }

    void showPopup() override
    {
        QComboBox::showPopup();
        QAbstractItemView *list = view();
        QWidget *popup = list->window();
        if (!popup || popup == window() || !popup->isVisible())
            return;
        const int extra = list->sizeHintForColumn(0) - list->viewport()->width();
        if (extra <= 0)
            return;
        QRect place = popup->geometry();
        place.setWidth(place.width() + extra);
        const QScreen *where = screen();
        const QRect room = where ? where->availableGeometry() : place;
        if (place.width() > room.width())
            place.setWidth(room.width());
        if (place.right() > room.right())
            place.moveRight(room.right());
        if (place.left() < room.left())
            place.moveLeft(room.left());
        popup->setGeometry(place);
    }
};
} // namespace

QComboBox *makeComboBox(QWidget *parent, const QString &name, const QRect &place)
{
    return named(new WideListComboBox(parent), name, place);
}

namespace {
constexpr int kMargin = 6; // pixels: less than half a line, as the layouts keep under a frame's last row

bool spansAcross(const QRect &a, const QRect &b) { return a.left() <= b.right() && b.left() <= a.right(); }

void growBy(QWidget *w, int dy)
{
    if (w->minimumHeight() == w->maximumHeight()) // a fixed-size window stays fixed
        w->setFixedHeight(w->height() + dy);
    else
        w->resize(w->width(), w->height() + dy);
}
} // namespace

void makeRoomBelow(QWidget *w, int dy)
{
    if (dy <= 0)
        return;
    QWidget *grown = w;
    int oldBottom = w->geometry().bottom() - dy;
    while (QWidget *parent = grown->parentWidget()) {
        int lowestBefore = 0, lowestAfter = 0;
        for (QObject *o : parent->children()) {
            auto *sibling = qobject_cast<QWidget *>(o);
            if (!sibling || sibling->isWindow())
                continue;
            const QRect g = sibling->geometry();
            if (sibling != grown && g.top() > oldBottom && spansAcross(g, grown->geometry()))
                sibling->move(g.x(), g.y() + dy);
            lowestBefore = std::max(lowestBefore, sibling == grown ? oldBottom : g.bottom());
            lowestAfter = std::max(lowestAfter, sibling->geometry().bottom());
        }
        // The container keeps the room it had under its lowest control, or kMargin of it when
        // it had more: a window with room to spare at its foot does not grow.
        const int margin = parent->height() - 1 - lowestBefore;
        const int gained = lowestAfter + std::min(margin, kMargin) - (parent->height() - 1);
        if (gained <= 0)
            return;
        oldBottom = parent->geometry().bottom();
        growBy(parent, gained);
        if (parent->isWindow())
            return;
        grown = parent;
        dy = gained;
    }
}

void growToText(QLabel *label, bool wrap)
{
    label->setWordWrap(wrap);
    const QRect room = label->contentsRect();
    const QRect ink = label->fontMetrics().boundingRect(
        QRect(room.x(), room.y(), room.width(), 1 << 16), int(label->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop
                                                               | (wrap ? Qt::TextWordWrap : 0),
        label->text());
    const int dy = ink.height() - room.height();
    if (dy <= 0)
        return;
    label->resize(label->width(), label->height() + dy);
    makeRoomBelow(label, dy);
}

int titleBottom(const QGroupBox *frame)
{
    if (frame->title().isEmpty())
        return 0;
    QStyleOptionGroupBox opt;
    opt.initFrom(frame);
    opt.text = frame->title();
    opt.lineWidth = 1;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return frame->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, frame).bottom() + 1;
}

void clearTitle(QGroupBox *frame)
{
    int top = frame->height();
    const QList<QWidget *> inside = frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *w : inside)
        top = std::min(top, w->y());
    const int dy = titleBottom(frame) + 1 - top;
    if (dy <= 0)
        return;
    for (QWidget *w : inside)
        w->move(w->x(), w->y() + dy);
    frame->resize(frame->width(), frame->height() + dy);
    makeRoomBelow(frame, dy);
}

QString boxText(const QPlainTextEdit &box)
{
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace platform
