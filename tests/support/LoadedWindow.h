// The main window loaded over a data folder of its own: APPDATA points at a temporary folder for
// the test and is put back afterwards. The start-up's checks (update page, catalogue) are left
// out; they have tests of their own.
#pragma once

#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "common/core/MainState.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

// APPDATA pointed at a temporary folder of the test's own, empty until something is installed in it.
class DataFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_old = qgetenv("APPDATA");
        qputenv("APPDATA", m_dir.path().toUtf8());
    }
    void TearDown() override { qputenv("APPDATA", m_old); }

    QTemporaryDir m_dir;
    QByteArray m_old;
};

class LoadedWindowTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        DataFolderTest::SetUp();
        app::installDataFolder();
        beforeLoad();
        load(screen());
    }
    void TearDown() override
    {
        w.reset();
        DataFolderTest::TearDown();
    }

    // What a test needs in the data folder before the window opens (a catalogue, say).
    virtual void beforeLoad() {}
    // The screen a test names, or else (TAVOLIN_TEST_SCREEN "widthxheight", which ctest sets to
    // run whole suites again on a screen narrower than the window's least width) a wide one.
    virtual app::ScreenInfo screen() const
    {
        app::ScreenInfo s;
        const QStringList size = qEnvironmentVariable("TAVOLIN_TEST_SCREEN").split(QLatin1Char('x'));
        if (size.size() == 2) {
            s.widthPx = size.at(0).toInt();
            s.heightPx = size.at(1).toInt();
        }
        return s;
    }
    // What a test sets on every window it loads.
    virtual void afterLoad() {}

    // A new window in place of the old one (the old one goes first).
    void load(const app::ScreenInfo &info)
    {
        w.reset();
        w = std::make_unique<app::frmDemo>(info);
        w->wiring().startupChecks = [] { return true; };
        ASSERT_TRUE(w->Load());
        // A narrow screen asked for is the one the window stands on: none of it off the screen.
        EXPECT_LE(w->frameGeometry().width(), int(info.usable().width()));
        afterLoad();
    }

    common::MainState &state() { return w->state(); }

    // One course added as a student adds it: its row of the search list clicked, then the add
    // button (010.001-001 통계학, at the time given: Monday periods 1 and 2 unless told).
    void addStatisticsFromTheSearchList(const QString &time = QStringLiteral("월1-2"))
    {
        const QString cells[] = {QStringLiteral("010.001"), QStringLiteral("001"), QStringLiteral("통계학")};
        for (int c = 1; c <= 3; ++c)
            w->grdThis->setCellText(1, c, cells[c - 1]);
        w->grdThis->setCellText(1, 8, time);
        QTest::mouseClick(w->grdThis->viewport(), Qt::LeftButton, {}, w->grdThis->cellRect(1, 3).center());
        QTest::mouseClick(w->command2, Qt::LeftButton);
        ASSERT_EQ(w->grdthis12->rows(), 1);
    }

    std::unique_ptr<app::frmDemo> w;
};
