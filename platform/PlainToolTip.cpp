#include "platform/PlainToolTip.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace platform {

namespace {

// One filter for every widget: on a tooltip request it shows the widget's tooltip escaped.
class PlainToolTipFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->toolTip().isEmpty())
            return false;
        const auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(), toolTipShowing(widget->toolTip()), widget, QRect(),
                           widget->toolTipDuration());
        return true;
    }
};

PlainToolTipFilter *filter()
{
    // Owned by the application, so it outlives every widget that uses it.
    static PlainToolTipFilter *instance = new PlainToolTipFilter(QCoreApplication::instance());
    return instance;
}

} // namespace

void showToolTipAsText(QWidget *widget)
{
    if (widget)
        widget->installEventFilter(filter());
}

QString toolTipShowing(const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // White space kept as typed: no word wrap, no collapsed blanks.
    return Qt::convertFromPlainText(lines, Qt::WhiteSpacePre);
}

} // namespace platform
