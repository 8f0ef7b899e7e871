/*
 * Routes a refusal by noteRefusals: a recorded reason or an OK box, never both.
 */
#include "timetable/Refusal.h"

namespace timetable {

void refuse(common::MainState &state, QWidget *owner, common::Refusal why, const QString &text,
            const QString &title, platform::MsgIcon icon)
{
    if (state.noteRefusals) {
        // A later refusal overwrites this one.
        state.refusal = why;
        return;
    }
    platform::dialogs().messageBox(owner, text, title, platform::MsgButtons::OK, icon);
}

} // namespace timetable
