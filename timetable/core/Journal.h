// The undo journal of the last add or removal batch, and the memo a block caption carries.
#pragma once

#include <QString>
#include <QVector>

#include <optional>

namespace timetable {

// One course of the journal: its number and its section number.
struct JournalEntry {
    QString number;
    QString section;
    bool operator==(const JournalEntry &) const = default;
};

struct Journal {
    enum class Kind {
        None,    // nothing to undo
        Added,   // "command2/…": the last batch added these courses
        Removed, // "command3/…": the last batch removed these courses
    };
    Kind kind = Kind::None;
    QVector<JournalEntry> entries;
};

inline const QString kAddedHeader = QStringLiteral("command2/");
inline const QString kRemovedHeader = QStringLiteral("command3/");

// Reads the journal text. An entry's number is its text before the first blank, its section
// the text after it up to the next blank; an empty section reads as a single blank, the way
// a section number " " was written.
Journal readJournal(const QString &undolog);

// The entry a batch appends for a course: number, a blank, section, "/".
QString journalEntry(const QString &number, const QString &section);

// The caption of a block of a course whose memo is put back, given the caption of the course's
// first block: a caption of two lines gets the memo as a third line; one of three lines has its
// third line replaced by the memo (taken from the first block). Any other caption stays.
std::optional<QString> memoCaption(const QString &firstCaption, const QString &ownCaption, const QString &memo);

} // namespace timetable
