// Where the file dialogs of both programs open: the first one of a kind in the user's documents
// folder (the programs are often started from some other folder), every later one in the folder
// last used for that kind of file, the open of a kind in the folder its save used.
#include "app/frmDemo.h"
#include "calculator/Form1.h"
#include "calculator/Pages.h"
#include "calculator/core/Transcript.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/LoadedWindow.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A home folder of the test's own, with a documents folder in it, for the test's length.
class OwnHome
{
public:
    OwnHome() : m_old(qgetenv("HOME"))
    {
        qputenv("HOME", m_home.path().toUtf8());
        QDir(m_home.path()).mkdir(QStringLiteral("Documents"));
    }
    ~OwnHome() { qputenv("HOME", m_old); }
    QString documents() const { return m_home.filePath(QStringLiteral("Documents")); }
    // A folder a person chose in a dialog.
    QString folder(const char *name) const
    {
        const QString path = m_home.filePath(QString::fromUtf8(name));
        QDir().mkpath(path);
        return path;
    }

private:
    QTemporaryDir m_home;
    QByteArray m_old;
};

class DialogFolders : public LoadedWindowTest
{
protected:
    OwnHome home;
};

} // namespace

// Each of the File menu's saves: the first opens in the documents folder whatever folder the
// program was started from; the next one of the same kind opens where the first saved, and a
// save of another kind in between does not move it.
TEST_F(DialogFolders, EachKindOfFileOpensWhereItWasLastSavedElseInTheDocumentsFolder)
{
    ASSERT_NO_FATAL_FAILURE(addStatisticsFromTheSearchList());
    ScriptedDialogs dialogs;
    const struct {
        const char *item;
        QAction *action;
        const char *folder; // where the person saves
        int filterIndex;
        bool told;          // a message says the file was saved
    } saves[] = {
        {"시간표 저장하기", w->MNUFile[2], "시간표", 1, false},
        {"그림 파일로 저장", w->MNUFile[4], "그림", 1, true},
        {"다른 형식으로 내보내기", w->MNUFile[5], "내보내기", 3, true},
    };
    for (const auto &s : saves) {
        SCOPED_TRACE(s.item);
        ASSERT_EQ(s.action->text(), QString::fromUtf8(s.item));
        const QString chosen = home.folder(s.folder);
        const QString name = s.filterIndex == 3 ? QStringLiteral("/파일.htm") : QStringLiteral("/파일");
        dialogs.answerFile(chosen + name, s.filterIndex);
        if (s.told)
            dialogs.answer(platform::vbOK);
        const size_t before = dialogs.calls().size();
        s.action->trigger();
        ASSERT_GT(dialogs.calls().size(), before);
        EXPECT_EQ(dialogs.calls()[before].kind, DialogKind::SaveFile);
        EXPECT_EQ(dialogs.calls()[before].file.initDir, home.documents());
        // Once more, cancelled: where the first saved.
        dialogs.answerFile(QString());
        const size_t again = dialogs.calls().size();
        s.action->trigger();
        ASSERT_EQ(dialogs.calls().size(), again + 1);
        EXPECT_EQ(dialogs.calls()[again].file.initDir, chosen);
    }
    // The timetable's save after the others, and its open (the timetable saved: nothing asked
    // first): where timetables were saved.
    for (QAction *item : {w->MNUFile[2], w->MNUFile[1]}) {
        SCOPED_TRACE(item->text().toStdString());
        dialogs.answerFile(QString());
        const size_t before = dialogs.calls().size();
        item->trigger();
        ASSERT_EQ(dialogs.calls().size(), before + 1);
        EXPECT_EQ(dialogs.calls()[before].kind, item == w->MNUFile[1] ? DialogKind::OpenFile : DialogKind::SaveFile);
        EXPECT_EQ(dialogs.calls()[before].file.initDir, home.folder("시간표"));
    }
}

// Pellund's grade sheet: saved first in the documents folder, saved and opened next in the
// folder it was saved to.
TEST(DialogFoldersInCalculator, TheGradeSheetOpensWhereItWasLastSaved)
{
    OwnHome home;
    ScriptedDialogs dialogs;
    calculator::Form1 w;
    w.Load(QString());
    w.show();
    const calculator::TranscriptResult read = calculator::parseTranscript(pages::workedBlank());
    ASSERT_TRUE(read.ok());
    w.takeTranscript(read.transcript);
    ASSERT_EQ(w.MNUFile[2]->text(), QStringLiteral("성적표 저장하기"));

    const QString chosen = home.folder("성적");
    dialogs.answerFile(chosen + QStringLiteral("/성적.tvl2"));
    w.MNUFile[2]->trigger();
    dialogs.answerFile(QString());
    w.MNUFile[2]->trigger();
    dialogs.answerFile(QString());
    w.MNUFile[1]->trigger();
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[0].file.initDir, home.documents());
    EXPECT_EQ(dialogs.calls()[1].file.initDir, chosen);
    EXPECT_EQ(dialogs.calls()[2].kind, DialogKind::OpenFile);
    EXPECT_EQ(dialogs.calls()[2].file.initDir, chosen);
}
