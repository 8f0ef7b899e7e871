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

bool carries(const QList<QAction *> &actions, const QKeySequence &key)
{
    for (QAction *a : actions) {
        if (!a->isEnabled() || !a->isVisible())
            continue;
        if (a->menu() && carries(a->menu()->actions(), key))
            return true;
        for (const QKeySequence &s : a->shortcuts())
            if (s.matches(key) == QKeySequence::ExactMatch)
                return true;
    }
    return false;
}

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
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (!carries(m_bar->actions(), pressed))
            return false;
        // Not the field's: the shortcut goes to the menu item.
        key->ignore();
        return true;
    }

private:
    QPointer<QMenuBar> m_bar;
};

} // namespace

void letMenuKeysPassFields(QMenuBar &bar)
{
    new MenuKeys(bar);
}

} // namespace platform
