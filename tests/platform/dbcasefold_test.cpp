// LIKE and text "=" of the database layer for every character of the basic plane, against the
// simple case folding of Python's Unicode tables (tests/fixtures/casefold/, written by the
// script beside it): a character is found by each of its case forms and by nothing else, whether
// its pattern is searched as stored bytes or matched character by character.
//
// Every character is looked for among the blocks that hold its case forms, and by "=" over the
// whole plane (an index lookup). Over the whole plane by pattern (each search a scan of all
// 65,534 characters) go the characters that have another case form, where a wrong folding would
// find another block, and a sample of the rest, which folding leaves alone and whose search is
// one and the same comparison of stored bytes: all of ASCII and Latin-1, the first and the last
// character of every block of 256, and every 61st character besides.
#include "platform/core/Db.h"
#include "platform/core/SqlDialect.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <vector>

using platform::Database;

namespace {

constexpr char32_t kPlaneEnd = 0x10000;

// NUL ends a statement's text and a surrogate half is no character: every other character of
// the plane goes into the tables.
bool storable(char32_t c) { return c != 0 && (c < 0xD800 || c > 0xDFFF); }
// The pattern characters of the dialect, which stand for something else inside a pattern.
bool wildcard(char32_t c) { return c == u'*' || c == u'?' || c == u'#' || c == u'['; }

QString text(char32_t c) { return QString(QChar(char16_t(c))); }
QString literal(const QString &s) { return u'\'' + platform::sqlLiteralText(s) + u'\''; }

// The fixture's folding: for every character, the characters that fold as it does (itself
// included), in code order.
class Folding
{
public:
    Folding()
    {
        QFile file(QStringLiteral(TAVOLIN_FIXTURES "/casefold/bmp_simple_fold.txt"));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("no case folding fixture");
        std::vector<char32_t> fold(kPlaneEnd);
        for (char32_t c = 0; c < kPlaneEnd; ++c)
            fold[c] = c;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QList<QByteArray> codes = line.split(' ');
            fold[codes.at(0).toUInt(nullptr, 16)] = codes.at(1).toUInt(nullptr, 16);
            ++m_changed;
        }
        m_forms.resize(kPlaneEnd);
        std::map<char32_t, std::vector<char32_t>> byFold;
        for (char32_t c = 0; c < kPlaneEnd; ++c)
            if (storable(c))
                byFold[fold[c]].push_back(c);
        for (char32_t c = 0; c < kPlaneEnd; ++c)
            if (storable(c))
                m_forms[c] = byFold[fold[c]];
    }
    const std::vector<char32_t> &forms(char32_t c) const { return m_forms[c]; }
    int changed() const { return m_changed; }

private:
    std::vector<std::vector<char32_t>> m_forms;
    int m_changed = 0;
};

const Folding &folding()
{
    static const Folding f;
    return f;
}

// The characters searched for over the whole plane by pattern, in code order.
const std::vector<char32_t> &planeSample()
{
    static const std::vector<char32_t> sample = [] {
        std::set<char32_t> chosen;
        for (char32_t c = 0; c < kPlaneEnd; ++c) {
            if (!storable(c))
                continue;
            if (folding().forms(c).size() > 1 || c <= 0xFF || c % 61 == 0)
                chosen.insert(c);
        }
        for (char32_t block = 0; block < kPlaneEnd / 256; ++block) {
            char32_t first = block * 256, last = block * 256 + 255;
            while (first <= last && !storable(first))
                ++first;
            while (last > first && !storable(last))
                --last;
            if (first <= last)
                chosen.insert({first, last});
        }
        return std::vector<char32_t>(chosen.begin(), chosen.end());
    }();
    return sample;
}

// Every character of the plane, in code order.
const std::vector<char32_t> &wholePlane()
{
    static const std::vector<char32_t> plane = [] {
        std::vector<char32_t> out;
        for (char32_t c = 0; c < kPlaneEnd; ++c)
            if (storable(c))
                out.push_back(c);
        return out;
    }();
    return plane;
}

// The plane in two tables: "blocks" holds each block of 256 characters as one text (n is the
// block's number, the code divided by 256), so that one statement looks at the whole plane;
// "chars" holds each character as a text of its own (n is its code), with an index in the order
// of text "=", so that a statement names the very characters it finds.
class CaseFoldPlane : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        s_db = new Database(Database::create(s_dir->filePath(QStringLiteral("plane.db")), QStringLiteral("pw")));
        Database &db = *s_db;
        db.execute(QStringLiteral("CREATE TABLE blocks (n INTEGER PRIMARY KEY, t TEXT)"));
        db.execute(QStringLiteral("CREATE TABLE chars (n INTEGER PRIMARY KEY, t TEXT)"));
        platform::Transaction batch(db);
        for (char32_t block = 0; block < kPlaneEnd / 256; ++block) {
            QString t;
            for (char32_t c = block * 256; c < (block + 1) * 256; ++c)
                if (storable(c))
                    t += text(c);
            if (!t.isEmpty())
                db.execute(QStringLiteral("INSERT INTO blocks (n, t) VALUES (%1, %2)").arg(block).arg(literal(t)));
        }
        platform::PreparedStatement insert = db.prepare(QStringLiteral("INSERT INTO chars (n, t) VALUES (?, ?)"));
        for (char32_t c = 0; c < kPlaneEnd; ++c) {
            if (!storable(c))
                continue;
            insert.bindText(1, QString::number(c));
            insert.bindText(2, text(c));
            insert.run();
        }
        batch.commit();
        db.execute(QStringLiteral("CREATE INDEX chars_t ON chars (t COLLATE ") + QLatin1String(platform::kFoldCollation)
                   + u')');
    }
    static void TearDownTestSuite()
    {
        delete s_db;
        delete s_dir;
    }

    static std::vector<char32_t> numbers(const QString &sql)
    {
        std::vector<char32_t> out;
        for (platform::RecordSet rs = s_db->openRecordset(sql); !rs.eof(); rs.moveNext())
            out.push_back(rs.value(0).toUInt());
        return out;
    }
    static std::vector<char32_t> blocksOf(const std::vector<char32_t> &chars)
    {
        std::set<char32_t> blocks;
        for (char32_t c : chars)
            blocks.insert(c / 256);
        return {blocks.begin(), blocks.end()};
    }
    static std::string describe(const std::vector<char32_t> &v)
    {
        std::string out;
        for (char32_t c : v)
            out += QStringLiteral(" %1").arg(uint(c), 4, 16, QChar(u'0')).toUpper().toStdString();
        return out.empty() ? " none" : out;
    }

    // Runs the statement that where(c) makes for every character of chars (but the wildcards,
    // in a pattern) and compares what it finds with expected(c); names the first few characters
    // that differ.
    enum class Kind { Pattern, Text };
    template <typename Where, typename Expected>
    static void everyCharacter(Kind kind, const QString &form, Where where, Expected expected,
                               const std::vector<char32_t> &chars = wholePlane())
    {
        int wrong = 0;
        for (char32_t c : chars) {
            if (kind == Kind::Pattern && wildcard(c))
                continue;
            const std::vector<char32_t> found = numbers(where(c)), want = expected(c);
            if (found != want && ++wrong <= 12)
                ADD_FAILURE() << form.toStdString() << " for U+" << describe({c}).substr(1) << " found"
                              << describe(found) << ", the folding table says" << describe(want);
        }
        EXPECT_EQ(wrong, 0) << form.toStdString() << ": characters found otherwise than the table says";
    }

    // The pattern before x, x in the pattern's quoting, and the pattern after it.
    static QString pattern(const char *before, char32_t c, const char *after)
    {
        return QString::fromLatin1(before) + platform::sqlLiteralText(text(c)) + QString::fromLatin1(after);
    }
    // The statement over "chars" that looks only at the blocks holding the case forms of c.
    static QString nearForms(char32_t c, const QString &condition)
    {
        QStringList ranges;
        for (char32_t block : blocksOf(folding().forms(c)))
            ranges << QStringLiteral("n BETWEEN %1 AND %2").arg(block * 256).arg(block * 256 + 255);
        return QStringLiteral("SELECT n FROM chars WHERE (%1) AND %2 ORDER BY n").arg(ranges.join(QStringLiteral(" OR ")), condition);
    }
    // A search pattern, first over the whole plane (for the sample, it finds the blocks of x's
    // case forms and no other), then over single characters (for every character, it finds
    // each case form and nothing beside them).
    static void searchEveryCharacter(const char *before, const char *after)
    {
        const QString form = QStringLiteral("'%1x%2'").arg(QLatin1String(before), QLatin1String(after));
        everyCharacter(
            Kind::Pattern, form + QStringLiteral(" over the plane"),
            [&](char32_t c) {
                return QStringLiteral("SELECT n FROM blocks WHERE t LIKE '%1' ORDER BY n").arg(pattern(before, c, after));
            },
            [](char32_t c) { return blocksOf(folding().forms(c)); }, planeSample());
        everyCharacter(
            Kind::Pattern, form + QStringLiteral(" over single characters"),
            [&](char32_t c) { return nearForms(c, QStringLiteral("t LIKE '%1'").arg(pattern(before, c, after))); },
            [](char32_t c) { return folding().forms(c); });
    }

    static QTemporaryDir *s_dir;
    static Database *s_db;
};

QTemporaryDir *CaseFoldPlane::s_dir = nullptr;
Database *CaseFoldPlane::s_db = nullptr;

} // namespace

TEST(CaseFoldTable, HoldsTheFoldingOfThePlane)
{
    // The table is Unicode's simple folding: letters of many scripts, not just ASCII.
    EXPECT_GT(folding().changed(), 1000);
    const std::pair<char32_t, std::vector<char32_t>> known[] = {
        {u'a', {u'A', u'a'}},
        {0x2170, {0x2160, 0x2170}}, // small and capital roman numeral one
        {0x24D0, {0x24B6, 0x24D0}}, // circled a
        {u's', {u'S', u's', 0x017F}}, // long s
        {0x00DF, {0x00DF, 0x1E9E}}, // sharp s and its capital
        {0xAC00, {0xAC00}},         // a Hangul syllable has no case
    };
    for (const auto &[c, forms] : known)
        EXPECT_EQ(folding().forms(c), forms) << uint(c);

    // The whole-plane sample holds every character with another case form and some of every
    // block, so that each block is found by at least one search that belongs to it.
    const std::vector<char32_t> &sample = planeSample();
    std::set<char32_t> blocks;
    int cased = 0;
    for (char32_t c : sample) {
        blocks.insert(c / 256);
        cased += folding().forms(c).size() > 1;
    }
    EXPECT_GT(cased, 2000);
    EXPECT_EQ(blocks.size(), kPlaneEnd / 256 - 8); // all but the eight blocks of surrogates
    EXPECT_LT(sample.size(), wholePlane().size() / 10);
}

// "*x*", as the keyword search writes it: searched as stored bytes where the piece has no other
// case form, matched character by character otherwise.
TEST_F(CaseFoldPlane, SearchPatternFindsEveryCaseFormOfEveryCharacter)
{
    searchEveryCharacter("*", "*");
}

// The same search written so that it is always matched character by character.
TEST_F(CaseFoldPlane, SearchPatternMatchedByCharacterFindsTheSame)
{
    searchEveryCharacter("*", "**");
}

// "x*": every case form of x begins a text that it matches, and no other character of the
// blocks that hold those forms does.
TEST_F(CaseFoldPlane, PrefixPatternMatchesEveryCaseFormOfEveryCharacter)
{
    everyCharacter(
        Kind::Pattern, QStringLiteral("'x*'"),
        [](char32_t c) { return nearForms(c, QStringLiteral("t LIKE '%1'").arg(pattern("", c, "*"))); },
        [](char32_t c) { return folding().forms(c); });
}

// Text "=" is case-blind with the same folding, over the whole plane.
TEST_F(CaseFoldPlane, TextEqualsEveryCaseFormOfEveryCharacter)
{
    everyCharacter(
        Kind::Text, QStringLiteral("'='"),
        [](char32_t c) { return QStringLiteral("SELECT n FROM chars WHERE t = %1 ORDER BY n").arg(literal(text(c))); },
        [](char32_t c) { return folding().forms(c); });
}
