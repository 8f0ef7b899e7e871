// A write the kernel refuses, without root and without a mocked file system: a forked child
// process whose files may grow to a limit only (RLIMIT_FSIZE), started the way the programs start
// themselves (platform::startProcess), so that a write past the limit does to it what it does to
// them: fail with EFBIG, as one on a full disk fails with ENOSPC.
#pragma once

#include "support/ScriptedDialogs.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <sys/resource.h>
#include <vector>

// Runs body in a child process forked from this one, whose files may grow to at most limit
// bytes; the child's answer comes back through a pipe. The parent's state is the child's
// starting point and stays as it was: what the child did shows only in the files and in the
// answer. "child failed" when the child did not end normally. The body must not show a new
// window: the child has no helper threads to paint it with.
QByteArray inSizeLimitedChild(rlim_t limit, const std::function<QByteArray()> &body);

// The same fork without the limit: prepare runs first in the child (false ends it as failed),
// then body, whose answer comes back.
QByteArray inForkedChild(const std::function<bool()> &prepare, const std::function<QByteArray()> &body);

// What the child's scripted person was shown, with notes of the child's own (a flag, a count),
// packed for the way back and unpacked by the parent.
struct ChildReport {
    std::vector<DialogCall> calls;
    QStringList notes;
};
QByteArray packReport(const ChildReport &report);
ChildReport unpackReport(const QByteArray &bytes);
