#include "platform/Dialogs.h"

#include "platform/ButtonPlus.h"
#include "platform/core/DialogsFilter.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QFontMetrics>
#include <QScreen>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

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

QMessageBox::StandardButton standardButtonOf(MsgResult answer)
{
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon iconOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The toolkit wraps a message at half the screen's width, at most 500 pixels; a message of many
// short lines (a run's notes, one per export) then doubles its height and leaves the screen.
// When every line fits in 640 pixels (and three quarters of the screen), none is wrapped; a
// message with longer lines is left to the toolkit.
void widenForLines(QMessageBox &box)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QScreen *screen = box.screen();
    if (!label || !screen)
        return;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &line : box.text().split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const int limit = qMin(640, screen->availableGeometry().width() * 3 / 4);
    if (widest > 0 && widest + 2 <= limit)
        label->setMinimumWidth(widest + 2);
}

// The title bar shows the box's title beside its icon and buttons, and elides it when the box is
// narrower: a short message under a long title (the 100-point average) lost the title's end.
// The box is made wide enough for the whole title in the window font and that bar's furniture.
constexpr int kTitleBarFurniture = 120;

void widenForTitle(QMessageBox &box)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    box.ensurePolished();
    const int needed = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + kTitleBarFurniture;
    const int besideLabel = box.sizeHint().width() - label->sizeHint().width();
    if (needed - besideLabel > label->minimumWidth())
        label->setMinimumWidth(needed - besideLabel);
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

MsgResult QtDialogs::messageBox(QWidget *owner, const QString &text, const QString &title,
                                MsgButtons buttons, MsgIcon icon)
{
    QMessageBox box(iconOf(icon), titleOrDefault(title), shownText(text), QMessageBox::NoButton,
                    owner);
    box.setTextFormat(Qt::PlainText);
    widenForLines(box);
    widenForTitle(box);
    const QList<MsgResult> answers = answersOf(buttons);
    for (MsgResult answer : answers)
        box.addButton(standardButtonOf(answer));
    box.setDefaultButton(standardButtonOf(answers.constFirst()));
    box.setEscapeButton(box.button(standardButtonOf(closingAnswerOf(buttons))));
    box.exec();
    QAbstractButton *pressed = box.clickedButton();
    for (MsgResult answer : answers) {
        if (pressed && pressed == box.button(standardButtonOf(answer)))
            return answer;
    }
    return closingAnswerOf(buttons);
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
    return QFileDialog::getExistingDirectory(owner, instruction, startFolder,
                                             QFileDialog::ShowDirsOnly);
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
