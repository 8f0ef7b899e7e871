#include "platform/Desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {

Desktop *current = nullptr;

SystemDesktop &systemDesktop()
{
    static SystemDesktop instance;
    return instance;
}

bool openLocal(const QString &path)
{
    if (!QFileInfo::exists(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

} // namespace

Desktop &desktop()
{
    return current ? *current : systemDesktop();
}

Desktop *setDesktop(Desktop *replacement)
{
    Desktop *previous = current;
    current = replacement;
    return previous;
}

bool SystemDesktop::openUrl(const QString &url)
{
    const QUrl target = QUrl::fromUserInput(url.trimmed());
    if (!target.isValid())
        return false;
    return QDesktopServices::openUrl(target);
}

bool SystemDesktop::openFolder(const QString &path)
{
    return QFileInfo(path).isDir() && openLocal(path);
}

bool SystemDesktop::openTextFile(const QString &path)
{
    // The desktop's handler for plain text is its text editor.
    return QFileInfo(path).isFile() && openLocal(path);
}

bool SystemDesktop::startProgram(const QString &program, const QStringList &arguments,
                                 const QString &workingFolder, bool hidden)
{
    if (program.isEmpty())
        return false;
    if (!workingFolder.isEmpty() && !QFileInfo(workingFolder).isDir())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    if (hidden) {
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    }
    return process.startDetached();
}

void SystemDesktop::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString SystemDesktop::clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void SystemDesktop::clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

} // namespace platform
