// The enrolment pages, the `bigo` rows made of them and the passes over `bigo`.
#include "dormant/core/Enrolment.h"

#include "common/core/CatalogDb.h"
#include "dormant/core/GuidePage.h"
#include "dormant/core/PageLines.h"
#include "dormant/core/Requests.h"
#include "common/core/Text.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"

namespace dormant {

namespace {

// The match is exact, so only a line that begins with this lower-case tag, without attributes,
// counts as a cell.
const QString td = QStringLiteral("<td>");

QString stripCell(const QString &line)
{
    QString s = line;
    s.remove(td);
    s.remove(QStringLiteral("</td>"));
    s.remove(QStringLiteral("&nbsp;"));
    return s;
}

// An empty value is stored as one blank, as the catalogue's readers expect.
QString blankIfEmpty(const QString &s)
{
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

QString quoted(const QString &s)
{
    // Text values go into the statements through here, so a new statement should use it too
    // instead of adding quotes by hand.
    return QLatin1Char('\'') + platform::sqlLiteralText(s) + QLatin1Char('\'');
}

// The rows of `bigo` in course and section order, with the engine's row id: the record sets
// are read whole and are not updatable, so the passes write back by row id. The row id last
// keeps the rows of one section in the order they were written.
struct Stored
{
    qint64 id = 0;
    QString Num, subnum, fulltime, nouse4, wheredong;
};

QList<Stored> storedRows(platform::Database &db, const QString &where = QString())
{
    QList<Stored> rows;
    // The row id gets a name of its own because "*" does not include it. The blank before "order
    // by" lets callers pass a where clause without a trailing one.
    platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT rowid AS tvrowid, * FROM bigo ") + where
                                              + QStringLiteral(" order by num,subnum,rowid"));
    // Only the twenty-column `bigo` has nouse4. For the six-column table the field is not asked
    // for and stays empty.
    const bool cells = [&] {
        for (int i = 0; i < rs.fieldCount(); ++i)
            if (rs.fieldName(i).compare(QLatin1String("nouse4"), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }();
    for (; !rs.eof(); rs.moveNext()) {
        Stored s;
        s.id = rs.value(QStringLiteral("tvrowid")).toLongLong();
        s.Num = rs.text(QStringLiteral("Num"));
        s.subnum = rs.text(QStringLiteral("subnum"));
        s.fulltime = rs.text(QStringLiteral("fulltime"));
        s.wheredong = rs.text(QStringLiteral("wheredong"));
        if (cells)
            s.nouse4 = rs.text(QStringLiteral("nouse4"));
        rows << s;
    }
    return rows;
}

bool sameSection(const Stored &a, const QString &num, const QString &subnum)
{
    return a.Num == num && a.subnum == subnum;
}

QString rowIdIs(qint64 id)
{
    return QStringLiteral(" WHERE rowid = ") + QString::number(id);
}

} // namespace

QString wholeCatalogueQuery(const QString &year, const QString &termBox)
{
    const Term t = termOf(termBox);
    return QStringLiteral("/ssg/Ssg02601.jsp?job_gubun=11&gaesul_year=") + guideValue(year) + QStringLiteral("&gaesul_hakgi=")
           + t.code + QStringLiteral("&gyo_name=&gaesul_hakgi_name=") + t.name
           + QStringLiteral("&cond_gubun=2&cond_val=");
}

QString areaEnrolmentQuery(const QString &year, const QString &termBox, const QString &area,
                           const QString &areaCode)
{
    const Term t = termOf(termBox);
    // The three liberal-arts groups ask with job_gubun 8 and others with 9. "자유전공학부" also gets 9,
    // but its code goes under condition3 instead of condition2.
    const bool liberalArts = area == QStringLiteral("학문의 기초") || area == QStringLiteral("핵심교양")
                             || area == QStringLiteral("일반교양");
    const QString key = area == QStringLiteral("자유전공학부") ? QStringLiteral("condition3")
                                                              : QStringLiteral("condition2");
    return QStringLiteral("/ssg/Ssg02601.jsp?job_gubun=") + (liberalArts ? QLatin1Char('8') : QLatin1Char('9'))
           + QStringLiteral("&gaesul_year=") + guideValue(year) + QStringLiteral("&gaesul_hakgi=") + t.code
           + QStringLiteral("&gyo_name=&gaesul_hakgi_name=") + t.name
           + QStringLiteral("&cond_gubun=1&cond_val=&condition1=2&") + key + QLatin1Char('=') + guideValue(areaCode);
}

QString areaPageFile(const QString &areaCode)
{
    return QStringLiteral("part") + areaCode + QStringLiteral(".txt");
}

QString EnrolmentRow::cell(int n) const
{
    // Cells are numbered from 1, as in the page reader, while the stored lines start at 0.
    return stripCell(lines.at(size_t(n - 1)));
}

EnrolmentPage readEnrolmentPage(const QStringList &lines, bool graduate,
                                const std::function<void(int)> &eachLine)
{
    // One pass over the lines fills a row cell by cell. cellNo is the number of the next cell
    // expected, and the fourteenth closes the row. Lines that do not begin with the cell tag are
    // passed over without changing the count, so the reading relies on each cell starting its own
    // line.
    EnrolmentPage page;
    int header = 0;
    int cellNo = 0; // 0: no row open
    EnrolmentRow row;
    for (int i = 0; i < lines.size(); ++i) {
        const int n = i + 1;
        const QString &line = lines.at(i);
        if (eachLine)
            eachLine(n);
        // A later line of this kind moves header again, and the two title offsets below count from
        // the latest one.
        if (QString(line).remove(QLatin1Char('\n')).startsWith(QStringLiteral("<html>")))
            header = n;
        if (n > 15 && header == 0) {
            page.headerMissing = true;
            return page;
        }
        if (header > 0 && n == header + 4) {
            QString s = line;
            s.remove(QStringLiteral("</td>"));
            s.remove(QStringLiteral("&nbsp;"));
            // Only the last nine characters are kept, counted after the closing tag and the hard
            // blanks are gone.
            page.header1 = s.right(9);
        }
        if (header > 0 && n == header + 6) {
            QString s = line;
            for (const char *cut : {"</tr>", "</td>", "<td align=left>", "&nbsp;"})
                s.remove(QString::fromLatin1(cut));
            page.header2 = s;
        }
        if (!line.startsWith(td))
            continue;
        if (cellNo == 0) {
            // A fresh row clears the graduate mark and the note of the row before it.
            row = EnrolmentRow();
            cellNo = 1;
        }
        row.lines[size_t(cellNo - 1)] = line;
        // The second cell decides whether the row is a graduate one; cells 13 and 14 rely on this
        // mark.
        if (cellNo == 2 && line.contains(QStringLiteral("사")))
            row.graduate = true;
        // This assigns the note while cell 13 appends to it, so the language mark always comes
        // first.
        if (cellNo == 5)
            row.note = line.contains(QStringLiteral("㉫")) ? QStringLiteral("영어강의") : QString();
        // An apostrophe is turned into a backquote here, before the text becomes part of the
        // remarks.
        if (cellNo == 13 && row.graduate && graduate)
            row.note += QLatin1Char(' ') + stripCell(line).replace(QLatin1Char('\''), QChar(0x60));
        if (cellNo == 14) {
            // Graduate rows are dropped unless the caller asked for them. A row cut off before its
            // fourteenth cell never gets here and is not returned.
            if (!row.graduate || graduate)
                page.rows << row;
            cellNo = 0;
            continue;
        }
        ++cellNo;
    }
    return page;
}

QString startperiod(const QString &time)
{
    if (time.size() < 2)
        return {};
    // The first character is the day and the period follows it. In "월10-11" the third character is
    // a digit, so the result is "10"; in "월3-4" it is a dash, so the result is "3". Text shorter
    // than two characters gives an empty string.
    if (time.size() >= 3 && time.at(2) != QLatin1Char(',') && time.at(2) != QLatin1Char('-'))
        return time.mid(1, 2);
    return time.mid(1, 1);
}

BigoRow bigoRowOf(const EnrolmentRow &row, const QString &remarks)
{
    BigoRow out;
    out.Num = blankIfEmpty(row.cell(3));
    out.subnum = blankIfEmpty(row.cell(4));
    out.fulltime = blankIfEmpty(row.cell(8));
    // A cell of two blanks is not empty, so blankIfEmpty leaves it; this brings it to the single
    // blank used for no value.
    if (out.fulltime == QStringLiteral("  "))
        out.fulltime = QStringLiteral(" ");
    out.wheredong = blankIfEmpty(row.cell(10));
    out.hyunwon = splitCapacity(blankIfEmpty(row.cell(12))).enrolled;
    QString text = blankIfEmpty(row.note + remarks);
    // A graduate note without the language mark begins with a blank, and that one is dropped. The
    // size test spares a lone blank, which stands for an empty value.
    if (text.size() > 1 && text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    out.infobigo = text;
    return out;
}

QString bigoInsert(const BigoRow &r)
{
    // The values must keep the order of the column list. A known enrolment goes in as quoted text,
    // because the column is text in this table, and an unknown one as NULL.
    return QStringLiteral("INSERT INTO bigo (Num,subnum,hyunwon,infobigo,fulltime,wheredong)  VALUES(")
           + quoted(r.Num) + QStringLiteral(", ") + quoted(r.subnum) + QStringLiteral(", ")
           + (r.hyunwon ? quoted(QString::number(*r.hyunwon)) : QStringLiteral("NULL")) + QStringLiteral(", ")
           + quoted(r.infobigo) + QStringLiteral(", ") + quoted(r.fulltime) + QStringLiteral(", ")
           + quoted(r.wheredong) + QStringLiteral(")");
}

QString pageLogText(const EnrolmentPage &page, const QString &what)
{
    return page.header1 + QLatin1Char(' ') + page.header2 + QLatin1Char(' ') + what
           + QStringLiteral(" (현재인원)");
}

int mergeSections(platform::Database &db, bool withCells)
{
    // The rows come sorted by course and section, so the rows of one section are neighbours and
    // one pass is enough. Changes are gathered in memory and written afterwards; the result is the
    // number of rows deleted.
    const QList<Stored> rows = storedRows(db);
    if (rows.size() < 2)
        return 0;
    QList<qint64> gone;
    QList<Stored> merged;
    Stored target = rows.first();
    bool changed = false;
    // A section with a single row is never marked as changed and gets no update.
    auto keep = [&] {
        if (changed)
            merged << target;
    };
    for (int i = 1; i < rows.size(); ++i) {
        platform::pumpFrame();
        const Stored &current = rows.at(i);
        if (!sameSection(target, current.Num, current.subnum)) {
            keep();
            target = current;
            changed = false;
            continue;
        }
        // Rows swap only within the same day: "월7-8" followed by "월3-4" becomes "월3-4 월7-8". Rows
        // of different days keep their stored order. For a target already joined, only its first
        // day and period are compared.
        const bool earlier = current.fulltime.left(1) == target.fulltime.left(1)
                             && txt::val(startperiod(current.fulltime)) < txt::val(startperiod(target.fulltime));
        const Stored &first = earlier ? current : target;
        const Stored &second = earlier ? target : current;
        // The joined row is built in a copy because first and second may refer to target itself.
        // The copy keeps target's id, so the section's first stored row survives whichever time
        // leads.
        Stored joined = target;
        joined.fulltime = first.fulltime + QLatin1Char(' ') + second.fulltime;
        joined.nouse4 = first.nouse4 + QLatin1Char(' ') + second.nouse4;
        // Rooms follow the same order as the times, and equal ones are repeated here: "A" and "A"
        // give "A,A", which collapseRooms later shortens.
        joined.wheredong = first.wheredong + QLatin1Char(',') + second.wheredong;
        target = joined;
        changed = true;
        gone << current.id;
    }
    keep();
    // Updates and deletions share one transaction, so a joined row and the removal of its parts
    // are committed together.
    platform::Transaction tx(db);
    for (const Stored &m : merged)
        db.execute(QStringLiteral("UPDATE bigo SET fulltime = ") + quoted(m.fulltime)
                   + (withCells ? QStringLiteral(", nouse4 = ") + quoted(m.nouse4) : QString())
                   + QStringLiteral(", wheredong = ") + quoted(m.wheredong) + rowIdIs(m.id));
    for (qint64 id : gone)
        db.execute(QStringLiteral("DELETE FROM bigo") + rowIdIs(id));
    tx.commit();
    return int(gone.size());
}

int collapseRooms(platform::Database &db)
{
    int collapsed = 0;
    const QList<Stored> rows = storedRows(db);
    platform::Transaction tx(db);
    for (const Stored &r : rows) {
        platform::pumpFrame();
        if (!r.wheredong.contains(QLatin1Char(',')))
            continue;
        const QStringList rooms = r.wheredong.split(QLatin1Char(','));
        // Only a list of one repeated room is shortened: "A,A" becomes "A", while "A,B,A" stays
        // whole.
        if (rooms.count(rooms.first()) != rooms.size())
            continue;
        db.execute(QStringLiteral("UPDATE bigo SET wheredong = ") + quoted(rooms.first()) + rowIdIs(r.id));
        ++collapsed;
    }
    tx.commit();
    return collapsed;
}

FirstCourse firstCourse(platform::Database &db, const QString &area)
{
    FirstCourse out;
    // A null area means the whole table. An empty string that is not null would still add the
    // where clause, so callers leave the argument out to get every course.
    const QString where = area.isNull()
                              ? QString()
                              : QStringLiteral("where nouse3 like '*") + platform::sqlLiteralText(area)
                                    + QStringLiteral("*' ");
    platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM sugang ") + where
                                              + QStringLiteral("order by num,subnum"));
    if (rs.eof())
        return out;
    // found is set only once a row has been read, and repairFirstRow does nothing without it.
    out.found = true;
    out.Num = rs.text(QStringLiteral("Num"));
    out.subnum = rs.text(QStringLiteral("subnum"));
    out.fulltime = rs.text(QStringLiteral("fulltime"));
    out.nouse4 = rs.text(QStringLiteral("nouse4"));
    return out;
}

bool repairFirstRow(platform::Database &db, const FirstCourse &course, bool withCells, bool ofArea)
{
    if (!course.found)
        return false;
    // For an area the query is narrowed to the course's own section. Otherwise the first row of
    // the whole table is taken, and the check below refuses it when it belongs to another section.
    const QList<Stored> rows =
        storedRows(db, ofArea ? QStringLiteral("where num = ") + quoted(course.Num) + QStringLiteral(" and subnum = ")
                                    + quoted(course.subnum)
                              : QString());
    if (rows.isEmpty() || !sameSection(rows.first(), course.Num, course.subnum))
        return false;
    // The time text from `sugang` replaces the merged one in this row; the rooms are left as the
    // passes before made them.
    db.execute(QStringLiteral("UPDATE bigo SET fulltime = ") + quoted(course.fulltime)
               + (withCells ? QStringLiteral(", nouse4 = ") + quoted(course.nouse4) : QString())
               + rowIdIs(rows.first().id));
    return true;
}

void gatherBigo(const QString &catalogPath)
{
    platform::Database db = common::openCatalog(catalogPath);
    // Values go from `bigo` into `sugang`. The inner join leaves courses without a matching `bigo`
    // row unchanged. The sections should be merged beforehand, so that each course meets a single
    // row.
    db.execute(QStringLiteral("update (select s.*, ns.* FROM sugang as s Inner Join bigo as ns ON s.num=ns.num "
                              "and s.subnum=ns.subnum) set s.infobigo=ns.infobigo, s.hyunwon=ns.hyunwon, "
                              "s.wheredong=ns.wheredong, s.fulltime=ns.fulltime"));
}

void gatherBigo2(const QString &catalogPath)
{
    platform::Database db = common::openCatalog(catalogPath);
    // Here s is `bigo` and ns is `sugang`, the reverse of gatherBigo, and only nouse3 is copied.
    // It needs the twenty-column `bigo`, since the six-column one has no such field.
    db.execute(QStringLiteral("update (select s.*, ns.* FROM bigo as s Inner Join sugang as ns ON s.num=ns.num "
                              "and s.subnum=ns.subnum) set s.nouse3=ns.nouse3"));
}

} // namespace dormant
