// The toolkit's own right-click menu of every kind of text box the programs have (a one-line field,
// an editable combo box's line, a multi-line box, each writable or read-only), opened with a right
// click on the real box: a key pressed with it open does what its item does, as a click on the
// item would, and only where the menu offers that item enabled. The menu then closes; a key whose
// item is greyed or missing (cut in a read-only box) chooses nothing and leaves the box, the
// clipboard and the menu as they were.
#include "calculator/Form1.h"
#include "calculator/Form2.h"
#include "catalogue/wizard.h"
#include "platform/Dialogs.h"
#include "platform/MenuKeys.h"
#include "platform/Translations.h"
#include "support/FixtureServer.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <functional>
#include <span>

namespace {

const QString kTyped = QStringLiteral("stat xq");
const QString kKept = QStringLiteral("붙여넣기");

// One key pressed with the box's menu open. The box holds kTyped (typed, where a person can type)
// with its first four letters selected or nothing selected, and the clipboard kKept.
struct Row {
    char key;
    bool selected;
    QString text, clipboard; // what the box and the clipboard hold afterwards
    bool ran;                // the item ran and the menu closed; else the menu is still open
    bool undone = false;     // the box's own undo: some of what was typed taken back
};

const Row kWritable[] = {
    {'x', true, QStringLiteral(" xq"), QStringLiteral("stat"), true},
    {'c', true, kTyped, QStringLiteral("stat"), true},
    {'v', true, kKept + QStringLiteral(" xq"), kKept, true},
    {'z', true, QString(), kKept, true, true},
    {'a', true, kTyped, kKept, true},
    {'x', false, kTyped, kKept, false}, // nothing to cut: the item is greyed
};

const Row kReadOnly[] = {
    {'x', true, kTyped, kKept, false}, // no cut, paste or undo in the menu
    {'v', true, kTyped, kKept, false},
    {'z', true, kTyped, kKept, false},
    {'c', true, kTyped, QStringLiteral("stat"), true},
    {'a', true, kTyped, kKept, true},
    {'c', false, kTyped, kKept, false}, // nothing to copy: the item is greyed
};

QString textOf(const QLineEdit &box) { return box.text(); }
QString textOf(const QPlainTextEdit &box) { return box.toPlainText(); }
QString selectedIn(const QLineEdit &box) { return box.selectedText(); }
QString selectedIn(const QPlainTextEdit &box) { return box.textCursor().selectedText(); }
void selectFirst(QLineEdit &box, int n) { box.setSelection(0, n); }
void selectFirst(QPlainTextEdit &box, int n)
{
    QTextCursor c = box.textCursor();
    c.setPosition(0);
    c.setPosition(n, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
}
// Emptied, with no undo history of its own.
void empty(QLineEdit &box) { box.setText(QString()); }
void empty(QPlainTextEdit &box) { box.clear(); }
// What the program shows in a box nobody can type in.
void show(QLineEdit &box, const QString &text) { box.setText(text); }
void show(QPlainTextEdit &box, const QString &text) { box.setPlainText(text); }

// The toolkit's words in Korean, as both programs have them.
void toolkitInKorean()
{
    static const bool installed = platform::installToolkitTranslation(*qApp);
    Q_UNUSED(installed);
}

// Each key of the table pressed with the box's menu open; `focused` takes the typing (an editable
// combo box hands it to its line).
template <class Box>
void pressEachInItsMenu(Box &box, QWidget &focused, std::span<const Row> rows)
{
    toolkitInKorean();
    QWidget &window = *box.window();
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << box.objectName().toStdString() << ", Ctrl+" << char(std::toupper(row.key))
                                        << (row.selected ? ", four letters selected" : ", nothing selected"));
        window.activateWindow();
        ASSERT_TRUE(waits::active(&window));
        focused.setFocus(Qt::MouseFocusReason);
        if (box.isReadOnly()) {
            show(box, kTyped);
        } else {
            empty(box);
            QTest::keyClicks(&focused, kTyped);
        }
        ASSERT_EQ(textOf(box), kTyped);
        if (row.selected)
            selectFirst(box, 4);
        QGuiApplication::clipboard()->setText(kKept);

        // The right click as the window system delivers it, on the middle of the box.
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, box.mapTo(&window, box.rect().center()));
        QMenu *menu = nullptr;
        ASSERT_TRUE(waits::until([&] {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        })) << "the box's menu did not show";
        ASSERT_EQ(selectedIn(box), row.selected ? kTyped.left(4) : QString());

        QTest::keyClick(menu->windowHandle(), row.key, Qt::ControlModifier);
        if (row.ran) {
            EXPECT_TRUE(waits::until([] { return !QApplication::activePopupWidget(); })) << "the menu stayed open";
        } else {
            EXPECT_EQ(QApplication::activePopupWidget(), menu) << "the menu closed";
        }
        const QString text = textOf(box);
        if (row.undone) {
            EXPECT_TRUE(kTyped.startsWith(text) && text.size() < kTyped.size()) << text.toStdString();
        } else {
            EXPECT_EQ(text, row.text);
        }
        if (row.key == 'a') {
            EXPECT_EQ(selectedIn(box), kTyped);
        }
        EXPECT_EQ(QGuiApplication::clipboard()->text(), row.clipboard);
        if (QWidget *open = QApplication::activePopupWidget())
            open->close();
    }
}

} // namespace

// Pellund's paste box, in the transcript window that New opens.
TEST(TextBoxMenuKeys, PellundsPasteBox)
{
    ScriptedDialogs dialogs;
    calculator::Form1 w;
    w.Load(QString());
    w.show();
    bool seen = false;
    onModal<calculator::Form2>([&seen](calculator::Form2 &f) {
        seen = true;
        pressEachInItsMenu(*f.Text1, *f.Text1, kWritable);
    });
    w.MNUFile[0]->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(dialogs.messages(), QStringList());
}

namespace {

class TextBoxMenuKeysInTheWizard : public LoadedWindowTest
{
protected:
    void beforeLoad() override
    {
        // The wizard's schedule notice comes from a server of the test's own.
        qputenv("TAVOLIN_WEB_SPACE", space.url(QStringLiteral("/space")).toUtf8());
    }
    void TearDown() override
    {
        LoadedWindowTest::TearDown();
        qunsetenv("TAVOLIN_WEB_SPACE");
    }

    FixtureServer space;
};

} // namespace

// The catalogue wizard's year box and its notice box, which shows the schedule notice read-only.
TEST_F(TextBoxMenuKeysInTheWizard, TheYearBoxAndTheNoticeBox)
{
    ScriptedDialogs dialogs;
    wizard wiz(w.get());
    wiz.show();
    ASSERT_TRUE(waits::exposed(&wiz));
    ASSERT_TRUE(wiz.Text2->isReadOnly());
    pressEachInItsMenu(*wiz.Combo1->lineEdit(), *wiz.Combo1, kWritable);
    pressEachInItsMenu(*wiz.Text2, *wiz.Text2, kReadOnly);
    EXPECT_TRUE(wiz.isVisible());
    EXPECT_TRUE(w->isVisible());
}

// A read-only one-line field in a window whose menu holds Ctrl+X, as both programs' windows do.
TEST(TextBoxMenuKeys, AReadOnlyField)
{
    QMainWindow window;
    QAction *quit = window.menuBar()->addMenu(QStringLiteral("파일(&F)"))->addAction(QStringLiteral("끝내기"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    QObject::connect(quit, &QAction::triggered, &window, &QWidget::close);
    platform::letMenuKeysPassFields(*window.menuBar());
    auto *field = new QLineEdit(&window);
    field->setObjectName(QStringLiteral("read-only field"));
    field->setReadOnly(true);
    window.setCentralWidget(field);
    window.show();
    ASSERT_TRUE(waits::exposed(&window));
    pressEachInItsMenu(*field, *field, kReadOnly);
    EXPECT_TRUE(window.isVisible());
}

namespace {

// Runs `act` on each menu the toolkit shows, once it is on the screen, inside the menu's own
// loop (a spin box's menu holds the caller until it closes).
class OnEachMenu : public QObject
{
public:
    explicit OnEachMenu(std::function<void(QMenu &)> act) : m_act(std::move(act)) { qApp->installEventFilter(this); }
    ~OnEachMenu() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *menu = qobject_cast<QMenu *>(watched))
                QMetaObject::invokeMethod(this, [this, m = QPointer<QMenu>(menu)] {
                    if (m && m->isVisible())
                        m_act(*m);
                }, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(QMenu &)> m_act;
};

} // namespace

// The colour dialog the programs open (a colour button of the settings dialog) has number boxes;
// their menu, a one-line field's with the box's own "Select All" and step items, shows Ctrl+A
// beside its enabled select-all item.
TEST(TextBoxMenuKeys, TheColourDialogsNumberBox)
{
    toolkitInKorean();
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("파일(&F)"))->addAction(QStringLiteral("끝내기"));
    platform::letMenuKeysPassFields(*window.menuBar());
    window.show();
    ASSERT_TRUE(waits::exposed(&window));
    bool seen = false;
    onModal<QColorDialog>([&seen](QColorDialog &dialog) {
        QSpinBox *box = nullptr;
        for (QSpinBox *s : dialog.findChildren<QSpinBox *>())
            if (s->isVisible()) {
                box = s;
                break;
            }
        ASSERT_NE(box, nullptr);
        auto *line = box->findChild<QLineEdit *>();
        ASSERT_NE(line, nullptr);
        dialog.activateWindow();
        ASSERT_TRUE(waits::active(&dialog));
        box->setFocus(Qt::MouseFocusReason);
        box->setValue(123);
        line->setSelection(0, 1);
        ASSERT_EQ(line->selectedText(), QStringLiteral("1"));

        QString shown;
        bool stayedOpen = true;
        OnEachMenu onMenu([&](QMenu &menu) {
            for (QAction *a : menu.actions())
                if (a->isEnabled() && !a->isSeparator())
                    shown += a->text() + QLatin1Char('|');
            QTest::keyClick(menu.windowHandle(), Qt::Key_A, Qt::ControlModifier);
            stayedOpen = menu.isVisible();
            if (menu.isVisible())
                menu.close();
        });
        QTest::mouseClick(dialog.windowHandle(), Qt::RightButton, {}, line->mapTo(&dialog, line->rect().center()));
        seen = true;
        ASSERT_TRUE(shown.contains(QCoreApplication::translate("QAbstractSpinBox", "&Select All"))) << shown.toStdString();
        EXPECT_FALSE(stayedOpen) << "Ctrl+A left the menu open";
        EXPECT_EQ(line->selectedText(), QStringLiteral("123"));
    });
    platform::QtDialogs().pickColour(&window, 0xFF, QStringLiteral("색"));
    EXPECT_TRUE(seen);
}
