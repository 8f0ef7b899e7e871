#include "platform/MenuKeys.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <initializer_list>

namespace platform {

namespace {

// Whether the widget with the focus is a text field. An editable combo box has the focus itself
// and hands its keys to its edit part.
bool isTextField(QObject *watched)
{
    if (auto *combo = qobject_cast<QComboBox *>(watched))
        watched = combo->lineEdit();
    return qobject_cast<QLineEdit *>(watched) || qobject_cast<QTextEdit *>(watched)
           || qobject_cast<QPlainTextEdit *>(watched);
}

// The enabled item of the menus that carries the key, or none.
QAction *itemFor(const QList<QAction *> &actions, const QKeySequence &key)
{
    for (QAction *a : actions) {
        if (!a->isEnabled() || !a->isVisible())
            continue;
        if (a->menu())
            if (QAction *inner = itemFor(a->menu()->actions(), key))
                return inner;
        for (const QKeySequence &s : a->shortcuts())
            if (s.matches(key) == QKeySequence::ExactMatch)
                return a;
    }
    return nullptr;
}

bool isBarMenu(const QList<QAction *> &actions, const QMenu *menu)
{
    for (const QAction *a : actions)
        if (a->menu() && (a->menu() == menu || isBarMenu(a->menu()->actions(), menu)))
            return true;
    return false;
}

const char kHandsMenuKeysOn[] = "handsMenuKeysOn";

QKeySequence pressedKey(const QKeyEvent &key)
{
    return QKeySequence(QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
}

// The items of the toolkit's own menu of a text (a one-line field's, a text box's, a read-only
// one's, a number box's), each with its key and its words as the toolkit writes them, translated
// like the rest of its texts. The words name the item: the toolkit sets no key on it, and shows the
// key after a tab only where no shortcut of the program holds it. Its makers: the one-line field,
// the text control behind a text box and a selectable label, and the number box, whose menu is
// the field's with a select-all of its own.
struct EditItem {
    QKeySequence::StandardKey key;
    const char *words;
    std::initializer_list<const char *> makers;
};
const EditItem kEditItems[] = {
    {QKeySequence::Undo, "&Undo", {"QLineEdit", "QWidgetTextControl"}},
    {QKeySequence::Redo, "&Redo", {"QLineEdit", "QWidgetTextControl"}},
    {QKeySequence::Cut, "Cu&t", {"QLineEdit", "QWidgetTextControl"}},
    {QKeySequence::Copy, "&Copy", {"QLineEdit", "QWidgetTextControl"}},
    {QKeySequence::Paste, "&Paste", {"QLineEdit", "QWidgetTextControl"}},
    {QKeySequence::SelectAll, "Select All", {"QLineEdit", "QWidgetTextControl"}},
    {QKeySequence::SelectAll, "&Select All", {"QAbstractSpinBox"}}};

// The item of the menu that the key names, or none: a read-only box's menu has no cut, paste or
// undo.
QAction *editItemFor(const QMenu &popup, const QKeyEvent &key)
{
    for (const auto &item : kEditItems) {
        if (!key.matches(item.key))
            continue;
        for (QAction *a : popup.actions()) {
            const QString shown = a->text().section(QLatin1Char('\t'), 0, 0);
            for (const char *maker : item.makers)
                if (shown == QCoreApplication::translate(maker, item.words))
                    return a;
        }
    }
    return nullptr;
}

// A text's own right-click menu, in every window of the program, a dialog's as much as the main
// window's.
class FieldMenuKeys : public QObject
{
public:
    explicit FieldMenuKeys(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

protected:
    // The toolkit's menu offers undo, cut, copy, paste and select-all but does nothing with their
    // keys once it holds the keyboard (and a key handed back to the box would find the window's
    // menu first). Such a key does what a click on its item does: an enabled item closes the menu
    // and runs, in a one-line field and a text box alike (Ctrl+X cuts, Ctrl+Z undoes the typing);
    // a greyed or missing one (cut in a read-only box) chooses nothing and the menu stays open.
    // The item, not the field's slot: the slot does not ask (a read-only field's cut cuts).
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *popup = qobject_cast<QMenu *>(watched);
        if (!popup || !popup->isVisible() || popup->property(kHandsMenuKeysOn).toBool())
            return false;
        QAction *item = editItemFor(*popup, *static_cast<QKeyEvent *>(event));
        if (!item)
            return false;
        if (item->isEnabled() && item->isVisible()) {
            // Chosen as Enter on a highlighted item chooses it: a number box acts on the item its
            // menu returns, not on the item's signal, so triggering the item alone would do nothing.
            popup->setActiveAction(item);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(popup, &enter);
        }
        return true;
    }
};

// A text field answers the toolkit's "is this key mine?" question before any shortcut runs, and
// a line edit claims undo, copy, cut, delete-line and more even where a menu names the key for
// the whole window. The filter answers first for the menu's keys.
class MenuKeys : public QObject
{
public:
    explicit MenuKeys(QMenuBar &bar) : QObject(&bar), m_bar(&bar) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && m_bar)
            return passPopupKey(watched, static_cast<QKeyEvent *>(event));
        if (event->type() != QEvent::ShortcutOverride || !m_bar)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w || w->window() != m_bar->window() || !isTextField(watched))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        // Copy and cut are the field's, whether or not it holds a selected text: with nothing
        // selected they do nothing. A person who presses them in a field means its text, never
        // the window's command under the same key (closing the window, say). A read-only field
        // would let cut go by, so the filter claims both keys for the field itself.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)) {
            key->accept();
            return true;
        }
        if (!itemFor(m_bar->actions(), pressedKey(*key)))
            return false;
        // Not the field's: the shortcut goes to the menu item.
        key->ignore();
        return true;
    }

    // A pop-up menu of the program's own (a timetable block's, a list's) holds the keyboard while
    // it is open, and the toolkit gives it every key, the window's shortcuts included: a person
    // who clicks a block and presses Ctrl+Z would undo nothing. A key of the window's menu closes
    // the pop-up, choosing nothing, and runs its menu item once the pop-up has gone. The menus the
    // toolkit makes itself (a text field's, a scroll bar's) are left alone: their keys are theirs.
    bool passPopupKey(QObject *watched, QKeyEvent *key)
    {
        auto *popup = qobject_cast<QMenu *>(watched);
        if (!popup || !popup->isVisible() || !popup->parentWidget()
            || popup->parentWidget()->window() != m_bar->window() || isBarMenu(m_bar->actions(), popup))
            return false;
        if (!popup->property(kHandsMenuKeysOn).toBool())
            return false; // the toolkit's own menu: FieldMenuKeys serves a text field's
        QAction *item = itemFor(m_bar->actions(), pressedKey(*key));
        if (!item)
            return false;
        popup->close();
        QTimer::singleShot(0, item, [item] {
            if (item->isEnabled())
                item->trigger();
        });
        return true;
    }

private:
    QPointer<QMenuBar> m_bar;
};

} // namespace

void letMenuKeysPassFields(QMenuBar &bar)
{
    new MenuKeys(bar);
    // Once for the program, for the fields of all its windows.
    static const QPointer<QObject> fields = new FieldMenuKeys(qApp);
    Q_UNUSED(fields);
}

void handsMenuKeysOn(QMenu &popup)
{
    popup.setProperty(kHandsMenuKeysOn, true);
}

} // namespace platform
