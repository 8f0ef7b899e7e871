// The oldest whole-catalogue run over the course-guide server, over a wizard bound to its
// DormantWizard. Nothing in the window starts it.
#pragma once

#include <QString>

namespace dormant {

class DormantWizard;

// Checks the server's answer (one line in Text1 through ShowInfo), fetches the run's eight or
// nine pages (Check1 adds the graduate majors) and checks each is a course-guide page, builds
// the new catalogue beside the old one through Loaddatafile and Loaddatafile2 and puts it in
// the old one's place only when every page went in and it holds courses; then deletes the
// pages and, with Check2, the favourites, and closes the wizard after its message. A run that
// cannot finish keeps the old catalogue, deletes its pages, gives the window back and names
// what failed.
void guiderun(DormantWizard &dw);

// The run's message when the server's check page cannot be had, with the web layer's reason
// when it gave one.
QString guideServerDownText(const QString &reason);

} // namespace dormant
