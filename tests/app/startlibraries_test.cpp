// The libraries the programs cannot run without are linked: libcurl (Tavolin's web requests) and
// SQLCipher (both programs' catalogue) are among those the dynamic loader loads before main(), so
// that a package's dependencies, computed from them, carry them, and a machine without one is told
// so by the system at once, naming it. GIO, which only GNOME's proxy setting needs, is opened where
// that setting is first read (tests/platform/web_desktopproxy_test.cpp starts the program where
// it cannot be loaded).
#include "support/ProgramRun.h"
#include "support/Waits.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString tavolin = QStringLiteral(TAVOLIN_BINARY_DIR "/app/tavolin");
const QString pellund = QStringLiteral(TAVOLIN_BINARY_DIR "/calculator/pellund");

// The libraries a program file names for the dynamic loader (its NEEDED entries), as objdump reads
// them.
QStringList neededLibraries(const QString &program)
{
    QProcess objdump;
    objdump.start(QStringLiteral("objdump"), {QStringLiteral("-p"), program});
    if (!objdump.waitForFinished(waits::kHangMs) || objdump.exitCode() != 0)
        return {QStringLiteral("(objdump failed: %1)").arg(QString::fromUtf8(objdump.readAllStandardError()))};
    QStringList needed;
    const QRegularExpression entry(QStringLiteral("^\\s*NEEDED\\s+(\\S+)$"), QRegularExpression::MultilineOption);
    for (auto it = entry.globalMatch(QString::fromUtf8(objdump.readAllStandardOutput())); it.hasNext();)
        needed << it.next().captured(1);
    return needed;
}

} // namespace

TEST(StartLibraries, TheProgramsLinkWhatTheyCannotRunWithoutAndNotGio)
{
    const struct {
        QString program;
        QStringList linked;
    } cases[] = {
        {tavolin, {QStringLiteral(TAVOLIN_CURL_SONAME), QStringLiteral(TAVOLIN_SQLCIPHER_SONAME)}},
        {pellund, {QStringLiteral(TAVOLIN_SQLCIPHER_SONAME)}},
    };
    for (const auto &c : cases) {
        const QStringList needed = neededLibraries(c.program);
        SCOPED_TRACE(c.program.toStdString() + ": " + needed.join(u' ').toStdString());
        // The toolkit's libraries are there: the list is the loader's, read whole.
        EXPECT_TRUE(needed.contains(QStringLiteral("libQt6Widgets.so.6")));
        for (const QString &library : c.linked)
            EXPECT_TRUE(needed.contains(library)) << "does not link " << library.toStdString();
        for (const QString &library : needed)
            for (const char *opened : {"libgio-", "libgobject-"})
                EXPECT_FALSE(library.startsWith(QLatin1String(opened))) << "links " << library.toStdString();
    }
}

// A machine where libcurl or SQLCipher cannot be loaded (a file by its name that is no library,
// found first on the loader's path): the program does not start, and the dynamic loader's own
// message names the library.
TEST(UnloadableLibraries, TheProgramDoesNotStartAndTheLoaderNamesTheLibrary)
{
    const struct {
        QString program;
        const char *library;
    } cases[] = {
        {tavolin, TAVOLIN_CURL_SONAME},
        {tavolin, TAVOLIN_SQLCIPHER_SONAME},
        {pellund, TAVOLIN_SQLCIPHER_SONAME},
    };
    QTemporaryDir appdata;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program.toStdString() + " without " + c.library);
        QTemporaryDir libraries;
        QFile notALibrary(libraries.filePath(QString::fromLatin1(c.library)));
        ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly) && notALibrary.write("no library\n") > 0);
        notALibrary.close();
        // Nothing leaves the machine, should the program start after all.
        QProcessEnvironment env = programrun::environment(appdata.path(), QStringLiteral("http://127.0.0.1:9"));
        env.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries.path());
        const programrun::Ending ending = programrun::runToEnd(c.program, env, waits::kHangMs);
        EXPECT_TRUE(ending.ended) << "still running at the hang limit";
        // The loader's own status for a library it cannot load.
        EXPECT_EQ(ending.exitCode, 127) << ending.errors.toStdString();
        // "tavolin: error while loading shared libraries: /tmp/…/libcurl.so.4: file too short"
        const QRegularExpression message(QStringLiteral("error while loading shared libraries: (\\S*/)?")
                                         + QRegularExpression::escape(QString::fromLatin1(c.library)) + u':');
        EXPECT_TRUE(ending.errors.contains(message)) << ending.errors.toStdString();
    }
}
