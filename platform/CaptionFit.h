// A timetable block's caption laid out in its face: no line is ever drawn cut; the name keeps a
// line, the room is kept whole in the lines left, and what does not fit ends in "…".
#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

namespace platform {

struct CaptionLine {
    QString text;
    QRect box;     // where the line is drawn: its advance wide, the font's height tall
    int paragraph; // the caption line it comes from, counted from 0
    bool operator==(const CaptionLine &) const = default;
};

// `text` holds its caption lines separated by line feeds. Each caption line is wrapped at its
// word breaks (a word wider than the room anywhere) into lines of the font's height, stacked
// and centred in `room`. When they do not all fit, each caption line above line `kept` gets one
// line first, then line `kept` every line it needs of those left; then every other caption line
// in order gets one line, then the lines that remain go to them in order; a caption line given
// fewer lines than it needs ends in "…" in its last one, and one that finds no line left is not
// drawn (nor is an empty one). Where not one line fits, nothing is. A `kept` outside the caption
// keeps no line apart.
QList<CaptionLine> fitCaption(const QString &text, const QFont &font, const QRect &room, int kept);

} // namespace platform
