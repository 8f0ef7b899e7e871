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

// Whether the widget with the focus is a text field, and whether it holds a selected text. An
// editable combo box has the focus itself and hands its keys to its edit part.
bool isTextField(QObject *watched, bool &selection)
{
    if (auto *combo = qobject_cast<QComboBox *>(watched))
        watched = combo->lineEdit();
    if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
        selection = edit->hasSelectedText();
        return true;
    }
    if (auto *edit = qobject_cast<QTextEdit *>(watched)) {
        selection = edit->textCursor().hasSelection();
        return true;
    }
    if (auto *edit = qobject_cast<QPlainTextEdit *>(watched)) {
        selection = edit->textCursor().hasSelection();
        return true;
    }
    return false;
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
        bool selection = false;
        if (!w || w->window() != m_bar->window() || !isTextField(watched, selection))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        if (!carries(m_bar->actions(), pressed))
            return false;
        if (selection && (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)))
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
