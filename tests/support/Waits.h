// Waiting for what must come. A test waits on the thing itself (a window active, a call made, a
// timer's tick, a file written), never for a stretch of time; the one limit below is there only so
// that a hang ends the test, and lies far beyond what a machine loaded by other work ever needs.
//
// Qt Test's QTRY_ macros are not used: outside Qt Test's own runner a failed one returns from the
// test without telling GoogleTest, and the test passes.
#pragma once

#include <QTest>
#include <QWidget>

namespace waits {

// Against a hang only.
inline constexpr int kHangMs = 60000;
// A limit of the program's that a test must see it never wait for: a wait that ends within the
// hang limit did not.
inline constexpr int kBeyondHangMs = 2 * kHangMs;

// Serves events until `done` holds; false only when the hang limit passed first.
template <class Done>
bool until(Done done)
{
    return QTest::qWaitFor(done, kHangMs);
}

inline bool active(QWidget *window) { return QTest::qWaitForWindowActive(window, kHangMs); }
inline bool exposed(QWidget *window) { return QTest::qWaitForWindowExposed(window, kHangMs); }

} // namespace waits
