#include "app/core/Memo.h"

#include "common/core/DataFolder.h"
#include "platform/core/Runtime.h"
#include "platform/core/WholeFile.h"

namespace app {

QString memoFileName() { return QStringLiteral("Tavolin 메모장.txt"); }

QString memoPath() { return common::dataFile(memoFileName()); }

namespace {

QByteArray rowLines(const MemoRow &row)
{
    return (row.fullnum + QLatin1Char('\t') + row.subnum + QStringLiteral("\r\n") + row.name
            + QStringLiteral(" / ") + row.prof + QStringLiteral("\r\n"))
        .toUtf8();
}

} // namespace

QByteArray memoText(const QList<MemoRow> &rows)
{
    QByteArray text;
    for (const MemoRow &row : rows)
        text += rowLines(row);
    return text;
}

bool writeMemoFile(const QList<MemoRow> &rows)
{
    // Whole or not at all: a failed write is passed over, and the memo already on disk stays.
    // The memo is the program's own file, made afresh at every use: a link of its name is
    // replaced, never written through.
    platform::WholeFileWriter file(memoPath(), platform::Replacing::ProgramsOwn);
    if (!file.open())
        return false;
    // The rows are copied in, so a click served by the pump cannot change what is written.
    const QList<MemoRow> copy = rows;
    for (const MemoRow &row : copy) {
        platform::doevents();
        if (!file.append(rowLines(row)))
            return false;
    }
    return file.finish();
}

} // namespace app
