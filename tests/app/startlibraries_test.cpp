// The libraries the programs open themselves when first needed (libcurl, SQLCipher, GIO) are not
// among those the dynamic loader loads and binds before main(): linked again, each would lengthen
// every start by what it and its own libraries cost, whether or not the start uses them.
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

} // namespace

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
