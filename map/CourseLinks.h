// The course links' component: the registration server's course-information and syllabus
// pages of the current course, the community searches through the launcher, and the link menu.
#pragma once

#include "common/core/MainState.h"
#include "map/core/CourseAddresses.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace platform {
class ButtonPlus;
}

namespace map {

struct CourseLinksHost {
    common::MainState &state;           // the current course, catyear, catterm, catpath, catsql
    platform::ButtonPlus &ButtonPlus1;  // "정보": the course-information page
    platform::ButtonPlus &ButtonPlus12; // "계획": the syllabus, at the same place
    platform::ButtonPlus &ButtonPlus6;  // the community search and its drop-down
    QWidget *owner = nullptr;           // the window that owns the message boxes
    // Reads catyear and catterm from the last `log` row of the catalogue at catpath (and the
    // query into catsql). False when `log` is empty; throws platform::DbError when the
    // catalogue is missing or cannot be read.
    std::function<bool()> readCatalogueTerm{};
    // Tests for the launcher in the data folder, warning when it is missing and asking when it
    // has another length (an answer but OK closes the main window). True: go on.
    std::function<bool()> launcherReady{};
    // Starts the launcher from the data folder with an argument vector.
    std::function<void(const QStringList &arguments)> startLauncher{};
    // Item 5 of the three list menus names the search the button shows.
    std::function<void(const QString &caption)> setCommunityMenuCaption{};
    // Timer10: the button's drop-down, 50 ms after a release on its arrow part.
    std::function<void()> armTimer10{};
    // A release on the community button as the window hands it on (the path item 5 of the list
    // menus takes too); a choice from the drop-down runs its search through it.
    std::function<void(int button, int shift, int x, int y)> releaseOnButtonPlus6{};
};

class CourseLinks
{
public:
    explicit CourseLinks(CourseLinksHost host);

    // The course-information page and the syllabus of the course in the detail panel.
    void ButtonPlus1_Click();
    void ButtonPlus12_Click();
    // A press of the right button (2) on either button shows the other one in its place.
    void ButtonPlus1_MouseDown(int button);
    void ButtonPlus12_MouseDown(int button);

    // A release on the community button at x (its pixels): right of 170 the drop-down opens
    // after Timer10, otherwise the search the caption names runs. The button and shift play
    // no part.
    void ButtonPlus6_MouseUp(int button, int shift, int x, int y);
    // Item 1 to 4 of the drop-down chosen: the button, its tooltip and item 5 of the list
    // menus name it, and with a course shown it runs at once.
    void ButtonPlus6_Click(int item);

    // The link menu's item 1 to 9; the separators and other numbers open nothing.
    void mnuNET_Click(int index);

private:
    void openCoursePage(CoursePage page);
    // The "입력 오류" refusals shared by the pages and the searches: a user-defined block, then
    // no course. True when the panel holds a course.
    bool panelHoldsCourse();
    // Shows ButtonPlus1 (true) or ButtonPlus12 in the place they share.
    void showInformation(bool information);

    CourseLinksHost m_host;
};

} // namespace map
