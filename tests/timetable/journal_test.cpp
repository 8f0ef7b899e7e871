// The undo journal's reading and the memo line a block caption gets back.
#include "timetable/core/Journal.h"

#include <gtest/gtest.h>

using timetable::Journal;
using timetable::JournalEntry;

TEST(Journal, ReadsItsKindAndEntries)
{
    using K = Journal::Kind;
    // Text without a command word and slash reads as None, while a command with nothing after its
    // slash keeps its kind and has no entries. In "040.004 001 x" the third word is dropped, and
    // "050.005" alone gets a one-blank section.
    const struct {
        const char *text;
        K kind;
        QVector<JournalEntry> entries;
    } cases[] = {
        {"", K::None, {}},
        {"undo", K::None, {}},
        {"command2/", K::Added, {}},
        {"command3/010.001 001/020.002 002/", K::Removed, {{"010.001", "001"}, {"020.002", "002"}}},
        // A section number of one blank was written as an empty second word.
        {"command2/030.003  /", K::Added, {{"030.003", " "}}},
        {"command2/040.004 001 x/050.005", K::Added, {{"040.004", "001"}, {"050.005", " "}}},
        {"command2//", K::Added, {{"", " "}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const Journal j = timetable::readJournal(QString::fromUtf8(c.text));
        EXPECT_EQ(j.kind, c.kind);
        EXPECT_EQ(j.entries, c.entries);
    }
    // Writing must agree with the reading above: the separator, the blank section and the slash
    // give two spaces before "/", which reads back as section " ".
    EXPECT_EQ(timetable::journalEntry(QStringLiteral("030.003"), QStringLiteral(" ")), QStringLiteral("030.003  /"));
}

TEST(Journal, MemoBecomesTheThirdCaptionLine)
{
    // With two lines in the first caption, the memo is added below the second caption's lines
    // (12-201). With three, the first caption's lines stay (301-101) and its old memo is replaced.
    // One line or four give no caption.
    const struct {
        const char *first, *own;
        std::optional<QString> caption;
    } cases[] = {
        {"통계학\r301-101", "통계학\r12-201", QStringLiteral("통계학\r12-201\r시험")},
        {"통계학\r301-101\r옛 메모", "통계학\r12-201\r옛 메모", QStringLiteral("통계학\r301-101\r시험")},
        {"통계학", "통계학", std::nullopt},
        {"a\rb\rc\rd", "a\rb\rc\rd", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(timetable::memoCaption(QString::fromUtf8(c.first), QString::fromUtf8(c.own), QStringLiteral("시험")),
                  c.caption);
    }
}
