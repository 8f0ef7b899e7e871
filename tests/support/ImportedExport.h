// A committed export workbook imported into the catalogue of the test's data folder, as the
// catalogue wizard imports an area's file.
#pragma once

#include "catalogue/core/Import.h"
#include "common/core/DataFolder.h"
#include "support/Fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

// The fixture exports/<workbook> copied in as <dataName> and imported under `area` for the
// spring term of 2014; the import must take every row.
inline void importAreaExport(const QString &workbook, const QString &dataName, const QString &area)
{
    const QString file = common::dataFile(dataName);
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("exports/") + workbook), file));
    catalogue::ImportContext context;
    context.year = QStringLiteral("2014");
    context.term = QStringLiteral("1");
    context.waitTimeoutMs = 300;
    const catalogue::ImportResult r = catalogue::loadareafile(context, area, dataName);
    ASSERT_EQ(r.outcome, catalogue::ImportResult::Outcome::Complete) << r.message.toStdString();
}
