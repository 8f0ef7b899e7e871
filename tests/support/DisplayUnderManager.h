// A case per window manager: the test starts a virtual display of its own under the case's window
// manager, in a data folder of its own that holds the program's settings.
#pragma once

#include "app/core/Install.h"
#include "support/LoadedWindow.h"
#include "support/VirtualDisplay.h"

#include <QString>
#include <gtest/gtest.h>

// `Case` names its window manager in `manager`.
template <class Case>
class DisplayUnderManager : public DataFolderTest, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        const QString manager = QString::fromLatin1(this->GetParam().manager);
        if (!VirtualDisplay::available(manager))
            GTEST_SKIP() << "Xvfb and " << manager.toStdString() << " are not installed (scripts/setup installs them)";
        DataFolderTest::SetUp();
        app::installDataFolder();
    }
};
