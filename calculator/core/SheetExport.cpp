/*
 * Turns a grade sheet into an HTML page that a browser or Excel can open. exportLines lays the
 * page out as a list of strings: the summary figures first, then a table of the grid's rows.
 * exportFile joins that list into the bytes to be written. Credits and averages come from the
 * window's label texts, while the current 100-point scores are worked out again from the
 * statistics, so labels and statistics must describe the same sheet.
 */
#include "calculator/core/SheetExport.h"

#include "calculator/core/GradeSheet.h"
#include "common/core/Text.h"

namespace calculator {

namespace {

// An average on the 100-point scale as text; empty when there are no credits to divide by.
QString hundredPointText(double points, qint32 credits)
{
    // The average is cut to two decimals before it is converted, so the score belongs to the
    // average as displayed: 10 points over 3 credits give 3.33, then (3.33 - 0.1) * 10 + 57 =
    // 89.3.
    return credits == 0 ? QString() : txt::numText(s43to100(rounddown(points / credits)));
}

// The header cells: the opening tag with the column's width on the page.
constexpr int kPageWidths[kColumnCount] = {150, 90, 40, 300, 40, 60, 40, 40, 40, 80, 100};

} // namespace

QStringList exportLines(const platform::GridData &sheet, const SheetLabels &l, const GradeStats &s)
{
    const QString br = QStringLiteral("<br>");
    QStringList out;
    out << QStringLiteral("<html>") << QStringLiteral("<meta charset=\"utf-8\">") << QStringLiteral("<body>");
    out << QStringLiteral("현재까지의 총 이수학점 : ") + l.real1 + QStringLiteral(" / 현재까지의 총 평균평점 : ") + l.real2 << br;
    out << QStringLiteral("현재까지의 전공 이수학점 : ") + l.real3 + QStringLiteral(" / 현재까지의 전공 평균평점 : ") + l.real4
        << br;
    out << QStringLiteral("가상 변경시 총 이수학점 : ") + l.v1 + QStringLiteral(" / 가상 변경시 총 평균평점 : ") + l.v2 << br;
    out << QStringLiteral("가상 변경시 전공 이수학점 : ") + l.v3 + QStringLiteral(" / 가상 변경시 전공 평균평점 : ") + l.v4
        << br;
    if (s.fcredits > 0)
        out << QStringLiteral("위의 결과는 모두 F학점 ") + QString::number(s.fcredits) + QStringLiteral("학점을 포함한 이수학점입니다.")
            << br;

    const QString a = hundredPointText(s.totalpoints, s.totalgpacredits);
    // The virtual score is converted from the label's text, not from the virtual sums in s, so it
    // follows whatever the label shows.
    const QString c = txt::numText(s43to100(readNumber(l.v2)));
    if (s.majorgpacredits > 0) {
        const QString b = hundredPointText(s.majorpoints, s.majorgpacredits);
        const QString d = txt::numText(s43to100(readNumber(l.v4)));
        out << QStringLiteral("현재까지의 총 평균환산점수 (100점 만점) : ") + a + QStringLiteral(" / ")
                   + QStringLiteral("현재까지의 전공평균환산점수 (100점 만점) : ") + b
            << br
            << QStringLiteral("가상 변경시 총 평균환산점수 (100점 만점) : ") + c + QStringLiteral(" / ")
                   + QStringLiteral("가상 변경시 전공평균환산점수 (100점 만점) : ") + d
            << br;
    } else {
        out << QStringLiteral("현재까지의 총 평균환산점수 (100점 만점) : ") + a << br
            << QStringLiteral("가상 변경시 총 평균환산점수 (100점 만점) : ") + c << br;
    }

    out << QStringLiteral("총 이수 학기(계절학기 제외) : ") + l.hakgis + QStringLiteral(" / 가상 총 이수 학기 : ") + l.vhakgis
        << br;
    // The window's own Label12, its condition and its text; where the window shows none, the
    // caption alone.
    out << recentAverageLabel(s).value_or(kRecentAverageCaption) << br;

    out << QStringLiteral("<table border=1>") << QStringLiteral("<tr>");
    // Columns count from 1 but both arrays from 0, hence col - 1; kPageWidths has to stay in the
    // order of kSheetColumns.
    for (int col = 1; col <= kColumnCount; ++col)
        out << QStringLiteral("<td width=%1>").arg(kPageWidths[col - 1]) << QString::fromUtf8(kSheetColumns[size_t(col - 1)].header)
            << QStringLiteral("</td>");
    for (int r = 1; r <= sheet.rowCount(); ++r) {
        out << QStringLiteral("<tr>");
        // The mso-number-format style makes Excel keep each cell as text, so that points of "4.0"
        // do not turn into 4. Escaping keeps a "<" or "&" in a course title from being read as
        // markup.
        for (int col = 1; col <= kColumnCount; ++col)
            out << QStringLiteral("<td style=mso-number-format:\\@>") << sheet.text(r, col).toHtmlEscaped()
                << QStringLiteral("</td>");
        out << QStringLiteral("</tr>");
    }
    out << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return out;
}

QByteArray exportFile(const platform::GridData &sheet, const SheetLabels &labels, const GradeStats &s)
{
    // The UTF-8 byte order mark has to come before the first line; Excel relies on it to read the
    // Korean text correctly.
    QByteArray out("\xEF\xBB\xBF");
    for (const QString &line : exportLines(sheet, labels, s))
        out += line.toUtf8() + "\r\n";
    return out;
}

QString exportDoneMessage(const QString &path)
{
    // Only the message depends on the path's ending: exportFile never sees the path and builds the
    // same HTML for either kind.
    if (path.endsWith(QLatin1String("xls")))
        return QStringLiteral("현재 시간표가 Microsoft Excel 문서인 XLS 파일로 저장되었습니다.\r\n\r\n"
                              "단 이 파일은 HTML 형식으로 만들어졌으므로, Excel에서 자동으로 변환해 엽니다. (사용자 확인 필요)");
    return QStringLiteral("현재 시간표가 HTML 형식의 파일로 저장되었습니다.");
}

} // namespace calculator
