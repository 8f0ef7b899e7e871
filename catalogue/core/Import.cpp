// The importers of the registration server's exports and the row conversion they share.
#include "catalogue/core/Import.h"

#include "catalogue/core/Normalisers.h"
#include "catalogue/core/Sections.h"
#include "catalogue/core/ZoneFinder.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Text.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"

#include <QStringList>

#include <optional>

namespace catalogue {

namespace {

using C = ExportColumn;

// The word has two uses in convertRooms: it is looked for in the forms, and it takes the place of
// a lab meeting's room in the room list.
const QString labWord = QStringLiteral("실습반");

QString blankCell(ExportColumn column)
{
    return QStringLiteral("'%1' 칸이 비어 있습니다.").arg(exportHeader(column));
}

// Only one slash goes, because a further one marks an empty last entry: "A/B/" becomes "A/B", but
// "A//" becomes "A/" and keeps its second, empty meeting.
QString removeOneTrailingSlash(QString s)
{
    if (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

void say(const ImportContext &context, const QString &text)
{
    if (context.status)
        context.status(text);
}

QString logStatement(const ImportContext &context)
{
    // The year and term come from the wizard's boxes, so the text passes through sqlLiteralText
    // before it stands between quotes in the statement.
    return QStringLiteral("INSERT  INTO  log (log,logtime)  VALUES('")
           + platform::sqlLiteralText(context.year + QLatin1Char(' ') + context.term + QStringLiteral("학기 수강편람"))
           + QStringLiteral("', '") + platform::sqlLiteralText(txt::koreanDateTime(platform::now()))
           + QStringLiteral("')");
}

// The first five sheet rows, and how many more: a note per export stays one short line.
QString sheetRowList(const QList<SkippedRow> &skipped)
{
    // With seven skipped rows at sheet rows 3 to 9 the list reads "3, 4, 5, 6, 7 외 2개". With five
    // or fewer the closing part is left off.
    constexpr int shown = 5;
    QStringList rows;
    for (int i = 0; i < skipped.size() && i < shown; ++i)
        rows << QString::number(skipped.at(i).sheetRow);
    QString list = rows.join(QStringLiteral(", "));
    if (skipped.size() > shown)
        list += QStringLiteral(" 외 ") + QString::number(skipped.size() - shown) + QStringLiteral("개");
    return list;
}

} // namespace

// For two skipped rows, 3 and 8, of "전공 및 기타" the note is "전공 및 기타: 2개 행 (시트 행 3, 8)". The count
// is of all skipped rows, even when the list is cut.
QString skippedNote(const QString &what, const QList<SkippedRow> &skipped)
{
    return what + QStringLiteral(": ") + QString::number(skipped.size()) + QStringLiteral("개 행 (시트 행 ")
           + sheetRowList(skipped) + QStringLiteral(")");
}

namespace {

// What both importers do around their rows: wait for the file, read it, open the catalogue,
// run the rows in one transaction, write the `log` row. eachRow handles one data row; a
// statement the database refuses throws, and the import stops there.
// store(row) inserts one `sugang` row through the export's compiled INSERT.
using StoreRow = std::function<void(const SugangRow &)>;
using RowHandler =
    std::function<void(const exportsheet &, int, ImportResult &, platform::Database &, const StoreRow &)>;

// The checks run from the file inwards: it has arrived, it can be read, it holds a row, it has the
// needed columns. The catalogue is opened only after all four, so a bad export leaves the database
// untouched and writes no `log` row.
ImportResult importExport(const ImportContext &context, const QString &fileName,
                          const QString &what, std::initializer_list<ExportColumn> headers,
                          const RowHandler &eachRow)
{
    ImportResult result;
    result.file = fileName;
    const QString path = common::dataFile(fileName);
    if (!waitForFile(path, context.waitTimeoutMs, context.waitPauseMs)) {
        result.message = what + QStringLiteral(" 수강편람 파일(") + fileName
                         + QStringLiteral(")이 다운로드되지 않았습니다.");
        return result;
    }

    QString error;
    std::optional<exportsheet> sheet = exportsheet::open(path, &error);
    if (!sheet) {
        result.message = what + QStringLiteral(" 수강편람 파일(") + fileName
                         + QStringLiteral(")을 읽을 수 없습니다: ") + error;
        return result;
    }
    bool anyRow = false;
    for (int i = 0; i < sheet->rowCount() && !anyRow; ++i)
        anyRow = !sheet->isBlankRow(i);
    // Tested before the headers, so that an export without data is reported as NoRows and not as
    // one with a missing column.
    if (!anyRow) {
        result.outcome = ImportResult::Outcome::NoRows;
        return result;
    }
    const QString missing = sheet->missingHeader(headers);
    if (!missing.isEmpty()) {
        result.message = what + QStringLiteral(" 수강편람 파일(") + fileName
                         + QStringLiteral(")에 '") + missing + QStringLiteral("' 열이 없습니다.");
        return result;
    }

    // Both are declared outside the try block because the handler below still commits through
    // them. tx comes after db and is therefore destroyed first, while its database is still there.
    platform::Database db;
    std::optional<platform::Transaction> tx;
    try {
        db = common::openCatalog(context.catalogPath.isEmpty() ? common::catalogPath()
                                                               : context.catalogPath);
        // One transaction per export: one disk sync for the lot instead of one per row.
        tx.emplace(db);
        // Compiled once and run again for each stored row. It is local to the try block, so it is
        // already gone when the handler commits.
        platform::PreparedStatement insert = db.prepare(insertSql());
        const StoreRow store = [&insert](const SugangRow &row) {
            bindRow(insert, row);
            insert.run();
        };
        for (int i = 0; i < sheet->rowCount(); ++i)
            eachRow(*sheet, i, result, db, store);
        // The `log` row is written last and in the same transaction, so it is stored only when no
        // row of the export raised a database error.
        db.execute(logStatement(context));
        result.logWritten = true;
        tx->commit();
    } catch (const platform::DbError &e) {
        // Rows stored before the failure stay: commit them, as the statements before the
        // failure would have stood on their own.
        if (tx) {
            // A second failure is dropped, so that the message keeps the cause of the first. tx is
            // empty when the catalogue could not even be opened, and then there is nothing to
            // commit.
            try {
                tx->commit();
            } catch (const platform::DbError &) {
            }
        }
        // The flag is set before the commit, so it has to be taken back here when the commit
        // itself is what failed.
        result.logWritten = false;
        result.outcome = ImportResult::Outcome::Failed;
        result.message = what + QStringLiteral(" 수강편람을 데이터베이스에 쓰지 못했습니다: ")
                         + e.reason();
        return result;
    }

    // Only rows in skipped make an import Partial. Rows counted in leftOut were passed over by
    // rule and do not affect the outcome.
    if (result.skipped.isEmpty()) {
        result.outcome = ImportResult::Outcome::Complete;
    } else {
        result.outcome = ImportResult::Outcome::Partial;
        result.message = skippedNote(what, result.skipped);
    }
    return result;
}

// The index counts data rows; sheetRow turns it into the row number the person sees in the
// spreadsheet.
void skip(ImportResult &result, int i, const QString &reason)
{
    result.skipped.append({exportsheet::sheetRow(i), reason});
}

// Department is not required here: the area and department imports write their label into nouse3
// instead of reading that cell.
const std::initializer_list<ExportColumn> areaHeaders = {
    C::YearLevel, C::CourseNumber, C::Section, C::Title, C::Subtitle, C::Classification,
    C::Credits, C::LectureHours, C::LabHours, C::Times, C::Forms, C::Rooms, C::Lecturer,
    C::Capacity, C::Registered, C::Remarks, C::Language,
};

// The same columns plus Department, which loadexpressfile needs both for sections() and for the
// text it adds to a folded teaching course.
const std::initializer_list<ExportColumn> expressHeaders = {
    C::YearLevel, C::CourseNumber, C::Section, C::Title, C::Subtitle, C::Classification,
    C::Department, C::Credits, C::LectureHours, C::LabHours, C::Times, C::Forms, C::Rooms,
    C::Lecturer, C::Capacity, C::Registered, C::Remarks, C::Language,
};

} // namespace

// The seventeen columns stand in the same order as the values in bindRow. A change here needs the
// same change there: all values are bound as text, so a swap would go into the wrong columns
// without an error at the binding.
QString insertSql()
{
    return QStringLiteral("INSERT INTO sugang (Year,Num,subnum,Name,att,nouse1,fulltime,nouse2,wheredong,prof,"
                          "jungwon,hyunwon,nouse4,dongzone,nouse3,infobigo,infohak) "
                          "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
}

void bindRow(platform::PreparedStatement &insert, const SugangRow &r)
{
    const QString *const values[] = {&r.Year,     &r.Num,      &r.subnum,    &r.Name,   &r.att,     &r.nouse1,
                                     &r.fulltime, &r.nouse2,   &r.wheredong, &r.prof,   &r.jungwon, &r.hyunwon,
                                     &r.nouse4,   &r.dongzone, &r.nouse3,    &r.infobigo, &r.infohak};
    // Parameters are numbered from 1. All seventeen are bound for each row, so no value of the row
    // before stays in the statement.
    int index = 1;
    for (const QString *v : values)
        insert.bindText(index++, *v);
}

// Rooms "A/B/B" with forms "강의/실습반1/실습반2" give the lab rooms "B" and the room list "A/실습반", later
// "A,실습반". ok is set only at the end, so an early return is a failure. Both lab words must occur
// in the forms; with just one of them the rooms are treated as ordinary ones.
Rooms convertRooms(const QString &roomCell, const QString &forms)
{
    Rooms out;
    QString rooms = roomCell;
    rooms.remove(QLatin1Char(' '));

    QString labRooms;
    // A course without a room has no lab rooms either.
    if (!rooms.isEmpty() && forms.contains(QStringLiteral("실습반1")) && forms.contains(QStringLiteral("실습반2"))) {
        const QStringList formList = txt::split(forms, QStringLiteral("/"));
        QStringList meetings = txt::split(rooms, QStringLiteral("/"));
        // Forms and rooms are paired by position: the third form belongs to the third room. Fewer
        // rooms than forms matter only when a lab meeting is the one left without a room.
        for (int i = 0; i < formList.size(); ++i) {
            if (!formList.at(i).contains(labWord))
                continue;
            if (i >= meetings.size())
                return out; // a lab meeting without a room
            // instr gives 0 when the text is not found, so a room already in the list is not added
            // again.
            if (txt::instr(labRooms, meetings.at(i)) == 0)
                labRooms += meetings.at(i) + QLatin1Char('/');
            // This must follow the line above, since it overwrites the room that was just read.
            meetings[i] = labWord;
        }
        labRooms = removeOneTrailingSlash(labRooms);
        // Consecutive lab meetings become one "실습반" entry.
        QString rebuilt;
        for (const QString &m : meetings) {
            // Only neighbours merge: "실습반/실습반/A" becomes "실습반/A", while "실습반/A/실습반" keeps both
            // entries.
            if (m == labWord && rebuilt.endsWith(labWord + QLatin1Char('/')))
                continue;
            rebuilt += m + QLatin1Char('/');
        }
        rooms = removeOneTrailingSlash(rebuilt);
    }

    QString roomText;
    // One room stays as it is, "A/A" shrinks to "A", and "A/B/A" becomes "A,B,A" with its repeat
    // kept, so that the entries still match the meetings. convertRow later splits the text at
    // these commas.
    if (!rooms.contains(QLatin1Char('/'))) {
        roomText = rooms;
    } else {
        const QStringList entries = rooms.split(QLatin1Char('/'));
        const bool allSame = std::all_of(entries.begin(), entries.end(),
                                         [&](const QString &e) { return e == entries.first(); });
        roomText = allSame ? entries.first() : QString(rooms).replace(QLatin1Char('/'), QLatin1Char(','));
    }
    // The first entry alone decides the zone, whatever rooms the later meetings use.
    out.dongzone = zonefinder(rooms.section(QLatin1Char('/'), 0, 0));

    // A course without separate lab rooms gets a single space here, not an empty text.
    out.infohak = labRooms.isEmpty() ? QStringLiteral(" ") : labRooms;
    // The lab sections meet in the course's own room: no separate lab rooms then.
    if (out.infohak == txt::replaceAll(subnd(roomText), QStringLiteral(",실습반"), QString())) {
        // With rooms "A/A/A" and the first form a lecture, the lab rooms are "A" and the room text
        // is "A,실습반". Without the lab word the two agree, provided subnd leaves "A" as it is, so
        // the course ends with the room "A" alone.
        out.infohak = QStringLiteral(" ");
        roomText = txt::replaceAll(roomText, QStringLiteral(",실습반"), QString());
    }
    out.wheredong = subnd(roomText);
    out.ok = true;
    return out;
}

// The pieces are put in front one after the other, so the language ends up first: remarks "X",
// subtitle "AB" and language "영어" give "영어강의 AB X". A language not ending in "어" gets "언어강의 "
// instead. A subtitle or language of one character is ignored, and so is "한국어".
QString remarksText(const QString &remarks, const QString &subtitle, const QString &language)
{
    QString text = remarks;
    if (subtitle.size() > 1)
        text = QString(subtitle).replace(QLatin1Char('\''), QLatin1Char('`')) + QLatin1Char(' ') + text;
    if (language.size() > 1 && language != QStringLiteral("한국어")) {
        const QString note = language.endsWith(QStringLiteral("어"))
                                 ? language + QStringLiteral("강의 ")
                                 : language + QStringLiteral("언어강의 ");
        text = note + text;
    }
    return text;
}

// The bars on both sides keep a search for "|101-1|" from matching inside "|101-10|". Both
// importers pass the section through subn first; otherwise equal sections could give different
// keys.
QString teachKey(const QString &courseNumber, const QString &section)
{
    return QLatin1Char('|') + courseNumber + QLatin1Char('-') + section + QLatin1Char('|');
}

// Nothing is inserted: the row that an earlier import stored under this number and section gets
// "(department)" added to the end of its nouse3.
QString teachFoldStatement(const QString &department, const QString &courseNumber, const QString &section)
{
    return QStringLiteral("UPDATE sugang SET nouse3 = nouse3 & '")
           + platform::sqlLiteralText(QLatin1Char('(') + department + QLatin1Char(')')) + QStringLiteral("' Where Num = '")
           + platform::sqlLiteralText(courseNumber) + QStringLiteral("' and subnum = '") + platform::sqlLiteralText(section)
           + QStringLiteral("'");
}

// The number of rows between two moves of the progress display: with 120, an export of 250 rows
// moves it at rows 120 and 240. Any other term gives 0, which loadexpressfile takes as no progress
// at all.
int progressStep(const QString &term)
{
    if (term == QLatin1String("1") || term == QLatin1String("2"))
        return 120;
    if (term == QStringLiteral("겨울"))
        return 6;
    if (term == QStringLiteral("여름"))
        return 8;
    return 0;
}

// The first problem found ends the conversion and is the one reason reported. Callers store the
// row only when ok is set, so the partly filled row of a failed conversion is not used.
RowConversion convertRow(const ExportRow &cells, const QString &label)
{
    RowConversion out;
    // An empty time cell is a course without times and an empty room cell one without a room
    // (online, thesis and field courses): both are read as the empty text.
    for (ExportColumn needed : {C::Section, C::Remarks, C::Classification, C::Lecturer, C::Capacity}) {
        if (!cells.cell(needed)) {
            out.failure = blankCell(needed);
            return out;
        }
    }

    const Rooms rooms = convertRooms(cells.text(C::Rooms), cells.text(C::Forms));
    if (!rooms.ok) {
        out.failure = QStringLiteral("실습반 수업의 강의실이 없습니다.");
        return out;
    }

    // Only whether forjungwon gives a value matters here. The number that is stored comes from
    // capacityCount further down.
    const std::optional<QString> capacity = forjungwon(cells.text(C::Capacity));
    if (!capacity) {
        out.failure = QStringLiteral("'정원' 칸이 비어 있습니다.");
        return out;
    }

    SugangRow &r = out.row;
    // The label has to be in place before howtime is called, because howtime reads the label and
    // not the raw cell.
    const ClassTimes times = readClassTimes(cells.text(C::Times));
    r.fulltime = times.label;
    // A word kept in the time text is no meeting to the reader of times and occupies no cell.
    const std::optional<QString> cellTokens = howtime(r.fulltime);
    if (!cellTokens) {
        out.failure = QStringLiteral("수업교시를 읽을 수 없습니다: ") + cells.text(C::Times);
        return out;
    }

    r.Year = cells.text(C::YearLevel);
    r.Num = cells.text(C::CourseNumber);
    r.subnum = subn(cells.text(C::Section));
    r.Name = cells.text(C::Title);
    r.att = subn(cells.text(C::Classification));
    // Credits, lecture hours and lab hours share one field, joined by hyphens: "3-2-2" when
    // creditsText gives "3" and the hour cells hold "2" and "2".
    r.nouse1 = creditsText(cells.text(C::Credits)) + QLatin1Char('-') + cells.text(C::LectureHours)
               + QLatin1Char('-') + cells.text(C::LabHours);
    r.nouse2 = QStringLiteral(" ");
    // This is the value that stands when roomsByEntry returns an empty text; otherwise the next
    // step replaces it. The split there relies on the commas that convertRooms wrote.
    r.wheredong = rooms.wheredong;
    // An entry of the time cell that names several meetings ("화,목(…)", "월1,3") gives each of
    // them the entry's room, written once per meeting as the room text keeps differing rooms.
    if (const QString byMeeting = roomsByEntry(times, r.wheredong.split(QLatin1Char(','))); !byMeeting.isEmpty())
        r.wheredong = byMeeting;
    r.prof = subn(cells.text(C::Lecturer));
    // A capacity cell that holds no whole count ("정원없음", "1.200") gives no capacity (the empty
    // text, which the number column keeps as Null), never a false number.
    const std::optional<double> seats = capacityCount(cells.text(C::Capacity));
    r.jungwon = seats ? txt::numText(*seats) : QString();
    r.hyunwon = cells.text(C::Registered);
    r.nouse4 = *cellTokens;
    r.dongzone = rooms.dongzone;
    // The express import passes an empty label and fills this field itself after the conversion.
    r.nouse3 = label;
    r.infobigo = subn(remarksText(cells.text(C::Remarks), cells.text(C::Subtitle),
                                  cells.text(C::Language)));
    r.infohak = rooms.infohak;
    // Unread words do not reject the row: it is stored, and the importers count it in unreadTimes.
    // Only a label that howtime cannot read at all makes the row fail.
    out.unreadTime = times.unread > 0;
    out.ok = true;
    return out;
}

namespace {

// The row loop of the area and department imports: every row converted under one label.
// keep tells whether a row is imported at all; stored sees each row that was.
ImportResult importLabelled(const ImportContext &context, const QString &label, const QString &fileName,
                            const std::function<bool(const ExportRow &)> &keep,
                            const std::function<void(const ExportRow &, const SugangRow &)> &stored)
{
    platform::doevents();
    say(context, label + QStringLiteral(" 수강편람을 불러오는 중입니다."));
    // The label does double duty: it names the export in the messages and becomes the nouse3 text
    // of its rows.
    return importExport(context, fileName, label, areaHeaders,
                        [&](const exportsheet &sheet, int i, ImportResult &result, platform::Database &,
                            const StoreRow &store) {
                            platform::pumpFrame();
                            if (sheet.isBlankRow(i)) {
                                // A blank row is left out, not skipped, so blank lines in a sheet
                                // do not turn a complete import into a partial one.
                                ++result.leftOut;
                                return;
                            }
                            const ExportRow cells = sheet.row(i);
                            if (!keep(cells)) {
                                ++result.leftOut;
                                return;
                            }
                            const RowConversion c = convertRow(cells, label);
                            if (!c.ok) {
                                skip(result, i, c.failure);
                                return;
                            }
                            store(c.row);
                            // store throws when the database refuses the row, so the counts and
                            // the stored callback below run only for a row that went in.
                            ++result.stored;
                            result.unreadTimes += c.unreadTime ? 1 : 0;
                            stored(cells, c.row);
                        });
}

} // namespace

// This import has to run before loadexpressfile with the same teachkeys, which is how that one
// knows the teaching courses already in the catalogue. Without teachkeys the rows are stored just
// the same and nothing is recorded.
ImportResult loadareafile(const ImportContext &context, const QString &label,
                          const QString &fileName)
{
    return importLabelled(
        context, label, fileName, [](const ExportRow &) { return true; },
        [&context](const ExportRow &cells, const SugangRow &row) {
            // Recorded only for a stored row: the all-courses import folds its copy into this
            // one and must not lose a course that is absent.
            if (context.teachkeys && cells.text(C::Classification) == QStringLiteral("교직"))
                *context.teachkeys += teachKey(cells.text(C::CourseNumber), row.subnum);
        });
}

// The last parameter is not used. The rows carry the given label, and the filter below decides
// which of them are taken.
ImportResult loadmajorfile(const ImportContext &context, const QString &fileName,
                           const QString &label, const QString &)
{
    // A cell without a value never leaves a row out: the conversion decides about it.
    const auto keep = [&context](const ExportRow &cells) {
        if (cells.cell(C::Classification) == QStringLiteral("교양"))
            return false;
        // A year level containing "석" or "박" marks a graduate course, which is kept only when the
        // graduate box is on. An empty cell contains neither and passes.
        const QString yearLevel = cells.text(C::YearLevel);
        return context.graduate
               || !(yearLevel.contains(QStringLiteral("석")) || yearLevel.contains(QStringLiteral("박")));
    };
    return importLabelled(context, label, fileName, keep, [](const ExportRow &, const SugangRow &) {});
}

ImportResult loadexpressfile(const ImportContext &context)
{
    const QString fileName = QStringLiteral("express.txt");
    platform::doevents();
    // Waiting here as well puts off the "loading" text until the file is there. importExport then
    // finds the file at its first look.
    if (!waitForFile(common::dataFile(fileName), context.waitTimeoutMs, context.waitPauseMs)) {
        ImportResult result;
        result.file = fileName;
        result.message = QStringLiteral("전공 및 기타 수강편람 파일(express.txt)이 다운로드되지 않았습니다.");
        return result;
    }
    platform::doevents();
    say(context, context.graduate
                     ? QStringLiteral("학부 및 대학원에서 개설한 전공 수강편람을 불러오는 중입니다.")
                     : QStringLiteral("학부에서 개설한 전공 수강편람을 불러오는 중입니다."));

    const int step = progressStep(context.term);
    // The keys are copied once, before the rows are read. Without teachkeys the text is empty, no
    // key is found in it, and each teaching course goes through the normal conversion.
    const QString keys = context.teachkeys ? *context.teachkeys : QString();
    return importExport(
        context, fileName, QStringLiteral("전공 및 기타"), expressHeaders,
        [&](const exportsheet &sheet, int i, ImportResult &result, platform::Database &db,
            const StoreRow &store) {
            platform::pumpFrame();
            const int number = i + 1;
            // Blank and left-out rows count too, because the number is the position in the sheet.
            // The step is tested first, since a remainder by 0 must not be taken.
            if (step > 0 && number % step == 0 && context.advance)
                context.advance();
            if (sheet.isBlankRow(i)) {
                ++result.leftOut;
                return;
            }
            const ExportRow cells = sheet.row(i);
            const QString classification = cells.text(C::Classification);
            // Liberal arts come from the area exports of the run.
            if (classification == QStringLiteral("교양")) {
                ++result.leftOut;
                return;
            }
            const QString yearLevel = cells.text(C::YearLevel);
            if (!context.graduate
                && (yearLevel.contains(QStringLiteral("석")) || yearLevel.contains(QStringLiteral("박")))) {
                ++result.leftOut;
                return;
            }
            // Teaching courses are looked at before the conversion: a folded row only adds its
            // department to a stored row, so an empty room or capacity cell in it does no harm.
            // One whose key is not known falls through and is inserted like any other course.
            if (classification == QStringLiteral("교직")) {
                // The key cannot be built without a section, so the row is skipped here with the
                // same reason that convertRow would give.
                if (!cells.cell(C::Section)) {
                    skip(result, i, blankCell(C::Section));
                    return;
                }
                const QString section = subn(cells.text(C::Section));
                if (keys.contains(teachKey(cells.text(C::CourseNumber), section))) {
                    db.execute(teachFoldStatement(cells.text(C::Department), cells.text(C::CourseNumber), section));
                    // Folded rows are counted apart from stored ones, because no new `sugang` row
                    // was written for them.
                    ++result.folded;
                    return;
                }
            }
            RowConversion c = convertRow(cells, QString());
            // These two cells are needed only by this import, so convertRow does not ask for them.
            // Testing c.ok first keeps an earlier reason from being overwritten.
            if (c.ok && !cells.cell(C::YearLevel))
                c = {false, {}, blankCell(C::YearLevel), false};
            if (c.ok && !cells.cell(C::Department))
                c = {false, {}, blankCell(C::Department), false};
            if (!c.ok) {
                skip(result, i, c.failure);
                return;
            }
            // Both fields replace what convertRow put there: the year level now passes through
            // subn, and nouse3 is worked out from the classification, department and year level in
            // place of the empty label.
            c.row.Year = subn(yearLevel);
            c.row.nouse3 = sections(classification, cells.text(C::Department), yearLevel);
            store(c.row);
            ++result.stored;
            result.unreadTimes += c.unreadTime ? 1 : 0;
        });
}

} // namespace catalogue
