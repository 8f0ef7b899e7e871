// One small window built from the platform layer's pieces, driven headless the way a person
// would: a list filled, sorted, saved and loaded into a wider list, a question answered, a
// drop-down entry chosen and a program started.
#include "platform/ButtonPlus.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Description and pattern alternate between the bars, two pairs here. The test compares the whole
// string with what the dialog received, so the button must pass it on unaltered.
const QString kFilter = QStringLiteral("Tavolin 시간표 파일 (*.tvl)|*.tvl|모든 파일|*.*");

// The handlers are lambdas with the window as context object, so the class needs no slots of its
// own and the connections end with the window.
class LayerWindow : public QWidget {
public:
    LayerWindow()
    {
        grdthis12 = new Grid(this);
        grdthis12->setObjectName(QStringLiteral("grdthis12"));
        grdthis12->setGeometry(0, 0, 400, 200);
        grdthis12->addColumn(QStringLiteral("fullnum"), QStringLiteral("교과목번호"));
        grdthis12->addColumn(QStringLiteral("name"), QStringLiteral("강좌명"));
        grdthis12->addColumn(QStringLiteral("prof"), QStringLiteral("담당교수"));

        save = new ButtonPlus(this);
        save->setObjectName(QStringLiteral("save"));
        save->setCaption(QStringLiteral("저장"));
        save->setGeometry(0, 210, 80, 24);
        QObject::connect(save, &QAbstractButton::clicked, this, [this] {
            FileRequest request;
            request.owner = this;
            request.filter = kFilter;
            request.defaultExt = QStringLiteral("TVL");
            const FileChoice choice = dialogs().saveFile(request);
            // A cancelled dialog leaves the disk untouched; only a chosen path is written.
            if (choice.chosen())
                grdthis12->saveToFile(choice.path);
        });

        ButtonPlus6 = new ButtonPlus(this);
        ButtonPlus6->setObjectName(QStringLiteral("ButtonPlus6"));
        ButtonPlus6->setGeometry(100, 210, 190, 24);
        ButtonPlus6->addMenuItem(QStringLiteral("비르라이프 검색 (강좌명)"));
        ButtonPlus6->addMenuItem(QStringLiteral("비르라이프 검색 (교수명)"));
        // The caption is also the search mode: the mouse handler reads it back to pick the column,
        // so it must be one of the menu's entries from the start.
        ButtonPlus6->setCaption(ButtonPlus6->menuItemCaption(1));
        QObject::connect(ButtonPlus6, &ButtonPlus::menuItemChosen, this, [this](int n) {
            ButtonPlus6->setCaption(ButtonPlus6->menuItemCaption(n));
        });
        QObject::connect(ButtonPlus6, &ButtonPlus::mouseUp, this, [this](int, int, int x, int) {
            // x counts from the button's own left edge. Of its 190 pixels, those beyond 170 open
            // the menu and the rest search: a press at 180 drops the list, one at 100 asks the
            // question.
            if (x > 170) {
                ButtonPlus6->showDropDown();
                return;
            }
            // Rows count from 1, so 0 means that no row is selected and there is nothing to search
            // for.
            const int row = grdthis12->selectedRow();
            if (row == 0)
                return;
            const bool byName = ButtonPlus6->caption().contains(QStringLiteral("강좌명"));
            const QString what = grdthis12->cellText(row, byName ? "name" : "prof");
            if (msgBox(what + QStringLiteral("\r\n검색하시겠습니까?"), MsgButtons::YesNo,
                       MsgIcon::Question, QStringLiteral("Tavolin"), this) != vbYes)
                return;
            desktop().startProgram(QStringLiteral("/data/Dravenhol.exe"),
                                   {QStringLiteral("divizuv"), what}, QStringLiteral("/data"));
        });
    }

    // The window is the parent of all three and deletes them; these pointers only give the test
    // access.
    Grid *grdthis12;
    ButtonPlus *save;
    ButtonPlus *ButtonPlus6;
};

} // namespace

// The steps build on each other: the sort fixes the row numbers used later, and the menu choice
// decides which column the search reads.
TEST(LayerWindow, ListSavedAndLoadedQuestionAnsweredMenuChosenProgramStarted)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("내 시간표.tvl"));
    LayerWindow window;
    window.show();
    ScriptedDialogs person;
    RecordingDesktop world;

    // Fill and sort the list.
    const struct { const char *num, *name, *prof; int colour; } rows[] = {
        {"034.005", "한국사", "박교수", 0xFFCC99},
        {"034.001", "대학국어\r\n(글쓰기)", "김교수", 0x99CCFF},
        {"035.002", "경제학원론", "이교수", 0xCCFFCC},
    };
    for (const auto &r : rows) {
        const int row = window.grdthis12->addRow();
        window.grdthis12->setCellText(row, "fullnum", QString::fromUtf8(r.num));
        // The number kept beside the text must travel with its row: 0x99CCFF is set on the second
        // row added and is expected on row 1 after sorting, saving and loading.
        window.grdthis12->setCellItem(row, "fullnum", r.colour);
        window.grdthis12->setCellText(row, "name", QString::fromUtf8(r.name));
        window.grdthis12->setCellText(row, "prof", QString::fromUtf8(r.prof));
    }
    window.grdthis12->sort("fullnum", Qt::AscendingOrder);
    EXPECT_EQ(window.grdthis12->cellText(1, "fullnum"), QStringLiteral("034.001"));
    EXPECT_EQ(window.grdthis12->cellText(3, "fullnum"), QStringLiteral("035.002"));

    // Save through the button and the save dialog.
    person.answerFile(file);
    QTest::mouseClick(window.save, Qt::LeftButton);
    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(person.calls()[0].file.filter, kFilter);
    EXPECT_EQ(person.calls()[0].owner, &window);
    ASSERT_TRUE(QFile::exists(file));

    // Load into a list with one more column: the cells come back exactly, the new column empty.
    Grid wider;
    // "memo" comes last, so the three saved columns keep their places and only the fourth has no
    // data in the file.
    for (const char *key : {"fullnum", "name", "prof", "memo"})
        wider.addColumn(QString::fromUtf8(key), QString::fromUtf8(key));
    ASSERT_TRUE(wider.loadFromFile(file));
    ASSERT_EQ(wider.rows(), 3);
    // Compared as bytes so that a line break inside a cell, "\r\n", cannot come back as a bare
    // "\n" unnoticed.
    EXPECT_EQ(wider.cellText(1, "name").toUtf8(), QByteArray("대학국어\r\n(글쓰기)"));
    EXPECT_EQ(wider.cellItem(1, "fullnum"), 0x99CCFF);
    EXPECT_EQ(wider.cellText(2, "prof"), QStringLiteral("박교수"));
    EXPECT_EQ(wider.cellItem(3, "fullnum"), 0xCCFFCC);
    EXPECT_TRUE(wider.cellText(3, "memo").isEmpty());

    // The drop-down part of the button: choosing entry 2 puts it on the button.
    person.answerMenu(1);
    QTest::mouseClick(window.ButtonPlus6, Qt::LeftButton, {}, QPoint(180, 12));
    EXPECT_EQ(window.ButtonPlus6->caption(), QStringLiteral("비르라이프 검색 (교수명)"));
    EXPECT_EQ(person.calls().back().kind, DialogKind::Popup);

    // The search part: No starts nothing, Yes starts the launcher with the professor.
    window.grdthis12->setSelectedRow(2);
    // Used up in order: the first click gets No and must leave the request list empty, the second
    // gets Yes and adds exactly one request.
    person.answer(vbNo).answer(vbYes);
    QTest::mouseClick(window.ButtonPlus6, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_TRUE(world.requests().empty());
    QTest::mouseClick(window.ButtonPlus6, Qt::LeftButton, {}, QPoint(100, 10));
    ASSERT_EQ(world.requests().size(), 1u);
    EXPECT_EQ(world.requests()[0].kind, DesktopRequestKind::StartProgram);
    EXPECT_EQ(world.requests()[0].arguments,
              (QStringList{QStringLiteral("divizuv"), QStringLiteral("박교수")}));
    EXPECT_EQ(person.messages().back().toUtf8(), QByteArray("박교수\r\n검색하시겠습니까?"));
    EXPECT_EQ(person.calls().back().title, QStringLiteral("Tavolin"));
    EXPECT_EQ(person.calls().back().buttons, MsgButtons::YesNo);
}
