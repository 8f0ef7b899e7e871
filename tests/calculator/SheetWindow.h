// The calculator's window with a sheet in it, driven as a person does: clicks on cells, choices
// in the chooser shown, the virtual labels and their colours.
#pragma once

#include "calculator/Form1.h"
#include "calculator/Pages.h"
#include "calculator/core/GradeSheet.h"
#include "calculator/core/Transcript.h"
#include "platform/Grid.h"
#include "support/QStringPrinting.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

class SheetWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        w.Load(QString());
        w.show();
    }

    // A page read as the transcript window reads it; its rows and statistics on a new sheet.
    void take(const QString &page)
    {
        const calculator::TranscriptResult read = calculator::parseTranscript(page);
        ASSERT_TRUE(read.ok()) << read.refusal.toStdString();
        w.grdThis->clear();
        w.gradestats = calculator::GradeStats();
        w.takeTranscript(read.transcript);
    }

    QPoint cellCentre(int r, int c) { return w.grdThis->cellRect(r, c).center(); }
    void click(int r, int c) { QTest::mouseClick(w.grdThis->viewport(), Qt::LeftButton, {}, cellCentre(r, c)); }
    void doubleClick(int r, int c) { QTest::mouseDClick(w.grdThis->viewport(), Qt::LeftButton, {}, cellCentre(r, c)); }

    // The chooser a click left open, or none.
    QComboBox *shownChooser()
    {
        QComboBox *shown = nullptr;
        for (QComboBox *c : {w.Combo1, w.Combo2, w.Combo3})
            if (c->isVisible()) {
                EXPECT_EQ(shown, nullptr) << "two choosers shown";
                shown = c;
            }
        return shown;
    }

    // A person's choice of an item in the chooser that is shown.
    void choose(QComboBox *chooser, const QString &item)
    {
        ASSERT_TRUE(chooser->isVisible()) << chooser->objectName().toStdString();
        const int i = chooser->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        chooser->setCurrentIndex(i);
        emit chooser->activated(i);
    }

    QStringList virtualLabels() { return {w.v1->text(), w.v2->text(), w.v3->text(), w.v4->text()}; }
    QStringList currentLabels() { return {w.real1->text(), w.real2->text(), w.real3->text(), w.real4->text()}; }

    QStringList rowTexts(int r)
    {
        QStringList out;
        for (int c = 1; c <= calculator::kColumnCount; ++c)
            out << w.grdThis->cellText(r, c);
        return out;
    }

    static QColor textColour(const QLabel *l) { return l->palette().color(QPalette::WindowText); }
    static QColor darkRed() { return QColor(192, 0, 0); }
    static QColor darkBlue() { return QColor(0, 0, 192); }
    static QColor buttonText() { return QApplication::palette().color(QPalette::ButtonText); }

    calculator::Form1 w;
};
