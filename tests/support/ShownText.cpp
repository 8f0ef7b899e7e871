#include "ShownText.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QToolTip>

namespace {

bool readsAsRichText(const QLabel &label)
{
    switch (label.textFormat()) {
    case Qt::PlainText: return false;
    case Qt::RichText:
    case Qt::MarkdownText: return true;
    case Qt::AutoText: return Qt::mightBeRichText(label.text());
    }
    return false;
}

bool holdsPicture(const QTextDocument &document)
{
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return true;
    return false;
}

} // namespace

QString shownText(const QLabel &label)
{
    if (!readsAsRichText(label))
        return label.text();
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
}

namespace {

// The tooltip shown now, if any. The toolkit hides a tooltip only after a moment, so a test puts
// the last one away at once before it asks for the next.
QLabel *visibleTip()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            return qobject_cast<QLabel *>(top);
    return nullptr;
}

void putTipAway()
{
    while (QLabel *tip = visibleTip())
        tip->hide();
}

} // namespace

QString shownToolTip(QWidget &widget, bool *drawsPicture)
{
    putTipAway();
    const QPoint at = widget.rect().center();
    QHelpEvent event(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
    QLabel *tip = visibleTip();
    if (drawsPicture)
        *drawsPicture = false;
    if (!tip)
        return {};
    if (drawsPicture && readsAsRichText(*tip)) {
        QTextDocument document;
        document.setHtml(tip->text());
        *drawsPicture = holdsPicture(document);
    }
    const QString shown = shownText(*tip);
    putTipAway();
    return shown;
}
