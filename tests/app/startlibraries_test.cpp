// The libraries the programs open themselves when first needed (libcurl, SQLCipher, GIO) are not
// among those the dynamic loader loads and binds before main(): linked again, each would lengthen
// every start by what it and its own libraries cost, whether or not the start uses them.
#include "common/core/CatalogDb.h"
#include "common/core/UpdateCheck.h"
#include "support/FixtureServer.h"
#include "support/LoadedWindow.h"
#include "support/ProgramRun.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The libraries a program file names for the dynamic loader (its NEEDED entries), as objdump reads
// them.
QStringList neededLibraries(const QString &program)
{
    QProcess objdump;
    objdump.start(QStringLiteral("objdump"), {QStringLiteral("-p"), program});
    if (!objdump.waitForFinished(30000) || objdump.exitCode() != 0)
        return {QStringLiteral("(objdump failed: %1)").arg(QString::fromUtf8(objdump.readAllStandardError()))};
    QStringList needed;
    const QRegularExpression entry(QStringLiteral("^\\s*NEEDED\\s+(\\S+)$"), QRegularExpression::MultilineOption);
    for (auto it = entry.globalMatch(QString::fromUtf8(objdump.readAllStandardOutput())); it.hasNext();)
        needed << it.next().captured(1);
    return needed;
}

class UnloadableLibraries : public DataFolderTest
{
};

} // namespace

// A machine where libcurl or SQLCipher cannot be loaded (a file by its name that is no library,
// found first on the loader's path): the program starts all the same and stays. Without libcurl
// its update check fails as one without a connection (and says so in a box); without SQLCipher
// the update check reaches its page and the catalogue check after it fails as a catalogue that
// will not open (and says so in a box). With both to be had, the update check reaches its page.
TEST_F(UnloadableLibraries, TheProgramStartsAndStays)
{
    common::createCatalog();
    FixtureServer space;
    space.serve(QStringLiteral("/version.html"),
                FixtureServer::Response::page(QByteArray::number(common::runningbuild) + " Tavolin http://127.0.0.1/ "));
    QProcessEnvironment env = programrun::environment(m_dir.path(), space.baseUrl());
    for (const char *missing : {"", TAVOLIN_SQLCIPHER_SONAME, TAVOLIN_CURL_SONAME}) {
        SCOPED_TRACE(*missing ? missing : "both to be had");
        QTemporaryDir libraries;
        if (*missing) {
            QFile notALibrary(libraries.filePath(QString::fromLatin1(missing)));
            ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly) && notALibrary.write("no library\n") > 0);
        }
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries.path());
        space.clearLog();
        const bool webMissing = QLatin1String(missing) == QLatin1String(TAVOLIN_CURL_SONAME);
        std::string output;
        EXPECT_TRUE(programrun::runsOn(env, space, webMissing ? 3000 : 30000, 1500, &output)) << output;
        EXPECT_EQ(space.requests().size(), webMissing ? 0 : 1);
    }
}
TEST(StartLibraries, NeitherProgramLinksALibraryItOpensWhenFirstNeeded)
{
    for (const QString &program : {QStringLiteral(TAVOLIN_BINARY_DIR "/app/tavolin"),
                                  QStringLiteral(TAVOLIN_BINARY_DIR "/calculator/pellund")}) {
        const QStringList needed = neededLibraries(program);
        // The toolkit's libraries are there: the list is the loader's, read whole.
        EXPECT_TRUE(needed.contains(QStringLiteral("libQt6Widgets.so.6"))) << program.toStdString() << ": "
                                                                          << needed.join(u' ').toStdString();
        for (const QString &library : needed)
            for (const char *opened : {"libcurl", "libsqlcipher", "libgio-", "libgobject-", "libcrypto", "libssl"})
                EXPECT_FALSE(library.startsWith(QLatin1String(opened)))
                    << program.toStdString() << " links " << library.toStdString();
    }
}
