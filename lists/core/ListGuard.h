// The re-entry guard of the lists' own commands. They share their lists with commands that do
// not know of them (the add batch, the removal, the fills), so the refusal goes both ways.
#pragma once

#include "common/core/CommandGuard.h"

#include <initializer_list>
#include <optional>

namespace lists {

// Starts `command` unless it runs already or one of `apart` runs; while it runs, the commands
// in `apart` are refused in turn.
class ListGuard
{
public:
    ListGuard(common::RunningCommands &running, common::Command command,
              std::initializer_list<common::Command> apart)
    {
        for (common::Command c : apart)
            if (running.isRunning(c))
                return;
        m_guard.emplace(running, command, apart);
    }
    explicit operator bool() const { return m_guard && bool(*m_guard); }

private:
    std::optional<common::CommandGuard> m_guard;
};

} // namespace lists
