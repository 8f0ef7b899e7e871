// Stored catalogues: the list "\TavolinL.ini" (newest first, at most seven entries), the copy
// of the catalogue kept for each year and term, and the restore of a chosen copy.
#pragma once

#include "platform/core/WholeFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace catalogue {

inline constexpr int archiveKeep = 7;

// "<year>년 <term>학기 수강편람 - <Korean date and time>에 저장"
QString archiveEntry(const QString &year, const QString &term, const QDateTime &at);
// The seven-character key an entry belongs to: the year, "년 " and the term's first character.
QString archiveKey(const QString &year, const QString &term);
// "<year><term>.mdb", the copy's bare name in the data folder.
QString archiveCopyName(const QString &year, const QString &term);

// The list after a save: the new entry first, then the first six old entries (of the count's
// first six) that do not belong to the same year and term. kept receives those old entries.
QStringList archiveListAfterSave(const QStringList &oldEntries, double count, const QString &year,
                                 const QString &term, const QDateTime &at,
                                 QStringList *kept = nullptr);

enum class SaveOutcome { Saved, Refused, CopyFailed };
// Rewrites the list and copies "Tavolin.mdb" to the year and term's copy (replacing it whole
// or not at all). A year or term that could leave the data folder is refused untouched.
// failure receives the cause of a copy or list that could not be written.
SaveOutcome savearchive(const QString &year, const QString &term, const QDateTime &at,
                        QStringList *kept = nullptr, platform::WriteFailure *failure = nullptr);

// The restore's view of an entry: the first eight characters, and from them the copy name
// (every "년 " and "학" removed, then ".mdb") and the main window's title.
QString restoreHead(const QString &entry);
QString restoreCopyName(const QString &entry);
QString restoreTitle(const QString &entry);

// The wizard's window title, which also titles the box of a restored catalogue.
inline constexpr char wizardTitle[] = "Tavolin 수강편람 마법사";
// The box that tells the person an entry's catalogue is back.
QString restoredMessage(const QString &entry);
// The box's text for a stored copy that is no whole catalogue.
QString damagedCopyMessage();

enum class RestoreOutcome {
    NoSelection, // nothing chosen, or an entry shorter than seven characters
    Refused,     // the entry names no file of the data folder
    Missing,     // the copy is not in the data folder
    Damaged,     // the copy is no whole catalogue; the current catalogue stands
    CopyFailed,  // the copy could not be written; the current catalogue stands
    Restored,
};

// Replaces "Tavolin.mdb" with the copy the entry names, written whole
// (platform::copyWholeFile): it takes the catalogue's name only when it is complete, and only
// when the copy is a whole catalogue (common::isWholeCatalog). failure
// receives the cause when it could not be written. The caller holds the data folder's writer
// lock.
RestoreOutcome restoreArchive(const QString &entry, platform::WriteFailure *failure = nullptr);

} // namespace catalogue
