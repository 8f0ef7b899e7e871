// The second half of the start-up without widgets: the menus' and the area list's entries,
// the command-line test, the date-format check, the catalogue's age, the favourites layout
// test and the texts of the start-up's questions.
#pragma once

#include "common/core/SettingsFiles.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace app {

// The seven entries of the search-kind menu; entry n selects search kind n.
QStringList searchKindEntries();
// The 27 items of the area list: 24 fixed texts, then the three favourite areas as the
// settings file holds them.
QStringList areaListItems(const common::SettingsFile &settings);

// A command line names a timetable when its last four characters are exactly ".tvl" or
// ".TVL"; any other spelling, or a quoted path, does not.
bool namesTimetable(const QString &commandLine);

// Days from the date in the first ten characters of a `logtime` to today; nothing when those
// characters are not a date of the form YYYY-MM-DD.
std::optional<int> catalogueAge(const QString &logtime, const QDate &today);
// A catalogue this many days old is offered for renewal.
bool catalogueIsOld(int ageDays);

// How a loaded favourites list is treated, from its row 1.
enum class FavouritesLayout {
    Keep,    // the current layout, or a list that passes the old-layout test
    Migrate, // stamps 1506 to 1549: rebuilt in the current layout
    Refuse,  // an older layout the program cannot read: emptied and its file deleted
};
// stamp: item of column 3; column1, column10: texts of row 1. A list in the current layout
// (stamp 1550) is always kept: its area may be one without " - ", such as "교직과목".
FavouritesLayout favouritesLayout(qint32 stamp, const QString &column1, const QString &column10);

// ---- texts ----
QString initialisingStatus();
QString loadingTimetableStatus();
QString checkingCatalogueStatus();
QString checkingCatalogueTimeStatus();
QString oldCatalogueStatus();
QString loadingFavouritesStatus();

QString startTitle(); // "Tavolin 시작하기"
QString noCatalogueQuestion();
QString emptyCatalogueQuestion();
QString oldCatalogueQuestion(int ageDays);

QString dateFormatTitle();
QString dateFormatWarning();

QString oldFavouritesWarning();

// The screen is not at 96 dots per inch: start all the same?
QString displayScaleQuestion();
// The settings files could not be made: try again?
QString settingsFilesQuestion();
// The same where the data folder cannot be written: the folder and its cause (the system's error
// number) in place of the advice to run as administrator, which no such folder needs.
QString settingsFilesQuestion(int folderError);

} // namespace app
