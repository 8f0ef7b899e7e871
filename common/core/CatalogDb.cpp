// The catalogue database "Tavolin.mdb".
#include "common/core/CatalogDb.h"

#include "common/core/CatalogueLock.h"
#include "common/core/DataFolder.h"
#include "platform/core/SqlDialect.h"
#include "platform/core/WholeFile.h"

#include <QFile>

#include <optional>

#include <sys/stat.h>

namespace common {

using platform::FieldDef;
using platform::FieldType;

QString catalogPath() { return dataFile(QStringLiteral("\\Tavolin.mdb")); }

bool catalogExists() { return QFile::exists(catalogPath()); }

QList<FieldDef> sugangFields()
{
    // Remarks, occupied cells and room lists run longest; the engine keeps any length whole,
    // the sizes only record what the producers write.
    return {
        {"Year", FieldType::Text, 50},       {"Num", FieldType::Text, 50},
        {"subnum", FieldType::Text, 50},     {"Name", FieldType::Text, 255},
        {"att", FieldType::Text, 50},        {"nouse1", FieldType::Text, 50},
        {"fulltime", FieldType::Text, 255},  {"nouse2", FieldType::Text, 50},
        {"wheredong", FieldType::Text, 255}, {"prof", FieldType::Text, 255},
        {"nouse3", FieldType::Text, 255},    {"nouse4", FieldType::Text, 255},
        {"jungwon", FieldType::Integer},     {"hyunwon", FieldType::Integer},
        {"dongzone", FieldType::Text, 50},   {"section", FieldType::Double},
        {"infobigo", FieldType::Text, 255},  {"infohak", FieldType::Text, 255},
        {"howafsu", FieldType::Text, 50},    {"temp1", FieldType::Text, 255},
    };
}

QList<FieldDef> logFields()
{
    return {{"log", FieldType::Text, 255}, {"logtime", FieldType::Text, 50}};
}

void createCatalog(const QString &path)
{
    createCatalog(path, {{QStringLiteral("sugang"), sugangFields()}, {QStringLiteral("log"), logFields()}});
}

void createCatalog(const QString &path, const QList<TableDef> &tables)
{
    platform::Database db = platform::Database::create(path, QString::fromLatin1(catalogPassword));
    // One disk sync for the whole schema instead of one per statement.
    platform::Transaction tx(db);
    for (const TableDef &t : tables) {
        db.createTable(t.name, t.fields);
        if (t.name == QLatin1String("sugang"))
            db.execute(courseIndexStatement(QStringLiteral("sugang_course")));
    }
    tx.commit();
}

QString courseIndexStatement(const QString &name)
{
    const QString fold = QStringLiteral(" COLLATE ") + QLatin1String(platform::kFoldCollation);
    return QStringLiteral("CREATE INDEX ") + name + QStringLiteral(" ON sugang (Num") + fold + QStringLiteral(", subnum")
           + fold + u')';
}

namespace {

// Whether an index of `sugang` starts with Num and subnum in the fold collation.
bool hasFoldedCourseIndex(platform::Database &db)
{
    platform::RecordSet list = db.openRecordset(QStringLiteral("PRAGMA index_list(sugang)"));
    for (; !list.eof(); list.moveNext()) {
        if (list.text(QStringLiteral("partial")) == QLatin1String("1"))
            continue;
        platform::RecordSet cols = db.openRecordset(QStringLiteral("PRAGMA index_xinfo('")
                                                    + platform::sqlLiteralText(list.text(QStringLiteral("name")))
                                                    + QStringLiteral("')"));
        QStringList keys;
        for (; !cols.eof() && keys.size() < 2; cols.moveNext()) {
            if (cols.text(QStringLiteral("key")) != QLatin1String("1"))
                continue;
            if (cols.text(QStringLiteral("coll")).compare(QLatin1String(platform::kFoldCollation), Qt::CaseInsensitive) != 0)
                break;
            keys << cols.text(QStringLiteral("name")).toLower();
        }
        if (keys == QStringList{QStringLiteral("num"), QStringLiteral("subnum")})
            return true;
    }
    return false;
}

} // namespace

void updateCourseIndex(platform::Database &db)
{
    if (hasFoldedCourseIndex(db))
        return;
    platform::RecordSet named = db.openRecordset(
        QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = 'sugang_course'"));
    const bool taken = !named.eof();
    const bool ours = taken && named.text(QStringLiteral("tbl_name")).compare(QLatin1String("sugang"), Qt::CaseInsensitive) == 0;
    named.close();
    platform::Transaction tx(db);
    if (ours)
        db.execute(QStringLiteral("DROP INDEX sugang_course"));
    // An older run that renamed its staging table over `sugang` left the name with the old table.
    db.execute(courseIndexStatement(taken && !ours ? QStringLiteral("sugang_course_fold") : QStringLiteral("sugang_course")));
    tx.commit();
}

namespace {

// Whether path names a symbolic link rather than a file.
bool isLink(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// The catalogue is the program's own file: a link of its name is replaced by a copy of what it
// leads to, as a run's swap and a restore replace it by their renames, so that no edit, mark or
// index ever writes through the link into a file elsewhere. Only under the writer lock (this
// process's, or one taken for the moment), so that no writer of another program is editing a
// copy that this one would rename over. False when the name is still a link: a reader then
// reads through it, and a writer (who holds the lock) is refused, nothing written.
bool replaceLinkOfName(const QString &path)
{
    if (!isLink(path))
        return true;
    const bool writer = CatalogueLock::heldByThisProcess();
    // Another program that writes now replaces the link itself before it opens.
    std::optional<CatalogueLock> moment;
    if (!writer && !moment.emplace(0))
        return false;
    platform::WriteFailure failure;
    if (platform::copyWholeFile(path, path, &failure, {}, platform::Replacing::ProgramsOwn))
        return true;
    if (writer)
        throw platform::DbError(("The catalogue's name is a link that could not be replaced by a file: "
                                 + failure.cause())
                                    .toStdString(),
                                8 /* SQLITE_READONLY: nothing may be written */, platform::DbFailure::Statement);
    return false;
}

} // namespace

platform::Database openCatalog(const QString &path)
{
    const bool ownFile = replaceLinkOfName(path);
    platform::Database db = platform::Database::open(path, QString::fromLatin1(catalogPassword));
    // Every operation on a catalogue reads or writes its courses: a keyed file without them (a
    // catalogue dropped, a keyed file of something else) is damaged like any file that is no
    // catalogue, told so here once rather than in the engine's words at the first statement.
    if (!db.tables().contains(QStringLiteral("sugang"), Qt::CaseInsensitive))
        throw platform::DbError(("no course table in " + path).toStdString(), 26 /* SQLITE_NOTADB */);
    // Read through a link that could not be replaced, but never written through: the course
    // index waits for the next open.
    if (!ownFile)
        return db;
    try {
        updateCourseIndex(db);
    } catch (const platform::DbError &) {
        // A catalogue that cannot be written now (a read-only copy, another writer holding it)
        // is read as it is: every statement still gives its rows, only by scanning.
    }
    return db;
}

bool isWholeCatalog(const QString &path)
{
    try {
        platform::Database db = platform::Database::open(path, QString::fromLatin1(catalogPassword));
        const QStringList tables = db.tables();
        for (const QString &name : {QStringLiteral("sugang"), QStringLiteral("log")})
            if (!tables.contains(name, Qt::CaseInsensitive))
                return false;
        // A course table that lacks a column the program reads would fail every search after
        // the swap; the engine's names compare case-blind, as the statements do.
        QStringList columns;
        for (platform::RecordSet info = db.openRecordset(QStringLiteral("PRAGMA table_info(sugang)")); !info.eof();
             info.moveNext())
            columns << info.text(QStringLiteral("name"));
        for (const FieldDef &field : sugangFields())
            if (!columns.contains(field.name, Qt::CaseInsensitive))
                return false;
        // The schema sits on the first page, so a file cut short or overwritten further on
        // still opens; the check reads every page of every table and index.
        platform::RecordSet check = db.openRecordset(QStringLiteral("PRAGMA quick_check"));
        return check.recordCount() == 1 && check.text(check.fieldName(0)) == QLatin1String("ok");
    } catch (const platform::DbError &) {
        return false;
    }
}

QString takenFlagStatement(bool retake, const QString &title)
{
    // The engine's rtrim takes off blanks alone, so the title loses exactly those too.
    qsizetype end = title.size();
    while (end > 0 && title[end - 1] == QLatin1Char(' '))
        --end;
    return QStringLiteral("UPDATE sugang SET nouse2='") + (retake ? QLatin1Char('Y') : QLatin1Char('N'))
           + QStringLiteral("' WHERE RTrim(Name)='") + platform::sqlLiteralText(title.left(end)) + QLatin1Char('\'');
}

} // namespace common
