// A permissions test as an ordinary user. CI runs the tests as root, who may write any file and
// replace any file whatever its mode, so what an ordinary user meets is only seen from a process
// that is one: a child forked from the test (as inSizeLimitedChild forks), which gives the
// test's folder to the user nobody and drops to that user before it does anything else.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// The user and group an ordinary child runs as when the test runs as root.
inline constexpr unsigned ordinaryUserId = 65534;

// Runs body in a forked child as an ordinary user and returns its answer ("child failed" when the
// child did not end normally, or could not become an ordinary user). As root, the child first
// makes folder and everything in it (links themselves, never what they lead to) the ordinary
// user's, then drops its groups, group and user for good; a test that does not run as root is an
// ordinary user already and is only forked.
QByteArray asOrdinaryUser(const QString &folder, const std::function<QByteArray()> &body);
