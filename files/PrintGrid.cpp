/*
 * Paints the empty week grid that lies under the blocks of the print sheet. Fills go down first,
 * then the lines, then the day names and the period labels, so that later steps stay visible over
 * earlier ones.
 */
#include "files/PrintGrid.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace files {

namespace {

// One header row and 28 half-hour rows of 30 pixels make 870; the closing line brings the picture
// to its height of 871.
constexpr int kRowHeight = 30;
constexpr int kHalfHours = 28;

QList<int> columnLines(bool fiveDay)
{
    // Both sets end at 700, the last pixel column of the 701 wide picture. Without Saturday the
    // five day columns widen from 100 to 120.
    if (fiveDay)
        return {0, 100, 220, 340, 460, 580, 700};
    return {0, 100, 200, 300, 400, 500, 600, 700};
}

} // namespace

QImage gridPicture(bool colour, bool fiveDay)
{
    QImage picture(kGridPictureWidth, kGridPictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);

    // The header row and the period column lie inside the lines.
    QLinearGradient header(0, 1, 0, kRowHeight - 1);
    header.setColorAt(0, colour ? QColor(253, 254, 250) : QColor(249, 249, 249));
    header.setColorAt(1, colour ? QColor(245, 251, 230) : QColor(223, 223, 223));
    p.fillRect(QRect(1, 1, kGridPictureWidth - 2, kRowHeight - 1), header);
    p.fillRect(QRect(1, kRowHeight + 1, 99, kGridPictureHeight - kRowHeight - 2),
               colour ? QColor(243, 250, 226) : QColor(243, 243, 243));

    p.setPen(QColor(191, 191, 191));
    for (int y = 0; y < kGridPictureHeight; y += kRowHeight)
        p.drawLine(0, y, kGridPictureWidth - 1, y);
    const QList<int> columns = columnLines(fiveDay);
    for (int x : columns)
        p.drawLine(x, 0, x, kGridPictureHeight - 1);

    QFont font(QStringLiteral("굴림"));
    font.setPointSizeF(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    const QStringList days{QStringLiteral("교시"), QStringLiteral("월요일"), QStringLiteral("화요일"),
                           QStringLiteral("수요일"), QStringLiteral("목요일"), QStringLiteral("금요일"),
                           QStringLiteral("토요일")};
    // There is one column fewer than there are lines: seven lines give six headings, which leaves
    // the last name, Saturday, out of the five-day grid.
    for (int c = 0; c + 1 < columns.size(); ++c)
        p.drawText(QRect(columns[c] + 1, 1, columns[c + 1] - columns[c] - 1, kRowHeight - 1), Qt::AlignCenter,
                   days[c]);

    font.setBold(false);
    p.setFont(font);
    for (int r = 1; r <= kHalfHours; ++r) {
        // Odd rows name the period from 0, even rows the hour it starts from 08:00.
        const int k = (r - 1) / 2;
        // Row 1 reads "0교시" and row 2 "08:00"; row 28 has k = 13 and reads "21:00".
        const QString text = r % 2 == 1 ? QStringLiteral("%1교시").arg(k)
                                        : QStringLiteral("%1:00").arg(8 + k, 2, 10, QLatin1Char('0'));
        p.drawText(QRect(1, r * kRowHeight + 1, 99, kRowHeight - 1), Qt::AlignCenter, text);
    }
    return picture;
}

} // namespace files
