/*
 * Cuts the lines of a saved page into title, year, term, area and course rows in a single pass.
 * readGuidePage looks for the header line, has readHeaderArea pick the texts at fixed distances
 * below it, and gathers cell lines until completeRow can turn a full run into a row. The layout
 * decides the row length and the cleaning throughout. pageInteger and splitCapacity work on the
 * text of one cell and take no part in that pass.
 */
#include "dormant/core/GuidePage.h"

#include "common/core/Text.h"
#include "dormant/core/HtmlStrip.h"

#include <cmath>
#include <limits>

namespace dormant {

namespace {

const QString kTd = QStringLiteral("<td>");
const QString kTdEnd = QStringLiteral("</td>");
const QString kNbsp = QStringLiteral("&nbsp;");
const QString kBlank = QStringLiteral(" ");

QString without(QString s, std::initializer_list<const char16_t *> pieces)
{
    for (const char16_t *p : pieces)
        s = txt::replaceAll(s, QString::fromUtf16(p), QString());
    return s;
}

// The tags and "&nbsp;" are removed wherever they stand in the line, not only at its ends.
QString cleanCell(const QString &line, const QString &end = kTdEnd)
{
    return txt::replaceAll(txt::replaceAll(txt::replaceAll(line, kTd, QString()), end, QString()),
                           kNbsp, QString());
}

QString filled(const QString &s)
{
    return s.isEmpty() ? kBlank : s;
}

// A line read as LF + "<html>" is a header for the other two layouts but not for Departments.
bool isHeader(const QString &line, GuideLayout layout)
{
    const QString html = QStringLiteral("<html>");
    if (layout == GuideLayout::Departments)
        return line.startsWith(html);
    // The pages break some lines with a lone LF, which stays inside the line as read.
    return QString(line).remove(QLatin1Char('\n')).startsWith(html);
}

// The texts a header-area line gives, by its distance from the header line.
void readHeaderArea(GuidePage &page, const QString &line, int distance, GuideLayout layout)
{
    // Nine characters hold a four-digit year and its closing tag: "2005</td>" leaves "2005".
    if (distance == 4) {
        page.year = without(txt::right(line, 9), {u"</td>", u"&nbsp;"});
    } else if (distance == 6) {
        if (layout == GuideLayout::Departments) {
            // The two closing tags take ten of the thirteen characters, so three are left for the
            // term: "1학기" fits whole, while "여름학기" arrives as "름학기".
            QString term = without(txt::right(line, 13), {u"</td></tr>", u"&nbsp;"});
            // The 13-character cut keeps the last three letters of a season's name.
            if (term == QStringLiteral("름학기"))
                term = QStringLiteral("여름학기");
            else if (term == QStringLiteral("울학기"))
                term = QStringLiteral("겨울학기");
            page.term = term;
        } else {
            page.term = without(line, {u"</tr>", u"</td>", u"<td align=left>", u"&nbsp;"});
        }
    } else if (distance == 8) {
        if (layout == GuideLayout::Sections)
            page.area = without(line, {u"td align=left", u"/td", u"&nbsp;", u"<", u">", u"/tr",
                                       u" colspan=3"});
        else if (layout == GuideLayout::Departments)
            page.area = without(line, {u"<td align=left>", u"</td>", u"&nbsp;"});
    }
}

// Completes a row from its cell lines (index 0 is cell 1), as the layout stores it.
GuideRow completeRow(const QStringList &raw, GuideLayout layout)
{
    GuideRow row;
    const int n = cellsPerRow(layout);
    row.cells.resize(n);
    if (layout != GuideLayout::Remarks) {
        for (int i = 0; i < 11; ++i)
            row.cells[i] = filled(cleanCell(raw[i]));
        return row;
    }
    for (int i = 0; i < 12; ++i)
        row.cells[i] = cleanCell(raw[i]);
    // The cut comes before the filling below, so a name that begins with "(" becomes empty here
    // and is then stored as a blank.
    const int paren = row.cells[4].indexOf(QLatin1Char('('));
    if (paren >= 0)
        row.cells[4].truncate(paren);
    for (int i = 0; i < 12; ++i)
        row.cells[i] = filled(row.cells[i]);

    // The mark is looked for in the raw line, because the cut at "(" may already have dropped it
    // from the cleaned name.
    const QString mark = raw[4].contains(QChar(0x326B)) ? QStringLiteral("영어강의") : QString();
    QString remarks = mark + htmlstrip(raw[13]);
    // Only a blank in first place is dropped, so one that follows the mark stays. A remark of one
    // blank is kept as it is.
    if (remarks.size() > 1 && remarks.at(0) == QLatin1Char(' '))
        remarks.remove(0, 1);
    row.remarks = filled(remarks);
    return row;
}

} // namespace

int cellsPerRow(GuideLayout layout)
{
    switch (layout) {
    case GuideLayout::Sections:
        return 12;
    case GuideLayout::Departments:
        return 13;
    case GuideLayout::Remarks:
        break;
    }
    return 14;
}

GuidePage readGuidePage(const QStringList &lines, GuideLayout layout)
{
    GuidePage page;
    const int perRow = cellsPerRow(layout);
    const int titleLength = layout == GuideLayout::Departments ? 15 : 9;
    int header = 0;
    QStringList raw; // the cell lines of the row being read; empty between rows
    for (const QString &line : lines) {
        const int number = ++page.linesRead;
        if (isHeader(line, layout)) {
            // A later header line replaces the title and restarts the distances; the rows and the
            // cell run already gathered go on.
            page.title = txt::replaceAll(txt::mid(line, 22, titleLength), kNbsp, QString());
            header = number;
        }
        // Both texts are exactly nine characters, the length of the title cut. The second is also
        // the new title set below, so the test stays true on the lines that follow, until another
        // header line changes the title.
        const bool elective = layout == GuideLayout::Sections
            && (page.title == QStringLiteral("일반선택과목 수강") || page.title == QStringLiteral("일반선택 수강편람"));
        if (elective)
            page.title = QStringLiteral("일반선택 수강편람");
        if (header > 0)
            readHeaderArea(page, line, number - header, layout);
        // Set after readHeaderArea, which would otherwise leave the page's own area text in place
        // at distance 8.
        if (elective)
            page.area = QStringLiteral("일반선택");
        if (number > 15 && header == 0) {
            page.downloadError = true;
            return page;
        }
        // The tag must be bare: a header-area line such as "<td align=left>" is not taken for a
        // cell.
        if (line.startsWith(kTd)) {
            raw.append(line);
            // A row ends by count alone, with no look at row tags, so perRow must agree with the
            // page's real row length.
            if (raw.size() == perRow) {
                page.rows.append(completeRow(raw, layout));
                raw.clear();
            }
        }
    }
    return page;
}

bool hasGuideHeader(const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size() && i < 16; ++i)
        if (isHeader(lines.at(i), GuideLayout::Sections))
            return true;
    return false;
}

std::optional<int> pageInteger(const QString &text)
{
    // The number must start the text, blanks aside, as the leading-number rule reads it.
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t' || text.at(i) == u'\n'))
        ++i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    if (i < text.size() && text.at(i) == u'.')
        ++i;
    // isDigit also accepts digits of other scripts, hence the second test against '9'. A sign and
    // a point may come first, so "-.5" passes.
    if (i >= text.size() || !text.at(i).isDigit() || text.at(i).unicode() > u'9')
        return std::nullopt;
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(txt::val(text)); // half to even in the default rounding mode
    // Written as a negated range so that a NaN, which fails every comparison, is turned away too.
    if (!(r >= std::numeric_limits<short>::min() && r <= std::numeric_limits<short>::max()))
        return std::nullopt;
    return int(r);
}

Capacity splitCapacity(const QString &cell)
{
    // "60 (58)" splits into "60 " and "58)", giving 60 and 58. An empty cell still yields one
    // empty piece, and so no capacity.
    const QStringList pieces = cell.split(QLatin1Char('('));
    Capacity c{pageInteger(pieces.value(0)), std::nullopt};
    if (pieces.size() > 1)
        c.enrolled = pageInteger(QString(pieces.at(1)).remove(QLatin1Char(')')));
    return c;
}

} // namespace dormant
