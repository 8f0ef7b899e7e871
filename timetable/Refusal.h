// A refusal of the add path: a box for the person, or, while a timetable file is replayed, a note
// of why, which the open reports with every other row it left out in one message.
#pragma once

#include "common/core/MainState.h"
#include "platform/Dialogs.h"

class QWidget;

namespace timetable {

void refuse(common::MainState &state, QWidget *owner, common::Refusal why, const QString &text,
            const QString &title, platform::MsgIcon icon = platform::MsgIcon::Exclamation);

} // namespace timetable
