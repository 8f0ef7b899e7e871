#include "platform/Widgets.h"

#include "platform/ButtonPlus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <cmath>

namespace platform {

namespace {
template <class W>
W *named(W *w, const QString &name, const QRect &place)
{
    w->setObjectName(name);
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
    return named(new QLabel(caption, parent), name, place);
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

QComboBox *makeComboBox(QWidget *parent, const QString &name, const QRect &place)
{
    return named(new QComboBox(parent), name, place);
}

QString boxText(const QPlainTextEdit &box)
{
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace platform
