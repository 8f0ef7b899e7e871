// The file dialogs' filter text "description|pattern|description|pattern", read into entries.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

struct FileFilterEntry {
    QString description;  // as written, trimmed
    QStringList patterns; // "*.tvl", "*.TVL" ...; "*.*" (every file on the old platform) becomes "*";
                          // a pattern in one case is followed by its twin in the other
};

// Pairs are read from the start; a trailing bar, empty parts and a description without a
// pattern are dropped. A ':' is an ordinary character: it never splits a description.
QList<FileFilterEntry> parseFileFilter(const QString &filter);

// The same entries as name filters of the window toolkit's file dialog, "Description (*.a *.b)".
// A description that already ends in a bracketed pattern list keeps its words and gets the
// list rewritten in the toolkit's form, so that patterns are never shown twice.
QStringList nameFiltersOf(const QString &filter);

} // namespace platform
