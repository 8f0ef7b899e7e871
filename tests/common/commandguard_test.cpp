#include "common/core/CommandGuard.h"

#include <functional>

#include <gtest/gtest.h>

using common::Command;
using common::CommandGuard;
using common::RunningCommands;

TEST(CommandGuard, ASecondStartOfARunningCommandDoesNothing)
{
    RunningCommands running;
    int adds = 0;
    // An add whose pump serves a second click on the add button.
    std::function<void(int)> add = [&](int depth) {
        CommandGuard guard(running, Command::Add);
        if (!guard)
            return;
        ++adds;
        if (depth == 0)
            add(1);
    };
    add(0);
    EXPECT_EQ(adds, 1);
    // Once it has ended, the command starts again.
    add(1);
    EXPECT_EQ(adds, 2);
    EXPECT_FALSE(running.isRunning(Command::Add));
}

TEST(CommandGuard, ExcludedCommandsWaitForTheRunningOne)
{
    RunningCommands running;
    {
        CommandGuard undo(running, Command::Undo, {Command::Add, Command::Remove});
        ASSERT_TRUE(undo);
        const struct {
            Command command;
            bool starts;
        } cases[] = {{Command::Add, false}, {Command::Remove, false}, {Command::Undo, false},
                     {Command::Fill, true}, {Command::CatalogueRun, true}};
        for (const auto &c : cases) {
            CommandGuard other(running, c.command);
            EXPECT_EQ(bool(other), c.starts) << int(c.command);
        }
        // A refused start leaves the running command marked.
        EXPECT_TRUE(running.isRunning(Command::Undo));
    }
    CommandGuard add(running, Command::Add);
    EXPECT_TRUE(add);
}
