/*
 * Tests two ways of serving desktop requests. A recorder takes over desktop() for as long as it
 * lives, answers from results set beforehand and keeps the requests for inspection. The system
 * desktop is called directly: it starts a real program, judged by the files that program leaves
 * behind, and must return false for what it cannot start or open. Its clipboard is read back after
 * being written.
 */
#include "support/RecordingDesktop.h"
#include "support/Waits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

TEST(RecordingDesktop, RecordsRequestsAndReturnsScriptedResults)
{
    platform::Desktop *before = &desktop();
    {
        RecordingDesktop recorder;
        // A queued result serves one request, the next falls back to the default, which is true
        // until setDefaultResult changes it: hence false, true, false for the three requests
        // below.
        recorder.queueResult(false);
        EXPECT_FALSE(desktop().startProgram(QStringLiteral("/data/Dravenhol.exe"),
                                            {QStringLiteral("divizuv"), QStringLiteral("\"대학 국어\"")},
                                            QStringLiteral("/data"), false));
        EXPECT_TRUE(desktop().openUrl(QStringLiteral("http://127.0.0.1/sugang/cc/cc100.action")));
        recorder.setDefaultResult(false);
        EXPECT_FALSE(desktop().openFolder(QStringLiteral("/data")));
        desktop().setClipboardText(QStringLiteral("034.001"));
        EXPECT_EQ(desktop().clipboardText(), QStringLiteral("034.001"));
        desktop().clearClipboard();
        EXPECT_TRUE(desktop().clipboardText().isEmpty());

        const auto &r = recorder.requests();
        // Three, not six: the clipboard calls are kept apart, in clipboardHistory(), where
        // clearing shows up as an empty text.
        ASSERT_EQ(r.size(), 3u);
        EXPECT_EQ(r[0].kind, DesktopRequestKind::StartProgram);
        EXPECT_EQ(r[0].arguments, (QStringList{"divizuv", "\"대학 국어\""}));
        EXPECT_EQ(r[0].workingFolder, QStringLiteral("/data"));
        EXPECT_EQ(r[1].target, QStringLiteral("http://127.0.0.1/sugang/cc/cc100.action"));
        EXPECT_EQ(r[2].kind, DesktopRequestKind::OpenFolder);
        EXPECT_EQ(recorder.clipboardHistory(), (QStringList{"034.001", ""}));
    }
    EXPECT_EQ(&desktop(), before);
}

TEST(SystemDesktop, StartsProgramsWithArgumentsPassedVerbatim)
{
    QTemporaryDir dir;
    // Names a shell would split, unquote or expand must arrive as one argument each.
    const QStringList names{QStringLiteral("두 단어.txt"), QStringLiteral("\"따옴표\" $(date).txt"),
                            QStringLiteral("a;b|c&.txt")};
    for (bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        // A folder for each round, so that files made in the first cannot satisfy the second.
        const QString folder = dir.filePath(hidden ? QStringLiteral("h") : QStringLiteral("n"));
        ASSERT_TRUE(QDir().mkpath(folder));
        SystemDesktop system;
        ASSERT_TRUE(system.startProgram(QStringLiteral("/usr/bin/touch"), names, folder, hidden));
        // startProgram may return before touch has made its files, so they are waited for.
        for (const QString &name : names)
            EXPECT_TRUE(waits::until([&] { return QFile::exists(folder + '/' + name); }))
                << name.toStdString();
        // The count catches a split name, which would leave extra files: "두 단어.txt" would become
        // "두" and "단어.txt".
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), names.size());
    }
}

TEST(SystemDesktop, RefusesWhatCannotBeStartedOrOpened)
{
    QTemporaryDir dir;
    SystemDesktop system;
    EXPECT_FALSE(system.startProgram(dir.filePath(QStringLiteral("없는 프로그램")), {}));
    EXPECT_FALSE(system.startProgram({}, {}));
    EXPECT_FALSE(system.startProgram(QStringLiteral("/usr/bin/touch"), {QStringLiteral("x")},
                                     dir.filePath(QStringLiteral("없는 폴더"))));
    EXPECT_FALSE(system.openFolder(dir.filePath(QStringLiteral("없는 폴더"))));
    EXPECT_FALSE(system.openTextFile(dir.filePath(QStringLiteral("memo.txt"))));
    EXPECT_FALSE(system.openTextFile(dir.path())); // a folder is no text file
}

TEST(SystemDesktop, ClipboardHoldsTextExactly)
{
    SystemDesktop system;
    // Holds a CR LF pair and Korean letters, which must both come back unchanged.
    const QString text = QStringLiteral("Tavolin 1.6B :: 교과목번호\r\n034.001");
    system.setClipboardText(text);
    EXPECT_EQ(system.clipboardText(), text);
    system.clearClipboard();
    EXPECT_TRUE(system.clipboardText().isEmpty());
}
