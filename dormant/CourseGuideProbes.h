// The main window's two course-guide probes: the remarks of the selected course section
// (fetchremarks) and the pass/fail survey of the whole catalogue (sufinder). Nothing in the
// window starts them; they are the main window's procedures all the same, built with a host.
#pragma once

#include "platform/core/Probe.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace common {
class MainState;
}

namespace platform {
class Grid;
}

namespace dormant {

struct CourseGuideProbesHost {
    common::MainState &state;     // the detail panel, catyear/catterm/catpath/catsql
    const platform::Grid &grdThis; // its redraw switch is off while a search fills it
    QWidget *owner = nullptr;
    std::function<int()> screenmode{};           // 1024: remarks fetching is off
    std::function<void(int mode)> setscreenmode{};
    std::function<void(const QString &text)> setStatus{};
};

class CourseGuideProbes
{
public:
    explicit CourseGuideProbes(CourseGuideProbesHost host);

    // Writes the remarks of the detail panel's course section into labelbigo2, after a
    // two-second probe of the academic-affairs server.
    void fetchremarks();
    // Marks every section whose course guide grades it "S/U" in the catalogue's howafsu.
    void sufinder();

    // "Y" while a remarks fetch runs, "N" after one, empty before the first.
    const QString &remarksbusy() const { return m_remarksbusy; }

private:
    void setRemarks(const QString &caption);
    // catyear and catterm from the catalogue's last log row; false (after a box) when there is none.
    bool termFromCatalogue();
    // The course guide's page for a section, downloaded, read whole and deleted; nothing when
    // it could not be had.
    std::optional<QString> guidePage(const QString &courseNumber, const QString &sectionNumber);
    void Winsock1_Error(const QString &description);

    CourseGuideProbesHost m_host;
    QString m_remarksbusy;
    platform::TcpProbe Winsock1;
};

} // namespace dormant
