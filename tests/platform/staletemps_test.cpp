// The temporaries of an interrupted whole-file save are removed at start-up; nothing else is.
#include "platform/core/StaleTemps.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void write(const QString &path, const QDateTime &modified)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("whole file");
    ASSERT_TRUE(f.flush());
    ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

TEST(StaleTemps, OnlyTheWriterOwnOldTemporariesGo)
{
    QTemporaryDir dir;
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        const char *name;
        QDateTime modified;
        bool removed;
    } files[] = {
        {".Tavolin.fav.tavolin-tmp-Ab12Cd", old, true},       // a save killed between write and rename
        {".Tavolin.ini.tavolin-tmp-x", old, true},
        {".TavolinSC.ini.tavolin-tmp-9", now, false},         // a save another program makes right now
        {"Tavolin.fav", old, false},                          // the files themselves
        {"Tavolin.fav.tavolin-tmp-Ab12Cd", old, false},       // not a hidden temporary of the writer
        {".Tavolin.fav", old, false},
        {".hidden-note", old, false},
        {"Tavolin 메모장.txt", old, false},
    };
    for (const auto &f : files)
        write(dir.filePath(QString::fromUtf8(f.name)), f.modified);

    EXPECT_EQ(platform::removeStaleTemporaries(dir.path()), 2);

    for (const auto &f : files)
        EXPECT_EQ(QFile::exists(dir.filePath(QString::fromUtf8(f.name))), !f.removed) << f.name;
    EXPECT_TRUE(platform::isWholeFileTemporary(QStringLiteral(".a.tavolin-tmp-1")));
    EXPECT_FALSE(platform::isWholeFileTemporary(QStringLiteral("a.tavolin-tmp-1")));
}

} // namespace
