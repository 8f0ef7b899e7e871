// What ./run.sh builds: the programs and everything they run with, and nothing of the tests,
// benchmarks or fuzz targets; and scripts/build, which builds the targets it is given.
#include "support/Fixtures.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QString sourceDir() { return QDir::cleanPath(fixturePath(QStringLiteral("../.."))); }

// The targets run.sh hands to scripts/build, as its one build line names them; none means
// ninja's default, everything.
QStringList runShTargets()
{
    QFile script(sourceDir() + QStringLiteral("/run.sh"));
    EXPECT_TRUE(script.open(QIODevice::ReadOnly)) << script.fileName().toStdString();
    static const QRegularExpression buildLine(QStringLiteral("^\\s*scripts/build\\b([^#]*)"));
    QList<QStringList> found;
    for (const QString &line : QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = buildLine.match(line);
        if (m.hasMatch())
            found.append(m.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts));
    }
    EXPECT_EQ(found.size(), 1) << "run.sh should build in one line that starts with scripts/build";
    if (found.size() != 1)
        return {};
    QStringList targets;
    for (const QString &word : found.first()) {
        // The list is read as written: a variable or a quote would hide what is built.
        EXPECT_FALSE(word.contains(QRegularExpression(QStringLiteral("[$\"'`]")))) << word.toStdString();
        if (!word.startsWith(QLatin1Char('-')))
            targets.append(word);
    }
    return targets;
}

// The files the build makes on the way to the targets (the build folder's outputs, relative to
// it) and the source files it reads, as ninja's graph of the build folder holds them: no state
// of the folder counts, only what building the targets from nothing would run.
struct Reached {
    QSet<QString> made;
    QSet<QString> read;
};

Reached reachedFrom(const QStringList &targets)
{
    QProcess ninja;
    ninja.start(QStringLiteral(TAVOLIN_MAKE_PROGRAM),
                QStringList{QStringLiteral("-C"), QStringLiteral(TAVOLIN_BINARY_DIR), QStringLiteral("-t"),
                            QStringLiteral("graph")}
                    + (targets.isEmpty() ? QStringList{QStringLiteral("all")} : targets));
    EXPECT_TRUE(ninja.waitForFinished(60000));
    EXPECT_EQ(ninja.exitCode(), 0) << ninja.readAllStandardError().toStdString();
    const QString binary = QDir::cleanPath(QStringLiteral(TAVOLIN_BINARY_DIR)) + QLatin1Char('/');
    // A file or phony node; the rules' nodes are drawn as ellipses.
    static const QRegularExpression node(QStringLiteral("^\"0x[0-9a-f]+\" \\[label=\"([^\"]*)\"\\]$"));
    Reached reached;
    for (const QString &line : QString::fromUtf8(ninja.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = node.match(line);
        if (!m.hasMatch())
            continue;
        QString path = m.captured(1);
        if (path.startsWith(binary))
            path = path.mid(binary.size());
        if (path.startsWith(QLatin1Char('/')))
            reached.read.insert(path);
        // A folder's own "all" only gathers that folder's targets.
        else if (path.contains(QLatin1Char('/')) && !path.endsWith(QStringLiteral("/all")))
            reached.made.insert(path);
    }
    return reached;
}

const QStringList kTestFolders{QStringLiteral("tests/"), QStringLiteral("bench/"), QStringLiteral("fuzz/")};

bool ofTheTests(const QString &made)
{
    return std::any_of(kTestFolders.begin(), kTestFolders.end(),
                       [&](const QString &folder) { return made.startsWith(folder); });
}

QStringList sorted(QSet<QString> set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

TEST(RunSh, BuildsThePrograms_TheirHelpersAndTheDemoServer_AndNothingOfTheTests)
{
    if (QStringLiteral(TAVOLIN_GENERATOR) != QStringLiteral("Ninja"))
        GTEST_SKIP() << "the build folder is not ninja's (scripts/build makes one)";
    const Reached run = reachedFrom(runShTargets());

    // What run.sh starts, what Tavolin starts (Pellund, from the Help menu) and what it installs
    // into the data folder (the download helper and the launcher).
    for (const char *program : {"app/tavolin", "calculator/pellund", "app/DV.exe", "app/Dravenhol.exe",
                                "helpers/demoserver/tavolin-demoserver"})
        EXPECT_TRUE(run.made.contains(QString::fromLatin1(program))) << program;

    QStringList ofTests;
    for (const QString &made : run.made)
        if (ofTheTests(made))
            ofTests.append(made);
    const QString source = sourceDir() + QLatin1Char('/');
    for (const QString &read : run.read)
        if (read.startsWith(source) && ofTheTests(read.mid(source.size())))
            ofTests.append(read);
    ofTests.sort();
    EXPECT_TRUE(ofTests.isEmpty()) << ofTests.size() << " files of the tests, first "
                                   << ofTests.mid(0, 5).join(QStringLiteral(", ")).toStdString();

    // Everything else the build makes is what the programs run with (a generated header, an
    // installed helper, a file a step writes beside them): run.sh must make it too.
    QStringList leftOut;
    for (const QString &made : reachedFrom({}).made)
        if (!ofTheTests(made) && !run.made.contains(made))
            leftOut.append(made);
    leftOut.sort();
    EXPECT_TRUE(leftOut.isEmpty()) << "the build makes, run.sh does not: "
                                   << leftOut.join(QStringLiteral(", ")).toStdString();
    // The graph was read at all: the programs alone are hundreds of files.
    EXPECT_GT(run.made.size(), 100) << sorted(run.made).join(QStringLiteral(", ")).toStdString();
}

// scripts/build run with a cmake that only writes down how it was called, one line a call: the
// arguments, then CCACHE_BASEDIR and CXXFLAGS as that call saw them.
QStringList cmakeCalls(const QStringList &arguments, const QString &buildDir)
{
    QTemporaryDir bin;
    const QString log = bin.filePath(QStringLiteral("calls"));
    QFile stub(bin.filePath(QStringLiteral("cmake")));
    EXPECT_TRUE(stub.open(QIODevice::WriteOnly));
    stub.write("#!/bin/sh\nprintf '%s | %s | %s\\n' \"$*\" \"$CCACHE_BASEDIR\" \"$CXXFLAGS\" >>\"$CALLS\"\n");
    stub.close();
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), bin.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("CALLS"), log);
    env.insert(QStringLiteral("TAVOLIN_BUILD_DIR"), buildDir);
    env.insert(QStringLiteral("TAVOLIN_JOBS"), QStringLiteral("3"));
    env.insert(QStringLiteral("TAVOLIN_WERROR"), QStringLiteral("ON"));
    env.remove(QStringLiteral("CFLAGS"));
    env.remove(QStringLiteral("CXXFLAGS"));
    QProcess build;
    build.setProcessEnvironment(env);
    build.setProcessChannelMode(QProcess::MergedChannels);
    build.start(sourceDir() + QStringLiteral("/scripts/build"), arguments);
    EXPECT_TRUE(build.waitForFinished(30000));
    EXPECT_EQ(build.exitCode(), 0) << build.readAll().toStdString();
    QFile calls(log);
    EXPECT_TRUE(calls.open(QIODevice::ReadOnly));
    return QString::fromUtf8(calls.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(ScriptsBuild, BuildsTheTargetsItIsGiven_AndPassesOptionsToTheFirstConfigure)
{
    QTemporaryDir where;
    const QString dir = where.filePath(QStringLiteral("build"));
    const QString root = QFileInfo(sourceDir()).canonicalFilePath();
    const QString prefixMap = QStringLiteral("-fdebug-prefix-map=") + root + QStringLiteral("=.");
    const QString configure = QStringLiteral("-S . -B ") + dir + QStringLiteral(" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo");
    const QString werror = QStringLiteral("-S . -B ") + dir + QStringLiteral(" -DTAVOLIN_WERROR=ON | ") + root + QStringLiteral(" | ");
    const QString after = QStringLiteral(" | ") + root + QStringLiteral(" | ");
    const struct {
        QStringList arguments;
        QString configureOptions;
        QString build;
    } cases[] = {
        {{}, {}, QStringLiteral("--build ") + dir + QStringLiteral(" -- -j3")},
        {{QStringLiteral("tavolin_programs")}, {},
         QStringLiteral("--build ") + dir + QStringLiteral(" --target tavolin_programs -- -j3")},
        {{QStringLiteral("tavolin"), QStringLiteral("-DTAVOLIN_SANITIZE=ON"), QStringLiteral("pellund")},
         QStringLiteral(" -DTAVOLIN_SANITIZE=ON"),
         QStringLiteral("--build ") + dir + QStringLiteral(" --target tavolin pellund -- -j3")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(cmakeCalls(c.arguments, dir),
                  (QStringList{configure + c.configureOptions + after + prefixMap, werror, c.build + after}));
    }
    // A folder already configured is not configured anew.
    QDir().mkpath(dir);
    QFile configured(dir + QStringLiteral("/build.ninja"));
    ASSERT_TRUE(configured.open(QIODevice::WriteOnly));
    configured.close();
    EXPECT_EQ(cmakeCalls({QStringLiteral("tavolin_programs")}, dir),
              (QStringList{werror, QStringLiteral("--build ") + dir + QStringLiteral(" --target tavolin_programs -- -j3") + after}));
}

} // namespace
