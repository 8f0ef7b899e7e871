// Stored catalogues: the list after a save, the copies, the restore's names and the restore itself.
#include "catalogue/core/Archive.h"

#include "catalogue/core/WizardRules.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/SettingsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace catalogue;

namespace {

// 14:05:07 lies past noon and has a one-digit minute and second, so kStamp checks three things at
// once: hour 14 becomes 오후 2 without a leading zero, while 05 and 07 keep theirs.
const QDateTime kAt(QDate(2014, 6, 3), QTime(14, 5, 7));
const QString kStamp = QStringLiteral(" - 2014-06-03 오후 2:05:07에 저장");

// Builds an older list entry from its year and term: "2014년 1" gives "2014년 1학기 수강편람 - 2013-01-01
// 오전 9:00:00에 저장". Its stamp differs from kStamp, so a comparison tells a newly saved entry from
// one carried over.
QString entry(const char *yearTerm)
{
    return QString::fromUtf8(yearTerm) + QStringLiteral("학기 수강편람 - 2013-01-01 오전 9:00:00에 저장");
}

// A file that cannot be opened reads as "<missing>" rather than as empty bytes, so an absent file
// cannot pass for an empty one in a comparison.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE needs a function returning void and leaves only this helper: the test that called it
// runs on after the failure is recorded. The file is closed, and so flushed, when f goes out of
// scope.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class Archive : public ::testing::Test
{
protected:
    // Runs before each TEST_F and deletes everything in the folder that dataFolder() names. The
    // tests below count and list the files there, so nothing may be left from an earlier one.
    void SetUp() override
    {
        QDir data(common::dataFolder());
        data.removeRecursively();
        QDir().mkpath(common::dataFolder());
    }
};

TEST(ArchiveList, AfterSave)
{
    // Newest first, as the list is kept. Index 4 is 2013년 1 and index 6, the oldest, is 2012년 2;
    // the cases below pick entries by these positions.
    const QStringList seven = {entry("2014년 1"), entry("2013년 겨울"), entry("2013년 2"),
                               entry("2013년 여름"), entry("2013년 1"), entry("2012년 겨울"),
                               entry("2012년 2")};
    const QString summer = QStringLiteral("2014년 여름학기 수강편람") + kStamp;
    const QString first13 = QStringLiteral("2013년 1학기 수강편람") + kStamp;
    // The count is given apart from the entries because the two may disagree. With 0 the old entry
    // is ignored, and with 5 for a single entry only that one is read. When 2013년 1 is saved again
    // over seven, index 4 goes as the same term and index 6 is still dropped, so six entries
    // remain and not seven.
    const struct {
        const char *name;
        QStringList old;
        double count;
        QString year, term;
        QStringList expected;
    } cases[] = {
        {"empty list", {}, 0, "2014", "여름", {summer}},
        {"count not a number", {entry("2013년 1")}, 0, "2014", "여름", {summer}},
        {"same term moves to the top", {entry("2013년 1"), entry("2014년 여름"), entry("2012년 2")},
         3, "2014", "여름", {summer, entry("2013년 1"), entry("2012년 2")}},
        {"a new term drops the oldest of seven", seven, 7, "2014", "여름",
         QStringList{summer} + seven.mid(0, 6)},
        {"the same term among the first six of seven", seven, 7, "2013", "1",
         QStringList{first13} + QStringList{seven[0], seven[1], seven[2], seven[3], seven[5]}},
        {"a count above the entries reads what there is", {entry("2013년 2")}, 5, "2014", "여름",
         {summer, entry("2013년 2")}},
    };
    for (const auto &c : cases) {
        QStringList kept;
        const QStringList got = archiveListAfterSave(c.old, c.count, c.year, c.term, kAt, &kept);
        EXPECT_EQ(got, c.expected) << c.name;
        // The entries carried over are the result without its new first line, in the same order
        // and with their old stamps.
        EXPECT_EQ(kept, c.expected.mid(1)) << c.name;
    }
}

TEST(ArchiveList, RestoreNamesAndTitles)
{
    // Terms of one and of two characters are both covered, since the name and the title are cut
    // from the entry's text: "2014년 1학기" must give 20141 and "2014년 여름학기" 2014여름.
    const struct { QString entry, copy, title; } cases[] = {
        {QStringLiteral("2014년 여름학기 수강편람") + kStamp, QStringLiteral("2014여름.mdb"),
         QStringLiteral("Tavolin 1.6B - [2014년 여름학기]")},
        {QStringLiteral("2014년 1학기 수강편람") + kStamp, QStringLiteral("20141.mdb"),
         QStringLiteral("Tavolin 1.6B - [2014년 1학기]")},
        {QStringLiteral("2013년 겨울학기 수강편람") + kStamp, QStringLiteral("2013겨울.mdb"),
         QStringLiteral("Tavolin 1.6B - [2013년 겨울학기]")},
        // A two-digit year gives a name the save never wrote.
        {QStringLiteral("14년 1학기 수강편람") + kStamp, QStringLiteral("141기 .mdb"),
         QStringLiteral("Tavolin 1.6B - [14년 1학기 학기]")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(restoreCopyName(c.entry), c.copy) << c.entry.toStdString();
        EXPECT_EQ(restoreTitle(c.entry), c.title) << c.entry.toStdString();
    }
}

TEST_F(Archive, SaveWritesTheListAndAByteCopy)
{
    writeBytes(common::catalogPath(), "catalogue of 2014 summer");
    common::writeArchiveList({entry("2014년 여름"), entry("2014년 1")});
    // A copy of the same term already exists, so the save has to replace its bytes and not keep or
    // extend them.
    writeBytes(common::dataFile(QStringLiteral("2014여름.mdb")), "older copy");

    EXPECT_EQ(savearchive(QStringLiteral("2014"), QStringLiteral("여름"), kAt), SaveOutcome::Saved);

    const common::ArchiveList list = common::readArchiveList();
    // Saving a listed term again renews its entry in place of adding one, so the stored count
    // stays at 2.
    EXPECT_EQ(list.countText, QStringLiteral("2"));
    EXPECT_EQ(list.entries, QStringList({QStringLiteral("2014년 여름학기 수강편람") + kStamp,
                                         entry("2014년 1")}));
    EXPECT_EQ(bytesOf(common::dataFile(QStringLiteral("2014여름.mdb"))),
              QByteArray("catalogue of 2014 summer"));
}

TEST_F(Archive, TheEntryThatFallsOffKeepsItsCopy)
{
    writeBytes(common::catalogPath(), "new");
    QStringList seven;
    // Years 2013 down to 2007 make seven entries, a full list. Saving one more term pushes out
    // 2007, whose copy is 20071.mdb.
    for (int y = 2013; y >= 2007; --y)
        seven << QString::number(y) + QStringLiteral("년 1학기 수강편람 - x에 저장");
    common::writeArchiveList(seven);
    writeBytes(common::dataFile(QStringLiteral("20071.mdb")), "oldest");

    EXPECT_EQ(savearchive(QStringLiteral("2014"), QStringLiteral("2"), kAt), SaveOutcome::Saved);

    const common::ArchiveList list = common::readArchiveList();
    EXPECT_EQ(list.count, 7);
    EXPECT_EQ(list.entries.first(), QStringLiteral("2014년 2학기 수강편람") + kStamp);
    EXPECT_FALSE(list.entries.contains(seven.last()));
    // Falling off the list removes only the entry; the stored file stays on disk.
    EXPECT_EQ(bytesOf(common::dataFile(QStringLiteral("20071.mdb"))), QByteArray("oldest"));
}

TEST_F(Archive, SaveThatCannotWriteTheCopyLeavesTheListAsItWas)
{
    writeBytes(common::catalogPath(), "catalogue of 2014 summer");
    common::writeArchiveList({entry("2014년 여름"), entry("2014년 1")});
    const QByteArray listBefore = bytesOf(common::dataFile(common::kArchiveListFile));
    // A folder in the copy's place, holding a file: the copy cannot take its name.
    QDir().mkpath(common::dataFile(QStringLiteral("2014여름.mdb")));
    writeBytes(common::dataFile(QStringLiteral("2014여름.mdb/x")), "x");

    EXPECT_EQ(savearchive(QStringLiteral("2014"), QStringLiteral("여름"), kAt), SaveOutcome::CopyFailed);
    // The term was already listed, so a list written before the copy failed would show here as a
    // changed stamp on its first entry. The copy has to succeed before the list is touched.
    EXPECT_EQ(bytesOf(common::dataFile(common::kArchiveListFile)), listBefore);
}

TEST_F(Archive, PathCharactersInYearOrTermAreRefusedUntouched)
{
    writeBytes(common::catalogPath(), "cat");
    common::writeArchiveList({entry("2014년 1")});
    const QByteArray listBefore = bytesOf(common::dataFile(common::kArchiveListFile));
    // In each pair only one part is bad, so both the year and the term must be checked on their
    // own. An empty year is refused too.
    const struct { const char *year, *term; } cases[] = {
        {"../../x", "1"}, {"2014", "/tmp/evil"}, {"2014", "..\\1"}, {"20:14", "1"}, {"", "1"},
        {"2014", "1?q"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(savearchive(QString::fromUtf8(c.year), QString::fromUtf8(c.term), kAt),
                  SaveOutcome::Refused) << c.year << " " << c.term;
    }
    EXPECT_EQ(bytesOf(common::dataFile(common::kArchiveListFile)), listBefore);
    // The two files are the catalogue and the list, so a refused save has left no copy or
    // temporary file in the folder.
    EXPECT_EQ(QDir(common::dataFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);
}

TEST_F(Archive, RestoreReplacesTheCatalogueWithTheCopy)
{
    writeBytes(common::catalogPath(), "current");
    const QString copy = common::dataFile(QStringLiteral("2014여름.mdb"));
    common::createCatalog(copy);
    // The copy must be a real catalogue: plain bytes under the same name count as Damaged in
    // RestoreThatCannotCopyKeepsTheCurrentCatalogue. The bytes are read after this insert so that
    // they include the row.
    common::openCatalog(copy).execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 여름학기', 't')"));
    const QByteArray stored = bytesOf(copy);
    EXPECT_EQ(restoreArchive(QStringLiteral("2014년 여름학기 수강편람") + kStamp),
              RestoreOutcome::Restored);
    EXPECT_EQ(bytesOf(common::catalogPath()), stored);
    // The restore copies and does not move, so the same entry can be restored again.
    EXPECT_EQ(bytesOf(copy), stored);
}

// The stored copy's name and the catalogue's name that are symbolic links are replaced by the
// files: what the links led to stays byte for byte as it was.
TEST_F(Archive, SaveAndRestoreReplaceALinkAndNeverWriteThroughIt)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("system-file"));
    writeBytes(target, "not the program's");
    const QString copy = common::dataFile(QStringLiteral("2014여름.mdb"));
    common::createCatalog(common::catalogPath());
    common::openCatalog(common::catalogPath())
        .execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 여름학기', 't')"));
    const QByteArray stored = bytesOf(common::catalogPath());
    // The first argument is what the link leads to, the second the link's own name.
    ASSERT_TRUE(QFile::link(target, copy));
    EXPECT_EQ(savearchive(QStringLiteral("2014"), QStringLiteral("여름"), kAt), SaveOutcome::Saved);
    // Reading follows links, so equal bytes alone would also pass if the save had written through
    // the link. This check and the target's unchanged bytes rule that out.
    EXPECT_FALSE(QFileInfo(copy).isSymLink());
    EXPECT_EQ(bytesOf(copy), stored);
    EXPECT_EQ(bytesOf(target), QByteArray("not the program's"));

    // QFile::link does not replace an existing file, so the catalogue has to go before a link can
    // take its name.
    ASSERT_TRUE(QFile::remove(common::catalogPath()));
    ASSERT_TRUE(QFile::link(target, common::catalogPath()));
    EXPECT_EQ(restoreArchive(QStringLiteral("2014년 여름학기 수강편람") + kStamp), RestoreOutcome::Restored);
    EXPECT_FALSE(QFileInfo(common::catalogPath()).isSymLink());
    EXPECT_EQ(bytesOf(common::catalogPath()), stored);
    EXPECT_EQ(bytesOf(target), QByteArray("not the program's"));
}

TEST_F(Archive, RestoreThatCannotCopyKeepsTheCurrentCatalogue)
{
    writeBytes(common::catalogPath(), "current");
    // A folder under the copy's name: present, yet nothing can be read from it.
    QDir().mkpath(common::dataFile(QStringLiteral("20141.mdb")));
    writeBytes(common::dataFile(QStringLiteral("2014여름.mdb")), "stored summer");
    // Each outcome has its own cause: a folder in place of the file, bytes that are no catalogue,
    // no file at all, an entry without a term, an empty entry, and an entry of the right shape
    // whose year holds path characters.
    const struct { QString entry; RestoreOutcome outcome; } cases[] = {
        {QStringLiteral("2014년 1학기 수강편람") + kStamp, RestoreOutcome::CopyFailed},
        {QStringLiteral("2014년 여름학기 수강편람") + kStamp, RestoreOutcome::Damaged},
        {QStringLiteral("2013년 2학기 수강편람") + kStamp, RestoreOutcome::Missing},
        {QStringLiteral("2014년"), RestoreOutcome::NoSelection},
        {QString(), RestoreOutcome::NoSelection},
        {QStringLiteral("../../년 1학기"), RestoreOutcome::Refused},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(restoreArchive(c.entry), c.outcome) << c.entry.toStdString();
        // Checked after every case because they share one folder: a restore that fails at any
        // stage must leave the current catalogue byte for byte.
        EXPECT_EQ(bytesOf(common::catalogPath()), QByteArray("current")) << c.entry.toStdString();
    }
    // No half-written catalogue is left beside it.
    EXPECT_EQ(QDir(common::dataFolder()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("2014여름.mdb"), QStringLiteral("Tavolin.mdb")}));
}

TEST(NameParts, SafeForFileNamesAndAddresses)
{
    // Blanks are allowed, even at the end, as "2014 " shows.
    for (const char *ok : {"2014", "여름", "겨울", "1", "2", "2014 "})
        EXPECT_TRUE(safeNamePart(QString::fromUtf8(ok))) << ok;
    // Characters such as "#", "%" and "&" are refused for their meaning in addresses, while the
    // slashes, the colon and the wildcards matter in file names. A line break and the empty text
    // fail as well.
    for (const char *bad : {"", "..", "a/b", "a\\b", "C:", "a*", "a?b", "a\"b", "<a>", "a|b", "a#b",
                            "a%2f", "a&b=c", "a\nb"})
        EXPECT_FALSE(safeNamePart(QString::fromUtf8(bad))) << bad;
}

} // namespace
