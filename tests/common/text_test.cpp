/*
 * Pins down the text helpers of namespace txt by feeding them fixed inputs and comparing exact
 * results, from reading and printing numbers to cutting strings and writing dates. The tests share
 * no state and can run in any order. Those built on a table check each row with a non-fatal macro
 * and print the row's input, so one wrong row is named and the rest still run. Date-time text goes
 * through the formatter and back through the parser, so the two have to change together.
 */
#include "common/core/Text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

using namespace txt;

TEST(Text, LeadingNumber)
{
    // Reading stops at the first character that cannot continue the number, and blanks are skipped
    // even between digits, so "1 2" is 12. D works as an exponent letter like E, and an exponent
    // without digits is dropped: "4e+" is 4. Hexadecimal of four digits is a signed 16-bit value,
    // so "&hFFFF" is 65535 - 65536 = -1 while "&HFF" stays 255.
    const struct {
        const char16_t *in;
        double out;
    } cases[] = {
        {u"40 (35)", 40},      {u"1 2", 12},         {u"abc", 0},        {u"", 0},
        {u"  -3.5x", -3.5},    {u"+7", 7},           {u"\t\n 8", 8},     {u".5", 0.5},
        {u"1.2.3", 1.2},       {u"3학점", 3},        {u"2.5E2", 250},    {u"1d3", 1000},
        {u"1e-2", 0.01},       {u"1e", 1},           {u"4e+", 4},        {u"- 5", -5},
        {u"-", 0},             {u".", 0},            {u"&HFF", 255},     {u"&hFFFF", -1},
        {u"&O17", 15},         {u"1,000", 1},        {u"12-3", 12},      {u"0.25", 0.25},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(val(QString::fromUtf16(c.in)), c.out) << QString::fromUtf16(c.in).toStdString();

    // Out of range never yields an infinity or a crash.
    EXPECT_EQ(val(QStringLiteral("1e999")), DBL_MAX);
    EXPECT_EQ(val(QStringLiteral("1e-999")), 0.0);
}

TEST(Text, WholeNumberRoundsHalfToEven)
{
    // Only exact halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, but 2.5001 gives 3.
    // A value beyond the range of long long is clamped, since casting 1e30 directly would be
    // undefined.
    const struct {
        double in;
        long long out;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
                 {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {1e30, LLONG_MAX}};
    for (const auto &c : cases)
        EXPECT_EQ(roundEven(c.in), c.out) << c.in;
}

TEST(Text, NumberText)
{
    // At most fifteen significant digits are printed, which turns 0.1 + 0.2 into 0.3. Fifteen
    // whole digits still print plainly; from 1e15 on the exponent form takes over. On the small
    // side 0.0001 is plain and 0.00001 becomes 1E-05. Negative zero loses its sign.
    const struct {
        double in;
        const char *out;
    } cases[] = {
        {10.5, "10.5"}, {5.5, "5.5"}, {3, "3"}, {5.0, "5"}, {0.25, "0.25"}, {-3, "-3"},
        {-0.5, "-0.5"}, {0.0, "0"}, {-0.0, "0"}, {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"}, {1234567890123456.0, "1.23456789012346E+15"},
        {1e15, "1E+15"}, {0.0001, "0.0001"}, {0.00001, "1E-05"}, {4.35, "4.35"},
        {40, "40"}, {1, "1"}, {65535, "65535"}, {3.5, "3.5"}, {-2.5, "-2.5"}, {2.0 / 3 * 300, "200"},
        {99999.99, "99999.99"}, {4190.101, "4190.101"}, {1e16, "1E+16"}, {2.5e-5, "2.5E-05"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numText(c.in), QString::fromLatin1(c.out)) << c.in;
}

TEST(Text, SplitAndReplace)
{
    // Empty text gives an empty list, where QString::split would return one empty string.
    EXPECT_TRUE(split(QString(), QStringLiteral(",")).isEmpty());
    EXPECT_EQ(split(QStringLiteral("a,,b,"), QStringLiteral(",")),
              (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(split(QStringLiteral("월1-2 화3-1.5"), QStringLiteral(" ")),
              (QStringList{QStringLiteral("월1-2"), QStringLiteral("화3-1.5")}));
    EXPECT_EQ(split(QStringLiteral("abc"), QString()), QStringList{"abc"});

    // Replaced text is not searched again.
    EXPECT_EQ(replaceAll(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")),
              QStringLiteral("aaaaaa"));
    EXPECT_EQ(replaceAll(QStringLiteral("a--b"), QStringLiteral("-"), QString()),
              QStringLiteral("ab"));
    // An empty search text changes nothing, whereas QString::replace would insert the new text
    // around every character.
    EXPECT_EQ(replaceAll(QStringLiteral("xyz"), QString(), QStringLiteral("q")),
              QStringLiteral("xyz"));
}

TEST(Text, CharacterPositions)
{
    // Positions count from one, so mid(s, 2, 2) begins at the second character. Lengths past the
    // end are cut short, and a start past the end gives empty text.
    const QString s = QStringLiteral("가나다라마");
    EXPECT_EQ(left(s, 2), QStringLiteral("가나"));
    EXPECT_EQ(left(s, 9), s);
    EXPECT_EQ(right(s, 2), QStringLiteral("라마"));
    EXPECT_EQ(right(s, 0), QString());
    EXPECT_EQ(mid(s, 2, 2), QStringLiteral("나다"));
    EXPECT_EQ(mid(s, 4), QStringLiteral("라마"));
    EXPECT_EQ(mid(s, 6), QString());
    EXPECT_EQ(mid(s, 5, 10), QStringLiteral("마"));
    EXPECT_EQ(instr(s, QStringLiteral("다라")), 3);
    // The match at position 2 lies before the start and is passed over. The result 7 counts from
    // the beginning of the text, not from the start position.
    EXPECT_EQ(instr(4, s + s, QStringLiteral("나")), 7);
    EXPECT_EQ(instr(s, QStringLiteral("바")), 0);
    EXPECT_EQ(instr(3, s, QString()), 3);
    EXPECT_EQ(instr(QString(), QStringLiteral("a")), 0);
}

TEST(Text, KoreanDateTimeBothWays)
{
    // Midnight and noon are both written as hour 12, told apart only by the marker before them.
    // The hour has no leading zero, but minutes and seconds have two digits.
    const struct {
        QDateTime t;
        const char16_t *text;
    } cases[] = {
        {QDateTime(QDate(2014, 6, 3), QTime(0, 5, 0)), u"2014-06-03 오전 12:05:00"},
        {QDateTime(QDate(2014, 6, 3), QTime(9, 5, 7)), u"2014-06-03 오전 9:05:07"},
        {QDateTime(QDate(2014, 6, 3), QTime(11, 59, 59)), u"2014-06-03 오전 11:59:59"},
        {QDateTime(QDate(2014, 6, 3), QTime(12, 0, 1)), u"2014-06-03 오후 12:00:01"},
        {QDateTime(QDate(2014, 12, 31), QTime(13, 30, 0)), u"2014-12-31 오후 1:30:00"},
        {QDateTime(QDate(2015, 1, 1), QTime(23, 9, 9)), u"2015-01-01 오후 11:09:09"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(koreanDateTime(c.t), text);
        EXPECT_EQ(parseKoreanDateTime(text), c.t) << text.toStdString();
    }
    EXPECT_EQ(koreanDate(QDate(2014, 6, 3)), QStringLiteral("2014-06-03"));

    // The parser accepts only the formatter's own layout: a missing marker, an unpadded month, an
    // impossible date, hour 0 or 13, or one trailing character makes the result invalid.
    for (const char16_t *bad : {u"", u"2014-06-03", u"2014-06-03 13:00:00", u"2014-6-3 오전 1:00:00",
                                u"2014-02-30 오전 1:00:00", u"2014-06-03 오후 13:00:00",
                                u"2014-06-03 오전 0:10:00", u"2014-06-03 오전 1:00:00x"})
        EXPECT_FALSE(parseKoreanDateTime(QString::fromUtf16(bad)).isValid())
            << QString::fromUtf16(bad).toStdString();
}

TEST(Text, RequestStamp)
{
    // The fields are joined without padding, 2014, 6, 3, 9, 5, 7 here, so the length varies: nine
    // digits in this case, fourteen in the last.
    EXPECT_EQ(requestStamp(QDateTime(QDate(2014, 6, 3), QTime(9, 5, 7))), QStringLiteral("201463957"));
    EXPECT_EQ(requestStamp(QDateTime(QDate(2014, 12, 25), QTime(0, 0, 0))), QStringLiteral("20141225000"));
    EXPECT_EQ(requestStamp(QDateTime(QDate(2015, 10, 31), QTime(23, 59, 58))),
              QStringLiteral("20151031235958"));
}
