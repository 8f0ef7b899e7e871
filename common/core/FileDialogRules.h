// The rules of the file-dialog class that need no dialog: the flags it sends, and the filter
// pair it hands back.
#pragma once

#include <QString>
#include <QtGlobal>

namespace common {

// The open and save records' flags, by the values the callers and the stored files know.
namespace ofn {
inline constexpr qint32 ReadOnly = 0x1;
inline constexpr qint32 OverwritePrompt = 0x2;
inline constexpr qint32 HideReadOnly = 0x4;
inline constexpr qint32 EnableHook = 0x20;
inline constexpr qint32 EnableTemplate = 0x40;
inline constexpr qint32 AllowMultiSelect = 0x200;
inline constexpr qint32 FileMustExist = 0x1000;
} // namespace ofn

// The flags an open dialog is shown with: the caller's, without hook and template, plus one
// for each switch that is on.
qint32 openDialogFlags(qint32 flags, bool fileMustExist, bool multiSelect, bool hideReadOnly, bool readOnly);
// A save dialog always hides the read-only box.
qint32 saveDialogFlags(qint32 flags, bool overwritePrompt);

// The pair numbered `index` (from 1) of a "description|pattern|description|pattern" filter, as
// its description, one NUL and its pattern. Only the bar separates: a ':' stays part of its
// description. An empty filter, or an index that names no pair, gives an empty text.
QString chosenFilterPair(const QString &filter, int index);

// How many "description|pattern" pairs a filter holds.
int filterPairCount(const QString &filter);

// The name a save dialog offers under the filter's pair `index` (from 1): the last name with
// that pair's extension, so that a name another command left in a shared dialog (a calendar
// file in the picture's dialog) is never offered for a file of another kind. A name that ends
// in one of the pair's extensions already (in any case), and any name under a pair of every
// file ("*.*"), is offered as it is; no name stays no name.
QString proposedSaveName(const QString &lastName, const QString &filter, int index);

} // namespace common
