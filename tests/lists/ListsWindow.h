// The real main window for the course lists' tests: started in its own data folder with a
// scripted person, the lists taking several rows, and helpers that fill rows and click them.
#pragma once

#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "lists/CourseLists.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/QStringPrinting.h"

#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

struct ListRow {
    QString num = QStringLiteral("1234.001"), sub = QStringLiteral("01"), name = QStringLiteral("경영원론");
    QString prof = QStringLiteral("홍길동");
    QString time = QStringLiteral("월1-2"), where = QStringLiteral("301-101");
    QString area = QStringLiteral("경영 - 전공"), capacity = QStringLiteral("40 (12)");
    QString remarks = QStringLiteral("비고"), last = QStringLiteral("3.5"); // score or memo
    int colour = 0, seats = 40;
};

// Row i of a list of distinct courses: course number "100i.001", each in its own half hour.
inline ListRow numberedRow(int i)
{
    static const QString days = QStringLiteral("월화수목금토");
    ListRow r;
    r.num = QStringLiteral("%1.001").arg(1000 + i);
    r.name = QStringLiteral("과목%1").arg(i);
    r.time = days.mid(i % 6, 1) + QString::number(i / 6 % 13 + 1) + QStringLiteral("-0.5");
    return r;
}

// The blank panel as a person sees it: every course label and its tooltip a single blank, the
// remarks and the count empty, every star covered.
inline void expectBlankPanel(const app::frmDemo &w)
{
    for (QLabel *l : {w.labelnum, w.Labelsubnum, w.Labelname, w.Labelprof, w.Labelhak, w.Labeltimex, w.Labelwhere,
                      w.Labeljungwon}) {
        EXPECT_EQ(l->text(), QStringLiteral(" ")) << l->objectName().toStdString();
        EXPECT_EQ(l->toolTip(), QStringLiteral(" ")) << l->objectName().toStdString();
    }
    EXPECT_EQ(w.Label2->toolTip(), QStringLiteral(" "));
    EXPECT_EQ(w.labelbigo2->text(), QString());
    EXPECT_EQ(w.Label14->text(), QString());
    EXPECT_TRUE(w.Label15->isVisible());
    EXPECT_EQ(w.Label15->x(), w.Image[0]->x());
    EXPECT_EQ(w.Label15->width(), 80); // 1200 twips: every star covered
}

class ListsWindowTest : public LoadedWindowTest
{
protected:
    app::ScreenInfo screen() const override { return app::ScreenInfo{1280, 900}; }
    void afterLoad() override
    {
        state().catyear = QStringLiteral("2014");
        state().catterm = QStringLiteral("S");
        // F5: the lists take several rows.
        w->findChild<QAction *>(QStringLiteral("목록 복수 선택 가능"))->trigger();
    }
    lists::CourseLists &lists() { return *w->wiring().lists; }
    QString caption(common::Detail d) { return state().detail(d).caption; }
    platform::Grid &grid(int list) { return lists().listGrid(list); }

    static void fillRow(platform::Grid &g, int row, const ListRow &r)
    {
        const QString cells[] = {r.num,  r.sub,  r.name,   r.prof,    QStringLiteral("1"), QStringLiteral("전공"),
                                 QStringLiteral("3학점"), r.time, r.where, r.area, r.capacity, r.remarks, r.last};
        for (int col = 1; col <= g.columnCount(); ++col)
            g.setCellText(row, col, cells[col - 1]);
        g.setCellItem(row, 1, r.colour);
        g.setCellItem(row, 2, r.seats);
    }
    static void fillList(platform::Grid &g, int count)
    {
        g.clear();
        for (int i = 1; i <= count; ++i)
            fillRow(g, i, numberedRow(i));
    }
    void clickTab(int tab) { QTest::mouseClick(w->tabTest, Qt::LeftButton, {}, w->tabTest->tabRect(tab - 1).center()); }
    void clickRow(platform::Grid &g, int row, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, g.cellRect(row, 3).center());
    }
    // A person chooses these rows of the list in front: a click, then Ctrl+clicks.
    void chooseRows(platform::Grid &g, std::initializer_list<int> rows)
    {
        bool first = true;
        for (int r : rows) {
            clickRow(g, r, first ? Qt::KeyboardModifiers() : Qt::ControlModifier);
            first = false;
        }
    }
    // Rows selected by code, as a person's Ctrl+clicks would leave them (the last is current).
    static void selectRows(platform::Grid &g, const std::vector<int> &rows)
    {
        g.setMultiSelect(true);
        g.clearSelection();
        for (int r : rows)
            g.setRowSelected(r, true);
    }
    static std::vector<int> range(int first, int last)
    {
        std::vector<int> out;
        for (int r = first; r <= last; ++r)
            out.push_back(r);
        return out;
    }
    QStringList column(platform::Grid &g, int col)
    {
        QStringList out;
        for (int r = 1; r <= g.rows(); ++r)
            out << g.cellText(r, col);
        return out;
    }
    int shownPreview()
    {
        int n = 0;
        for (int i = 66; i <= 80; ++i)
            n += state().board.block(i).visible ? 1 : 0;
        return n;
    }

    ScriptedDialogs dialogs;
};
