// One line of a course-guide page made plain text, for the remarks the readers store.
#pragma once

#include <QString>

namespace dormant {

// Line breaks ("<br>", any letter case; not "<br/>") and "&nbsp;" become blanks, every tag
// goes, each run of ASCII white space becomes one blank and "&reg;" (any case) goes last, so
// the blanks round it stay. No other reference is decoded; nothing is trimmed.
QString htmlstrip(const QString &fragment);

} // namespace dormant
