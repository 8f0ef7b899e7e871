// Saves the kernel refuses, through the real save paths: in a child process whose files may not
// grow past a few bytes, the timetable, the favourites, the grade sheet, the table export and
// the settings file are saved over older files. Each older file stays byte for byte, the person
// is told which file and why, and nothing counts as saved; under a limit the file fits, the
// same save replaces the file.
#include "app/Wiring.h"
#include "app/usersetup.h"
#include "calculator/Form1.h"
#include "common/core/DataFolder.h"
#include "common/core/SettingsFiles.h"
#include "lists/core/Favourites.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/GridFile.h"
#include "support/FileBytes.h"
#include "support/LoadedWindow.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/SizeLimitedChild.h"
#include "timetable/TimetableBoard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using common::Detail;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Smaller than every file these saves write; the older files are larger still.
constexpr rlim_t kTooSmall = 16;
// 1 << 20 is 1048576 bytes, far above what these small grids and settings need, so the limit
// itself is still in force but never reached.
constexpr rlim_t kRoomy = 1 << 20;

using testfiles::entries;
using testfiles::readAll;
using testfiles::writePlain;

// What the person reads when the limit refuses a save over an older file.
QString refusedText(const QString &headline, const QString &file)
{
    // The path goes in exactly as given, so a test must pass it in the same spelling the program
    // shows. Callers that expect a further question append it to this text.
    return headline + QStringLiteral("\r\n\r\n") + file
           + QStringLiteral("\r\n파일이 너무 커서 이 디스크에 쓸 수 없습니다.\r\n\r\n"
                            "같은 이름의 이전 파일은 바뀌지 않고 그대로 남아 있습니다.");
}

// The save runs in a child whose files may grow to limit bytes, answered by a scripted person;
// what the person was shown and the notes the save returns come back.
ChildReport underLimit(rlim_t limit, const std::function<QStringList(ScriptedDialogs &)> &save)
{
    // The save works on the child's copy of the windows and state. Only the packed report and the
    // files on disk reach the test, so state changed by a save must be read inside the callback
    // and returned as notes. It also means a second call starts again from the parent's unsaved
    // state.
    return unpackReport(inSizeLimitedChild(limit, [&] {
        ChildReport report;
        {
            ScriptedDialogs person;
            report.notes = save(person);
            report.calls = person.calls();
            // Added after the save's own notes, so it is the last entry of every report. "pending
            // 0" shows that each scripted answer was used; the count has to be taken before the
            // leftovers are discarded, or it would say nothing.
            report.notes << QStringLiteral("pending %1").arg(person.pending());
            person.discardPending();
        }
        return packReport(report);
    }));
}

// Adds to the loaded window a folder for files chosen in a file dialog, and a way to bring the
// timetable into a changed state. The favourites and settings tests use the program's own data
// files instead.
class FailedSaves : public LoadedWindowTest
{
protected:
    // The name is read as UTF-8, which the Korean file name of the export test needs.
    QString path(const char *name) const { return m_files.filePath(QString::fromUtf8(name)); }

    // A course placed by the add path, as a person's add places it: the timetable has changed.
    void addCourse()
    {
        platform::Grid &g = *w->grdThis;
        // One text for each of the grid's columns 1 to 12, so column col takes cells[col - 1]; the
        // time "월1-2" at index 7 lands in column 8.
        const QString cells[] = {QStringLiteral("0034.001"), QStringLiteral("002"), QStringLiteral("대학국어"),
                                 QStringLiteral("교수"), QStringLiteral("1"), QStringLiteral("전공"),
                                 QStringLiteral("3학점"), QStringLiteral("월1-2"), QStringLiteral("11-101"),
                                 QStringLiteral("영역"), QStringLiteral("40(12)"), QStringLiteral("비고")};
        for (int col = 1; col <= 12; ++col)
            g.setCellText(1, col, cells[col - 1]);
        // No click selects the row here, so the selection and its details are set by hand. They
        // must agree with row 1 filled above, which is why they are taken from the same array.
        state().searchrow = 1;
        state().setDetail(Detail::labelnum, cells[0]);
        state().setDetail(Detail::Labelsubnum, cells[1]);
        state().setDetail(Detail::Labelname, cells[2]);
        state().setDetail(Detail::Labelhak, cells[6]);
        state().setDetail(Detail::Labeltimex, cells[7]);
        state().setDetail(Detail::Labelwhere, cells[8]);
        // The add is called directly and not through command2, so the log's head is written here
        // first.
        state().undolog = QStringLiteral("command2/");
        w->wiring().board->addtotimetable();
        // These two are what the save tests start from: one placed course and a timetable marked
        // as changed. Without the "Y", a later "still unsaved" check would prove nothing.
        ASSERT_EQ(state().realclass, 1);
        ASSERT_EQ(state().henko, QStringLiteral("Y"));
    }

    QTemporaryDir m_files;
};

} // namespace

TEST_F(FailedSaves, TimetableStaysUnsavedAndItsOldFileWhole)
{
    addCourse();
    const QString file = path("old.tvl");
    // 19 bytes repeated 20 times make 380, well over the 16 the child may write. The parent writes
    // the file, so the limit does not touch it.
    const QByteArray old = QByteArray("an older timetable ").repeated(20);
    writePlain(file, old);

    const ChildReport refused = underLimit(kTooSmall, [&](ScriptedDialogs &person) {
        // The answers are queued in the order they will be asked for: the file name, then OK on
        // the error message.
        person.answerFile(file).answer(platform::vbOK);
        w->MNUFile[2]->trigger();
        // Read before New is triggered, so the notes show what the failed save alone left behind.
        const QStringList after{state().henko, QString::number(state().realclass)};
        // New still asks first: the changes were not saved.
        person.answer(platform::vbCancel);
        w->MNUFile[0]->trigger();
        return after;
    });
    // The file dialog, the error message, and the question New asks about unsaved changes.
    ASSERT_EQ(refused.calls.size(), 3u);
    EXPECT_EQ(refused.calls[0].kind, DialogKind::SaveFile);
    expectMessage(refused.calls[1], refusedText(QStringLiteral("시간표 파일을 저장하지 못했습니다."), file),
                  QStringLiteral("Tavolin 1.6B"), MsgButtons::OK, MsgIcon::Exclamation);
    expectMessage(refused.calls[2],
                  QStringLiteral("현재 시간표의 내용이 변경되었습니다.\r\n\r\n변경된 시간표를 저장하시겠습니까?"),
                  QStringLiteral("새 시간표 확인"), MsgButtons::YesNoCancel, MsgIcon::Exclamation);
    EXPECT_EQ(refused.notes, (QStringList{"Y", "1", "pending 0"}));
    EXPECT_EQ(readAll(file), old);
    // Nothing else may lie in the folder, so the refused save must not leave a partly written file
    // behind.
    EXPECT_EQ(entries(m_files.path()), QStringList{"old.tvl"});

    // The parent's timetable is still marked as changed, so this is the same save with only the
    // limit raised. The mark must now turn to "N".
    const ChildReport fits = underLimit(kRoomy, [&](ScriptedDialogs &person) {
        person.answerFile(file);
        w->MNUFile[2]->trigger();
        return QStringList{state().henko};
    });
    EXPECT_EQ(fits.calls.size(), 1u);
    EXPECT_EQ(fits.notes, (QStringList{"N", "pending 0"}));
    // The parent's grid was not touched by either child, so it still holds the content the child
    // should have written.
    EXPECT_EQ(readAll(file), platform::gridFileBytes(w->grdthis12->data()));
    EXPECT_EQ(entries(m_files.path()), QStringList{"old.tvl"});
}

TEST_F(FailedSaves, FavouritesAtTheCloseAskAndKeepTheirOldFile)
{
    // This file has a fixed place, so closing the window saves it without a file dialog and the
    // first dialog call is already the error.
    const QString file = lists::favouritesFile();
    const QByteArray old = QByteArray("older favourites ").repeated(20);
    writePlain(file, old);
    w->grdthisi->setCellText(1, 1, QStringLiteral("7777.001"));
    w->grdthisi->setCellText(1, 2, QStringLiteral("001"));
    w->grdthisi->setCellText(1, 3, QStringLiteral("관심 강의"));

    const ChildReport refused = underLimit(kTooSmall, [&](ScriptedDialogs &person) {
        // Answers whether to quit all the same. No must make close() return false and leave the
        // window open.
        person.answer(platform::vbNo);
        const bool closed = w->close();
        return QStringList{closed ? "closed" : "open"};
    });
    ASSERT_EQ(refused.calls.size(), 1u);
    expectMessage(refused.calls[0],
                  refusedText(QStringLiteral("관심 강의 목록을 저장하지 못했습니다."), file)
                      + QStringLiteral("\r\n\r\n그래도 Tavolin을 종료하시겠습니까?"),
                  QStringLiteral("파일 오류"), MsgButtons::YesNo, MsgIcon::Exclamation);
    EXPECT_EQ(refused.notes, (QStringList{"open", "pending 0"}));
    EXPECT_EQ(readAll(file), old);

    // The window can be closed here because the earlier attempt took place in another process. A
    // save that succeeds asks nothing, so no answer is queued.
    const ChildReport fits = underLimit(kRoomy, [&](ScriptedDialogs &) {
        return QStringList{w->close() ? "closed" : "open"};
    });
    EXPECT_TRUE(fits.calls.empty());
    EXPECT_EQ(fits.notes, (QStringList{"closed", "pending 0"}));
    EXPECT_EQ(readAll(file), platform::gridFileBytes(w->grdthisi->data()));
}

TEST_F(FailedSaves, TableExportSaysSoAndKeepsTheOlderExport)
{
    addCourse();
    const QString file = path("시간표.xls");
    const QByteArray old = QByteArray("<html>an older export</html>").repeated(10);
    writePlain(file, old);

    const ChildReport refused = underLimit(kTooSmall, [&](ScriptedDialogs &person) {
        // The OK is queued in both runs, since a successful export also ends with a message; only
        // its icon and text differ.
        person.answerFile(file, 1).answer(platform::vbOK);
        w->MNUFile[5]->trigger();
        return QStringList{};
    });
    ASSERT_EQ(refused.calls.size(), 2u);
    expectMessage(refused.calls[1], refusedText(QStringLiteral("시간표를 다른 형식으로 저장하지 못했습니다."), file),
                  QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_EQ(refused.notes, QStringList{"pending 0"});
    EXPECT_EQ(readAll(file), old);

    const ChildReport fits = underLimit(kRoomy, [&](ScriptedDialogs &person) {
        person.answerFile(file, 1).answer(platform::vbOK);
        w->MNUFile[5]->trigger();
        return QStringList{};
    });
    ASSERT_EQ(fits.calls.size(), 2u);
    EXPECT_EQ(fits.calls[1].icon, MsgIcon::Information);
    // Only the table's opening tag is looked for, which the older export does not contain, so
    // finding it shows the file was replaced.
    EXPECT_TRUE(readAll(file).contains("<table border=1>\r\n"));
    EXPECT_EQ(entries(m_files.path()), QStringList{"시간표.xls"});
}

TEST_F(FailedSaves, SettingsConfirmSaysSoAndKeepsTheSettingsFile)
{
    const QString file = common::dataFile(common::kSettingsFile);
    const QByteArray old = readAll(file);
    // The test does not write this file itself, so its size is checked first. Settings that fit in
    // 16 bytes would be saved without a refusal.
    ASSERT_GT(old.size(), qsizetype(kTooSmall));
    QComboBox mainList;
    for (int i = 0; i < 27; ++i)
        mainList.addItem(QStringLiteral("item %1").arg(i));
    common::ColourTable colours = common::defaultColours();
    app::UserSetupHost host;
    // The host keeps pointers to the local colour table and list, so both are declared before it
    // and outlive the dialogs made in confirm. The two callbacks do nothing, as no main window is
    // attached.
    host.colortable = &colours;
    host.areaList = &mainList;
    host.screenMode = QStringLiteral("1280");
    host.setscreenmode = [](int) {};
    host.setRemarksCaption = [](const QString &) {};
    // Builds, fills and confirms a new dialog within the child. The first OK answers a message
    // from the dialog's construction; a refused save needs a second one. That gives two calls when
    // it fails and one when it succeeds.
    auto confirm = [&](ScriptedDialogs &person, bool fails) {
        person.answer(platform::vbOK); // no catalogue to list areas from
        app::usersetup dialog(host); // not shown: the child paints nothing
        dialog.Combo1->lineEdit()->clear();
        dialog.Combo1->lineEdit()->insert(QStringLiteral("새 영역"));
        // Queued only for the refused run; in the other it would stay unused and the notes would
        // say "pending 1".
        if (fails)
            person.answer(platform::vbOK);
        dialog.ButtonPlus2_Click();
        // The dialog may be accepted only once the settings are on disk; after a refusal it stays
        // open with the person's entries.
        return QStringList{dialog.result() == QDialog::Accepted ? "accepted" : "open"};
    };

    const ChildReport refused = underLimit(kTooSmall, [&](ScriptedDialogs &person) { return confirm(person, true); });
    ASSERT_EQ(refused.calls.size(), 2u);
    expectMessage(refused.calls[1],
                  refusedText(QStringLiteral("데이터 처리 도중 에러가 발생했습니다. 다시 시도해 주세요."), file),
                  QStringLiteral("파일 오류"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_EQ(refused.notes, (QStringList{"open", "pending 0"}));
    EXPECT_EQ(readAll(file), old);

    const ChildReport fits = underLimit(kRoomy, [&](ScriptedDialogs &person) { return confirm(person, false); });
    EXPECT_EQ(fits.calls.size(), 1u);
    EXPECT_EQ(fits.notes, (QStringList{"accepted", "pending 0"}));
    // The typed area has to come first, quoted and ended with CR LF. The rest of the file is not
    // compared.
    EXPECT_TRUE(readAll(file).startsWith(QStringLiteral("\"새 영역\"\r\n").toUtf8()));
}

// Uses its own folder and window, since the grade calculator does not need the main window's
// fixture.
TEST(FailedSheetSave, GradeSheetSaysSoAndKeepsTheOlderSheet)
{
    QTemporaryDir dir;
    calculator::Form1 sheet;
    sheet.Load(QString());
    // Three rows with a text in column 4 give the sheet something to save and make the file larger
    // than the small limit.
    sheet.grdThis->setRows(3);
    for (int r = 1; r <= 3; ++r)
        sheet.grdThis->setCellText(r, 4, QStringLiteral("과목 %1").arg(r));
    const QString file = dir.filePath(QStringLiteral("성적.tvl2"));
    const QByteArray old = QByteArray("an older grade sheet ").repeated(20);
    writePlain(file, old);

    const ChildReport refused = underLimit(kTooSmall, [&](ScriptedDialogs &person) {
        person.answerFile(file).answer(platform::vbOK);
        sheet.MNUFile[2]->trigger();
        return QStringList{};
    });
    ASSERT_EQ(refused.calls.size(), 2u);
    expectMessage(refused.calls[1], refusedText(QStringLiteral("성적표 파일을 저장하지 못했습니다."), file),
                  QStringLiteral("Pellund"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_EQ(readAll(file), old);

    const ChildReport fits = underLimit(kRoomy, [&](ScriptedDialogs &person) {
        person.answerFile(file);
        sheet.MNUFile[2]->trigger();
        // The expected bytes are taken from the sheet in the child right after its save. Base64
        // carries them unchanged through a report made of strings.
        return QStringList{QString::fromLatin1(platform::gridFileBytes(sheet.grdThis->data()).toBase64())};
    });
    EXPECT_EQ(fits.calls.size(), 1u);
    // The encoded sheet and the "pending" entry; checked with ASSERT because the next line reads
    // the first of them.
    ASSERT_EQ(fits.notes.size(), 2);
    EXPECT_EQ(readAll(file), QByteArray::fromBase64(fits.notes[0].toLatin1()));
    EXPECT_EQ(entries(dir.path()), QStringList{"성적.tvl2"});
}
