#include "catalogue/core/Marks.h"

#include "catalogue/core/Fetch.h"
#include "catalogue/core/WizardRules.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "common/core/SettingsFiles.h"
#include "common/core/Text.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "platform/core/SqlDialect.h"
#include "platform/core/Web.h"

#include <QFile>
#include <QTextStream>

namespace catalogue {

namespace {

const QString kTwoBreaks = QStringLiteral("\r\n\r\n");
const QString kSuFile = QStringLiteral("\\SULOADER.txt");
const QString kScoreFile = QStringLiteral("score2.mdb");
const QString kScoreAlias = QStringLiteral("tvscore");

// The pass/fail list as lines; the web space writes CR LF, a hand-made list may not.
QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the break after the last line ends it, it does not start one
    return lines;
}

// Whether the pieces of a list line name a section: a course number and a section number. A line
// of markup (a tag in either) is part of a page that is no list.
bool namesSection(const QStringList &pieces)
{
    if (pieces.size() < 2)
        return false;
    for (const QString &piece : {pieces.at(0), pieces.at(1)})
        if (piece.contains(QLatin1Char('<')) || piece.contains(QLatin1Char('>')))
            return false;
    return true;
}

// The catalogue a mark goes into: the one named, or "Tavolin.mdb".
platform::Database openMarked(const QString &catalog)
{
    return common::openCatalog(catalog.isEmpty() ? common::catalogPath() : catalog);
}

} // namespace

QString suUnreachableWarning()
{
    return QStringLiteral("페이지 접속 문제로 해당 학기의 S/U 과목 정보를 불러올 수 없었습니다. "
                          "S/U 정보가 입력되지 않았습니다.");
}

QString suFetchWarning()
{
    return QStringLiteral("해당 학기의 S/U 과목 정보를 불러올 수 없었습니다. S/U 정보가 입력되지 않았습니다.");
}

QString scoreWarning()
{
    return QStringLiteral("강의별 수강신청 인기도 정보를 불러올 수 없었습니다. 인기도 정보가 입력되지 않았습니다.");
}

bool webSpaceAvailable(QString *reason, QObject *owner)
{
    QString why;
    const QString page = platform::urlpeek(common::webSpaceFile(QStringLiteral("version.html")), 50,
                                           platform::peekTimeLimitMs(), &why, owner);
    const bool available = txt::instr(page, QStringLiteral("Tavolin")) >= 5;
    if (reason)
        *reason = available ? QString() : why;
    return available;
}

bool fetchWithRetries(const QString &remoteName, const QString &localName, QString *reason)
{
    if (reason)
        reason->clear();
    const QString local = common::dataFile(localName);
    if (QFile::exists(local))
        QFile::remove(local);
    const QString address = common::webSpaceFile(remoteName);
    for (int attempt = 1; attempt <= fetchAttempts; ++attempt) {
        DownloadFile(address + QStringLiteral("?downtimekey=") + txt::requestStamp(platform::now()),
                     local, reason);
        if (QFile::exists(local))
            return true;
    }
    return false;
}

SuOutcome suadd(QString &runwarnings, const QString &catalog, QObject *owner)
{
    QString why;
    if (!webSpaceAvailable(&why, owner)) {
        runwarnings = kTwoBreaks + common::withWebReason(suUnreachableWarning(), why);
        return SuOutcome::Unreachable;
    }

    QString lastLog;
    try {
        platform::Database db = openMarked(catalog);
        platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM log"));
        if (rs.eof())
            return SuOutcome::EmptyLog;
        rs.moveLast();
        lastLog = rs.text(QStringLiteral("log"));
    } catch (const platform::DbError &) {
        return SuOutcome::EmptyLog; // a catalogue that cannot be read is no valid catalogue either
    }

    const QString year = logYear(lastLog);
    const QString term = logTermChar(lastLog);
    // The log text came from the boxes as typed; it names a page only when it cannot
    // reach outside the web space's folder.
    if (!safeNamePart(year) || !safeNamePart(term)) {
        runwarnings = kTwoBreaks + suFetchWarning();
        return SuOutcome::FetchFailed;
    }
    if (!fetchWithRetries(year + term + QStringLiteral(".html"), kSuFile, &why)) {
        runwarnings = kTwoBreaks + common::withWebReason(suFetchWarning(), why);
        return SuOutcome::FetchFailed;
    }

    platform::doevents();
    const QString listFile = common::dataFile(kSuFile);
    bool skipped = false;
    int marked = 0;
    if (QFile::exists(listFile)) try {
        platform::Database db = openMarked(catalog);
        // One transaction for the list: one disk sync instead of one per section.
        platform::Transaction tx(db);
        for (const QString &line : readLines(listFile)) {
            platform::pumpFrame();
            const QStringList pieces = line.split(QLatin1Char(' '));
            if (!namesSection(pieces)) {
                // A line that names no section is not a section of the list.
                skipped = skipped || !line.trimmed().isEmpty();
                continue;
            }
            try {
                db.execute(suMarkStatement(pieces.at(0), pieces.at(1)));
                marked += db.rowsAffected();
            } catch (const platform::DbError &) {
                skipped = true;
            }
        }
        tx.commit();
    } catch (const platform::DbError &) {
        skipped = true;
        marked = 0;
    }
    QFile::remove(listFile);
    // An empty list, or one whose sections this catalogue lacks, is the term's list all the same:
    // it marks nothing and says nothing. A page with lines that name no section is not (an error
    // page sent with status 200 in the list's place): the run says the marks are missing, and a
    // page of which no line marked anything counts as no list at all.
    if (!skipped)
        return SuOutcome::Marked;
    runwarnings = kTwoBreaks + suFetchWarning();
    return marked == 0 ? SuOutcome::FetchFailed : SuOutcome::Marked;
}

QString suMarkStatement(const QString &num, const QString &subnum)
{
    return QStringLiteral("UPDATE sugang Set infobigo = 'S/U ' + infobigo Where Num = '") + platform::sqlLiteralText(num)
           + QStringLiteral("' and subnum = '") + platform::sqlLiteralText(subnum) + QStringLiteral("'");
}

void indexScoreTable(const QString &scorePath)
{
    // Both sides of the join's comparisons name the fold collation, so only an index in that
    // collation serves them; one in the columns' own would leave a scan of the score table
    // per course, which grows with the square of the catalogue.
    const QString fold = QStringLiteral(" COLLATE ") + QLatin1String(platform::kFoldCollation);
    platform::Database score = platform::Database::open(scorePath, QString::fromLatin1(common::catalogPassword));
    score.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS score_fold ON score (name") + fold + QStringLiteral(", prof")
                  + fold + u')');
}

QString scoreMarkStatement(const QString &scoreTable, qint64 fromRow, qint64 toRow)
{
    return QStringLiteral("update (select s.*, ns.* FROM sugang as s Inner Join ") + scoreTable
           + QStringLiteral(" as ns ON s.name=ns.name and s.prof=ns.prof) set s.section=ns.section where s.rowid between ")
           + QString::number(fromRow) + QStringLiteral(" and ") + QString::number(toRow);
}

bool scoreadd(QString &runwarnings, const QString &catalog, QObject *owner)
{
    QString why;
    if (!webSpaceAvailable(&why, owner) || !fetchWithRetries(kScoreFile, QStringLiteral("\\") + kScoreFile, &why)) {
        runwarnings += kTwoBreaks + common::withWebReason(scoreWarning(), why);
        return false;
    }
    platform::doevents();
    try {
        const QString scorePath = common::dataFile(QStringLiteral("\\") + kScoreFile);
        indexScoreTable(scorePath);
        // The download's own key was derived for the index: the window is served before the
        // mark's statements.
        platform::doevents();
        platform::Database db = openMarked(catalog);
        db.attach(scorePath, QString::fromLatin1(common::catalogPassword), kScoreAlias);
        const qint64 last = db.openRecordset(QStringLiteral("SELECT max(rowid) AS last FROM sugang"))
                                .value(0)
                                .toLongLong();
        // In slices of the catalogue, the window served between them, and in one transaction:
        // the marks are all there or none.
        platform::Transaction tx(db);
        for (qint64 from = 1; from <= last; from += scoreSliceRows) {
            db.execute(scoreMarkStatement(kScoreAlias + QStringLiteral(".score"), from, from + scoreSliceRows - 1));
            platform::pumpFrame();
        }
        tx.commit();
    } catch (const platform::DbError &) {
        // A damaged download, or one of another layout: the catalogue keeps what it had.
        runwarnings += kTwoBreaks + scoreWarning();
        return false;
    }
    return true;
}

int retakeadd(const QString &catalog)
{
    platform::Database db;
    try {
        db = openMarked(catalog);
    } catch (const platform::DbError &) {
        return 0;
    }
    int applied = 0;
    try {
        platform::Transaction tx(db);
        for (const common::RetakeRow &row : common::readRetakeFile()) {
            platform::pumpFrame();
            try {
                db.execute(common::takenFlagStatement(row.retake, row.name));
                ++applied;
            } catch (const platform::DbError &) {
                // One refused name does not keep the others from their flags.
            }
        }
        tx.commit();
    } catch (const platform::DbError &) {
        return 0;
    }
    return applied;
}

} // namespace catalogue
