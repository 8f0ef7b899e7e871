#include "platform/CaptionFit.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace platform {

namespace {

// Where each wrapped line of a caption line starts and how long it is.
struct Wrapped {
    QString text;
    QList<int> starts;
    QList<int> lengths;
    int count() const { return int(starts.size()); }
};

Wrapped wrap(const QString &text, const QFont &font, int width)
{
    Wrapped out{text, {}, {}};
    if (text.isEmpty()) {
        out.starts << 0;
        out.lengths << 0;
        return out;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        out.starts << line.textStart();
        out.lengths << line.textLength();
    }
    layout.endLayout();
    return out;
}

// The lines drawn of a caption line given `lines` of them: the wrapped lines, the last of them
// taking the rest of the text, elided.
QStringList shownLines(const Wrapped &w, int lines, const QFontMetrics &fm, int width)
{
    QStringList out;
    for (int i = 0; i < lines && i < w.count(); ++i) {
        const bool cut = i == lines - 1 && lines < w.count();
        QString line = cut ? fm.elidedText(w.text.mid(w.starts[i]), Qt::ElideRight, width)
                           : w.text.mid(w.starts[i], w.lengths[i]);
        // The blank a line was broken after, or cut short after, is not part of what it shows.
        const QString ellipsis = cut && line.endsWith(QChar(0x2026)) ? QString(QChar(0x2026)) : QString();
        line.chop(ellipsis.size());
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        line += ellipsis;
        out << line;
    }
    return out;
}

} // namespace

QList<CaptionLine> fitCaption(const QString &text, const QFont &font, const QRect &room, int kept)
{
    const QFontMetrics fm(font);
    const int lineHeight = fm.height();
    const int capacity = lineHeight > 0 ? room.height() / lineHeight : 0;
    if (capacity <= 0 || room.width() <= 0)
        return {};

    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    QList<Wrapped> wrapped;
    int needed = 0;
    for (const QString &p : paragraphs) {
        wrapped << wrap(p, font, room.width());
        needed += wrapped.back().count();
    }

    QList<int> given(paragraphs.size(), 0);
    if (needed <= capacity) {
        for (int i = 0; i < paragraphs.size(); ++i)
            given[i] = wrapped[i].count();
    } else {
        // Too many lines: an empty caption line shows nothing and takes no line. The lines above
        // the kept one (the name) keep a line each, so that a room that wraps cannot push the
        // name out of its block.
        int left = capacity;
        const bool keeps = kept >= 0 && kept < paragraphs.size() && !paragraphs[kept].isEmpty();
        if (keeps) {
            for (int i = 0; i < kept && left > 0; ++i) {
                if (paragraphs[i].isEmpty())
                    continue;
                given[i] = 1;
                --left;
            }
            given[kept] = std::min(wrapped[kept].count(), left);
            left -= given[kept];
        }
        for (int i = 0; i < paragraphs.size() && left > 0; ++i) {
            if ((keeps && i == kept) || paragraphs[i].isEmpty() || given[i] > 0)
                continue;
            given[i] = 1;
            --left;
        }
        for (int i = 0; i < paragraphs.size() && left > 0; ++i) {
            if ((keeps && i == kept) || given[i] == 0)
                continue;
            const int more = std::min(wrapped[i].count() - given[i], left);
            given[i] += more;
            left -= more;
        }
    }

    QList<CaptionLine> out;
    for (int i = 0; i < paragraphs.size(); ++i)
        for (const QString &line : shownLines(wrapped[i], given[i], fm, room.width()))
            out.append({line, QRect(), i});
    int top = room.top() + (room.height() - int(out.size()) * lineHeight) / 2;
    for (CaptionLine &line : out) {
        const int width = std::min(fm.horizontalAdvance(line.text), room.width());
        line.box = QRect(room.left() + (room.width() - width) / 2, top, width, lineHeight);
        top += lineHeight;
    }
    return out;
}

} // namespace platform
