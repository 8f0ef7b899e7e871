/*
 * Carries retake flags from the grade sheet to the catalogue's sugang table: the sheet is reduced
 * to a list of titles and flags, which is then written in one pass. The functions share no state
 * but the catalogue itself.
 */
#include "calculator/core/WriteBack.h"

#include "calculator/core/GradeScale.h"
#include "calculator/core/GradeSheet.h"
#include "common/core/CatalogDb.h"
#include "common/core/Text.h"
#include "platform/core/Db.h"

namespace calculator {

bool mayRetake(const QString &when, qint32 pointsBack)
{
    // A virtual row's text begins with "가", so its year reads as 0 and it passes whatever its
    // points colour.
    return readNumber(txt::left(when, 4)) < 2006 || pointsBack == kRetakeMark;
}

QList<common::RetakeRow> takenCourses(const platform::GridData &sheet)
{
    QList<common::RetakeRow> out;
    for (int r = 1; r <= sheet.rowCount(); ++r)
        out.append({mayRetake(sheet.text(r, When), sheet.backColour(r, Hak3)), sheet.text(r, Name)});
    return out;
}

CatalogueState catalogueState()
{
    // Tested before opening, so that an absent catalogue is an answer and not a DbError.
    if (!common::catalogExists())
        return CatalogueState::Missing;
    platform::Database db = common::openCatalog();
    const platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM sugang"));
    return rs.eof() ? CatalogueState::Empty : CatalogueState::Filled;
}

void writeTakenCourses(const QList<common::RetakeRow> &courses, const std::function<void()> &pump)
{
    platform::Database db = common::openCatalog();
    platform::Transaction tx(db);
    // Must precede the loop, or it would wipe the flags just set.
    db.execute(QStringLiteral("UPDATE sugang SET nouse2=' ' WHERE nouse2='Y'"));
    for (const common::RetakeRow &course : courses) {
        pump();
        db.execute(common::takenFlagStatement(course.retake, course.name));
    }
    tx.commit();
}

} // namespace calculator
