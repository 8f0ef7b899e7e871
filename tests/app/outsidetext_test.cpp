// Names, rooms and course keys from outside shown exactly in the real main window: a user block
// typed with markup characters, a catalogue course whose title is markup, in the detail panel,
// its tooltips, the timetable's blocks and the print sheet.
#include "app/Wiring.h"
#include "app/frmDemo.h"
#include "files/Printerform.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/ShownText.h"
#include "timetable/userdefine.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

const QString kBlockName = QStringLiteral("A<b>&C");
const QString kBlockRoom = QStringLiteral("<i>&amp;");
const QString kTitle = QStringLiteral("<b>B</b><img src=\"file:///etc/hostname\">");

class OutsideTextTest : public LoadedWindowTest
{
protected:
    void clickRow(platform::Grid &g, int row)
    {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.cellRect(row, 3).center());
    }
    // The placed blocks of a course key.
    QList<platform::ButtonPlus *> blocksOf(const QString &key)
    {
        QList<platform::ButtonPlus *> out;
        for (int i = 1; i <= 64; ++i)
            if (state().board.block(i).visible && state().board.block(i).tooltip == key)
                out << w->timecommand1[size_t(i)];
        return out;
    }
    // The print window as the print button opens it, looked at by `look`.
    void lookAtPrintSheet(const std::function<void(files::Printerform &)> &look)
    {
        bool opened = false;
        onModal<files::Printerform>([&](files::Printerform &form) {
            opened = true;
            look(form);
        });
        QTest::mouseClick(w->Buttonprint, Qt::LeftButton);
        EXPECT_TRUE(opened);
    }

    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(OutsideTextTest, UserBlockWithMarkupCharactersShowsExactly)
{
    onModal<timetable::userdefine>([](timetable::userdefine &d) {
        d.Text1->setText(kBlockName);
        d.Text2->setText(QStringLiteral("화5-2"));
        d.Text3->setText(kBlockRoom);
        QTest::mouseClick(d.ButtonPlus7, Qt::LeftButton);
    });
    QTest::mouseClick(w->ButtonPlus4, Qt::LeftButton);
    ASSERT_EQ(w->labelnum->text(), QStringLiteral("999.999"));

    // The detail panel: the labels and their tooltips read the texts as typed.
    EXPECT_EQ(shownText(*w->Labelname), kBlockName);
    EXPECT_EQ(shownText(*w->Labelwhere), kBlockRoom);
    EXPECT_EQ(shownToolTip(*w->Labelname), kBlockName);
    EXPECT_EQ(shownToolTip(*w->Labelwhere), kBlockRoom);

    // Placed: the block's caption and the timetable list keep them too.
    const QString key = w->labelnum->text() + QLatin1Char(' ') + w->Labelsubnum->text();
    QTest::mouseClick(w->command2, Qt::LeftButton);
    const QList<platform::ButtonPlus *> blocks = blocksOf(key);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0]->displayedText(), kBlockName + QLatin1Char('\n') + kBlockRoom);
    EXPECT_EQ(w->grdthis12->cellText(1, 3), kBlockName);

    // The print sheet copies the caption as it is.
    lookAtPrintSheet([&](files::Printerform &form) {
        int copies = 0;
        for (const platform::ButtonPlus *copy : form.timecommand1) {
            if (copy->toolTip() != key)
                continue;
            ++copies;
            EXPECT_EQ(copy->displayedText(), kBlockName + QLatin1Char('\n') + kBlockRoom);
        }
        EXPECT_EQ(copies, 1);
    });
}

TEST_F(OutsideTextTest, CourseTitleOfMarkupIsShownAsTextAndLoadsNoPicture)
{
    platform::Grid &g = *w->grdThis;
    const QString number = QStringLiteral("<b>1</b>");
    const QString cells[] = {number, QStringLiteral("001"), kTitle, QStringLiteral("<u>교수</u>"),
                             QStringLiteral("1"), QStringLiteral("전공"), QStringLiteral("3학점"),
                             QStringLiteral("월1-2"), kBlockRoom, QStringLiteral("영역"),
                             QStringLiteral("40(12)"), QStringLiteral("<s>비고</s>"), QStringLiteral("3")};
    for (int col = 1; col <= 13; ++col)
        g.setCellText(1, col, cells[col - 1]);
    clickRow(g, 1);
    ASSERT_EQ(w->Labelname->text(), kTitle);

    const std::pair<QLabel *, QString> panel[] = {
        {w->labelnum, number}, {w->Labelname, kTitle},  {w->Labelprof, cells[3]},
        {w->Labelwhere, kBlockRoom}, {w->labelbigo2, cells[11]}, {w->Label2, QStringLiteral("교과목번호")},
    };
    for (const auto &[label, text] : panel) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_EQ(shownText(*label), text);
    }
    for (QLabel *label : {w->labelnum, w->Labelname, w->Labelprof, w->Labelwhere, w->labelbigo2}) {
        SCOPED_TRACE(label->objectName().toStdString());
        bool picture = true;
        EXPECT_EQ(shownToolTip(*label, &picture), label->text());
        EXPECT_FALSE(picture);
    }
    EXPECT_EQ(shownToolTip(*w->Label2), number);

    // Placed, its blocks carry the course key as tooltip, shown as text on the timetable and on
    // the print sheet.
    QTest::mouseClick(w->command2, Qt::LeftButton);
    const QString key = number + QStringLiteral(" 001");
    const QList<platform::ButtonPlus *> blocks = blocksOf(key);
    ASSERT_FALSE(blocks.isEmpty());
    EXPECT_EQ(shownToolTip(*blocks[0]), key);
    EXPECT_EQ(blocks[0]->displayedText(), kTitle + QLatin1Char('\n') + kBlockRoom);
    lookAtPrintSheet([&](files::Printerform &form) {
        int copies = 0;
        for (platform::ButtonPlus *copy : form.timecommand1) {
            if (copy->toolTip() != key)
                continue;
            ++copies;
            bool picture = true;
            EXPECT_EQ(shownToolTip(*copy, &picture), key);
            EXPECT_FALSE(picture);
            EXPECT_EQ(copy->displayedText(), kTitle + QLatin1Char('\n') + kBlockRoom);
        }
        EXPECT_EQ(copies, int(blocks.size()));
    });
}
