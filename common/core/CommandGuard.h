// A scoped mark that a command is running. Commands that pump messages (a list fill, an add or
// removal batch, an undo, the catalogue run) serve clicks while they work; a click that would
// start the same command again, or one it excludes, must then do nothing.
#pragma once

#include <initializer_list>
#include <vector>

namespace common {

enum class Command {
    Fill,
    Add,
    Remove,
    Undo,
    Replay,
    CatalogueRun,
    CatalogueRestore,
    FavouritesAdd,    // rows copied into the favourites
    FavouritesRemove, // favourites taken out
    DeleteResults,    // rows taken out of the search results
};

// What is running now: each running command with the commands it excludes.
class RunningCommands
{
public:
    bool blocks(Command c) const
    {
        for (const Running &r : m_running) {
            if (r.command == c)
                return true;
            for (Command x : r.excludes)
                if (x == c)
                    return true;
        }
        return false;
    }
    bool isRunning(Command c) const
    {
        for (const Running &r : m_running)
            if (r.command == c)
                return true;
        return false;
    }

private:
    friend class CommandGuard;
    struct Running {
        Command command;
        std::vector<Command> excludes;
        const void *owner;
    };
    std::vector<Running> m_running;
};

// Usage: `CommandGuard guard(running, Command::Add, {Command::Remove}); if (!guard) return;`
class CommandGuard
{
public:
    CommandGuard(RunningCommands &running, Command command, std::initializer_list<Command> excludes = {})
        : m_running(running), m_started(!running.blocks(command))
    {
        if (m_started)
            m_running.m_running.push_back({command, std::vector<Command>(excludes), this});
    }
    ~CommandGuard()
    {
        if (!m_started)
            return;
        auto &list = m_running.m_running;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->owner == this) {
                list.erase(it);
                break;
            }
        }
    }
    CommandGuard(const CommandGuard &) = delete;
    CommandGuard &operator=(const CommandGuard &) = delete;

    // False: the command, or one that excludes it, was already running; the caller does nothing.
    explicit operator bool() const { return m_started; }

private:
    RunningCommands &m_running;
    bool m_started;
};

} // namespace common
