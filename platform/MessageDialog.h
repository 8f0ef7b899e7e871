// The programs' message box: the text whole at a readable width, the title whole, and a text
// taller than the screen scrolling above its last paragraph and the buttons. Otherwise it behaves
// as the toolkit's message box: Enter answers with the first answer offered under every
// platform's button layout, Escape with what closing gives, a button's letter without Alt; the
// text is selectable and copyable (Ctrl+C with nothing selected copies the whole message, as the
// toolkit's box does on Windows), and screen readers announce the box as an alert.
#pragma once

#include "platform/Dialogs.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QAbstractButton;
class QPushButton;

namespace platform {

class MessageDialog : public QDialog
{
    Q_OBJECT

public:
    MessageDialog(QWidget *owner, const QString &text, const QString &title, MsgButtons buttons, MsgIcon icon);

    // The message as given, its lines ended by LF.
    QString text() const { return m_text; }
    // The button of an answer the box offers, or nullptr.
    QAbstractButton *button(MsgResult answer) const;
    // The answer of the button pressed, else what closing the box gives.
    MsgResult answer() const { return m_answer; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void copyMessage() const;

    QString m_text;
    MsgResult m_answer;
    QList<QPair<MsgResult, QPushButton *>> m_buttons;
};

// A line of a message broken into lines no wider than `width`: at blanks where it can be, and a
// run without blanks (a pasted keyword, a file path, a server address) between any two of its
// characters. The blanks at a break are dropped.
QStringList wrapMessageLine(const QString &line, const QFontMetrics &metrics, int width);

} // namespace platform
