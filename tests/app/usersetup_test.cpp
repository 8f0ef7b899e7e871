// The settings dialog driven as a person would: boxes typed into, buttons clicked, and the two
// settings files and the main window's area list read back.
#include "app/usersetup.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/SettingsFiles.h"
#include "platform/ButtonPlus.h"
#include "support/ScriptedDialogs.h"
#include "support/QStringPrinting.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace app;

namespace {

// Opened without text mode, so the "\r\n" line ends arrive unconverted and the tests can compare
// them byte for byte. A file that cannot be opened gives an empty array, the same as an empty
// file; where absence itself matters, the tests ask QFile::exists.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds the expected colour file: one signed decimal number per record in table order, each ended
// by "\r\n", so a colour of 255 becomes "255\r\n". The last record has its line end too.
QByteArray colourRecords(const common::ColourTable &colours)
{
    QByteArray out;
    for (qint32 c : colours)
        out += QByteArray::number(c) + "\r\n";
    return out;
}

// Listed in another order than the dialog shows them, so the tests can tell grouping from
// insertion order. In the boxes, 일반교양 comes first, then 전공, then the two 핵심교양 areas; index 2 there
// is "핵심교양 - 문학과 예술", while here it is "일반교양 - 외국어".
const QStringList kAreas = {"전공 - 국어국문학과", "핵심교양 - 문학과 예술", "일반교양 - 외국어",
                            "핵심교양 - 역사와 철학"};

// Plays the main window for the dialog: the fixture owns the list, the colour table and the
// records of the callbacks, and host() hands out pointers to them. Each dialog therefore has to be
// gone before the fixture is, which a dialog local to the test body ensures.
struct UserSetupTest : ::testing::Test {
    void SetUp() override
    {
        // The three files lie in the data folder shared by the tests, and TearDown removes just
        // the catalogue. Without these removals a settings or colour file written by an earlier
        // test would decide what the next dialog shows.
        QFile::remove(common::catalogPath());
        QFile::remove(common::dataFile(common::kSettingsFile));
        QFile::remove(common::dataFile(common::kColourFile));
        // The list has rows 0 to 26: row 23 is the heading and rows 24 to 26 are the favourites a
        // confirm replaces. Their "item N" texts show later whether the dialog touched them.
        for (int i = 0; i < 27; ++i)
            mainList.addItem(i == 23 ? QStringLiteral(":: 즐겨찾는 영역 ::") : QStringLiteral("item %1").arg(i));
        // The marked value in slot 0 shows where a colour came from: with no colour file on disk,
        // a button showing 0x123456 took it from the host's table.
        colortable = common::defaultColours();
        colortable[0] = 0x123456;
    }
    void TearDown() override { QFile::remove(common::catalogPath()); }

    // A catalogue whose courses fall into the given areas (a Null area included).
    void makeCatalogue(const QStringList &areas)
    {
        // The catalogue has to exist before it is opened for the inserts. Callers do this before
        // constructing the dialog, whose constructor already looks for areas and shows a message
        // when it finds none.
        common::createCatalog();
        platform::Database db = common::openCatalog();
        int n = 0;
        // The area is the last argument put in, so a "%1" inside its text would stay as it is. The
        // running number makes the course numbers '01', '02' and so on.
        for (const QString &area : areas)
            db.execute(QStringLiteral("INSERT INTO sugang (Num, nouse3) VALUES ('0%1', '%2')")
                           .arg(++n)
                           .arg(platform::sqlLiteralText(area)));
        // This course names no nouse3, which leaves its area Null. The dialog must not list it:
        // four areas plus this row still give four entries.
        db.execute(QStringLiteral("INSERT INTO sugang (Num) VALUES ('099')"));
    }

    // The table and the list are passed by address, so a confirm shows directly in the fixture's
    // members. A test that needs another screen mode sets screenMode before calling this.
    UserSetupHost host()
    {
        UserSetupHost h;
        h.colortable = &colortable;
        h.areaList = &mainList;
        h.screenMode = screenMode;
        h.setscreenmode = [this](int mode) { modes << mode; };
        h.setRemarksCaption = [this](const QString &caption) { remarks = caption; };
        return h;
    }

    // The three rows under the heading at row 23, in the order of the dialog's three area boxes.
    QStringList favourites() const
    {
        return {mainList.itemText(24), mainList.itemText(25), mainList.itemText(26)};
    }

    QComboBox mainList;
    common::ColourTable colortable{};
    // "1024" goes with the ticked remarks box: a dialog opened in that mode has Check2 ticked, and
    // confirming with it ticked asks for mode 1024. Confirming with it clear asks for 1280.
    QString screenMode = QStringLiteral("1280");
    // A list rather than the last value, so a comparison with one element also proves that the
    // mode was set exactly once.
    QList<int> modes;
    QString remarks;
};

void typeInto(QComboBox *box, const QString &text)
{
    // Korean text cannot be typed key by key here; the box takes it as a paste would.
    box->lineEdit()->clear();
    // Inserting leaves the cursor behind the text with nothing selected. The Enter tests depend on
    // that, because Enter does nothing while text is selected.
    box->lineEdit()->insert(text);
}

} // namespace

// Covers the three ways a box gets its value: chosen from the list (box 1), typed freely (box 2)
// and left at its placeholder (box 3). All three must reach the settings file and the main list
// alike.
TEST_F(UserSetupTest, ConfirmWritesBothFilesAndTheMainListFollows)
{
    makeCatalogue(kAreas);
    ScriptedDialogs dialogs;
    usersetup dialog(host());
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(dialog.Combo1->currentText(), QStringLiteral("영역선택 #1"));
    // The catalogue's areas in the order the grouping gives them, without the Null one.
    ASSERT_EQ(dialog.Combo2->count(), 4);
    EXPECT_EQ(dialog.Combo2->itemText(0), QStringLiteral("일반교양 - 외국어"));
    EXPECT_TRUE(dialog.Combo1->isEnabled());
    EXPECT_EQ(dialog.ButtonPlus4[0]->themeColor(), 0x123456);

    dialog.Combo1->setCurrentIndex(2);
    typeInto(dialog.Combo2, QStringLiteral("내가 만든 영역, 1"));
    dialog.Check1->setChecked(true);
    // The colour dialog is modal, so its answer has to be queued before the click that opens it;
    // the click returns after the dialog has closed.
    dialogs.answerColour(255);
    QTest::mouseClick(dialog.ButtonPlus4[14], Qt::LeftButton);
    QTest::mouseClick(dialog.ButtonPlus2, Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Four records: three areas in quotes, then the delete flag as a bare number. The quotes keep
    // the comma of "내가 만든 영역, 1" inside its record, and the untouched third box is stored as its
    // placeholder text.
    EXPECT_EQ(readBytes(common::dataFile(common::kSettingsFile)),
              QStringLiteral("\"핵심교양 - 문학과 예술\"\r\n\"내가 만든 영역, 1\"\r\n\"영역선택 #3\"\r\n1\r\n").toUtf8());
    // The expected table starts from the defaults with the host's marked colour in slot 0 and the
    // newly chosen one in slot 14, so a confirm must keep the colours nobody changed.
    common::ColourTable expected = common::defaultColours();
    expected[0] = 0x123456;
    expected[14] = 255;
    EXPECT_EQ(readBytes(common::dataFile(common::kColourFile)), colourRecords(expected));
    EXPECT_EQ(colortable, expected);
    EXPECT_EQ(favourites(), (QStringList{"핵심교양 - 문학과 예술", "내가 만든 영역, 1", "영역선택 #3"}));
    EXPECT_EQ(mainList.itemText(23), QStringLiteral(":: 즐겨찾는 영역 ::"));
    EXPECT_EQ(modes, QList<int>{1280});

    // The next opening starts from what was written.
    usersetup again(host());
    EXPECT_EQ(again.Combo2->currentText(), QStringLiteral("내가 만든 영역, 1"));
    EXPECT_TRUE(again.Check1->isChecked());
    EXPECT_EQ(again.ButtonPlus4[14]->themeColor(), 255);
}

TEST_F(UserSetupTest, ResetThenConfirmWritesThePlaceholdersAndTheDefaultColours)
{
    makeCatalogue(kAreas);
    common::SettingsFile old;
    old.area1 = kAreas[0];
    old.area3 = kAreas[3];
    old.deleteAtStart = 1;
    ASSERT_TRUE(common::writeSettings(old));
    // Set before host() is called, so that the dialog opens with the remarks box ticked and the
    // reset has something to clear.
    screenMode = QStringLiteral("1024");

    ScriptedDialogs dialogs;
    usersetup dialog(host());
    EXPECT_EQ(dialog.Combo3->currentText(), kAreas[3]);
    EXPECT_TRUE(dialog.Check1->isChecked());
    EXPECT_TRUE(dialog.Check2->isChecked());

    QTest::mouseClick(dialog.ButtonPlus1, Qt::LeftButton);
    QTest::mouseClick(dialog.ButtonPlus2, Qt::LeftButton);

    // Confirming after the reset writes the placeholders themselves, not empty records, and the
    // flag goes from 1 back to 0.
    EXPECT_EQ(readBytes(common::dataFile(common::kSettingsFile)),
              QStringLiteral("\"영역선택 #1\"\r\n\"영역선택 #2\"\r\n\"영역선택 #3\"\r\n0\r\n").toUtf8());
    EXPECT_EQ(readBytes(common::dataFile(common::kColourFile)), colourRecords(common::defaultColours()));
    EXPECT_EQ(colortable, common::defaultColours());
    EXPECT_EQ(favourites(), (QStringList{"영역선택 #1", "영역선택 #2", "영역선택 #3"}));
    EXPECT_EQ(modes, QList<int>{1280}); // reset also cleared the remarks option
    // A confirm with the remarks box ticked shows a note. None appears here although the box was
    // ticked at the opening, since the reset cleared it first.
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(UserSetupTest, RemarksOptionSwitchesTheMainWindowModeOnConfirm)
{
    ScriptedDialogs dialogs;
    // The message about the missing catalogue appears inside the dialog's constructor, so its
    // answer is queued first. It becomes calls()[0], and the note shown by the confirm is
    // calls()[1].
    dialogs.answer(platform::vbOK); // no catalogue
    usersetup dialog(host());
    dialog.Check2->setChecked(true);
    dialogs.answer(platform::vbOK);
    QTest::mouseClick(dialog.ButtonPlus2, Qt::LeftButton);

    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].text,
              QStringLiteral("강좌의 비고 정보를 가져오지 않게 하는 옵션은 현재 Tavolin 창에서만 일시적으로 적용되며, "
                             "환경 설정으로 저장되지 않습니다."));
    EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("Tavolin 환경 설정"));
    EXPECT_EQ(dialogs.calls()[1].icon, platform::MsgIcon::Information);
    EXPECT_EQ(modes, QList<int>{1024});
    EXPECT_EQ(remarks, QStringLiteral("불러오지 않음"));
}

TEST_F(UserSetupTest, EnterPicksTheFirstAreaContainingTheTypedText)
{
    makeCatalogue(kAreas);
    ScriptedDialogs dialogs;
    usersetup dialog(host());
    // The dialog has to be on screen, because the cases below check that the drop-down list is
    // really visible.
    dialog.show();
    struct Case {
        QString typed;
        QString shown;
    };
    // The search goes through the box's order and takes the first name containing the text. For
    // "국" the first entry, "일반교양 - 외국어", already matches through 외국어, so "전공 - 국어국문학과" is not
    // reached; for "문학" the first entry fails and the second one matches.
    const QList<Case> cases = {
        {"예술", "핵심교양 - 문학과 예술"}, // a middle part
        {"문학", "전공 - 국어국문학과"},     // "국어국문학과" comes first
        {"핵심교양", "핵심교양 - 문학과 예술"}, // the first of two
        {"국", "일반교양 - 외국어"},
        {"철학", "핵심교양 - 역사와 철학"},
        {"", "일반교양 - 외국어"},      // an empty text is in every name
        {"없는 영역", "없는 영역"},       // no match: the typed text stays
        {"ENGLISH", "ENGLISH"},
    };
    for (const Case &c : cases) {
        typeInto(dialog.Combo3, c.typed);
        QTest::keyClick(dialog.Combo3->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(dialog.Combo3->currentText(), c.shown) << c.typed.toStdString();
        // The list drops down whether or not an area matched.
        EXPECT_TRUE(dialog.Combo3->view()->isVisible()) << c.typed.toStdString();
        // Closed again so that the next case sees a list opened by its own Enter and not one left
        // over from this case.
        dialog.Combo3->hidePopup();
    }

    // With text selected, Enter does nothing.
    typeInto(dialog.Combo1, QStringLiteral("문학"));
    // The same text without a selection would turn into "전공 - 국어국문학과", as the cases above show, so
    // an unchanged text proves that the selection stopped the search.
    dialog.Combo1->lineEdit()->selectAll();
    QTest::keyClick(dialog.Combo1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.Combo1->currentText(), QStringLiteral("문학"));
    EXPECT_FALSE(dialog.Combo1->view()->isVisible());
}

TEST_F(UserSetupTest, ColourDialogStartsAtTheButtonsColourAndCancelChangesNothing)
{
    colortable[4] = 16777215; // white
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbOK);
    usersetup dialog(host());
    dialogs.cancelColour();
    QTest::mouseClick(dialog.ButtonPlus4[4], Qt::LeftButton);
    dialogs.answerColour(0x00FF00);
    QTest::mouseClick(dialog.ButtonPlus4[5], Qt::LeftButton);

    // The opening message, the cancelled colour dialog and the answered one. The colour recorded
    // with a call is the one the dialog started at, not the one chosen: calls()[2] holds the
    // default of slot 5 while the button ends at 0x00FF00.
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[1].kind, DialogKind::Colour);
    EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("셀 색상을 선택해 주세요."));
    EXPECT_EQ(dialogs.calls()[1].colour, 16777215);
    EXPECT_EQ(dialog.ButtonPlus4[4]->themeColor(), 16777215);
    EXPECT_EQ(dialogs.calls()[2].colour, common::defaultColours()[5]);
    EXPECT_EQ(dialog.ButtonPlus4[5]->themeColor(), 0x00FF00);
}

TEST_F(UserSetupTest, QuotesInAnAreaCannotCorruptTheSettingsFile)
{
    // Quotes enclose the records of the settings file, so a quote inside an area would end its
    // record early. The comma beside it must survive, since it is harmless within quotes.
    makeCatalogue({QStringLiteral("교양 \"A\", 문학")});
    ScriptedDialogs dialogs;
    usersetup dialog(host());
    dialog.Combo1->setCurrentIndex(0);
    typeInto(dialog.Combo2, QStringLiteral("\"따옴표"));
    QTest::mouseClick(dialog.ButtonPlus2, Qt::LeftButton);

    // Read back through the program's own reader: the quotes are dropped and the rest is kept, so
    // '교양 "A", 문학' becomes '교양 A, 문학'. The lone opening quote of the second box goes the same way.
    const common::SettingsFile read = common::readSettings();
    EXPECT_EQ(read.area1, QStringLiteral("교양 A, 문학"));
    EXPECT_EQ(read.area2, QStringLiteral("따옴표"));
    EXPECT_EQ(read.area3, QStringLiteral("영역선택 #3"));
    EXPECT_EQ(read.deleteAtStart, 0);
    // The main window shows what the next start will read.
    EXPECT_EQ(favourites(), (QStringList{"교양 A, 문학", "따옴표", "영역선택 #3"}));
}

// A settings file written as UTF-8 without a mark or Hangul, as an editor, a script or an
// earlier build writes it: the dialog shows its areas as written, and a confirm after another
// change writes them back unchanged. The bytes come from Python (make_cp949.sh).
TEST_F(UserSetupTest, AreasWithSignsAndAccentsShowAndStayAsWritten)
{
    makeCatalogue(kAreas);
    QFile fixture(QStringLiteral(TAVOLIN_FIXTURES "/cp949/settings-signs.utf8.ini"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QFile settings(common::dataFile(common::kSettingsFile));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(fixture.readAll());
    // Closing flushes the bytes to disk before the dialog's constructor reads the file.
    settings.close();

    ScriptedDialogs dialogs;
    usersetup dialog(host());
    EXPECT_EQ(dialog.Combo1->currentText(), QStringLiteral("25°C"));
    EXPECT_EQ(dialog.Combo2->currentText(), QStringLiteral("A·B"));
    EXPECT_EQ(dialog.Combo3->currentText(), QStringLiteral("à la carte"));
    // The fixture's flag must be set, because the click below toggles the box: from ticked to
    // clear gives the final record 0.
    ASSERT_TRUE(dialog.Check1->isChecked());

    QTest::mouseClick(dialog.Check1, Qt::LeftButton);
    QTest::mouseClick(dialog.ButtonPlus2, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The literals are split after \xB0 and \xB7 because C and B are hexadecimal digits, which
    // would otherwise be read as part of the escape. Before " la carte" no split is needed, as a
    // space ends the escape.
    EXPECT_EQ(readBytes(common::dataFile(common::kSettingsFile)),
              QByteArray("\"25\xC2\xB0" "C\"\r\n\"A\xC2\xB7" "B\"\r\n\"\xC3\xA0 la carte\"\r\n0\r\n"));
    EXPECT_EQ(favourites(), (QStringList{"25°C", "A·B", "à la carte"}));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(UserSetupTest, WithoutCatalogueAreasTheBoxesAreDisabledButConfirmStillWrites)
{
    struct Case {
        bool catalogue;
        QString text;
        QString title;
    };
    // The two states are told apart: no catalogue file at all, and a catalogue that exists but
    // holds no courses. Each has its own message and title.
    const QList<Case> cases = {
        {false, "Tavolin 수강편람 파일이 없습니다! 수강편람 마법사를 실행해 주세요.", "수강편람 생성 요청"},
        {true, "수강편람 자료를 입력하지 않으셨습니다. 수강편람 마법사를 실행해 주세요.", "파일 오류"},
    };
    for (const Case &c : cases) {
        QFile::remove(common::catalogPath());
        if (c.catalogue)
            common::createCatalog();
        common::SettingsFile old;
        old.area2 = QStringLiteral("자유 입력 영역");
        ASSERT_TRUE(common::writeSettings(old));

        // A new script for each case, so the count of calls starts at zero and the single answer
        // belongs to this opening.
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        usersetup dialog(host());
        ASSERT_EQ(dialogs.calls().size(), 1u);
        EXPECT_EQ(dialogs.calls()[0].text, c.text);
        EXPECT_EQ(dialogs.calls()[0].title, c.title);
        EXPECT_EQ(dialogs.calls()[0].icon, platform::MsgIcon::Exclamation);
        for (QComboBox *box : {dialog.Combo1, dialog.Combo2, dialog.Combo3})
            EXPECT_FALSE(box->isEnabled());
        EXPECT_TRUE(dialog.Check1->isEnabled());

        dialog.Check1->setChecked(true);
        QTest::mouseClick(dialog.ButtonPlus2, Qt::LeftButton);
        // A disabled box still counts at confirm: the second area keeps the text stored earlier
        // though no catalogue offers it, and the flag changes from 0 to 1.
        EXPECT_EQ(readBytes(common::dataFile(common::kSettingsFile)),
                  QStringLiteral("\"영역선택 #1\"\r\n\"자유 입력 영역\"\r\n\"영역선택 #3\"\r\n1\r\n").toUtf8());
        EXPECT_EQ(mainList.itemText(25), QStringLiteral("자유 입력 영역"));
    }
}

TEST_F(UserSetupTest, CancelWritesNothingAndLeavesTheMainWindowAlone)
{
    makeCatalogue(kAreas);
    ScriptedDialogs dialogs;
    usersetup dialog(host());
    dialog.Combo1->setCurrentIndex(1);
    dialog.Check1->setChecked(true);
    // Black is chosen for a button that started at 0x123456, so a colour leaking into the host's
    // table before the confirm would show in slot 0.
    dialogs.answerColour(0);
    QTest::mouseClick(dialog.ButtonPlus4[0], Qt::LeftButton);
    QTest::mouseClick(dialog.ButtonPlus3, Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // SetUp removed both files, so their absence here proves that cancelling did not create them.
    EXPECT_FALSE(QFile::exists(common::dataFile(common::kSettingsFile)));
    EXPECT_FALSE(QFile::exists(common::dataFile(common::kColourFile)));
    EXPECT_EQ(colortable[0], 0x123456);
    EXPECT_EQ(favourites(), (QStringList{"item 24", "item 25", "item 26"}));
    EXPECT_TRUE(modes.isEmpty());
}

TEST_F(UserSetupTest, OnlyAStoredOneTicksTheDeleteFlag)
{
    struct Case {
        QByteArray record4;
        bool ticked;
    };
    // Only 1 deletes the catalogue at start; a box ticked for anything else would turn a
    // harmless value into 1 on an untouched confirm.
    const QList<Case> cases = {{"0", false}, {"1", true}, {"2", false}, {"-1", false}, {"", false}};
    for (const Case &c : cases) {
        QFile f(common::dataFile(common::kSettingsFile));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is written raw to bring in flag values the dialog itself does not write, among
        // them an empty fourth record.
        f.write("\"a\"\r\n\"b\"\r\n\"c\"\r\n" + c.record4 + "\r\n");
        f.close();

        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK); // no catalogue
        usersetup dialog(host());
        EXPECT_EQ(dialog.Check1->isChecked(), c.ticked) << c.record4.constData();
        QTest::mouseClick(dialog.ButtonPlus2, Qt::LeftButton);
        // The untouched confirm writes the box and not the old record: "2" opens unticked and
        // comes back as 0, while "1" opens ticked and stays 1.
        EXPECT_EQ(common::readSettings().deleteAtStart, c.ticked ? 1 : 0) << c.record4.constData();
    }
}

TEST_F(UserSetupTest, ConfirmThatCannotWriteSaysSoAndStaysOpen)
{
    // Each of the two files is blocked in turn, so a failure at either must leave the host's table
    // and list as they were, even when the other file could be written.
    for (const QString &blocked : {common::kSettingsFile, common::kColourFile}) {
        // The confirm that succeeds at the end of the first pass leaves both files behind. A file
        // of that name would keep mkpath from making the folder.
        QFile::remove(common::dataFile(common::kSettingsFile));
        QFile::remove(common::dataFile(common::kColourFile));
        // A folder where the file belongs: nothing can be written there.
        const QString path = common::dataFile(blocked);
        ASSERT_TRUE(QDir().mkpath(path));

        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK); // no catalogue
        usersetup dialog(host());
        dialog.show();
        typeInto(dialog.Combo1, QStringLiteral("새 영역"));
        dialogs.answerColour(255);
        QTest::mouseClick(dialog.ButtonPlus4[0], Qt::LeftButton);
        dialogs.answer(platform::vbOK);
        QTest::mouseClick(dialog.ButtonPlus2, Qt::LeftButton);

        // The opening message, the colour dialog and the error message. The error names the path
        // of the blocked file, which shows which of the two writes failed.
        ASSERT_EQ(dialogs.calls().size(), 3u) << blocked.toStdString();
        EXPECT_EQ(dialogs.calls()[2].text, QStringLiteral("데이터 처리 도중 에러가 발생했습니다. 다시 시도해 주세요.\r\n\r\n")
                                               + path + QStringLiteral("\r\n같은 이름의 폴더가 있어 파일을 쓸 수 없습니다."));
        EXPECT_EQ(dialogs.calls()[2].title, QStringLiteral("파일 오류"));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(colortable[0], 0x123456);
        EXPECT_EQ(favourites(), (QStringList{"item 24", "item 25", "item 26"}));

        // Once the file can be written, the same confirm keeps everything.
        ASSERT_TRUE(QDir(path).removeRecursively());
        // Nothing is typed or chosen again: the area and the colour must have survived the failed
        // confirm inside the open dialog. No answer is queued either, as this confirm shows no
        // message.
        QTest::mouseClick(dialog.ButtonPlus2, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(common::readSettings().area1, QStringLiteral("새 영역"));
        EXPECT_EQ(common::readColours()[0], 255);
        EXPECT_EQ(colortable[0], 255);
        EXPECT_EQ(mainList.itemText(24), QStringLiteral("새 영역"));
        // The successful confirm changed the table and the list, so both get their starting values
        // back. Otherwise the checks for untouched values would fail in the second pass.
        colortable[0] = 0x123456;
        for (int i = 24; i < 27; ++i)
            mainList.setItemText(i, QStringLiteral("item %1").arg(i));
    }
}

TEST_F(UserSetupTest, OpensInTheMiddleOfTheScreenWhereverTheOwnerIs)
{
    // A small window in the top left corner, far from the middle of the screen, so centring on the
    // owner and centring on the screen give clearly different places. It is declared before the
    // dialog and so outlives it.
    QWidget owner;
    owner.setGeometry(0, 0, 200, 100);
    owner.show();
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbOK);
    usersetup dialog(host(), &owner);
    dialog.show();
    const QPoint middle = owner.screen()->geometry().center();
    // A few pixels of window frame aside; over its owner it would be hundreds away.
    EXPECT_LE((dialog.geometry().center() - middle).manhattanLength(), 10);
}

TEST_F(UserSetupTest, ColourButtonsStandInTwoColumnsOddOnTheLeft)
{
    ScriptedDialogs dialogs;
    dialogs.answer(platform::vbOK); // no catalogue
    usersetup dialog(host());
    const int left = dialog.ButtonPlus4[0]->x();
    const int right = dialog.ButtonPlus4[1]->x();
    // With whole pixels this means the left button ends at or before the start of the right one:
    // the columns may touch but not overlap.
    EXPECT_LT(left + dialog.ButtonPlus4[0]->width(), right + 1);
    for (int i = 0; i < 15; ++i) {
        const platform::ButtonPlus *b = dialog.ButtonPlus4[i];
        // Indexes count from 0 and captions from 1, so even indexes carry the odd numbers. Index 3
        // is "색상 4 *": it stands in the right column, level with index 2 and below index 1. The
        // first five carry the star.
        EXPECT_EQ(b->caption(), i < 5 ? QStringLiteral("색상 %1 *").arg(i + 1) : QStringLiteral("색상 %1").arg(i + 1));
        EXPECT_EQ(b->x(), i % 2 == 0 ? left : right) << i;
        // Colours 1 and 2 share the top row; each pair lies below the one before.
        if (i >= 2) {
            EXPECT_GT(b->y(), dialog.ButtonPlus4[i - 2]->y()) << i;
        }
        if (i % 2 == 1) {
            EXPECT_EQ(b->y(), dialog.ButtonPlus4[i - 1]->y()) << i;
        }
    }
    // Colour 15 alone at the bottom left, the note on the starred colours beside it.
    EXPECT_EQ(dialog.Label7->text(), QStringLiteral("* 표시 색상은 선택 확률 높음"));
    // Index 14 has no partner on its right, and the note takes that free place: the row of the
    // last button and the left edge of the right column.
    EXPECT_EQ(dialog.Label7->y(), dialog.ButtonPlus4[14]->y());
    EXPECT_EQ(dialog.Label7->x(), right);
}
