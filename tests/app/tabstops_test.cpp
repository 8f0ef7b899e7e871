// The main window walked with the Tab key at 1024 x 768, as a person without a mouse walks it:
// every control the focus reaches is in view and shows that it has the focus; a focus that the
// toolkit moves on by itself scrolls nothing.
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabBar>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include <utility>


namespace {

class TabStops : public LoadedWindowTest
{
protected:
    app::ScreenInfo screen() const override
    {
        app::ScreenInfo s;
        s.widthPx = 1024;
        s.heightPx = 768;
        return s;
    }
    ScriptedDialogs dialogs;
};

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The part of the window's client area a person sees: above the status strip.
QRect seenArea(app::frmDemo &w) { return QRect(0, 0, w.canvas->width(), w.picStatus->y()); }

// The part of `f` the window shows: cut by every pane it lies in, in the canvas's coordinates.
QRect shownPart(app::frmDemo &w, QWidget *f)
{
    QRect shown(f->mapTo(w.canvas, QPoint(0, 0)), f->size());
    for (QWidget *a = f->parentWidget(); a && a != w.canvas; a = a->parentWidget())
        shown &= QRect(a->mapTo(w.canvas, QPoint(0, 0)), a->size());
    return shown & seenArea(w);
}

// The control's pixels as the window shows them.
QImage face(QWidget *f)
{
    QCoreApplication::processEvents();
    return f->grab().toImage();
}

} // namespace

TEST_F(TabStops, EveryStopIsInViewAndShowsTheFocus)
{
    w->activateWindow();
    ASSERT_TRUE(waits::active(w.get()));
    w->Area->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w->Area));

    QList<QWidget *> stops;
    QStringList unseen, unmarked;
    for (int i = 0; i < 80; ++i) {
        QWidget *f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        if (stops.contains(f))
            break;
        stops << f;
        EXPECT_EQ(f->window(), w.get());
        const QRect whole(f->mapTo(w->canvas, QPoint(0, 0)), f->size());
        const QRect shown = shownPart(*w, f);
        // A control taller than the window shows at least half the window's height of itself.
        const bool inView = whole.height() <= seenArea(*w).height()
                                ? shown == whole
                                : shown.height() >= seenArea(*w).height() / 2 && shown.width() == whole.width();
        if (!f->isVisible() || !inView)
            unseen << QStringLiteral("%1 at %2,%3 %4x%5")
                          .arg(nameOf(f)).arg(whole.x()).arg(whole.y()).arg(whole.width()).arg(whole.height());

        // With the focus and without it the control looks different.
        const QImage focused = face(f);
        f->clearFocus();
        const QImage unfocused = face(f);
        f->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), f);
        if (focused == unfocused)
            unmarked << nameOf(f);

        QTest::keyClick(f, Qt::Key_Tab);
    }
    EXPECT_GE(stops.size(), 20);
    // The picture, print and map commands at the panel's foot, and the search list, are among
    // the stops; the timetable grid, which only a mouse uses, is not.
    for (QWidget *c : std::initializer_list<QWidget *>{w->buttoncap, w->Buttonprint, w->ButtonPlus11, w->grdThis})
        EXPECT_TRUE(stops.contains(c)) << nameOf(c).toStdString();
    EXPECT_FALSE(stops.contains(w->grdthis2));
    EXPECT_TRUE(unseen.isEmpty()) << unseen.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(QStringLiteral(", ")).toStdString();
}

// A list hidden under the focus by a click on another tab hands the focus on to the next stop,
// a block on the timetable below the window's edge, say: the window does not scroll to it, as it
// does for the Tab key, and the tabs and the search box stay in view.
TEST_F(TabStops, AClickOnATabScrollsNothing)
{
    w->activateWindow();
    ASSERT_TRUE(waits::active(w.get()));
    ASSERT_TRUE(w->Scrollbar->isVisible());
    platform::Grid &results = *w->grdThis;
    auto showResult = [&results](const QString &num, const QString &time) {
        results.clear();
        const QString cells[] = {num, QStringLiteral("001"), QStringLiteral("과목 ") + num};
        for (int c = 1; c <= 3; ++c)
            results.setCellText(1, c, cells[c - 1]);
        results.setCellText(1, 8, time);
        results.setCellText(1, 9, QStringLiteral("301-118"));
        QTest::mouseClick(results.viewport(), Qt::LeftButton, {}, results.cellRect(1, 3).center());
    };
    // Two courses late in the day, their blocks at the foot of the timetable.
    for (const auto &[num, time] : {std::pair{"010.001", "금9-2"}, std::pair{"010.002", "토9-2"}}) {
        showResult(QString::fromUtf8(num), QString::fromUtf8(time));
        QTest::mouseClick(w->command2, Qt::LeftButton);
    }
    ASSERT_EQ(w->grdthis12->rows(), 2);
    QTest::mouseClick(w->Check3, Qt::LeftButton);
    ASSERT_TRUE(w->Check3->isChecked());
    showResult(QStringLiteral("010.003"), QStringLiteral("월1-1"));
    ASSERT_EQ(QApplication::focusWidget(), &results);
    ASSERT_EQ(w->Scrollbar->value(), 0);

    QTest::mouseClick(w->tabTest, Qt::LeftButton, {}, w->tabTest->tabRect(1).center());
    ASSERT_EQ(w->tabTest->currentIndex(), 1);
    EXPECT_EQ(w->Scrollbar->value(), 0);
    EXPECT_EQ(w->sstab->y(), 0);
    EXPECT_EQ(shownPart(*w, w->tabTest).height(), w->tabTest->height());
    EXPECT_EQ(shownPart(*w, w->Area).height(), w->Area->height());
}
