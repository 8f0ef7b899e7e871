#include "platform/Dialogs.h"
#include "platform/MenuKeys.h"

#include "platform/Colours.h"
#include "platform/MessageDialog.h"
#include "platform/core/DialogsFilter.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextBoundaryFinder>

namespace platform {

QList<MsgResult> answersOf(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return {vbOK};
    case MsgButtons::OKCancel: return {vbOK, vbCancel};
    case MsgButtons::AbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case MsgButtons::YesNoCancel: return {vbYes, vbNo, vbCancel};
    case MsgButtons::YesNo: return {vbYes, vbNo};
    case MsgButtons::RetryCancel: return {vbRetry, vbCancel};
    }
    return {vbOK};
}

MsgResult closingAnswerOf(MsgButtons buttons)
{
    // Escape or the close box: Cancel where there is one, else the box's last answer
    // (Yes/No and Abort/Retry/Ignore could not be closed; No and Abort are the safe reading).
    switch (buttons) {
    case MsgButtons::OK: return vbOK;
    case MsgButtons::YesNo: return vbNo;
    case MsgButtons::AbortRetryIgnore: return vbAbort;
    default: return vbCancel;
    }
}

namespace {

QtDialogs &toolkitDialogs()
{
    static QtDialogs instance;
    return instance;
}

Dialogs *current = nullptr;

// Texts are stored with CR LF (or a bare CR) as the old boxes took them; the toolkit wants LF.
QString shownText(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QString titleOrDefault(const QString &title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

QDialogButtonBox::StandardButton standardButtonOf(MsgResult answer)
{
    switch (answer) {
    case vbOK: return QDialogButtonBox::Ok;
    case vbCancel: return QDialogButtonBox::Cancel;
    case vbAbort: return QDialogButtonBox::Abort;
    case vbRetry: return QDialogButtonBox::Retry;
    case vbIgnore: return QDialogButtonBox::Ignore;
    case vbYes: return QDialogButtonBox::Yes;
    case vbNo: return QDialogButtonBox::No;
    }
    return QDialogButtonBox::Ok;
}

std::optional<QStyle::StandardPixmap> pixmapOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return std::nullopt;
    case MsgIcon::Critical: return QStyle::SP_MessageBoxCritical;
    case MsgIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case MsgIcon::Exclamation: return QStyle::SP_MessageBoxWarning;
    case MsgIcon::Information: return QStyle::SP_MessageBoxInformation;
    }
    return std::nullopt;
}

// A message is wrapped at a readable width: a line of up to about fifty Korean characters stays
// whole (a run's notes, one per export, are each read as one line), a longer one is broken.
// A box is never wider than three quarters of the screen.
constexpr int kReadableWidth = 640;
// The title bar shows the box's title beside its icon and buttons, and elides it when the box
// is narrower: the box is made wide enough for the whole title and that bar's furniture.
constexpr int kTitleBarFurniture = 120;
// What the window manager adds above and below a box (its title bar and borders): a box with its
// frame stays on the screen.
constexpr int kWindowFrame = 48;
// A scrolling text shows at least this many lines; with less room the whole message scrolls.
constexpr int kFewestScrolledLines = 4;

QString wrapped(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        lines += wrapMessageLine(line, metrics, width);
    return lines.join(QLatin1Char('\n'));
}

QLabel *messageLabel(const QString &objectName, const QString &text, Qt::TextInteractionFlags interaction)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    // Texts from outside (names, paths, keywords) are never read as markup.
    label->setTextFormat(Qt::PlainText);
    // People copy a path, an address or a reason out of the box.
    label->setTextInteractionFlags(interaction);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false); // the lines are broken already, at the width the box is made for
    return label;
}

// Screen readers hear the box as the toolkit's message box: an alert, its title as the name and
// its text as the value.
class AccessibleMessage : public QAccessibleWidget
{
public:
    explicit AccessibleMessage(MessageDialog *box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<const MessageDialog *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *accessibleMessage(const QString &className, QObject *object)
{
    auto *box = qobject_cast<MessageDialog *>(object);
    if (box && className == QLatin1String(MessageDialog::staticMetaObject.className()))
        return new AccessibleMessage(box);
    return nullptr;
}

FileChoice runFileDialog(const FileRequest &request, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(request.owner);
    dialog.setAcceptMode(mode);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    if (mode == QFileDialog::AcceptOpen)
        dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     mode == QFileDialog::AcceptSave && !request.overwritePrompt);

    QStringList filters = nameFiltersOf(request.filter);
    if (filters.isEmpty())
        filters << QStringLiteral("*");
    dialog.setNameFilters(filters);
    const int first = request.filterIndex >= 1 && request.filterIndex <= filters.size()
        ? request.filterIndex : 1;
    dialog.selectNameFilter(filters[first - 1]);

    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);
    if (!request.initDir.isEmpty())
        dialog.setDirectory(request.initDir);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const int chosenFilter = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return {dialog.selectedFiles().constFirst(), chosenFilter > 0 ? chosenFilter : first};
}

} // namespace

Dialogs &dialogs()
{
    return current ? *current : toolkitDialogs();
}

Dialogs *setDialogs(Dialogs *answerer)
{
    Dialogs *previous = current;
    current = answerer;
    return previous;
}

QStringList wrapMessageLine(const QString &line, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(line) <= width)
        return {line};
    QStringList out;
    QString current;
    auto endLine = [&out, &current] {
        while (current.endsWith(QLatin1Char(' ')))
            current.chop(1);
        out << current;
        current.clear();
    };
    for (qsizetype i = 0; i < line.size();) {
        // The next word with the blanks before it.
        qsizetype j = i;
        while (j < line.size() && line[j] == QLatin1Char(' '))
            ++j;
        while (j < line.size() && line[j] != QLatin1Char(' '))
            ++j;
        QString word = line.mid(i, j - i);
        i = j;
        if (metrics.horizontalAdvance(current + word) <= width) {
            current += word;
            continue;
        }
        if (!current.isEmpty()) {
            endLine();
            while (word.startsWith(QLatin1Char(' ')))
                word.remove(0, 1);
        }
        // A word wider than a line is broken between two characters (never inside one).
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        qsizetype start = 0;
        while (metrics.horizontalAdvance(word.mid(start)) > width) {
            characters.setPosition(start);
            qsizetype end = characters.toNextBoundary(); // at least one character a line
            for (qsizetype next = characters.toNextBoundary();
                 next != -1 && metrics.horizontalAdvance(word.mid(start, next - start)) <= width;
                 next = characters.toNextBoundary())
                end = next;
            out << word.mid(start, end - start);
            start = end;
        }
        current = word.mid(start);
    }
    if (!current.isEmpty())
        endLine();
    return out;
}

MessageDialog::MessageDialog(QWidget *owner, const QString &text, const QString &title, MsgButtons buttons,
                             MsgIcon icon)
    : QDialog(owner), m_text(shownText(text)), m_answer(closingAnswerOf(buttons))
{
    setObjectName(QStringLiteral("messagebox"));
    setWindowTitle(titleOrDefault(title));
    setModal(true);
    // The toolkit asks its factories for a widget's accessible interface; ours answers for this box.
    [[maybe_unused]] static const bool alertForScreenReaders = [] {
        QAccessible::installFactory(accessibleMessage);
        return true;
    }();
    const Qt::TextInteractionFlags interaction(
        style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags, nullptr, this));
    const QScreen *shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = shownOn ? shownOn->availableGeometry() : QRect(0, 0, 1024, 768);
    const QFontMetrics metrics(font());

    auto *outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto *row = new QHBoxLayout;
    outer->addLayout(row);
    int beside = 0; // the width the icon and the box's margins take beside the text
    if (const std::optional<QStyle::StandardPixmap> pixmap = pixmapOf(icon)) {
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        auto *iconLabel = new QLabel;
        iconLabel->setObjectName(QStringLiteral("icon"));
        iconLabel->setPixmap(style()->standardIcon(*pixmap, nullptr, this).pixmap(size, size));
        iconLabel->setFixedSize(size, size);
        row->addWidget(iconLabel, 0, Qt::AlignTop);
        row->addSpacing(2 * row->spacing());
        beside += size + 2 * row->spacing() + row->spacing();
    }
    auto *column = new QVBoxLayout;
    row->addLayout(column, 1);
    const QMargins margins = outer->contentsMargins();
    beside += margins.left() + margins.right();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int width = qMax(metrics.averageCharWidth() * 10,
                           qMin(kReadableWidth, available.width() * 3 / 4 - beside - scrollBar));

    // The button box is the dialog's child before the default is chosen: a default chosen while
    // it had no dialog stayed the button's own, and Enter then pressed the button that the
    // platform's layout puts first ("아니요" or "취소" on a GNOME desktop).
    auto *answers = new QDialogButtonBox(this);
    answers->setObjectName(QStringLiteral("buttons"));
    const QList<MsgResult> offered = answersOf(buttons);
    for (MsgResult answer : offered) {
        QPushButton *b = answers->addButton(standardButtonOf(answer));
        // OK and Cancel take their letters as the toolkit names them on a GNOME desktop ("확인(&O)",
        // "취소(&C)"); under KDE and Windows it leaves them out, and the same key would answer on
        // one desktop and not on the next.
        if (answer == vbOK)
            b->setText(QCoreApplication::translate("QGnomeTheme", "&OK"));
        else if (answer == vbCancel)
            b->setText(QCoreApplication::translate("QGnomeTheme", "&Cancel"));
        m_buttons.append({answer, b});
        connect(b, &QPushButton::clicked, this, [this, answer] {
            m_answer = answer;
            accept();
        });
    }
    // The first answer (Yes, OK ...) is the default and has the focus, as the toolkit's box was
    // told; Escape and the close box give the closing answer.
    m_buttons.constFirst().second->setDefault(true);
    m_buttons.constFirst().second->setFocus();
    outer->addSpacing(row->spacing());
    outer->addWidget(answers);
    // The title whole in the title bar, as far as the screen allows.
    const int titleWidth = qMin(metrics.horizontalAdvance(windowTitle()) + kTitleBarFurniture, available.width() * 3 / 4);
    outer->addItem(new QSpacerItem(titleWidth - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                                   QSizePolicy::Fixed));

    // The height of the box as laid out now (the nested layouts keep their sizes until told).
    auto boxHeight = [this, outer, row, column] {
        for (QLayout *l : {static_cast<QLayout *>(column), static_cast<QLayout *>(row), static_cast<QLayout *>(outer)})
            l->invalidate();
        return sizeHint().height();
    };
    QLabel *whole = messageLabel(QStringLiteral("message"), wrapped(m_text, metrics, width), interaction);
    whole->installEventFilter(this);
    column->addWidget(whole);
    const int room = available.height() - kWindowFrame;
    if (boxHeight() <= room)
        return;

    // Taller than the screen: the text scrolls, and its end (the question, the count it comes
    // to) stays in view above the buttons. The end is the last paragraph, or the last line of a
    // message without an empty line.
    column->removeWidget(whole);
    delete whole;
    qsizetype cut = m_text.lastIndexOf(QLatin1String("\n\n"));
    qsizetype skip = 2;
    if (cut < 0) {
        cut = m_text.lastIndexOf(QLatin1Char('\n'));
        skip = 1;
    }
    const QString head = cut < 0 ? m_text : m_text.left(cut);
    const QString end = cut < 0 ? QString() : m_text.mid(cut + skip);

    auto *area = new QScrollArea;
    area->setObjectName(QStringLiteral("scroller"));
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setWidgetResizable(false);
    area->viewport()->setAutoFillBackground(false);
    QLabel *body = messageLabel(QStringLiteral("message"), wrapped(head, metrics, width), interaction);
    body->installEventFilter(this);
    body->resize(body->sizeHint());
    area->setWidget(body);
    area->setFixedWidth(body->width() + area->verticalScrollBar()->sizeHint().width());
    column->addWidget(area);
    QLabel *last = nullptr;
    auto *gap = new QSpacerItem(0, metrics.lineSpacing(), QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (!end.isEmpty()) {
        last = messageLabel(QStringLiteral("end"), wrapped(end, metrics, width), interaction);
        last->installEventFilter(this);
        column->addItem(gap);
        column->addWidget(last);
    } else {
        delete gap;
    }
    area->setFixedHeight(0);
    int height = room - boxHeight();
    if (last && height < kFewestScrolledLines * metrics.lineSpacing()) {
        // The end alone would leave too little to scroll through: all of it scrolls.
        column->removeItem(gap);
        delete gap;
        column->removeWidget(last);
        delete last;
        body->setText(wrapped(m_text, metrics, width));
        body->resize(body->sizeHint());
        area->setFixedWidth(body->width() + area->verticalScrollBar()->sizeHint().width());
        height = room - boxHeight();
    }
    area->setFixedHeight(qBound(metrics.lineSpacing(), height, body->height()));
}

// The text the box copies: its title, text and buttons between lines of dashes, as the toolkit's
// box and the old platform's copy theirs on Windows, for a person to paste into a report.
void MessageDialog::copyMessage() const
{
    const QString dashes = QStringLiteral("---------------------------\n");
    QString buttons;
    for (const auto &[answer, b] : m_buttons) {
        // The caption as it reads: "예(Y)" for "예(&Y)", a doubled "&" as one.
        const QString caption = b->text();
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == u'&' && i + 1 < caption.size())
                ++i;
            buttons += caption[i];
        }
        buttons += QLatin1String("   ");
    }
    QGuiApplication::clipboard()->setText(dashes + windowTitle() + u'\n' + dashes + m_text + u'\n' + dashes + buttons
                                          + u'\n' + dashes);
}

bool MessageDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the text gives it the focus; Ctrl+C there copies what is selected of it, or the
    // whole message when nothing is.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        const auto *label = qobject_cast<QLabel *>(watched);
        if (label && !label->hasSelectedText()) {
            copyMessage();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MessageDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyMessage();
        return;
    }
    // A button's letter answers without Alt ("n" for "아니요(N)"), as in the toolkit's box.
    if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
        for (const auto &[answer, b] : std::as_const(m_buttons)) {
            const QKeySequence letter = b->shortcut();
            if (!letter.isEmpty() && letter[0].key() == event->key()) {
                b->animateClick();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

void MessageDialog::showEvent(QShowEvent *event)
{
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    QDialog::showEvent(event);
}

QAbstractButton *MessageDialog::button(MsgResult answer) const
{
    for (const auto &[offered, b] : m_buttons)
        if (offered == answer)
            return b;
    return nullptr;
}

MsgResult QtDialogs::messageBox(QWidget *owner, const QString &text, const QString &title,
                                MsgButtons buttons, MsgIcon icon)
{
    MessageDialog box(owner, text, title, buttons, icon);
    box.exec();
    return box.answer();
}

std::optional<QString> QtDialogs::inputBox(QWidget *owner, const QString &prompt, const QString &title,
                                           const QString &defaultText)
{
    QInputDialog dialog(owner);
    dialog.setWindowTitle(titleOrDefault(title));
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(shownText(prompt));
    // The prompt is shown as it is, never read as markup.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

FileChoice QtDialogs::openFile(const FileRequest &request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

FileChoice QtDialogs::saveFile(const FileRequest &request)
{
    return runFileDialog(request, QFileDialog::AcceptSave);
}

QString QtDialogs::pickFolder(QWidget *owner, const QString &instruction,
                              const QString &startFolder)
{
    // The instruction tells what the command will make. As the window's title alone it is
    // elided by the window manager; it stands whole above the folders, as the old picker showed
    // it above its tree.
    QDialog picker(owner);
    picker.setWindowTitle(instruction);
    auto *told = new QLabel(instruction);
    told->setObjectName(QStringLiteral("instruction"));
    told->setTextFormat(Qt::PlainText);
    told->setWordWrap(true);
    auto *browser = new QFileDialog(nullptr, QString(), startFolder);
    browser->setWindowFlags(Qt::Widget);
    browser->setOption(QFileDialog::DontUseNativeDialog);
    browser->setOption(QFileDialog::ShowDirsOnly);
    browser->setFileMode(QFileDialog::Directory);
    auto *layout = new QVBoxLayout(&picker);
    layout->addWidget(told);
    layout->addWidget(browser, 1);
    QObject::connect(browser, &QDialog::finished, &picker, &QDialog::done);
    if (picker.exec() != QDialog::Accepted || browser->selectedFiles().isEmpty())
        return {};
    return browser->selectedFiles().constFirst();
}

std::optional<int> QtDialogs::pickColour(QWidget *owner, int initial, const QString &title)
{
    const QColor chosen = QColorDialog::getColor(qColorOf(initial), owner, title);
    if (!chosen.isValid())
        return std::nullopt;
    return colourValueOf(chosen);
}

int QtDialogs::popupMenu(QWidget *owner, const QStringList &entries, const QPoint &at)
{
    QMenu menu(owner);
    handsMenuKeysOn(menu);
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i] == QLatin1String("-")) {
            menu.addSeparator();
            continue;
        }
        menu.addAction(entries[i])->setData(i);
    }
    const QPoint global = owner ? owner->mapToGlobal(at) : at;
    QAction *chosen = menu.exec(global);
    return chosen ? chosen->data().toInt() : -1;
}

std::unique_ptr<QPrinter> QtDialogs::choosePrinter(QWidget *owner,
                                                   QPageLayout::Orientation suggested)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageOrientation(suggested);
    QPrintDialog dialog(printer.get(), owner);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

std::optional<QFont> QtDialogs::chooseFont(QWidget *owner, const QFont &initial)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, owner);
    if (!ok)
        return std::nullopt;
    return chosen;
}

} // namespace platform
