// The catalogue menu's timetable items and their shortcuts: Ctrl+Z undoes or redoes the last
// batch and does nothing before one; Ctrl+U opens the user-defined block dialog.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"
#include "timetable/userdefine.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// Loads a real main window over a temporary data folder and sends it key presses and clicks. State
// is compared as one string: the first column of grdthis12's rows, a bar, and the undo log. A
// course is put in the search grid by hand, selected by a click and added with command2; the
// following Ctrl+Z presses must move that string between its two forms. APPDATA has to be set
// before installDataFolder and Load.
TEST(EditingMenu, CtrlZTakesOffAndPutsBackTheLastBatch)
{
    QTemporaryDir dir;
    const QByteArray old = qgetenv("APPDATA");
    qputenv("APPDATA", dir.path().toUtf8());
    app::installDataFolder();
    ScriptedDialogs dialogs;
    {
        app::frmDemo w;
        w.wiring().startupChecks = [] { return true; };
        ASSERT_TRUE(w.Load());
        w.activateWindow();
        ASSERT_TRUE(waits::active(&w));
        // With no rows and no log this gives just "|"; after the add below it gives
        // "010.001|command2/010.001 001/".
        auto timetable = [&w] {
            QStringList out;
            for (int r = 1; r <= w.grdthis12->rows(); ++r)
                out << w.grdthis12->cellText(r, 1);
            return out.join(QLatin1Char(',')) + QLatin1Char('|') + w.state().undolog;
        };
        // Before any add: nothing to undo; Ctrl+U opens the dialog, closed at once.
        QTest::keyClick(w.grdThis, Qt::Key_Z, Qt::ControlModifier);
        bool opened = false;
        // Set up before the key press, because the open dialog would hold up the test until
        // something closes it.
        onModal<timetable::userdefine>([&opened](timetable::userdefine &d) {
            opened = true;
            QTest::mouseClick(d.ButtonPlus8, Qt::LeftButton);
        });
        QTest::keyClick(w.grdThis, Qt::Key_U, Qt::ControlModifier);
        EXPECT_TRUE(opened);
        // The dialog took the activation, and the later shortcuts need the main window active
        // again.
        w.activateWindow();
        ASSERT_TRUE(waits::active(&w));
        EXPECT_EQ(timetable(), QStringLiteral("|"));
        EXPECT_EQ(w.screenmode, 1280);

        const QString cells[] = {QStringLiteral("010.001"), QStringLiteral("001"), QStringLiteral("통계학")};
        for (int c = 1; c <= 3; ++c)
            w.grdThis->setCellText(1, c, cells[c - 1]);
        w.grdThis->setCellText(1, 8, QStringLiteral("월1-2"));
        QTest::mouseClick(w.grdThis->viewport(), Qt::LeftButton, {}, w.grdThis->cellRect(1, 3).center());
        QTest::mouseClick(w.command2, Qt::LeftButton);
        EXPECT_EQ(timetable(), QStringLiteral("010.001|command2/010.001 001/"));
        // The first press takes the row off and turns the log's head into command3; the second
        // restores both.
        const struct {
            const char *after;
        } presses[] = {{"|command3/010.001 001/"}, {"010.001|command2/010.001 001/"}};
        for (const auto &p : presses) {
            QTest::keyClick(w.grdThis, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(timetable(), QString::fromUtf8(p.after));
        }
        EXPECT_TRUE(dialogs.calls().empty());
    }
    qputenv("APPDATA", old);
}
