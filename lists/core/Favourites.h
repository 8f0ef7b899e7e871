// The favourites list's rules without widgets: the row a new favourite gets, the favourites
// file's place and the name a damaged copy is kept under, and the messages of the commands.
#pragma once

#include "platform/core/WholeFile.h"

#include <QString>

#include <functional>

namespace lists {

// Rows one favourites add may take from a list; more are refused whole.
constexpr int kMaxFavouritesBatch = 50;
constexpr int kFavouriteColumns = 12;

// "\Tavolin.fav" in the data folder.
QString favouritesFile();

// The alignment of column c (1..12) of a new favourite: the name and the remarks left, the
// rest centred.
int favouriteAlign(int column);

// The year-and-term number a new favourite carries in item 4, from the open catalogue.
qint32 favouriteTermCode(const QString &catyear, const QString &catterm);

// A name beside `path` that names no file yet, for keeping a file the program cannot read:
// "<path>.damaged", then "<path>.damaged2", "<path>.damaged3", …
QString asideName(const QString &path, const std::function<bool(const QString &)> &exists);

QString noCourseText();          // "강의가 선택되지 않았습니다!"
QString noCourseTitle();         // "입력 오류"
QString tooManyFavouritesText(); // more than 50 rows
QString tooManyFavouritesTitle();
QString fileErrorTitle();        // "파일 오류"

// A favourites file the start-up cannot read: it names the file and where it was kept (`aside`
// empty: the move failed and the file stays where it was).
QString damagedFavouritesText(const QString &file, const QString &aside);
// The close could not write the favourites: the file, the cause, whether an older file is
// kept, close anyway?
QString favouritesSaveFailedText(const platform::WriteFailure &failure);
// The last favourite went but its file could not be deleted.
QString favouritesDeleteFailedText(const QString &file, const QString &reason);

} // namespace lists
