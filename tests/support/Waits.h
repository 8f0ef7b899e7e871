// Waiting for what must come. A test waits on the thing itself (a window active, a call made, a
// timer's tick, a file written), never for a stretch of time; the one limit below is there only so
// that a hang ends the test, and lies far beyond what a machine loaded by other work ever needs.
//
// Qt Test's QTRY_ macros are not used: outside Qt Test's own runner a failed one returns from the
// test without telling GoogleTest, and the test passes.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

#include <algorithm>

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

// Until the file system's clock has ticked past the last change of `path`: a file written in its
// folder now is stamped later. False only at the hang limit.
inline bool pastLastChange(const QString &path)
{
    const QFileInfo file(path);
    const QDateTime changed = std::max(file.lastModified(), file.metadataChangeTime());
    const QString probe = path + QStringLiteral(".tick");
    const bool past = until([&] {
        QFile f(probe);
        return f.open(QIODevice::WriteOnly) && f.write("t", 1) == 1 && (f.close(), QFileInfo(probe).lastModified() > changed);
    });
    QFile::remove(probe);
    return past;
}

} // namespace waits
