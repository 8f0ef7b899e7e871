/*
 * Tests how the program puts questions to a person, in three layers. Old bar-separated filter
 * texts are turned into the toolkit's name filters. A scripted answerer takes over dialogs() while
 * it lives, hands out queued answers, records what was asked and fails the test when script and
 * dialogs disagree. The toolkit's own dialogs are then opened for real; since they block, a timer
 * set up before each call reads and operates them from inside the dialog's event loop.
 */
#include "support/ScriptedDialogs.h"
#include "support/ShownText.h"
#include "support/QStringPrinting.h"
#include "platform/MessageDialog.h"
#include "platform/core/DialogsFilter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs `act` on the first modal dialog of type T once it is up (the toolkit's dialogs block).
template <typename T>
void whenModal(std::function<void(T *)> act)
{
    // Has to be set up before the blocking call, because its timeouts are delivered by the event
    // loop that the dialog itself runs. What `act` captures by reference must therefore live until
    // that call returns.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        // The cast gives null while no modal widget is up or when it is of another type, and the
        // timer simply tries again 10 ms later.
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before `act` runs, so that an event loop entered by `act` cannot fire it a
            // second time. The timer is deleted later because this code runs inside its own
            // signal.
            poll->stop();
            poll->deleteLater();
            act(w);
        }
    });
    poll->start(10);
}

} // namespace

TEST(DialogsFilter, ReadsOldFilterTextsIntoNameFilters)
{
    // Parts are read in pairs, description then patterns. For "웹 페이지 HTML 문서 (*.htm;
    // *.html)|*.htm; *.html" the bracketed patterns leave the description, the list is split at
    // ';' without its spaces, and each pattern is followed by its upper-case twin. "*.*" becomes
    // "*", a pattern of mixed case gets no twin, and a twin already listed is not repeated.
    const struct {
        const char *filter;
        QStringList expected;
    } cases[] = {
        // File names tell case apart here: a pattern also offers its twin in the other case.
        {"Tavolin 시간표 파일 (*.tvl)|*.tvl|모든 파일|*.*",
         {"Tavolin 시간표 파일 (*.tvl *.TVL)", "모든 파일 (*)"}},
        {"All (*.*)| *.*", {"All (*)"}},
        {"Tavolin 시간표 파일|*.tvl;*.TVL", {"Tavolin 시간표 파일 (*.tvl *.TVL)"}},
        {"웹 페이지 HTML 문서 (*.htm; *.html)|*.htm; *.html|모든 파일 (*.*)|*.*",
         {"웹 페이지 HTML 문서 (*.htm *.HTM *.html *.HTML)", "모든 파일 (*)"}},
        {"JPG 그림 파일(*.JPG)|*.JPG", {"JPG 그림 파일 (*.JPG *.jpg)"}},
        {"Mixed|*.Tvl", {"Mixed (*.Tvl)"}},
        // A ':' belongs to the description; it must not shift the later pairs.
        {"학점계산기: 성적표 (*.tvl2)|*.tvl2|모든 파일|*.*",
         {"학점계산기: 성적표 (*.tvl2 *.TVL2)", "모든 파일 (*)"}},
        // Every part ended by a bar, and a description left without a pattern.
        {"텍스트 파일 (*.txt)|*.txt|", {"텍스트 파일 (*.txt *.TXT)"}},
        {"외톨이", {}},
        {"", {}},
        // Brackets that are words, not patterns, stay.
        {"Tavolin (학생용)|*.tvl", {"Tavolin (학생용) (*.tvl *.TVL)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(nameFiltersOf(QString::fromUtf8(c.filter)), c.expected);
    }
    // The step before the name filters are put together: description and patterns still apart,
    // with the twins already added.
    const auto entries = parseFileFilter(QStringLiteral("Excel|*.xls|iCalendar|*.ics"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1].description, QStringLiteral("iCalendar"));
    EXPECT_EQ(entries[1].patterns, (QStringList{"*.ics", "*.ICS"}));
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsTextsExactly)
{
    const QString question = QStringLiteral(
        "Tavolin의 일부 파일이 변형되었습니다.\r\n\r\n그래도 작업을 계속하시겠습니까?");
    ScriptedDialogs person;
    // Answers are spent in the order they are queued, whatever their kind, so this chain must
    // follow the order of the calls below.
    person.answer(vbNo).answer(vbYes).answerInput(QStringLiteral("메모 한 줄"))
        .answerFile(QStringLiteral("/tmp/시간표.tvl"), 2).answerColour(0x0000FF).answerMenu(3);

    EXPECT_EQ(msgBox(question, MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Tavolin")), vbNo);
    EXPECT_EQ(msgBox(QStringLiteral("다시?"), MsgButtons::YesNoCancel, MsgIcon::Question), vbYes);
    EXPECT_EQ(inputBox(QStringLiteral("메모를 입력하세요."), QStringLiteral("메모"),
                       QStringLiteral("기본")),
              QStringLiteral("메모 한 줄"));
    FileRequest save;
    save.filter = QStringLiteral("Tavolin 시간표 파일 (*.tvl)|*.tvl|모든 파일|*.*");
    save.defaultExt = QStringLiteral("TVL");
    const FileChoice chosen = dialogs().saveFile(save);
    EXPECT_EQ(chosen.path, QStringLiteral("/tmp/시간표.tvl"));
    // The filter's number is counted from 1, so 2 is "모든 파일".
    EXPECT_EQ(chosen.filterIndex, 2);
    EXPECT_EQ(dialogs().pickColour(nullptr, 0xE0E0E0, QStringLiteral("셀 색상을 선택해 주세요.")),
              std::optional<int>(0x0000FF));
    // Menu positions count from 0 and include the separator: "가" 0, "나" 1, "-" 2, "다" 3.
    EXPECT_EQ(dialogs().popupMenu(nullptr, {"가", "나", "-", "다"}, QPoint(5, 6)), 3);

    const auto &calls = person.calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, DialogKind::Message);
    // The record keeps the CR LF pairs as they were passed, while the real message box shows plain
    // line feeds.
    EXPECT_EQ(calls[0].text.toUtf8(), question.toUtf8());
    EXPECT_EQ(calls[0].title, QStringLiteral("Tavolin"));
    EXPECT_EQ(calls[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(calls[0].icon, MsgIcon::None);
    EXPECT_EQ(calls[1].icon, MsgIcon::Question);
    EXPECT_EQ(calls[2].defaultText, QStringLiteral("기본"));
    EXPECT_EQ(calls[3].kind, DialogKind::SaveFile);
    EXPECT_EQ(calls[3].file.filter, save.filter);
    EXPECT_EQ(calls[3].file.defaultExt, QStringLiteral("TVL"));
    // The record holds the colour the dialog was opened with, not the one it answered.
    EXPECT_EQ(calls[4].colour, 0xE0E0E0);
    EXPECT_EQ(calls[5].at, QPoint(5, 6));
    // Holds the texts of message boxes alone: the input box's prompt is not among them.
    EXPECT_EQ(person.messages(),
              (QStringList{question, QStringLiteral("다시?")}));
}

TEST(ScriptedDialogs, CancelledAnswersComeBackEmpty)
{
    ScriptedDialogs person;
    // Each kind has its own way to say "cancelled": an unchosen file, no value, an empty folder
    // path, or -1 for a menu, where 0 would be the first entry.
    person.answerFile({}).cancelInput().answerFolder({}).cancelColour().answerMenu(-1);
    const FileChoice none = dialogs().openFile({});
    EXPECT_FALSE(none.chosen());
    EXPECT_EQ(none.filterIndex, 0);
    EXPECT_EQ(inputBox(QStringLiteral("?")), std::nullopt);
    EXPECT_TRUE(dialogs().pickFolder(nullptr, QStringLiteral("폴더"), QDir::tempPath()).isEmpty());
    EXPECT_FALSE(dialogs().pickColour(nullptr, 0, {}).has_value());
    EXPECT_EQ(dialogs().popupMenu(nullptr, {"가"}, {}), -1);
}

TEST(ScriptedDialogs, AnEmptiedInputBoxIsAnAnswerNotACancel)
{
    ScriptedDialogs person;
    // An empty string queued as an answer is a value, whereas a cancel is no value at all. Callers
    // can so tell "erase the text" from "leave it as it was".
    person.answerInput({}).cancelInput();
    const std::optional<QString> emptied = inputBox(QStringLiteral("메모"), {}, QStringLiteral("시험"));
    ASSERT_TRUE(emptied.has_value());
    EXPECT_TRUE(emptied->isEmpty());
    EXPECT_FALSE(inputBox(QStringLiteral("메모"), {}, QStringLiteral("시험")).has_value());
    EXPECT_EQ(person.calls().size(), 2u);
}

TEST(ScriptedDialogs, PrintAndFontDialogsAnswerAPdfPrinterAFontOrNothing)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("시간표.pdf"));
    QFont chosen(QStringLiteral("NanumGothic"));
    chosen.setPointSizeF(14);
    ScriptedDialogs person;
    // The printer's orientation differs from the one asked for below, so the test can tell the
    // person's choice from the caller's proposal.
    person.answerPrinter(pdf, QPageLayout::Landscape).cancelPrinter().answerFont(chosen).cancelFont();

    const std::unique_ptr<QPrinter> printer = dialogs().choosePrinter(nullptr, QPageLayout::Portrait);
    // Asserted, since the checks that follow go through the pointer.
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer->outputFileName(), pdf);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(dialogs().choosePrinter(nullptr, QPageLayout::Landscape), nullptr);
    const QFont start(QStringLiteral("Sans"), 11);
    EXPECT_EQ(dialogs().chooseFont(nullptr, start), std::optional<QFont>(chosen));
    EXPECT_FALSE(dialogs().chooseFont(nullptr, start).has_value());

    const auto &calls = person.calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, DialogKind::Print);
    // The record shows the orientation proposed by the caller, though the printer handed back was
    // set to Landscape.
    EXPECT_EQ(calls[0].orientation, QPageLayout::Portrait);
    EXPECT_EQ(calls[1].orientation, QPageLayout::Landscape);
    EXPECT_EQ(calls[2].kind, DialogKind::Font);
    EXPECT_EQ(calls[2].font, start);
}

TEST(ScriptedDialogs, FailsTheTestOnDialogsNobodyScripted)
{
    // Nothing queued: the test fails, naming what was shown, and the box closes as by Escape.
    {
        ScriptedDialogs person;
        // Starts as a value other than the expected one, so vbCancel can only have come from the
        // call.
        MsgResult got = vbOK;
        // The macro catches the failure that the answerer reports and passes only if there is
        // exactly one and its message contains the given text.
        EXPECT_NONFATAL_FAILURE(got = msgBox(QStringLiteral("강의가 선택되지 않았습니다!"),
                                             MsgButtons::OKCancel, MsgIcon::Exclamation,
                                             QStringLiteral("입력 오류")),
                                "강의가 선택되지 않았습니다!");
        EXPECT_EQ(got, vbCancel);
        // A dialog without an answer is still recorded.
        EXPECT_EQ(person.calls().size(), 1u);
    }
    // An answer queued for another kind of dialog is not spent on this one.
    {
        ScriptedDialogs person;
        person.answerMenu(0);
        EXPECT_NONFATAL_FAILURE(msgBox(QStringLiteral("무엇?")), "another kind of dialog");
        EXPECT_EQ(person.pending(), 1u);
        // Without this the destructor would report the menu answer left in the queue, as in the
        // last case of this test.
        person.discardPending();
    }
    // A button the box does not have.
    {
        ScriptedDialogs person;
        person.answer(vbYes);
        // Starts as the refused answer: were vbYes passed through, or nothing assigned, the check
        // for vbCancel would fail.
        MsgResult got = vbYes;
        EXPECT_NONFATAL_FAILURE(got = msgBox(QStringLiteral("확인"), MsgButtons::OKCancel),
                                "is not a button");
        EXPECT_EQ(got, vbCancel);
    }
    // A separator or a number past the end is no menu entry.
    {
        ScriptedDialogs person;
        // Position 1 in this menu is the separator.
        person.answerMenu(1);
        EXPECT_NONFATAL_FAILURE(dialogs().popupMenu(nullptr, {"가", "-"}, {}), "no entry");
    }
    // An answer that no dialog asked for.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs person;
            person.answer(vbOK);
        },
        "never asked for");
}

TEST(ScriptedDialogs, RestoresTheAnswererItReplaced)
{
    // Answerers nest like a stack. The check between the two scopes matters: an inner one that
    // went straight back to the original, not to the outer one, would pass the last check but not
    // that one.
    Dialogs *before = &dialogs();
    {
        ScriptedDialogs outer;
        {
            ScriptedDialogs inner;
            EXPECT_EQ(&dialogs(), &inner);
        }
        EXPECT_EQ(&dialogs(), &outer);
    }
    EXPECT_EQ(&dialogs(), before);
}

TEST(QtDialogs, MessageBoxShowsTheTextAndReportsTheButtonPressed)
{
    // A marker for this table, not a button. Closing without a button gives vbCancel where the box
    // has a Cancel button, and vbOK where OK is its sole button.
    const MsgResult escape = MsgResult(0);
    const struct {
        MsgButtons buttons;
        MsgResult press; // escape: close with Escape
        MsgResult expected;
    } cases[] = {
        {MsgButtons::YesNo, vbYes, vbYes},
        {MsgButtons::YesNo, vbNo, vbNo},
        {MsgButtons::YesNoCancel, escape, vbCancel},
        {MsgButtons::OKCancel, vbOK, vbOK},
        {MsgButtons::AbortRetryIgnore, vbIgnore, vbIgnore},
        {MsgButtons::RetryCancel, vbRetry, vbRetry},
        {MsgButtons::OK, escape, vbOK},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.expected));
        QString shownText, shownTitle;
        int buttonCount = 0;
        // The box is gone once messageBox returns, so its text, title and buttons are copied out
        // while it is still up.
        whenModal<MessageDialog>([&](MessageDialog *box) {
            shownText = box->text();
            shownTitle = box->windowTitle();
            buttonCount = int(box->findChildren<QPushButton *>().size());
            if (c.press == escape)
                box->reject();
            else
                box->button(c.press)->click();
        });
        QtDialogs toolkit;
        EXPECT_EQ(toolkit.messageBox(nullptr, QStringLiteral("첫 줄\r\n둘째 줄"),
                                     QStringLiteral("Tavolin 시작하기"), c.buttons,
                                     MsgIcon::Exclamation),
                  c.expected);
        // The CR LF pair passed in is shown as a single line feed.
        EXPECT_EQ(shownText, QStringLiteral("첫 줄\n둘째 줄"));
        EXPECT_EQ(shownTitle, QStringLiteral("Tavolin 시작하기"));
        // The box must offer as many buttons as answersOf lists for the set, so a surplus or
        // missing one is noticed even if the pressed one works.
        EXPECT_EQ(buttonCount, answersOf(c.buttons).size());
    }
}

TEST(QtDialogs, InputBoxShowsItsPromptAsTextAndTellsCancelFromAnEmptiedBox)
{
    // Looks like markup on purpose. If the label took it for rich text, the tags would vanish and
    // "&amp;" would turn into "&".
    const QString prompt = QStringLiteral("<b>메모</b> & <i>&amp;</i>\r\n둘째 줄");
    const struct {
        const char *what;
        std::function<void(QInputDialog *)> act;
        std::optional<QString> expected;
    } cases[] = {
        {"OK with the default", [](QInputDialog *d) { d->accept(); }, QStringLiteral("시험")},
        {"OK with an emptied box",
         [](QInputDialog *d) {
             d->findChild<QLineEdit *>()->clear();
             d->accept();
         },
         QString()},
        {"Cancel", [](QInputDialog *d) { d->reject(); }, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString shown, title;
        whenModal<QInputDialog>([&](QInputDialog *d) {
            // Empty labels are passed over, so that one cannot overwrite the prompt found in
            // another.
            for (QLabel *label : d->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    shown = shownText(*label);
            title = d->windowTitle();
            c.act(d);
        });
        QtDialogs toolkit;
        const std::optional<QString> answer =
            toolkit.inputBox(nullptr, prompt, QStringLiteral("셀에 메모 넣기"), QStringLiteral("시험"));
        EXPECT_EQ(answer.has_value(), c.expected.has_value());
        // Reading an optional without a value is undefined, so the texts are compared only when
        // both have one; the check above has already reported a mismatch.
        if (answer && c.expected) {
            EXPECT_EQ(*answer, *c.expected);
        }
        EXPECT_EQ(shown, QStringLiteral("<b>메모</b> & <i>&amp;</i>\n둘째 줄"));
        EXPECT_EQ(title, QStringLiteral("셀에 메모 넣기"));
    }
}

TEST(QtDialogs, SaveDialogOffersTheFiltersAndAddsTheDefaultExtension)
{
    QTemporaryDir dir;
    FileRequest request;
    request.filter = QStringLiteral("Tavolin 시간표 파일 (*.tvl)|*.tvl|모든 파일|*.*");
    // Counted from 1: the first filter, which the dialog must have selected as offered[0].
    request.filterIndex = 1;
    request.defaultExt = QStringLiteral("TVL");
    request.initDir = dir.path();
    request.title = QStringLiteral("시간표 저장");

    QStringList offered;
    QString selected, title;
    whenModal<QFileDialog>([&](QFileDialog *d) {
        offered = d->nameFilters();
        selected = d->selectedNameFilter();
        title = d->windowTitle();
        // Type a name without an extension and press Enter, as a person would.
        auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QStringLiteral("내 시간표"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    const FileChoice choice = QtDialogs().saveFile(request);
    EXPECT_EQ(offered, (QStringList{"Tavolin 시간표 파일 (*.tvl *.TVL)", "모든 파일 (*)"}));
    EXPECT_EQ(selected, offered.value(0));
    EXPECT_EQ(title, request.title);
    // The extension is added just as defaultExt spells it, "TVL", although the filter names *.tvl
    // first.
    EXPECT_EQ(choice.path, dir.filePath(QStringLiteral("내 시간표.TVL")));
    EXPECT_EQ(choice.filterIndex, 1);

    // The same request, now cancelled when opening a file: the choice must come back as not
    // chosen.
    whenModal<QFileDialog>([](QFileDialog *d) { d->reject(); });
    EXPECT_FALSE(QtDialogs().openFile(request).chosen());
}

TEST(QtDialogs, PopupMenuReturnsThePositionOfTheEntryChosen)
{
    QWidget owner;
    owner.resize(200, 200);
    owner.show();
    QStringList shown;
    auto *poll = new QTimer;
    // whenModal is no help here: a menu is a popup, not a modal widget, so it is looked up through
    // activePopupWidget().
    QObject::connect(poll, &QTimer::timeout, poll, [&, poll] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll->stop();
        poll->deleteLater();
        for (QAction *a : menu->actions())
            shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // The separator is an action too, so index 3 is "셀에 메모 넣기", the same number popupMenu must
        // return. Had separators been skipped in counting, the answer would be 2.
        QAction *entry = menu->actions().at(3);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    });
    poll->start(10);
    const QStringList entries{"셀 색상 바꾸기", "Shuffle Color", "-", "셀에 메모 넣기", "이 강의를 빼기"};
    EXPECT_EQ(QtDialogs().popupMenu(&owner, entries, QPoint(10, 10)), 3);
    EXPECT_EQ(shown, entries);
}

TEST(QtDialogs, PrintAndFontDialogsGiveTheChoiceOrNothingWhenCancelled)
{
    // Starts as Portrait, so Landscape can only have been read from the dialog's printer, which
    // must be set up before the dialog opens.
    QPageLayout::Orientation offered = QPageLayout::Portrait;
    whenModal<QPrintDialog>([&](QPrintDialog *d) {
        offered = d->printer()->pageLayout().orientation();
        d->reject();
    });
    EXPECT_EQ(QtDialogs().choosePrinter(nullptr, QPageLayout::Landscape), nullptr);
    EXPECT_EQ(offered, QPageLayout::Landscape);

    QFont start(QStringLiteral("NanumGothic"));
    start.setPointSizeF(12);
    // Accepted without touching anything: the dialog must have been opened on the given font for
    // its 12 points to come back.
    whenModal<QFontDialog>([](QFontDialog *d) { d->accept(); });
    const std::optional<QFont> kept = QtDialogs().chooseFont(nullptr, start);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->pointSizeF(), 12.0);
    whenModal<QFontDialog>([](QFontDialog *d) { d->reject(); });
    EXPECT_FALSE(QtDialogs().chooseFont(nullptr, start).has_value());
}
