// Imports the search benchmarks' catalogue in a process of its own, so that the benchmark
// process starts its searches without an import behind it:
//   tavolin-bench-catalogue <sections> <folder>
// runs tests/fixtures/make_catalogue.py into the folder, imports its exports as the catalogue run
// does, and leaves there catalogue.mdb and keyword.txt (a name word, or two words of one name
// joined by ",", found in about 100 sections).
#include "app/core/Install.h"
#include "catalogue/core/Import.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/core/Db.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Exit codes: 2 for a wrong number of arguments, 1 when the generator fails or the keyword cannot
// be written, 0 otherwise.
int main(int argc, char **argv)
{
    // Set before the QApplication is made, because Qt picks its platform plugin at that point; a
    // platform the caller has chosen is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // This folder is deleted when main returns, so whatever is to last must be copied into the
    // folder given as argument.
    QTemporaryDir appdata;
    qputenv("APPDATA", appdata.path().toUtf8());
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: tavolin-bench-catalogue <sections> <folder>\n");
        return 2;
    }
    const int sections = args[1].toInt();
    const QDir folder(args[2]);
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TAVOLIN_FIXTURES "/make_catalogue.py"),
                                                      QString::number(sections), folder.path()});
    // The wait, of at most five minutes, is tested first: it also fails if python never started,
    // and the exit code means something only once the process has finished.
    if (!python.waitForFinished(300000) || python.exitCode() != 0) {
        std::fprintf(stderr, "make_catalogue.py failed: %s\n", python.readAllStandardError().constData());
        return 1;
    }
    app::installDataFolder();
    QFile::remove(common::catalogPath());
    common::createCatalog();
    // Declared before the context that keeps its address; every area import and the final one
    // share this one string.
    QString teachkeys;
    catalogue::ImportContext c;
    c.year = QStringLiteral("2014");
    c.term = QStringLiteral("1");
    c.teachkeys = &teachkeys;
    QFile index(folder.filePath(QStringLiteral("areas.tsv")));
    index.open(QIODevice::ReadOnly);
    for (const QString &line : QString::fromUtf8(index.readAll()).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        // A line counts only with four tab-separated fields, of which the first, third and fourth
        // are used: code, label and export file. The empty piece after a final newline is skipped
        // here.
        if (f.size() != 4)
            continue;
        const QString name = f[0] + QStringLiteral("data.txt");
        // QFile::copy does not overwrite, so a file left under this name would otherwise be
        // imported in place of the new one.
        QFile::remove(common::dataFile(name));
        QFile::copy(folder.filePath(f[3]), common::dataFile(name));
        catalogue::loadareafile(c, f[2], name);
    }
    QFile::remove(common::dataFile(QStringLiteral("express.txt")));
    QFile::copy(folder.filePath(QStringLiteral("express.xls")), common::dataFile(QStringLiteral("express.txt")));
    catalogue::loadexpressfile(c);
    platform::Database db = common::openCatalog();
    // A log row is added only if the import left none, so that a search reading the last log row
    // finds one.
    if (db.openRecordset(QStringLiteral("SELECT * FROM log")).recordCount() == 0)
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014-1학기 수강편람', 'x')"));
    // The name word, or pair of words of one name ("a,b"), whose section count is nearest 100.
    platform::RecordSet names = db.openRecordset(QStringLiteral("SELECT name FROM sugang"));
    QStringList words;
    for (int i = 0; i < 200 && !names.eof(); ++i, names.moveNext()) {
        QStringList parts = names.text(QStringLiteral("name")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The words go into a quoted SQL literal and a LIKE pattern below, where an apostrophe
        // would end the literal and "[" would open a character set.
        parts.removeIf([](const QString &w) { return w.contains(QLatin1Char('\'')) || w.contains(QLatin1Char('[')); });
        // A name of words a, b and c yields a; a,b; a,c; b; b,c; c: each word alone and each pair
        // in the order of the name.
        for (qsizetype a = 0; a < parts.size(); ++a) {
            words << parts[a];
            for (qsizetype b = a + 1; b < parts.size(); ++b)
                words << parts[a] + QLatin1Char(',') + parts[b];
        }
    }
    // Every candidate costs a query over the catalogue, so repeated ones are dropped first.
    words.removeDuplicates();
    QString keyword;
    int best = -1;
    for (const QString &w : words) {
        QStringList terms;
        // "a,b" becomes name LIKE '*a*' AND name LIKE '*b*', so both words must occur, in whatever
        // order.
        for (const QString &t : w.split(QLatin1Char(',')))
            terms << QStringLiteral("name LIKE '*%1*'").arg(t);
        const int n = db.openRecordset(QStringLiteral("SELECT num FROM sugang WHERE ") + terms.join(QStringLiteral(" AND ")))
                          .recordCount();
        // A best of -1 means nothing has been tried yet. The comparison is strict, so the earlier
        // of two equally near counts stays: after 90, a 110 changes nothing.
        if (best < 0 || std::abs(n - 100) < std::abs(best - 100)) {
            best = n;
            keyword = w;
        }
    }
    // Closed before the copy, so that the file is not duplicated while this connection still holds
    // it open.
    db.close();
    QFile::copy(common::catalogPath(), folder.filePath(QStringLiteral("catalogue.mdb")));
    QFile out(folder.filePath(QStringLiteral("keyword.txt")));
    if (!out.open(QIODevice::WriteOnly) || out.write(keyword.toUtf8()) < 0)
        return 1;
    return 0;
}
