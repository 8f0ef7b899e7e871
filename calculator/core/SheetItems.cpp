/*
 * Moves the statistics between GradeStats and numbered grid items, and loads a grade-sheet file
 * through a chain of checks. statItems lays the figures out for saving; readSheetFile fills a
 * sheet made by emptySheet and has readStatItems take them back. The two item functions share no
 * table of positions, so a figure moved in one must move in the other. A refused file yields no
 * sheet at all, only a reason.
 */
#include "calculator/core/SheetItems.h"

#include "calculator/core/GradeScale.h"
#include "calculator/core/GradeSheet.h"
#include "common/core/Text.h"
#include "platform/core/GridFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace calculator {

namespace {

using platform::GridData;

// A whole number as an item; a value no item can hold is kept at the nearest end.
qint32 item(long long v)
{
    // The clamp works on 64 bits before the cast; casting first would wrap a large value instead
    // of stopping it at the end of the range.
    return qint32(std::clamp<long long>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}
// Grid items are whole numbers, so 12.9 points are kept as 1290; anything finer than a hundredth
// is lost.
qint32 hundredths(double points) { return item(txt::roundEven(points * 100)); }
qint32 count(const QString &labelText) { return item(txt::roundEven(readNumber(labelText))); }

// Guards the two qint16 casts in readStatItems.
bool fitsShort(qint32 v) { return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max(); }

// Whether the column lines of a whole grid file begin with the sheet's keys, in their order.
// The file was read whole before, so its header lines stand as the grid file writes them:
// "column <bytes>:<key>".
bool startsWithSheetColumns(const QByteArray &bytes)
{
    // Only the first 4096 bytes are searched, so a column line beyond them counts as missing and
    // the file is refused.
    const QList<QByteArray> lines = bytes.left(4096).split('\n');
    int c = 0;
    for (const QByteArray &line : lines) {
        // Columns after the sheet's own are not compared, so a file with extra ones still passes.
        if (c == kColumnCount)
            break;
        if (!line.startsWith("column "))
            continue;
        const QByteArray key = line.mid(line.indexOf(':') + 1);
        if (key.toLower() != QByteArray(kSheetColumns[size_t(c)].key).toLower())
            return false;
        ++c;
    }
    return c == kColumnCount;
}

} // namespace

GridData emptySheet()
{
    GridData sheet;
    for (const SheetColumn &c : kSheetColumns)
        sheet.addColumn(QString::fromLatin1(c.key), QString::fromUtf8(c.header), platform::CellAlign::Centre, c.width);
    return sheet;
}

std::array<StatItem, 22> statItems(const GradeStats &s, const QString &hakgisText, const QString &vhakgisText)
{
    // Odd columns hold points in hundredths, even columns the credits that belong to them.
    const qint32 row1[] = {hundredths(s.majorpoints),   s.majorcredits,  hundredths(s.totalpoints),
                           s.totalcredits,              hundredths(s.recentpoints), s.recentcredits,
                           hundredths(s.vmajorpoints),  s.vmajorcredits, hundredths(s.vtotalpoints),
                           s.vtotalcredits};
    const qint32 row2[] = {s.totalgpacredits,  s.totalscredits,  s.majorgpacredits,  s.majorscredits,
                           s.vtotalgpacredits, s.vtotalscredits, s.vmajorgpacredits, s.vmajorscredits,
                           s.vaddcount,        s.fcredits};
    std::array<StatItem, 22> out{};
    size_t i = 0;
    for (int c = 1; c <= 10; ++c)
        out[i++] = {1, c, row1[c - 1]};
    for (int c = 1; c <= 10; ++c)
        out[i++] = {2, c, row2[c - 1]};
    // Row 3 comes from the label texts, not from s.semestercount, although readStatItems loads
    // column 2 into that field.
    out[i++] = {3, 1, count(vhakgisText)};
    out[i++] = {3, 2, count(hakgisText)};
    return out;
}

std::optional<SheetItems> readStatItems(const GridData &sheet)
{
    auto at = [&sheet](int r, int c) { return sheet.item(r, c); };
    // The divisor is a double so that the fraction survives: 1290 gives 12.9, where whole division
    // would give 12.
    auto points = [&at](int c) { return at(1, c) / 100.0; };
    // Checked before anything is filled in: cast to 16 bits, an item of 40000 would turn into
    // -25536 and pass for a real figure.
    if (!fitsShort(at(2, 9)) || !fitsShort(at(2, 10)))
        return std::nullopt;
    SheetItems out;
    GradeStats &s = out.stats;
    s.majorpoints = points(1);
    s.majorcredits = at(1, 2);
    s.totalpoints = points(3);
    s.totalcredits = at(1, 4);
    s.recentpoints = points(5);
    s.recentcredits = at(1, 6);
    s.vmajorpoints = points(7);
    s.vmajorcredits = at(1, 8);
    s.vtotalpoints = points(9);
    s.vtotalcredits = at(1, 10);
    s.totalgpacredits = at(2, 1);
    s.totalscredits = at(2, 2);
    s.majorgpacredits = at(2, 3);
    s.majorscredits = at(2, 4);
    s.vtotalgpacredits = at(2, 5);
    s.vtotalscredits = at(2, 6);
    s.vmajorgpacredits = at(2, 7);
    s.vmajorscredits = at(2, 8);
    s.vaddcount = qint16(at(2, 9));
    s.fcredits = qint16(at(2, 10));
    s.semestercount = at(3, 2);
    out.virtualSemesters = at(3, 1);
    return out;
}

std::optional<LoadedSheet> readSheetFile(const QString &path, QString *why)
{
    // Callers may pass no why; the reason is then dropped and the refusal stands. On success why
    // is left untouched.
    auto refuse = [why](const QString &reason) {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return refuse(QStringLiteral("파일이 없습니다."));
    if (info.isDir())
        return refuse(QStringLiteral("파일이 아니라 폴더입니다."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.error() == QFileDevice::PermissionsError ? QStringLiteral("파일을 읽을 권한이 없습니다.")
                                                                   : QStringLiteral("파일을 읽을 수 없습니다."));
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own, so a read that broke off shows only in the file's
    // error state.
    if (file.error() != QFileDevice::NoError)
        return refuse(QStringLiteral("파일을 읽을 수 없습니다."));
    // Every grid file begins with the grid file's name for itself.
    if (!bytes.startsWith("TavolinGrid "))
        return refuse(QStringLiteral("Tavolin 학점계산기의 성적표 파일이 아닙니다."));

    LoadedSheet loaded{emptySheet(), {}};
    int columns = 0;
    if (!platform::readGridBytes(bytes, loaded.sheet, nullptr, &columns))
        return refuse(QStringLiteral("성적표 파일이 손상되었습니다."));
    // Tavolin's timetables and lists are grid files too, with columns of their own: a sheet's
    // file begins with the sheet's columns, by their keys.
    if (columns < kColumnCount || !startsWithSheetColumns(bytes))
        return refuse(QStringLiteral("성적표가 아닌 목록(시간표, 관심 강의 목록 등)의 파일입니다."));
    // Must come before readStatItems, which reads rows 1 to 3 without checking that they exist.
    if (loaded.sheet.rowCount() < kSheetStatRows)
        return refuse(QStringLiteral("성적표에 줄이 %1개뿐입니다. 저장된 성적표에는 %2줄 이상이 있습니다.")
                          .arg(loaded.sheet.rowCount())
                          .arg(kSheetStatRows));
    const std::optional<SheetItems> items = readStatItems(loaded.sheet);
    if (!items)
        return refuse(QStringLiteral("성적표에 저장된 통계 값이 손상되었습니다."));
    loaded.items = *items;
    return loaded;
}

QString unreadableSheetText(const QString &path, const QString &why)
{
    return kUnreadableSheetMessage + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(path) + QStringLiteral("\r\n")
           + why;
}

} // namespace calculator
