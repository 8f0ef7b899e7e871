// A sheet the person has worked on is never dropped without a word: New (Ctrl+N), Open (Ctrl+L)
// and closing the window ask first while the sheet holds what no file holds, as Tavolin asks
// before a new timetable; Cancel keeps the sheet whole, Yes saves it first.
#include "calculator/Form2.h"
#include "calculator/SheetWindow.h"
#include "calculator/WholeFiles.h"
#include "platform/ButtonPlus.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace calculator;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kQuestion = QStringLiteral("현재 성적표의 내용이 변경되었습니다.\r\n\r\n변경된 성적표를 저장하시겠습니까?");

class KeepSheetTest : public SheetWindow
{
protected:
    // Everything a person sees of the sheet: its cells with their colours, and the figures.
    QStringList view()
    {
        QStringList out;
        for (int r = 1; r <= w.grdThis->rows(); ++r)
            for (int c = 1; c <= kColumnCount; ++c)
                out << QStringLiteral("%1|%2|%3").arg(w.grdThis->cellText(r, c)).arg(w.grdThis->cellBackColor(r, c))
                           .arg(w.grdThis->cellForeColor(r, c));
        return out + currentLabels() + virtualLabels() + QStringList{w.hakgis->text(), w.vhakgis->text()};
    }
    // The worked page with the failed 회로이론 tried at A0: the sheet a person would not want
    // to lose. 17 + 3 × 4.0 points over 8 credits.
    void triedOut()
    {
        take(pages::workedBlank());
        click(3, calculator::Hak2);
        choose(w.Combo1, QStringLiteral("A0"));
        ASSERT_EQ(w.v2->text(), QStringLiteral("3.62"));
    }

    // A menu key as a person presses it, in the active window.
    void pressCtrl(Qt::Key key)
    {
        w.activateWindow();
        ASSERT_TRUE(waits::active(&w));
        QTest::keyClick(w.grdThis, key, Qt::ControlModifier);
    }

    QTemporaryDir dir;
};

} // namespace

// Each way the sheet can be replaced or closed, answered Cancel: asked once, with Tavolin's words,
// and the sheet, its what-if grade and every figure stay as they were; no entry window, no file
// dialog, the window open.
TEST_F(KeepSheetTest, CancelKeepsTheSheetWhole)
{
    triedOut();
    const QStringList before = view();
    const struct {
        const char *name, *title;
        std::function<void()> act;
    } ways[] = {
        {"Ctrl+N", "새 성적표 확인", [&] { pressCtrl(Qt::Key_N); }},
        {"Ctrl+L", "성적표 불러오기 확인", [&] { pressCtrl(Qt::Key_L); }},
        {"the close box", "종료 확인", [&] { w.close(); }},
        {"끝내기", "종료 확인", [&] { w.MNUFile[5]->trigger(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbCancel);
        bool entryShown = false;
        // Were an entry window shown, modally within the act or left open after it, it is closed
        // here and told.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&entryShown] {
            if (auto *f = qobject_cast<Form2 *>(QApplication::activeModalWidget())) {
                entryShown = true;
                f->reject();
            }
        });
        poll.start();
        way.act();
        poll.stop();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<Form2 *>(top) && top->isVisible()) {
                entryShown = true;
                top->close();
            }
        ASSERT_EQ(dialogs.calls().size(), 1u);
        expectMessage(dialogs.calls()[0], kQuestion, QString::fromUtf8(way.title), MsgButtons::YesNoCancel,
                      MsgIcon::Exclamation);
        EXPECT_FALSE(entryShown);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(view(), before);
    }
}

// 저장 saves first and then goes on; a save that writes nothing (its dialog cancelled) keeps the
// sheet as Cancel does; 저장 안 함 goes on at once. A sheet just saved or opened asks nothing.
TEST_F(KeepSheetTest, YesSavesFirstNoLetsGoAndASavedSheetAsksNothing)
{
    triedOut();
    const QStringList before = view();
    const QString file = dir.filePath(QStringLiteral("성적.tvl2"));
    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbYes).answerFile(QString());
        w.close();
        ASSERT_EQ(dialogs.calls().size(), 2u);
        EXPECT_EQ(dialogs.calls()[1].kind, DialogKind::SaveFile);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(view(), before);
    }
    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbYes).answerFile(file);
        bool entryShown = false;
        onModal<Form2>([&](Form2 &f) {
            entryShown = true;
            QTest::mouseClick(f.ButtonPlus3, Qt::LeftButton);
        });
        w.MNUFile[0]->trigger();
        ASSERT_EQ(dialogs.calls().size(), 2u);
        EXPECT_TRUE(entryShown);
        ASSERT_TRUE(QFile::exists(file));
        // The entry window closed without a transcript: the sheet is the one saved.
        EXPECT_EQ(view(), before);
    }
    {
        // Saved: nothing to ask before the entry window.
        ScriptedDialogs dialogs;
        bool entryShown = false;
        onModal<Form2>([&](Form2 &f) {
            entryShown = true;
            QTest::mouseClick(f.ButtonPlus3, Qt::LeftButton);
        });
        w.MNUFile[0]->trigger();
        EXPECT_TRUE(entryShown);
        EXPECT_TRUE(dialogs.calls().empty());
    }
    {
        // A course left out makes the sheet one no file holds again; 저장 안 함 opens the file
        // asked for, and the sheet it gives asks nothing on closing.
        click(1, calculator::Name);
        choose(w.Combo2, QStringLiteral("이 강의를 무시"));
        ASSERT_EQ(w.grdThis->cellBackColor(1, calculator::Name), calculator::kIgnoreMark);
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbNo).answerFile(file);
        w.MNUFile[1]->trigger();
        ASSERT_EQ(dialogs.calls().size(), 2u);
        expectMessage(dialogs.calls()[0], kQuestion, QStringLiteral("성적표 불러오기 확인"), MsgButtons::YesNoCancel,
                      MsgIcon::Exclamation);
        EXPECT_EQ(view(), before);
    }
    ScriptedDialogs dialogs;
    w.close();
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_FALSE(w.isVisible());
}

// A pasted transcript is work too: after an import, closing asks, and 저장 안 함 closes.
TEST_F(KeepSheetTest, AnImportedSheetAsksBeforeClosing)
{
    {
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK); // the F message
        onModal<Form2>([](Form2 &f) {
            f.Text1->setPlainText(pages::workedBlank());
            QTest::mouseClick(f.ButtonPlus1, Qt::LeftButton);
        });
        pressCtrl(Qt::Key_N);
        ASSERT_EQ(w.grdThis->rows(), 4);
    }
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbNo);
    w.close();
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], kQuestion, QStringLiteral("종료 확인"), MsgButtons::YesNoCancel, MsgIcon::Exclamation);
    EXPECT_FALSE(w.isVisible());
}
