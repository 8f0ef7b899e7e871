/*
 * Turns the rows of course-guide pages into insert statements for `sugang`, `bigo` and `log`, and
 * folds the `sugang` rows of one section into one. The reader decides the layout, and with it the
 * cell positions, the columns and the label of a row. Both merges read their rows into memory in
 * section order, join later rows into the first and delete them, then write the first rows back.
 * They therefore work on rows already inserted, and the order of insertion decides which row of a
 * section stays.
 */
#include "dormant/core/GuideImport.h"

#include "catalogue/core/ZoneFinder.h"
#include "common/core/Text.h"
#include "dormant/core/GuideTime.h"

#include <optional>

namespace dormant {

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('\'') + platform::sqlLiteralText(text) + QLatin1Char('\'');
}

// The number goes in quotes like the other values, but a missing one must be the bare word Null or
// it would be stored as text.
QString number(const std::optional<int> &n)
{
    return n ? QLatin1Char('\'') + QString::number(*n) + QLatin1Char('\'') : QStringLiteral("Null");
}

QString whereLabel(const QString &label)
{
    return QStringLiteral(" FROM sugang WHERE nouse3 = ") + quoted(label);
}

// A `sugang` row held in memory while it is merged. The rowid in id is what the delete and the
// update address, as several rows can share a course and section number.
struct MergeRow {
    qint64 id;
    QString num, subnum, nouse3, fulltime, nouse4, wheredong;
    bool changed = false;
};

// Only the three joined columns are written. The numbers and the label serve for comparing and
// never change.
void writeBack(platform::Database &db, const MergeRow &r)
{
    db.execute(QStringLiteral("UPDATE sugang SET fulltime = ") + quoted(r.fulltime) + QStringLiteral(", nouse4 = ")
               + quoted(r.nouse4) + QStringLiteral(", wheredong = ") + quoted(r.wheredong)
               + QStringLiteral(" WHERE rowid = ") + QString::number(r.id));
}

// A room text made of one room repeated ("A,A") is that room; "A,B" and "A" are left as they are.
std::optional<QString> foldedRooms(const QString &rooms)
{
    // Pieces are compared exactly, so "A, A" with a blank after the comma is not folded.
    if (!rooms.contains(QLatin1Char(',')))
        return std::nullopt;
    const QStringList pieces = rooms.split(QLatin1Char(','));
    for (const QString &p : pieces)
        if (p != pieces.first())
            return std::nullopt;
    return pieces.first();
}

// The rows the merges work on, read whole in `num,subnum` order (rows of one section in the
// order they were written).
std::vector<MergeRow> mergeRows(platform::Database &db, const QString &from)
{
    std::vector<MergeRow> rows;
    // All rows are copied before anything is deleted, so no record set is being walked while the
    // table changes. The rowid as last sort key fixes which row of a section comes first.
    platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT rowid AS tavolinrow, Num, subnum, nouse3, "
                                                             "fulltime, nouse4, wheredong")
                                              + from + QStringLiteral(" order by num,subnum,rowid"));
    rows.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.value(0).toLongLong(), rs.text(QStringLiteral("Num")), rs.text(QStringLiteral("subnum")),
                        rs.text(QStringLiteral("nouse3")), rs.text(QStringLiteral("fulltime")),
                        rs.text(QStringLiteral("nouse4")), rs.text(QStringLiteral("wheredong"))});
    return rows;
}

// Folds each run of rows of one section (and, byLabel, of one label) into its first row: join
// gives it what it takes of each later row, which is deleted. Gives the rows that stay.
std::vector<MergeRow *> foldRuns(platform::Database &db, std::vector<MergeRow> &rows, bool byLabel,
                                 const std::function<void(MergeRow &, const MergeRow &)> &join,
                                 const std::function<void()> &pump)
{
    // The pointers lead into rows, so that vector must outlive the result and must not grow or be
    // reordered meanwhile.
    std::vector<MergeRow *> kept;
    MergeRow *p = nullptr;
    for (MergeRow &r : rows) {
        // Each row is compared with the first row of the current run only, so the rows of a
        // section must stand next to each other.
        if (!p || r.num != p->num || r.subnum != p->subnum || (byLabel && r.nouse3 != p->nouse3)) {
            p = &r;
            kept.push_back(p);
            continue;
        }
        // With three rows of one section, the second and then the third are joined to the first
        // and deleted, and the first keeps its rowid. The joined texts exist only in memory until
        // writeKept stores them.
        join(*p, r);
        p->changed = true;
        db.execute(QStringLiteral("DELETE FROM sugang WHERE rowid = ") + QString::number(r.id));
        pump();
    }
    return kept;
}

// Writes back the rows that changed, after folding a room text that repeats one room.
void writeKept(platform::Database &db, const std::vector<MergeRow *> &kept, bool foldRooms,
               const std::function<void()> &pump)
{
    for (MergeRow *k : kept) {
        if (foldRooms) {
            // This also reaches rows that were never merged: a single row that came with "A,A" is
            // folded and marked for writing.
            if (const std::optional<QString> one = foldedRooms(k->wheredong)) {
                k->wheredong = *one;
                k->changed = true;
            }
        }
        if (k->changed)
            writeBack(db, *k);
        pump();
    }
}
} // namespace

GuideLayout layoutOf(GuideReader reader)
{
    switch (reader) {
    case GuideReader::Sections:
    case GuideReader::PageLoader:
        return GuideLayout::Sections;
    case GuideReader::Departments:
        return GuideLayout::Departments;
    case GuideReader::Areas:
    case GuideReader::AreaDepartments:
    case GuideReader::MajorsLoader:
        break;
    }
    return GuideLayout::Remarks;
}

// The given label is used as it is by three readers, extended by cell 1 for one, and ignored by
// the majors loader and the page loader.
QString rowLabel(const GuideRow &row, GuideReader reader, const QString &label)
{
    switch (reader) {
    case GuideReader::AreaDepartments:
        return label + QStringLiteral(" - ") + row.cell(1);
    case GuideReader::MajorsLoader:
        return row.cell(1);
    case GuideReader::PageLoader:
        // The search reads every row's label: a blank, not Null.
        return QStringLiteral(" ");
    case GuideReader::Sections:
    case GuideReader::Departments:
    case GuideReader::Areas:
        break;
    }
    return label;
}

QString rowInsert(const GuideRow &row, GuideReader reader, const QString &label, int &dayColumn)
{
    // The 14-cell rows lead with one more cell: their year is cell 2 where the others have cell 1.
    const int shift = layoutOf(reader) == GuideLayout::Remarks ? 1 : 0;
    // Numbers below are those of the shorter rows: cell(7), the time, reads cell 8 of a 14-cell
    // row.
    const auto cell = [&](int n) { return row.cell(n + shift); };
    // This call moves dayColumn on, so rows must come in page order, once each, with the same
    // variable.
    const GuideTime time = celltokens(cell(7), dayColumn);
    const QString zone = catalogue::zonefinder(cell(9));

    QStringList values{quoted(cell(1)), quoted(cell(2)), quoted(cell(3)), quoted(cell(4)),
                       quoted(cell(5)), quoted(cell(6)), quoted(time.stored), quoted(cell(8)),
                       quoted(cell(9)),  quoted(cell(10))};
    // The list already names four columns more than values holds here. Both branches must add
    // capacity, cells, zone and label in that order before any further column, and each later
    // value needs its column name.
    QString columns = QStringLiteral("Year,Num,subnum,Name,att,nouse1,fulltime,nouse2,wheredong,prof,jungwon,"
                                     "nouse4,dongzone,nouse3");
    if (shift == 0) {
        values << number(pageInteger(cell(11)));
    } else {
        // A capacity cell "40 (37)" gives 40 as capacity and 37 as enrolment.
        const Capacity c = splitCapacity(cell(11));
        values << number(c.capacity);
        values << quoted(time.tokens) << quoted(zone) << quoted(rowLabel(row, reader, label));
        // The majors loader keeps the capacity alone.
        if (reader != GuideReader::MajorsLoader) {
            values << number(c.enrolled) << quoted(row.remarks);
            columns += QStringLiteral(",hyunwon,infobigo");
        }
        if (reader == GuideReader::AreaDepartments) {
            // The unshifted cell 1 is meant, the same text rowLabel puts after the label: label
            // "A" and cell "B" give "A - B" in nouse3 and "B" in infohak.
            values << quoted(row.cell(1));
            columns += QStringLiteral(",infohak");
        }
    }
    if (shift == 0) {
        values << quoted(time.tokens) << quoted(zone) << quoted(rowLabel(row, reader, label));
        if (reader == GuideReader::Sections) {
            values << quoted(QStringLiteral(" "));
            columns += QStringLiteral(",infobigo");
        }
    }
    return QStringLiteral("INSERT  INTO  sugang (") + columns + QStringLiteral(")  VALUES(")
        + values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString logText(const GuidePage &page, GuideReader reader, const QString &label)
{
    QString last = page.area;
    // In this layout the brackets hold the caller's label, or nothing when no line of the page was
    // read. The other layouts show the area the page itself names.
    if (layoutOf(reader) == GuideLayout::Remarks)
        last = page.linesRead > 0 ? label : QString();
    return page.year + QLatin1Char(' ') + page.term + QLatin1Char(' ') + page.title + QStringLiteral(" (") + last
        + QLatin1Char(')');
}

QString logInsert(const QString &text, const QDateTime &when)
{
    return QStringLiteral("INSERT  INTO  log (log,logtime)  VALUES(") + quoted(text) + QStringLiteral(", ")
        + quoted(txt::koreanDateTime(when)) + QLatin1Char(')');
}

void mergeLabel(platform::Database &db, const QString &label, GuideReader reader, int areacount,
                const std::function<void()> &pump)
{
    const bool areaReader = layoutOf(reader) == GuideLayout::Remarks;
    {
        // With one row or none there is nothing to join. The block ends the count's record set
        // before the rows are read and changed.
        platform::RecordSet count = db.openRecordset(QStringLiteral("SELECT count(*)") + whereLabel(label));
        if (count.eof() || count.value(0).toLongLong() <= 1)
            return;
    }
    // Only rows under this very label are read, so the same section under another label stays a
    // row of its own.
    std::vector<MergeRow> rows = mergeRows(db, whereLabel(label));
    const bool namedArea = label == QStringLiteral("일반교양 - 외국어와 외국문화")
        || label == QStringLiteral("일반교양 - 국어와 작문");
    bool joined = false;
    QString lastNum, lastSub;
    const auto join = [&](MergeRow &p, const MergeRow &r) {
        bool joinTime = areaReader;
        // Cells are joined for every reader, but times are not. Up to an areacount of 11, the
        // Sections reader joins them for the first section that has a second row: if section 1 has
        // three rows and section 2 has two, section 1 gets all three times and section 2 keeps its
        // first. Above 11 the label alone decides. The Departments and PageLoader readers keep the
        // first row's time.
        if (reader == GuideReader::Sections)
            joinTime = areacount > 11 ? namedArea : (!joined || (p.num == lastNum && p.subnum == lastSub));
        if (joinTime) {
            p.fulltime += QLatin1Char(' ') + r.fulltime;
            if (reader == GuideReader::Sections) {
                joined = true;
                lastNum = p.num;
                lastSub = p.subnum;
            }
        }
        p.nouse4 += QLatin1Char(' ') + r.nouse4;
        if (areaReader)
            p.wheredong += QLatin1Char(',') + r.wheredong;
    };
    // The folding must finish first, since writeKept stores the texts it gathered. Rooms are
    // folded only for the readers whose join adds rooms.
    writeKept(db, foldRuns(db, rows, true, join, pump), areaReader, pump);
}

bool mergeWholeTable(platform::Database &db, const std::function<void()> &pump)
{
    std::vector<MergeRow> rows = mergeRows(db, QStringLiteral(" FROM sugang"));
    // False means an empty table. A table where nothing needed merging still gives true.
    if (rows.empty())
        return false;
    const auto join = [](MergeRow &p, const MergeRow &r) {
        p.fulltime += QLatin1Char(' ') + r.fulltime;
        p.nouse4 += QLatin1Char(' ') + r.nouse4;
        p.wheredong += QLatin1Char(',') + r.wheredong;
    };
    // Labels are not compared here, so rows of one section under different labels become one row,
    // which keeps the label of the first.
    writeKept(db, foldRuns(db, rows, false, join, pump), true, pump);
    return true;
}

QString enrolmentInsert(const GuideRow &row)
{
    // Only the enrolment is taken from cell 12: "40 (37)" stores 37, and the capacity is left out.
    return QStringLiteral("INSERT  INTO  bigo (Num,subnum,hyunwon,infobigo)  VALUES(") + quoted(row.cell(3))
        + QStringLiteral(", ") + quoted(row.cell(4)) + QStringLiteral(", ") + number(splitCapacity(row.cell(12)).enrolled)
        + QStringLiteral(", ") + quoted(row.remarks) + QLatin1Char(')');
}

} // namespace dormant
