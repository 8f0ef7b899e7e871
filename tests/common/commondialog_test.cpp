// The file-dialog class over the scripted dialogs: what each dialog is asked for, and what comes
// back in the arguments when a file is chosen and when the dialog is cancelled.
#include "common/cCommonDialog.h"
#include "common/core/FileDialogRules.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using common::cCommonDialog;
using common::OpenFileArgs;
using common::SaveFileArgs;

namespace {

// A filter lists description and pattern in turn, split by '|'. Two pairs here, and the index that
// picks one counts from 1.
const QString kTimetableFilter = QStringLiteral("Tavolin 시간표 파일 (*.tvl)|*.tvl|모든 파일|*.*");
// The chosen pair comes back with a NUL between description and pattern. It is joined in as a
// QChar because a plain C string would end at the NUL.
const QChar kNul(0);

} // namespace

// Each case scripts one answer, runs the dialog, then checks both sides: what the arguments hold
// afterwards and what the recorded request asked for.
TEST(CommonDialog, OpenHandsBackThePathTheTitleAndTheChosenPair)
{
    const QString path = QStringLiteral("/home/학생/2014년 1학기/내 시간표.tvl");
    // Filter goes in as the whole list and comes back as the chosen pair alone. Index 3 of a
    // two-pair list gives an empty pair, yet the call still succeeds and FilterIndex stays 3.
    const struct {
        const char *why;
        QString filter;
        int chosenIndex;
        QString pair;
    } cases[] = {
        {"the first of two pairs", kTimetableFilter, 1, QStringLiteral("Tavolin 시간표 파일 (*.tvl)") + kNul + "*.tvl"},
        {"the second of two pairs", kTimetableFilter, 2, QStringLiteral("모든 파일") + kNul + "*.*"},
        {"the default filter's one pair", common::kAllFilesFilter, 1, QStringLiteral("All (*.*)") + kNul + " *.*"},
        {"a ':' stays in its description", QStringLiteral("학점계산기: 성적표 (*.tvl2)|*.tvl2|모든 파일|*.*"), 2,
         QStringLiteral("모든 파일") + kNul + "*.*"},
        {"an index that names no pair", kTimetableFilter, 3, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Made anew for each case, so the count of one call below covers this case alone.
        ScriptedDialogs dialogs;
        dialogs.answerFile(path, c.chosenIndex);
        cCommonDialog dialog;
        OpenFileArgs args;
        args.Filter = c.filter;
        args.DefaultExt = QStringLiteral("TVL");
        EXPECT_TRUE(dialog.VBGetOpenFileName(args));
        EXPECT_EQ(args.Filename, path); // whole, Korean letters and blanks included
        EXPECT_EQ(args.FileTitle, QStringLiteral("내 시간표.tvl"));
        EXPECT_EQ(args.FilterIndex, c.chosenIndex);
        EXPECT_EQ(args.Filter, c.pair);
        // The case sets no flags itself: the file-must-exist switch is on in default arguments and
        // is reported back as a flag.
        EXPECT_EQ(args.flags, common::ofn::FileMustExist);
        EXPECT_FALSE(args.ReadOnly);
        EXPECT_EQ(dialog.APIReturn(), 1);
        EXPECT_EQ(dialog.ExtendedError(), 0);
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].kind, DialogKind::OpenFile);
        const platform::FileRequest &asked = dialogs.calls()[0].file;
        EXPECT_EQ(asked.filter, c.filter);
        // The request starts at the default first pair. The scripted index is the user's choice
        // and shows only in the arguments afterwards.
        EXPECT_EQ(asked.filterIndex, 1);
        EXPECT_EQ(asked.defaultExt, QStringLiteral("TVL"));
        EXPECT_TRUE(asked.fileMustExist);
        EXPECT_EQ(asked.owner, nullptr);
    }
}

TEST(CommonDialog, FlagsFollowTheSwitchesAndDropHookAndTemplate)
{
    // Each switch adds its own bit to the caller's flags, and 0x20 and 0x40 are masked out: 0x68
    // with no switch on leaves 0x8.
    const struct {
        const char *why;
        qint32 in;
        bool mustExist, multi, hide, readOnly;
        qint32 open;
    } cases[] = {
        {"nothing on", 0, false, false, false, false, 0},
        {"every switch", 0, true, true, true, true, 0x1000 | 0x200 | 0x4 | 0x1},
        {"hook and template cleared", 0x20 | 0x40 | 0x8, false, false, false, false, 0x8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(common::openDialogFlags(c.in, c.mustExist, c.multi, c.hide, c.readOnly), c.open);
    }
    // 0x60 is masked out here too, leaving only 0x2 for the overwrite prompt and the constant 0x4.
    EXPECT_EQ(common::saveDialogFlags(0x60, true), 0x2 | 0x4);
    EXPECT_EQ(common::saveDialogFlags(0, false), 0x4); // the read-only box is always hidden

    // The read-only mark among the caller's flags comes back as a ticked box.
    ScriptedDialogs dialogs;
    dialogs.answerFile(QStringLiteral("/tmp/a.tvl"));
    cCommonDialog dialog;
    OpenFileArgs args;
    args.flags = common::ofn::ReadOnly;
    EXPECT_TRUE(dialog.VBGetOpenFileName(args));
    EXPECT_TRUE(args.ReadOnly);
    // Caller's flags and switches are combined: ReadOnly was passed in, FileMustExist comes from
    // the default switch.
    EXPECT_EQ(args.flags, common::ofn::ReadOnly | common::ofn::FileMustExist);
}

TEST(CommonDialog, SaveAsksBeforeReplacingAndReportsTheChoice)
{
    for (bool prompt : {true, false}) {
        SCOPED_TRACE(prompt);
        ScriptedDialogs dialogs;
        dialogs.answerFile(QStringLiteral("/tmp/시간표.TVL"), 1);
        cCommonDialog dialog;
        SaveFileArgs args;
        args.OverWritePrompt = prompt;
        args.Filter = kTimetableFilter;
        EXPECT_TRUE(dialog.VBGetSaveFileName(args));
        EXPECT_EQ(args.Filename, QStringLiteral("/tmp/시간표.TVL"));
        EXPECT_EQ(args.FileTitle, QStringLiteral("시간표.TVL"));
        // 0x4 is set either way and the prompt adds 0x2, so 0x6 with it and 0x4 without.
        EXPECT_EQ(args.flags, prompt ? 0x6 : 0x4);
        EXPECT_EQ(args.Filter, QStringLiteral("Tavolin 시간표 파일 (*.tvl)") + kNul + "*.tvl");
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].kind, DialogKind::SaveFile);
        // The prompt has to reach the dialog request as well as the returned flags, since the
        // request is what the dialog acts on.
        EXPECT_EQ(dialogs.calls()[0].file.overwritePrompt, prompt);
    }
}

TEST(CommonDialog, CancelClearsEveryOutput)
{
    ScriptedDialogs dialogs;
    // An empty answer is a cancel. Two are queued, one for the open and one for the save further
    // down, and they are used up in that order.
    dialogs.answerFile(QString()).answerFile(QString());
    cCommonDialog dialog;
    OpenFileArgs open;
    // Every field checked below for clearing starts with something in it, so that an output left
    // untouched by the cancel would show.
    open.Filename = QStringLiteral("/tmp/옛 시간표.tvl");
    open.FileTitle = QStringLiteral("옛 시간표.tvl");
    open.Filter = kTimetableFilter;
    open.flags = 0x8;
    EXPECT_FALSE(dialog.VBGetOpenFileName(open));
    EXPECT_TRUE(open.Filename.isEmpty());
    EXPECT_TRUE(open.FileTitle.isEmpty());
    EXPECT_EQ(open.flags, 0);
    // A cancelled open sets the index to -1, while a cancelled save sets it to 0.
    EXPECT_EQ(open.FilterIndex, -1);
    EXPECT_TRUE(open.Filter.isEmpty());
    // A cancel is no error: the return value is 0, and the extended error is 0 just as after a
    // choice.
    EXPECT_EQ(dialog.APIReturn(), 0);
    EXPECT_EQ(dialog.ExtendedError(), 0);
    // The initial name was offered.
    EXPECT_EQ(dialogs.calls()[0].file.fileName, QStringLiteral("/tmp/옛 시간표.tvl"));

    SaveFileArgs save;
    save.Filename = QStringLiteral("a.tvl");
    save.Filter = kTimetableFilter;
    save.flags = 0x8;
    EXPECT_FALSE(cCommonDialog().VBGetSaveFileName(save));
    EXPECT_TRUE(save.Filename.isEmpty());
    EXPECT_TRUE(save.FileTitle.isEmpty());
    EXPECT_EQ(save.flags, 0);
    EXPECT_EQ(save.FilterIndex, 0);
    EXPECT_TRUE(save.Filter.isEmpty());
}

TEST(CommonDialog, FileTitleColourAndCustomColours)
{
    cCommonDialog dialog;
    EXPECT_EQ(dialog.VBGetFileTitle(QStringLiteral("/home/학생/내 시간표.tvl")), QStringLiteral("내 시간표.tvl"));
    // A path that ends in a slash names no file, so its title is empty.
    EXPECT_EQ(dialog.VBGetFileTitle(QStringLiteral("/home/학생/")), QString());

    ScriptedDialogs dialogs;
    dialogs.answerColour(0x3366FF).cancelColour();
    qint32 colour = 0xFFFFFF;
    EXPECT_TRUE(dialog.VBChooseColor(colour));
    EXPECT_EQ(colour, 0x3366FF);
    EXPECT_EQ(dialogs.calls()[0].colour, 0xFFFFFF); // the dialog starts from the given colour
    // The colour is both input and output: a cancel overwrites it with -1, so a caller that wants
    // the old colour must keep its own copy.
    EXPECT_FALSE(dialog.VBChooseColor(colour));
    EXPECT_EQ(colour, -1);

    // Numbers outside 0 to 15 read -1 and are never written.
    EXPECT_EQ(dialog.CustomColor(16), -1);
    EXPECT_EQ(dialog.CustomColor(-1), -1);
    // Slot 0 is where -1 would land if clamped and 16 if wrapped round, so it is the one compared.
    const qint32 before = dialog.CustomColor(0);
    dialog.setCustomColor(-1, 0x123456);
    dialog.setCustomColor(16, 0x123456);
    EXPECT_EQ(dialog.CustomColor(0), before);
    dialog.setCustomColor(3, 0x123456);
    EXPECT_EQ(dialog.CustomColor(3), 0x123456);
    // Kept and back: the kept table of a fresh instance is all 0.
    dialog.LetCustomColor();
    // The kept table belongs to the instance: the 0x123456 just kept by the other dialog must not
    // turn up here.
    cCommonDialog fresh;
    fresh.GetCustomColor();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(fresh.CustomColor(i), 0) << i;
    // Clearing the slot after the table was kept means the value read below can only come from the
    // kept copy.
    dialog.setCustomColor(3, 0);
    dialog.GetCustomColor();
    EXPECT_EQ(dialog.CustomColor(3), 0x123456);
}

TEST(CommonDialog, SaveDialogOffersTheLastNameWithItsOwnFiltersExtension)
{
    // The pattern is in capitals, but an extension added from it is written in small letters. One
    // the name already has is matched without regard to case and left as typed.
    const QString picture = QStringLiteral("JPG 그림 파일(*.JPG)|*.JPG");
    // The third entry holds two patterns split by "; ". Either one counts as a match, and the
    // first is used when the extension must be replaced.
    const QString table = QStringLiteral("Excel 97 - 2003 통합 문서 (*.xls)|*.xls|iCalender 캘린더 형식 (*.ics)|*.ics|"
                                         "웹 페이지 HTML 문서 (*.htm; *.html)|*.htm; *.html|모든 파일 (*.*)|*.*");
    const QString text = QStringLiteral("텍스트 파일 (*.txt)|*.txt|모든 파일 (*.*)|*.*");
    const struct {
        const char *why;
        QString last;
        QString filter;
        int index;
        QString offered;
    } cases[] = {
        {"a calendar's name in the picture's dialog", "/home/학생/시간표1.ics", picture, 1, "/home/학생/시간표1.jpg"},
        {"a picture's name in the picture's dialog", "/home/학생/시간표1.jpg", picture, 1, "/home/학생/시간표1.jpg"},
        {"the extension in capitals stays", "/home/학생/시간표1.JPG", picture, 1, "/home/학생/시간표1.JPG"},
        {"a name without an extension", "/home/학생/시간표", picture, 1, "/home/학생/시간표.jpg"},
        {"a dot in a folder's name is no extension", "/home/학생/v1.5/시간표", text, 1, "/home/학생/v1.5/시간표.txt"},
        {"only the last extension is replaced", "/home/학생/시간표.2014.ics", text, 1, "/home/학생/시간표.2014.txt"},
        {"the calendar entry", "/home/학생/시간표1.xls", table, 2, "/home/학생/시간표1.ics"},
        {"either extension of the web page entry", "/home/학생/표.html", table, 3, "/home/학생/표.html"},
        {"the first extension of the web page entry", "/home/학생/표.txt", table, 3, "/home/학생/표.htm"},
        {"the entry of every file keeps the name", "/home/학생/표.ics", table, 4, "/home/학생/표.ics"},
        {"the default filter keeps the name", "/home/학생/표.ics", common::kAllFilesFilter, 1, "/home/학생/표.ics"},
        {"no name stays no name", "", picture, 1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(common::proposedSaveName(c.last, c.filter, c.index), c.offered);
    }
    // Seven bars make eight fields, hence four pairs.
    EXPECT_EQ(common::filterPairCount(table), 4);
    EXPECT_EQ(common::filterPairCount(picture), 1);
    EXPECT_EQ(common::filterPairCount(QString()), 0);
}

// A dialog given no folder opens in the folder last chosen for its kind of file (its filter),
// else in the documents folder, else in the home folder: never in the folder the program was
// started from. A folder given is kept, and a cancel changes nothing.
TEST(CommonDialog, NoFolderGivenOpensWhereTheKindWasLastChosen)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // The home and documents folders are both looked up through HOME, so pointing it at a
    // temporary folder keeps the real ones out of the test. It is put back at the end because the
    // environment belongs to the whole process.
    qputenv("HOME", home.path().toUtf8());
    const QString documents = home.filePath(QStringLiteral("Documents"));
    const QString chosen = home.filePath(QStringLiteral("학기 시간표"));
    const QString given = home.filePath(QStringLiteral("주어진 폴더"));
    // The folder last chosen outlives the dialog object, so these filters must not be ones another
    // test here chooses a file with, or the first calls would not fall back.
    const QString kind = QStringLiteral("폴더 시험 (*.fld)|*.fld");
    const QString other = QStringLiteral("다른 종류 (*.oth)|*.oth");
    ScriptedDialogs dialogs;
    // Returns the folder the dialog was asked to open in, not the one chosen in it. An empty
    // answer cancels.
    auto open = [&](const QString &filter, const QString &initDir, const QString &answer) {
        dialogs.answerFile(answer);
        cCommonDialog dialog;
        OpenFileArgs args;
        args.Filter = filter;
        args.InitDir = initDir;
        dialog.VBGetOpenFileName(args);
        return dialogs.calls().back().file.initDir;
    };
    // Passes no folder, so a save here always takes the remembered folder or a fallback.
    auto save = [&](const QString &filter, const QString &answer) {
        dialogs.answerFile(answer);
        cCommonDialog dialog;
        SaveFileArgs args;
        args.Filter = filter;
        dialog.VBGetSaveFileName(args);
        return dialogs.calls().back().file.initDir;
    };
    // Must run before the documents folder is made, as only its absence leads on to the home
    // folder.
    EXPECT_EQ(save(kind, QString()), home.path()) << "no documents folder";
    ASSERT_TRUE(QDir().mkpath(documents));
    ASSERT_TRUE(QDir().mkpath(chosen));
    ASSERT_TRUE(QDir().mkpath(given));
    // The request is built before the answer arrives, so this call still asks for documents. The
    // folder chosen here shows from the next call on.
    EXPECT_EQ(open(kind, QString(), chosen + QStringLiteral("/시간표.fld")), documents);
    // Open and save share one memory for each filter.
    EXPECT_EQ(save(kind, QString()), chosen) << "the open's folder";
    EXPECT_EQ(open(kind, QString(), QString()), chosen) << "after a cancel";
    EXPECT_EQ(save(other, QString()), documents) << "another kind";
    EXPECT_EQ(open(kind, given, QString()), given) << "a folder given";
    // A remembered folder counts only while it exists. Once removed, the search goes on to
    // documents as if nothing had been chosen.
    ASSERT_TRUE(QDir(chosen).removeRecursively());
    EXPECT_EQ(open(kind, QString(), QString()), documents) << "the folder chosen is gone";
    qputenv("HOME", oldHome);
}
