// The catalogue database "Tavolin.mdb".
#include "common/core/CatalogDb.h"

#include "common/core/DataFolder.h"

#include <QFile>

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
    for (const TableDef &t : tables) {
        db.createTable(t.name, t.fields);
        // The all-courses import folds teacher-training rows into stored ones by course key,
        // and the later updates of a course find it by that key: without an index each is a
        // full scan.
        if (t.name == QLatin1String("sugang"))
            db.execute(QStringLiteral("CREATE INDEX sugang_course ON sugang (Num, subnum)"));
    }
}

platform::Database openCatalog(const QString &path)
{
    return platform::Database::open(path, QString::fromLatin1(catalogPassword));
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
