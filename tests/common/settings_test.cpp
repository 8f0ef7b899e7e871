#include "common/core/DataFolder.h"
#include "common/core/SettingsFiles.h"
#include "common/core/SettingsRecords.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace common;

namespace {

QByteArray readBytes(const QString &name)
{
    QFile f(dataFile(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fixtureBytes(const char *name)
{
    QFile f(QStringLiteral(TAVOLIN_FIXTURES "/cp949/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &name, const QByteArray &bytes)
{
    QFile f(dataFile(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Every test starts from an empty data folder.
class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir dir(dataFolder());
        for (const QString &f : dir.entryList(QDir::Files))
            dir.remove(f);
    }
};

} // namespace

TEST(SettingsRecords, ReadingRules)
{
    const struct {
        const char *in;
        QStringList out;
    } cases[] = {
        {"", {}},
        {"\"a, b\"\r\n  42 \r\n", {"a, b", "42"}},
        {"  \"x\"\r\n\"\"\r\n", {"x", ""}},
        {"1,2, 3\r\n", {"1", "2", "3"}},
        {"\"a\",\"b\"\r\n", {"a", "b"}},
        {"\r\n\r\n7\r\n", {"", "", "7"}},
        {"\"one\"\n\"two\"\r\"three\"", {"one", "two", "three"}},
        // What follows a closing quote up to the delimiter is no record of its own.
        {"\"he said \"hi\"\"\r\n0\r\n", {"he said ", "0"}},
        // An unterminated quote ends at its line, so the next line is still its own record.
        {"\"open\r\n5\r\n", {"open", "5"}},
        {"  abc def  \r\n", {"abc def"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseRecords(QString::fromUtf8(c.in)), c.out) << c.in;
}

TEST(SettingsRecords, WrittenBytesAndTypedReading)
{
    RecordWriter w;
    w.text(QStringLiteral("영역 \"A\"")).text(QString()).integer(-60).number(10.5).number(13770)
        .text(QStringLiteral("two\r\nlines"));
    EXPECT_EQ(w.bytes(), QByteArray("\"영역 A\"\r\n\"\"\r\n-60\r\n10.5\r\n13770\r\n\"two lines\"\r\n"));

    RecordReader r = RecordReader::fromBytes("\"2\"\r\n2\r\n2.5\r\n3.5\r\n\r\nabc\r\n9e99\r\n-7x\r\n");
    EXPECT_EQ(r.count(), 8);
    EXPECT_EQ(r.integer(), 2);          // a quoted record gives the number its text holds
    EXPECT_EQ(r.text(), QStringLiteral("2")); // a number record read as text: its digits
    EXPECT_EQ(r.integer(), 2);          // half to even
    EXPECT_EQ(r.integer(), 4);
    EXPECT_EQ(r.integer(-1), 0);        // an empty record holds no number
    EXPECT_EQ(r.integer(-1), 0);
    EXPECT_EQ(r.integer(), 2147483647); // held within 32 bits
    EXPECT_DOUBLE_EQ(r.number(), -7);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.integer(-1), -1); // past the end: the caller's fallback
    EXPECT_EQ(r.text(QStringLiteral("fb")), QStringLiteral("fb"));
}

TEST_F(Settings, FavouriteAreasRoundTrip)
{
    // Reset and confirm: the three placeholders and 0, one record a line.
    ASSERT_TRUE(writeSettings(SettingsFile{}));
    EXPECT_EQ(readBytes(kSettingsFile),
              QByteArray("\"영역선택 #1\"\r\n\"영역선택 #2\"\r\n\"영역선택 #3\"\r\n0\r\n"));

    SettingsFile s;
    s.area1 = QStringLiteral("일반교양 - 외국어와 외국문화, 영어");
    s.area2 = QString();
    s.area3 = QStringLiteral("  핵심교양  ");
    s.deleteAtStart = 1;
    ASSERT_TRUE(writeSettings(s));
    const SettingsFile back = readSettings();
    EXPECT_EQ(back.area1, s.area1);
    EXPECT_EQ(back.area2, QString()); // an empty text stays empty, not a placeholder
    EXPECT_EQ(back.area3, s.area3);
    EXPECT_EQ(back.deleteAtStart, 1);
    EXPECT_EQ(back.area(2), QString());
    EXPECT_EQ(back.area(3), s.area3);
}

TEST_F(Settings, QuoteInAreaDoesNotShiftTheRecords)
{
    SettingsFile s;
    s.area1 = QStringLiteral("\"핵심\"교양");
    s.area2 = QStringLiteral("a\"b,c");
    s.deleteAtStart = 1;
    ASSERT_TRUE(writeSettings(s));
    const SettingsFile back = readSettings();
    EXPECT_EQ(back.area1, QStringLiteral("핵심교양"));
    EXPECT_EQ(back.area2, QStringLiteral("ab,c"));
    EXPECT_EQ(back.area3, areaPlaceholder(3));
    EXPECT_EQ(back.deleteAtStart, 1);
    EXPECT_EQ(RecordReader(dataFile(kSettingsFile)).count(), 4);
}

TEST_F(Settings, ShortOrMissingFilesGiveTheDefaults)
{
    // Missing: every reader falls back to the values a reset would write.
    const SettingsFile none = readSettings();
    EXPECT_EQ(none.area1, areaPlaceholder(1));
    EXPECT_EQ(none.deleteAtStart, 0);
    EXPECT_EQ(readColours(), defaultColours());
    EXPECT_FALSE(readWindowPlacement().saved());
    EXPECT_TRUE(readArchiveList().entries.isEmpty());
    EXPECT_TRUE(readRetakeFile().isEmpty());

    writeBytes(kSettingsFile, "\"교양\"\r\n");
    const SettingsFile shortS = readSettings();
    EXPECT_EQ(shortS.area1, QStringLiteral("교양"));
    EXPECT_EQ(shortS.area2, areaPlaceholder(2));
    EXPECT_EQ(shortS.area3, areaPlaceholder(3));
    EXPECT_EQ(shortS.deleteAtStart, 0);

    writeBytes(kColourFile, "255\r\n65280\r\n");
    ColourTable expect = defaultColours();
    expect[0] = 255;
    expect[1] = 65280;
    EXPECT_EQ(readColours(), expect);

    // A placement cut short is no placement: the window keeps its designed size.
    writeBytes(kPlacementFile, "\"1\"\r\n0\r\n13770\r\n");
    EXPECT_FALSE(readWindowPlacement().saved());

    writeBytes(kArchiveListFile, "5\r\n\"2014년 1학기 수강편람 - x에 저장\"\r\n");
    const ArchiveList a = readArchiveList();
    EXPECT_EQ(a.countText, QStringLiteral("5"));
    EXPECT_EQ(a.entries, QStringList{QStringLiteral("2014년 1학기 수강편람 - x에 저장")});
}

TEST_F(Settings, ColoursPlacementAndArchiveRoundTrip)
{
    ColourTable c = defaultColours();
    c[14] = 16777215;
    ASSERT_TRUE(writeColours(c));
    EXPECT_EQ(readColours(), c);
    EXPECT_TRUE(readBytes(kColourFile).startsWith("33023\r\n40896\r\n15370311\r\n"));

    ASSERT_TRUE(writeWindowPlacement(2, 15480, 11070.5, -60, 0));
    EXPECT_EQ(readBytes(kPlacementFile), QByteArray("\"1\"\r\n2\r\n15480\r\n11070.5\r\n-60\r\n0\r\n"));
    const WindowPlacement p = readWindowPlacement();
    EXPECT_TRUE(p.saved());
    EXPECT_TRUE(p.maximised());
    EXPECT_EQ(p.stateValue(), 2);
    EXPECT_DOUBLE_EQ(p.width, 15480);
    EXPECT_DOUBLE_EQ(p.height, 11070.5);
    EXPECT_DOUBLE_EQ(p.top, -60);
    EXPECT_DOUBLE_EQ(p.left, 0);

    const QStringList entries = {QStringLiteral("2014년 여름학기 수강편람 - 2014-06-03 오후 1:05:07에 저장"),
                                 QStringLiteral("2014년 1학기 수강편람 - 2014-02-03 오전 9:00:00에 저장")};
    ASSERT_TRUE(writeArchiveList(entries));
    ArchiveList a = readArchiveList();
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.entries, entries);

    writeBytes(kArchiveListFile, "\"abc\"\r\n\"x\"\r\n");
    a = readArchiveList();
    EXPECT_EQ(a.count, 0);
    EXPECT_TRUE(a.entries.isEmpty());

    std::array<int, 29> boxes;
    boxes.fill(0);
    boxes[28] = 1;
    ASSERT_TRUE(writeConditions(QStringLiteral("E"), boxes));
    const QStringList recs = RecordReader(dataFile(kConditionsFile)).records();
    ASSERT_EQ(recs.size(), 30);
    EXPECT_EQ(recs.first(), QStringLiteral("E"));
    EXPECT_EQ(recs.at(1), QStringLiteral("0"));
    EXPECT_EQ(recs.last(), QStringLiteral("1"));
}

// The frame a start kept under a window manager that does not answer the frame question follows
// the placement's six records, which stay as they were; a placement written without it drops it.
TEST_F(Settings, AKeptFrameFollowsThePlacement)
{
    const KeptFrame fluxbox{QStringLiteral("Fluxbox"), QMargins(1, 20, 1, 4)};
    const QByteArray kept = "\"Fluxbox\"\r\n1\r\n20\r\n1\r\n4\r\n";
    const struct {
        const char *what;
        QByteArray before, after;
    } cases[] = {
        {"the template's", "\"0\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", "\"0\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n" + kept},
        {"a saved placement", "\"1\"\r\n0\r\n14190\r\n10500.5\r\n-60\r\n4500\r\n",
         "\"1\"\r\n0\r\n14190\r\n10500.5\r\n-60\r\n4500\r\n" + kept},
        {"another frame kept before", "\"1\"\r\n2\r\n14190\r\n10500\r\n0\r\n0\r\n\"Openbox\"\r\n2\r\n30\r\n2\r\n6\r\n",
         "\"1\"\r\n2\r\n14190\r\n10500\r\n0\r\n0\r\n" + kept},
        // No placement to keep it with: the file stays as it is.
        {"a placement cut short", "\"1\"\r\n0\r\n13770\r\n", "\"1\"\r\n0\r\n13770\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(kPlacementFile, c.before);
        EXPECT_EQ(keepWindowFrame(fluxbox), c.after != c.before);
        EXPECT_EQ(readBytes(kPlacementFile), c.after);
    }
    const WindowPlacement p = readWindowPlacement();
    EXPECT_FALSE(p.saved());
    EXPECT_FALSE(p.frame);

    writeBytes(kPlacementFile, cases[1].after);
    const WindowPlacement withFrame = readWindowPlacement();
    EXPECT_TRUE(withFrame.saved());
    EXPECT_DOUBLE_EQ(withFrame.height, 10500.5);
    EXPECT_DOUBLE_EQ(withFrame.left, 4500);
    EXPECT_EQ(withFrame.frame, std::optional<KeptFrame>(fluxbox));

    ASSERT_TRUE(writeWindowPlacement(0, 15480, 11070, 0, 60));
    EXPECT_EQ(readBytes(kPlacementFile), QByteArray("\"1\"\r\n0\r\n15480\r\n11070\r\n0\r\n60\r\n"));
    ASSERT_TRUE(writeWindowPlacement(0, 15480, 11070, 0, 60, fluxbox));
    EXPECT_EQ(readBytes(kPlacementFile), "\"1\"\r\n0\r\n15480\r\n11070\r\n0\r\n60\r\n" + kept);
}

namespace common {
void PrintTo(const KeptFrame &f, std::ostream *os)
{
    *os << f.manager.toStdString() << " " << f.frame.left() << "," << f.frame.top() << "," << f.frame.right() << ","
        << f.frame.bottom();
}
} // namespace common

// A kept frame is read only where each edge is one a window manager can draw: a damaged record
// (a number no title bar or border has, a negative one, a text) leaves no frame in either file,
// while the placement before it still counts.
TEST_F(Settings, AKeptFrameWithAnEdgeNoFrameHasIsNotRead)
{
    const QByteArray placement = "\"1\"\r\n0\r\n14190\r\n10500\r\n6000\r\n4500\r\n";
    const struct {
        const char *what;
        QByteArray edges; // left, top, right, bottom
        std::optional<QMargins> read;
    } cases[] = {
        {"fluxbox's own", "1\r\n20\r\n1\r\n4\r\n", QMargins(1, 20, 1, 4)},
        {"a thick border and a tall title bar", "6\r\n46\r\n6\r\n10\r\n", QMargins(6, 46, 6, 10)},
        {"a left edge of 400", "400\r\n20\r\n1\r\n4\r\n", std::nullopt},
        {"a title bar of 500", "1\r\n500\r\n1\r\n4\r\n", std::nullopt},
        {"a right edge of 1000", "1\r\n20\r\n1000\r\n4\r\n", std::nullopt},
        {"a bottom edge of 4000", "1\r\n20\r\n1\r\n4000\r\n", std::nullopt},
        {"every edge 4000", "4000\r\n4000\r\n4000\r\n4000\r\n", std::nullopt},
        {"a negative title bar", "1\r\n-20\r\n1\r\n4\r\n", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray frame = "\"Fluxbox\"\r\n" + c.edges;
        const std::optional<KeptFrame> expected =
            c.read ? std::optional<KeptFrame>(KeptFrame{QStringLiteral("Fluxbox"), *c.read}) : std::nullopt;
        writeBytes(kPlacementFile, placement + frame);
        const WindowPlacement p = readWindowPlacement();
        EXPECT_TRUE(p.saved());
        EXPECT_DOUBLE_EQ(p.height, 10500);
        EXPECT_DOUBLE_EQ(p.left, 4500);
        EXPECT_EQ(p.frame, expected);
        writeBytes(kCalculatorFrameFile, frame);
        EXPECT_EQ(readCalculatorFrame(), expected);
    }
}

// Files as a Korean Windows writes them (Microsoft's code page 949, bytes as `iconv -t CP949`
// makes them), with syllables beyond the old KS X 1001 set (똠, 햏, 쀍, 갂) beside common ones.
TEST_F(Settings, ReadsFilesWrittenInTheKoreanCodePage)
{
    writeBytes(kSettingsFile,
               QByteArray::fromHex("228c63b9e6b0a2c7cf20c7d0bbfd220d0a22c1642097cd20814120c0cfb9ddb1b3"
                                   "bee7220d0a22bfb5bfaabcb1c5c3202333220d0a310d0a"));
    const SettingsFile s = readSettings();
    EXPECT_EQ(s.area1, QStringLiteral("똠방각하 학생"));
    EXPECT_EQ(s.area2, QStringLiteral("햏 쀍 갂 일반교양"));
    EXPECT_EQ(s.area3, areaPlaceholder(3));
    EXPECT_EQ(s.deleteAtStart, 1);

    writeBytes(kRetakeFile,
               QByteArray::fromHex("22592f97cd814120b4ebc7d0b1b9beee220d0a224e2fb9b0b8aec7d0220d0a"));
    const QList<RetakeRow> rows = readRetakeFile();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].retake);
    EXPECT_EQ(rows[0].name, QStringLiteral("쀍갂 대학국어"));
    EXPECT_FALSE(rows[1].retake);
    EXPECT_EQ(rows[1].name, QStringLiteral("물리학"));

    writeBytes(kArchiveListFile,
               QByteArray::fromHex("320d0a2232303236b3e22032c7d0b1e220bcf6b0adc6edb6f7202d208c63b9e6b0"
                                   "a2c7cfbfa120c0fac0e5220d0a2232303236b3e220b0dcbfef20bcf6b0adc6edb6"
                                   "f7202d20c164bfa120c0fac0e5220d0a"));
    const ArchiveList a = readArchiveList();
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(a.entries, (QStringList{QStringLiteral("2026년 2학기 수강편람 - 똠방각하에 저장"),
                                      QStringLiteral("2026년 겨울 수강편람 - 햏에 저장")}));
}

// Short files of a Korean Windows whose every syllable is one of the 345 whose code page 949
// pair is also a two-byte UTF-8 letter, beside the same syllables in longer words, and what
// builds of ours wrote: UTF-8 with Latin and Greek letters beside Hangul, accented Latin words
// alone (the same two-byte letters as those syllables: "é" is the pair of "챕"), and UTF-8 after
// a byte-order mark. The bytes come from Python and iconv (tests/fixtures/cp949/make_cp949.sh),
// and from the previous release's own writers, with or without the mark it put where its
// reading needed one (tests/fixtures/cp949/previous/make_previous.sh).
TEST_F(Settings, KoreanWindowsFilesAndOursReadAsTheirWritersWroteThem)
{
    const QString overlap = QString::fromUtf8(fixtureBytes("overlap.utf8.txt")).trimmed();
    ASSERT_EQ(overlap.size(), 345);
    const struct {
        const char *file;
        QString area1, area2, area3;
    } cases[] = {
        {"settings.cp949.ini", QStringLiteral("천체"), QStringLiteral("철칙"), QStringLiteral("책")},
        {"settings-mixed.cp949.ini", QStringLiteral("천체 물리학"), QStringLiteral("철칙과 원칙, 책 읽기"),
         QStringLiteral("징검다리 창작")},
        {"settings-earlier.utf8.ini", QStringLiteral("café 문화의 이해"), QStringLiteral("Müller 교수의 독일어"),
         QStringLiteral("Ελληνικά 고전 그리스어")},
        // Without Hangul, but no code page text either: it stays UTF-8.
        {"settings-latin.utf8.ini", QStringLiteral("À la carte"), QStringLiteral("Ölçü"), QStringLiteral("Ελληνικά")},
        // Without Hangul, and the code page would read syllables inside Latin words.
        {"settings-accented.utf8.ini", QStringLiteral("Café"), QStringLiteral("Müller"), QStringLiteral("Zoë")},
        // The mark decides, even for letters that alone would read as the code page's syllables.
        {"settings-marked.utf8.ini", QStringLiteral("à"), QStringLiteral("õü"), QStringLiteral("Zoë")},
        // Without a mark or Hangul, signs and a lone accented word that the code page would read
        // as lone syllables glued between Latin letters, digits or signs, or as a one-syllable
        // Korean word among English ones.
        {"settings-signs.utf8.ini", QStringLiteral("25°C"), QStringLiteral("A·B"), QStringLiteral("à la carte")},
        // A Korean Windows' syllables glued on one side only, or in brackets, stay Korean.
        {"settings-glued.cp949.ini", QStringLiteral("회화A"), QStringLiteral("3천"), QStringLiteral("(책)")},
        {"previous/settings-signs.ini", QStringLiteral("25°C"), QStringLiteral("A·B"), QStringLiteral("à la carte")},
        {"previous/settings-accented.ini", QStringLiteral("Café"), QStringLiteral("Zoë"), QStringLiteral("Ñ 1")},
        {"previous/settings-overlap.ini", QStringLiteral("õü"), QStringLiteral("ȸȭ"), QStringLiteral("à")},
        {"previous/settings-korean.ini", QStringLiteral("천체"), QStringLiteral("25°C 회화"), QStringLiteral("A·B 책")},
        {"previous/settings-more.ini", QStringLiteral("10\u00a0km"), QStringLiteral("A×B"), QStringLiteral("±5 µm")},
    };
    for (const auto &c : cases) {
        writeBytes(kSettingsFile, fixtureBytes(c.file));
        const SettingsFile s = readSettings();
        EXPECT_EQ(s.area1, c.area1) << c.file;
        EXPECT_EQ(s.area2, c.area2) << c.file;
        EXPECT_EQ(s.area3, c.area3) << c.file;
        EXPECT_EQ(s.deleteAtStart, 1) << c.file;
    }

    // All 345 as the first area, in one record: each reads as its syllable.
    writeBytes(kSettingsFile, fixtureBytes("overlap.cp949.txt"));
    EXPECT_EQ(readSettings().area1, overlap);

    const struct {
        const char *file;
        QList<RetakeRow> rows;
    } retakes[] = {
        {"retake.cp949.ini", {{true, QStringLiteral("회화")}, {false, QStringLiteral("책")}}},
        {"retake-latin.utf8.ini", {{true, QStringLiteral("Français 1")}, {false, QStringLiteral("Zoë")}}},
        {"retake-signs.utf8.ini", {{true, QStringLiteral("Physics at 25°C")}, {false, QStringLiteral("à la carte")}}},
        {"retake-glued.cp949.ini",
         {{true, QStringLiteral("회화2")}, {false, QStringLiteral("(책)")}, {true, QStringLiteral("첫째")}}},
        {"previous/retake-signs.ini", {{true, QStringLiteral("Physics at 25°C")}, {false, QStringLiteral("à la carte")}}},
        {"previous/retake-overlap.ini", {{true, QStringLiteral("õü")}, {false, QStringLiteral("ȸȭ")}}},
    };
    for (const auto &c : retakes) {
        writeBytes(kRetakeFile, fixtureBytes(c.file));
        const QList<RetakeRow> rows = readRetakeFile();
        ASSERT_EQ(rows.size(), c.rows.size()) << c.file;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].retake, c.rows[i].retake) << c.file;
            EXPECT_EQ(rows[i].name, c.rows[i].name) << c.file;
        }
    }
}

// What the programs write reads back as they wrote it, whatever the letters: texts that the
// code page would read otherwise ("õü" holds the bytes of "천체", "ȸȭ" those of "회화") are
// marked as UTF-8; the rest are written as they stand, without a mark.
TEST_F(Settings, WrittenFilesReadBackAsWritten)
{
    const struct {
        QString text;
        bool marked;
    } cases[] = {
        {QStringLiteral("õü"), true},       {QStringLiteral("ȸȭ"), true},
        {QStringLiteral("à"), true},        {QStringLiteral("Ñ 1"), true},
        {QStringLiteral("Café"), false},    {QStringLiteral("Zoë"), false},
        {QStringLiteral("천체"), false},    {QStringLiteral("õü 천체"), false},
        {QStringLiteral("Area 1"), false},  {QString(), false},
        {QStringLiteral("25°C"), false},    {QStringLiteral("à la carte"), false},
        {QStringLiteral("A·B"), false},
    };
    for (const auto &c : cases) {
        SettingsFile s;
        s.area1 = s.area2 = s.area3 = c.text;
        s.deleteAtStart = 1;
        ASSERT_TRUE(writeSettings(s)) << c.text.toStdString();
        EXPECT_EQ(readBytes(kSettingsFile).startsWith("\xEF\xBB\xBF"), c.marked) << c.text.toStdString();
        const SettingsFile back = readSettings();
        EXPECT_EQ(back.area1, c.text);
        EXPECT_EQ(back.area2, c.text);
        EXPECT_EQ(back.area3, c.text);
        EXPECT_EQ(back.deleteAtStart, 1) << c.text.toStdString();

        ASSERT_TRUE(writeRetakeFile({{true, c.text}})) << c.text.toStdString();
        EXPECT_EQ(readBytes(kRetakeFile).startsWith("\xEF\xBB\xBF"), c.marked) << c.text.toStdString();
        const QList<RetakeRow> rows = readRetakeFile();
        ASSERT_EQ(rows.size(), 1) << c.text.toStdString();
        EXPECT_EQ(rows[0].name, c.text);
    }
}

TEST_F(Settings, RetakeFileKeepsTitlesWithSlashes)
{
    const QList<RetakeRow> rows = {{true, QStringLiteral("미술/음악의 이해")},
                                   {false, QStringLiteral("\"고전\" 읽기")},
                                   {true, QStringLiteral("가상추가 전공 강의")}};
    ASSERT_TRUE(writeRetakeFile(rows));
    EXPECT_TRUE(readBytes(kRetakeFile).startsWith("\"Y/미술/음악의 이해\"\r\n\"N/\"고전\" 읽기\"\r\n"));
    const QList<RetakeRow> back = readRetakeFile();
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0].name, QStringLiteral("미술/음악의 이해"));
    EXPECT_TRUE(back[0].retake);
    EXPECT_EQ(back[1].name, QStringLiteral("고전 읽기")); // its own quotes come back without them
    EXPECT_FALSE(back[1].retake);
    EXPECT_TRUE(back[2].retake);
}

TEST_F(Settings, MissingFilesAreMadeFromTheirTemplates)
{
    // Without templates nothing can be made.
    EXPECT_FALSE(restoreSettingsFiles());

    ASSERT_TRUE(installTemplates());
    const QStringList files = requiredSettingsFiles();
    ASSERT_EQ(files, (QStringList{"\\Tavolin.ini", "\\Tavolin2.ini", "\\Tavolin3.ini",
                                  "\\TavolinL.ini", "\\TavolinC.ini"}));
    EXPECT_EQ(templateName(kColourFile), QStringLiteral("\\TavolinC_I.ini"));

    // A file already there is kept; its template stays unused.
    SettingsFile mine;
    mine.area1 = QStringLiteral("내 영역");
    ASSERT_TRUE(writeSettings(mine));

    EXPECT_TRUE(restoreSettingsFiles());
    for (const QString &f : files)
        EXPECT_TRUE(QFileInfo::exists(dataFile(f))) << f.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dataFile(templateName(kSettingsFile))));
    EXPECT_FALSE(QFileInfo::exists(dataFile(templateName(kColourFile)))); // moved, not copied

    EXPECT_EQ(readSettings().area1, QStringLiteral("내 영역"));
    EXPECT_EQ(readColours(), defaultColours());
    EXPECT_FALSE(readWindowPlacement().saved());
    EXPECT_EQ(RecordReader(dataFile(kPlacementFile)).count(), 6);
    const ArchiveList a = readArchiveList();
    EXPECT_EQ(a.countText, QStringLiteral("0"));
    EXPECT_TRUE(a.entries.isEmpty());
    const QStringList cond = RecordReader(dataFile(kConditionsFile)).records();
    ASSERT_EQ(cond.size(), 30);
    EXPECT_EQ(cond.first(), QStringLiteral("N"));
}

TEST_F(Settings, WriteThatCannotHappenIsReported)
{
    EXPECT_FALSE(RecordWriter().integer(1).save(dataFolder() + QStringLiteral("/missing/dir/x.ini")));
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("/missing")));
}
