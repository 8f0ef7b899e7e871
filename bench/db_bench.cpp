// Opening the keyed catalogue, reading a large record set, writing rows one by one.
#include "common/core/CatalogDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using platform::Database;

namespace {

QString row(int i)
{
    return QStringLiteral("INSERT  INTO  sugang (Year,Num,subnum,Name,att,nouse1,fulltime,nouse2,wheredong,prof,"
                          "jungwon,hyunwon,nouse4,dongzone,nouse3,infobigo,infohak)  VALUES('2', '%1', '%2', "
                          "'과목 %1', '전선', '3-3-0', '월1-1.5 수1-1.5', ' ', '001-101', '교수 %3', '40', '25', "
                          "'(3,2)(4,2)(5,2)(3,4)(4,4)(5,4)', 'A', '경영대학', '영어강의 비고', ' ')")
        .arg(100000 + i / 3)
        .arg(i % 3 + 1, 3, 10, QChar(u'0'))
        .arg(i % 97);
}

// A catalogue of n courses, written in one transaction to set up quickly.
QString catalogue(QTemporaryDir &dir, int n)
{
    const QString path = dir.filePath(QStringLiteral("Tavolin.mdb"));
    if (!QFile::exists(path)) {
        common::createCatalog(path);
        Database db = common::openCatalog(path);
        platform::Transaction tx(db);
        for (int i = 0; i < n; ++i)
            db.execute(row(i));
        tx.commit();
    }
    return path;
}

// An open whose key has not been derived yet: every file gets a new salt.
void BM_DbOpenFirst(benchmark::State &state)
{
    QTemporaryDir dir;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = dir.filePath(QStringLiteral("f%1.mdb").arg(++n));
        common::createCatalog(path);
        state.ResumeTiming();
        Database db = common::openCatalog(path);
        benchmark::DoNotOptimize(db.isOpen());
    }
}
BENCHMARK(BM_DbOpenFirst)->Unit(benchmark::kMillisecond)->Iterations(10);

// Every later open of the same file (or a byte copy of it): the key comes from the cache.
void BM_DbOpenLater(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = catalogue(dir, 10);
    common::openCatalog(path);
    for (auto _ : state) {
        Database db = common::openCatalog(path);
        benchmark::DoNotOptimize(db.isOpen());
    }
}
BENCHMARK(BM_DbOpenLater)->Unit(benchmark::kMicrosecond);

// Open, read the last log row, close: what the title and every search do first.
void BM_DbReadLogRow(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = catalogue(dir, 10);
    common::openCatalog(path).execute(
        QStringLiteral("INSERT  INTO  log (log,logtime)  VALUES('2014 여름학기 수강편람', '2014-06-03 오전 9:05:07')"));
    for (auto _ : state) {
        Database db = common::openCatalog(path);
        platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM log"));
        rs.moveLast();
        benchmark::DoNotOptimize(rs.text(QStringLiteral("log")));
    }
}
BENCHMARK(BM_DbReadLogRow)->Unit(benchmark::kMicrosecond);

// 8,000 courses read whole, as a full search opens them.
void BM_DbSelect8000(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = catalogue(dir, 8000);
    Database db = common::openCatalog(path);
    for (auto _ : state) {
        platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM sugang order by num,subnum"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_DbSelect8000)->Unit(benchmark::kMillisecond);

// A keyword search with the old LIKE over 8,000 courses.
void BM_DbLike8000(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = catalogue(dir, 8000);
    Database db = common::openCatalog(path);
    for (auto _ : state) {
        platform::RecordSet rs = db.openRecordset(
            QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*목 12*' AND nouse4 not like '*(9,*' order by num,subnum"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
BENCHMARK(BM_DbLike8000)->Unit(benchmark::kMillisecond);

// One INSERT outside a transaction, as the importers write every row.
void BM_DbInsertOneRow(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = catalogue(dir, 0);
    Database db = common::openCatalog(path);
    int i = 0;
    for (auto _ : state)
        db.execute(row(i++));
}
BENCHMARK(BM_DbInsertOneRow)->Unit(benchmark::kMicrosecond);

} // namespace
