// The programs' message box answers the keys a person presses as the toolkit's own message box
// does, under the GNOME, KDE and Windows button layouts: Enter gives the answer the box offers
// first (Yes, OK ...), Escape what closing the box gives, and the letter of a button that has
// one ("예(Y)", "아니요(N)", "취소(C)") answers without Alt. Its text can be selected with the
// mouse and copied, Ctrl+C with nothing selected copies the whole message, and a screen reader
// hears it as an alert. Every key goes to the widget that holds the focus in the box as it is
// shown, and the same keys are pressed on the toolkit's box with the same buttons (named as on a
// GNOME desktop), default and escape button, which must give the same answers.
#include "platform/Dialogs.h"
#include "platform/Translations.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinting.h"
#include "support/Waits.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::MsgButtons;
using platform::MsgResult;

// The programs' first-start question, shown with each button set.
const QString kText = QStringLiteral("지금 Tavolin 수강편람 마법사를 시작하시겠습니까?");
const QString kTitle = QStringLiteral("Tavolin 시작하기");

// The application's style with the button layout of another desktop.
class LayoutStyle : public QProxyStyle
{
public:
    LayoutStyle(const QString &base, QDialogButtonBox::ButtonLayout layout)
        : QProxyStyle(QStyleFactory::create(base)), m_layout(layout)
    {
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_DialogButtonLayout)
            return m_layout;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

private:
    QDialogButtonBox::ButtonLayout m_layout;
};

QDialogButtonBox::StandardButton standardButtonOf(MsgResult answer)
{
    switch (answer) {
    case platform::vbOK: return QDialogButtonBox::Ok;
    case platform::vbCancel: return QDialogButtonBox::Cancel;
    case platform::vbAbort: return QDialogButtonBox::Abort;
    case platform::vbRetry: return QDialogButtonBox::Retry;
    case platform::vbIgnore: return QDialogButtonBox::Ignore;
    case platform::vbYes: return QDialogButtonBox::Yes;
    case platform::vbNo: return QDialogButtonBox::No;
    }
    return QDialogButtonBox::NoButton;
}

// What the box did with one key.
struct Outcome {
    MsgResult answer = MsgResult(0);
    bool closedByKey = false; // false: the key left the box open (it was closed afterwards)
    QString keyWentTo;        // the widget the key was given to
    QString buttonsInOrder;   // the buttons' captions from left to right
    QStringList letters;      // the letters the buttons show ("Y" of "예(&Y)")
};

// Presses `key` as a person does: on the widget that has the focus in the shown box.
void pressOn(QDialog &box, Qt::Key key, Outcome &outcome)
{
    // The person's keys go to the box once the window manager has made it the active window.
    const bool active = waits::active(&box);
    EXPECT_TRUE(active) << "the box never became the active window";
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != &box)
        target = &box;
    outcome.keyWentTo = QString::fromLatin1(target->metaObject()->className()) + u' '
                        + target->property("text").toString();
    QList<QAbstractButton *> buttons = box.findChildren<QAbstractButton *>();
    std::sort(buttons.begin(), buttons.end(), [&box](QAbstractButton *a, QAbstractButton *b) {
        return a->mapTo(&box, QPoint()).x() < b->mapTo(&box, QPoint()).x();
    });
    QStringList captions;
    for (QAbstractButton *b : buttons) {
        captions << b->text();
        const QKeySequence letter = QKeySequence::mnemonic(b->text());
        if (!letter.isEmpty())
            outcome.letters << QKeySequence(letter[0].key()).toString();
    }
    outcome.letters.sort();
    outcome.buttonsInOrder = captions.join(QStringLiteral(" | "));
    QTest::keyClick(target, key);
    // A letter presses its button as a click the person sees, which ends a moment later.
    outcome.closedByKey = waits::until([&box] { return !box.isVisible(); });
}

// The toolkit's message box with the buttons, default (the first answer) and escape button (what
// closing gives) that the programs asked of it before they had their own box, its buttons named
// as on a GNOME desktop: there OK and Cancel have their letters ("확인(&O)", "취소(&C)"), which
// the toolkit leaves out under KDE and Windows.
Outcome toolkitBox(MsgButtons buttons, Qt::Key key)
{
    const QList<MsgResult> answers = platform::answersOf(buttons);
    QMessageBox box(QMessageBox::Question, kTitle, kText, QMessageBox::NoButton);
    for (MsgResult answer : answers) {
        QAbstractButton *b = box.addButton(QMessageBox::StandardButton(standardButtonOf(answer)));
        if (answer == platform::vbOK)
            b->setText(QCoreApplication::translate("QGnomeTheme", "&OK"));
        if (answer == platform::vbCancel)
            b->setText(QCoreApplication::translate("QGnomeTheme", "&Cancel"));
    }
    box.setDefaultButton(QMessageBox::StandardButton(standardButtonOf(answers.constFirst())));
    box.setEscapeButton(box.button(QMessageBox::StandardButton(standardButtonOf(platform::closingAnswerOf(buttons)))));
    Outcome outcome;
    onModal<QMessageBox>([&](QMessageBox &shown) { pressOn(shown, key, outcome); });
    box.exec();
    for (MsgResult answer : answers)
        if (box.clickedButton() && box.clickedButton() == box.button(QMessageBox::StandardButton(standardButtonOf(answer))))
            outcome.answer = answer;
    return outcome;
}

// The programs' own box, through the call every message of both programs makes.
Outcome programsBox(MsgButtons buttons, Qt::Key key)
{
    Outcome outcome;
    onModal<QDialog>([&](QDialog &shown) { pressOn(shown, key, outcome); });
    outcome.answer = platform::QtDialogs().messageBox(nullptr, kText, kTitle, buttons, platform::MsgIcon::Question);
    return outcome;
}

class MessageBoxKeys : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The buttons read "예(Y)", "아니요(N)" as the programs show them.
        ASSERT_TRUE(platform::installToolkitTranslation(*qApp));
        baseStyle = QApplication::style()->name();
    }
    void TearDown() override { QApplication::setStyle(QStyleFactory::create(baseStyle)); }
    static inline QString baseStyle;
};

TEST_F(MessageBoxKeys, EnterEscapeAndLettersAnswerAsTheToolkitsBoxUnderEveryButtonLayout)
{
    struct Press {
        Qt::Key key;
        MsgResult answer;
    };
    // Every button set the programs ask for, and every key that answers it. The letters are the
    // buttons' own mnemonics; a box whose buttons show other letters fails below.
    const struct {
        MsgButtons buttons;
        const char *name;
        QList<Press> presses;
    } cases[] = {
        {MsgButtons::OK, "OK",
         {{Qt::Key_Return, platform::vbOK}, {Qt::Key_Escape, platform::vbOK}, {Qt::Key_O, platform::vbOK}}},
        {MsgButtons::OKCancel,
         "OK/Cancel",
         {{Qt::Key_Return, platform::vbOK},
          {Qt::Key_Escape, platform::vbCancel},
          {Qt::Key_O, platform::vbOK},
          {Qt::Key_C, platform::vbCancel}}},
        {MsgButtons::YesNo,
         "Yes/No",
         {{Qt::Key_Return, platform::vbYes},
          {Qt::Key_Escape, platform::vbNo},
          {Qt::Key_Y, platform::vbYes},
          {Qt::Key_N, platform::vbNo}}},
        {MsgButtons::YesNoCancel,
         "Yes/No/Cancel",
         {{Qt::Key_Return, platform::vbYes},
          {Qt::Key_Escape, platform::vbCancel},
          {Qt::Key_Y, platform::vbYes},
          {Qt::Key_N, platform::vbNo},
          {Qt::Key_C, platform::vbCancel}}},
        {MsgButtons::RetryCancel, "Retry/Cancel",
         {{Qt::Key_Return, platform::vbRetry}, {Qt::Key_Escape, platform::vbCancel}, {Qt::Key_C, platform::vbCancel}}},
        {MsgButtons::AbortRetryIgnore, "Abort/Retry/Ignore",
         {{Qt::Key_Return, platform::vbAbort}, {Qt::Key_Escape, platform::vbAbort}}},
    };
    const struct {
        QDialogButtonBox::ButtonLayout layout;
        const char *name;
    } layouts[] = {
        {QDialogButtonBox::GnomeLayout, "GNOME"},
        {QDialogButtonBox::KdeLayout, "KDE"},
        {QDialogButtonBox::WinLayout, "Windows"},
    };

    QStringList yesNoOrders;
    for (const auto &l : layouts) {
        QApplication::setStyle(new LayoutStyle(baseStyle, l.layout));
        for (const auto &c : cases) {
            QStringList pressedLetters, shownLetters;
            for (const Press &p : c.presses) {
                SCOPED_TRACE(std::string(l.name) + " layout, " + c.name + ", key "
                             + QKeySequence(p.key).toString().toStdString());
                if (p.key != Qt::Key_Return && p.key != Qt::Key_Escape)
                    pressedLetters << QKeySequence(p.key).toString();
                const Outcome toolkit = toolkitBox(c.buttons, p.key);
                EXPECT_TRUE(toolkit.closedByKey) << "the toolkit's box stayed open";
                EXPECT_EQ(toolkit.answer, p.answer) << "the toolkit's box [" << toolkit.buttonsInOrder.toStdString()
                                                   << "], key given to " << toolkit.keyWentTo.toStdString();
                const Outcome ours = programsBox(c.buttons, p.key);
                EXPECT_TRUE(ours.closedByKey) << "the box stayed open";
                EXPECT_EQ(ours.answer, p.answer) << "the box [" << ours.buttonsInOrder.toStdString()
                                                << "], key given to " << ours.keyWentTo.toStdString();
                EXPECT_EQ(ours.buttonsInOrder, toolkit.buttonsInOrder);
                shownLetters = toolkit.letters;
                if (c.buttons == MsgButtons::YesNo && p.key == Qt::Key_Return)
                    yesNoOrders << ours.buttonsInOrder;
            }
            // Each letter a button shows is pressed.
            pressedLetters.sort();
            EXPECT_EQ(pressedLetters, shownLetters) << l.name << " layout, " << c.name;
        }
    }
    // The layouts did reach the boxes: "아니요" stands first under GNOME, "예" under Windows.
    ASSERT_EQ(yesNoOrders.size(), 3);
    EXPECT_NE(yesNoOrders[0], yesNoOrders[2]);
}

// Ctrl+C with nothing selected copies the whole message as the toolkit's box (and the old
// platform's) does on Windows, for a person to paste into a report: the title, the text and the
// buttons between lines of dashes, under every button layout, whether the focus is on a button
// or on the text clicked without selecting.
TEST_F(MessageBoxKeys, CtrlCWithNothingSelectedCopiesTheWholeMessage)
{
    const QString text = QStringLiteral("시간표 파일을 저장하지 못했습니다.\r\n\r\n/home/onsaemi/문서/내시간표.tvl");
    const QString dashes = QStringLiteral("---------------------------\n");
    const QString expected = dashes + QStringLiteral("Tavolin 시작하기\n") + dashes
                             + QStringLiteral("시간표 파일을 저장하지 못했습니다.\n\n/home/onsaemi/문서/내시간표.tvl\n") + dashes
                             + QStringLiteral("예(Y)   아니요(N)   취소(C)   \n") + dashes;
    const struct {
        QDialogButtonBox::ButtonLayout layout;
        const char *name;
    } layouts[] = {
        {QDialogButtonBox::GnomeLayout, "GNOME"},
        {QDialogButtonBox::KdeLayout, "KDE"},
        {QDialogButtonBox::WinLayout, "Windows"},
    };
    for (const auto &l : layouts) {
        SCOPED_TRACE(l.name);
        QApplication::setStyle(new LayoutStyle(baseStyle, l.layout));
        bool seen = false;
        onModal<QDialog>([&](QDialog &box) {
            seen = true;
            ASSERT_TRUE(waits::active(&box));
            QApplication::clipboard()->setText(QStringLiteral("before"));
            QWidget *focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && focus->window() == &box);
            QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QApplication::clipboard()->text(), expected) << "focus on " << focus->metaObject()->className();
            EXPECT_TRUE(box.isVisible()) << "copying closed the box";

            // A click on the text that selects nothing gives the text the focus.
            QLabel *message = box.findChild<QLabel *>(QStringLiteral("message"));
            ASSERT_NE(message, nullptr);
            QApplication::clipboard()->setText(QStringLiteral("before"));
            QTest::mouseClick(message, Qt::LeftButton, Qt::NoModifier, message->contentsRect().topLeft() + QPoint(2, 2));
            ASSERT_FALSE(message->hasSelectedText());
            focus = QApplication::focusWidget();
            QTest::keyClick(focus && focus->window() == &box ? focus : &box, Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QApplication::clipboard()->text(), expected) << "after a click on the text";
            EXPECT_TRUE(box.isVisible()) << "copying closed the box";
            box.reject();
        });
        platform::QtDialogs().messageBox(nullptr, text, kTitle, MsgButtons::YesNoCancel, platform::MsgIcon::Question);
        EXPECT_TRUE(seen);
    }
}

// A person selects a file path, a server address or a failure reason in the box with the mouse
// and copies it; a screen reader hears the box as an alert and reads its text. (The alert the box
// sends when it opens reaches no screen reader on the headless screen, which has none.)
TEST_F(MessageBoxKeys, TextIsSelectableAndCopiedAndTheBoxIsAnAlert)
{
    const QString path = QStringLiteral("/home/onsaemi/문서/시간표모음/내시간표_백업본.tvl");
    const QString text = QStringLiteral("시간표 파일을 저장하지 못했습니다.\n\n") + path;

    // The toolkit's box shows what it gives its text.
    Qt::TextInteractionFlags toolkitFlags;
    {
        QMessageBox reference(QMessageBox::Warning, kTitle, text, QMessageBox::Ok);
        reference.show();
        toolkitFlags = reference.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->textInteractionFlags();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&reference)->role(), QAccessible::AlertMessage);
    }
    ASSERT_TRUE(toolkitFlags & Qt::TextSelectableByMouse);

    bool seen = false;
    onModal<QDialog>([&](QDialog &box) {
        seen = true;
        ASSERT_TRUE(waits::active(&box));
        QLabel *pathLabel = nullptr;
        for (QLabel *l : box.findChildren<QLabel *>()) {
            if (!l->isVisibleTo(&box) || l->text().isEmpty())
                continue;
            SCOPED_TRACE(l->text().toStdString());
            EXPECT_EQ(l->textInteractionFlags(), toolkitFlags);
            if (l->text().contains(QStringLiteral("백업본")))
                pathLabel = l;
        }
        ASSERT_NE(pathLabel, nullptr);

        const QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(&box);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->role(), QAccessible::AlertMessage);
        EXPECT_EQ(alert->text(QAccessible::Name), kTitle);
        EXPECT_EQ(alert->text(QAccessible::Value), text);

        // A double click on the file's name selects it; Ctrl+C, pressed where the focus is,
        // copies it.
        QApplication::clipboard()->clear();
        const QFontMetrics metrics(pathLabel->font());
        const int lastLine = pathLabel->text().count(u'\n');
        const QString name = QStringLiteral("내시간표_백업본");
        const QPoint onName(pathLabel->contentsRect().left()
                                + metrics.horizontalAdvance(path.left(path.indexOf(name) + name.size() / 2)),
                            pathLabel->contentsRect().top() + lastLine * metrics.lineSpacing()
                                + metrics.lineSpacing() / 2);
        QTest::mouseDClick(pathLabel, Qt::LeftButton, Qt::NoModifier, onName);
        const QString selected = pathLabel->selectedText();
        EXPECT_TRUE(!selected.isEmpty() && path.contains(selected)) << selected.toStdString();
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &box ? focus : &box, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), selected);
        EXPECT_TRUE(box.isVisible()) << "copying closed the box";
        box.reject();
    });
    platform::QtDialogs().messageBox(nullptr, text, kTitle, MsgButtons::OK, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(seen);
}

} // namespace
