// The workbook reader writes a number cell as text on its own (the platform layer cannot use the
// shared rules); what it writes must be what the rest of the program would write for that number.
#include "common/core/Text.h"
#include "platform/core/Workbook.h"

#include <gtest/gtest.h>

TEST(NumberText, WorkbookCellsAgreeWithTheSharedRule)
{
    for (double d : {0.0, -0.0, 1.0, 40.0, 3.5, 10.5, -3.0, 0.1 + 0.2, 1.0 / 3.0, 123456789012345.0,
                     1e15, 1e16, 2.5e-5, 0.0001, 99999.99, 4190.101, 65535.0, -0.5}) {
        EXPECT_EQ(platform::shortestNumberText(d).toStdString(), txt::numText(d).toStdString()) << d;
    }
}
