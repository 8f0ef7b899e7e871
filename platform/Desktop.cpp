#include "platform/Desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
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

bool SystemDesktop::openTextFile(const QString &path, OpenerFailed failed)
{
    // The desktop's handler for plain text is its text editor, found by the desktop's opener.
    if (!QFileInfo(path).isFile())
        return false;
    // The toolkit starts the opener and forgets it, so an opener that finds no editor (it ends
    // with an error) would leave the person with nothing at all. It is started here instead and
    // watched: it may run as long as the editor does, so nobody waits for it, and only its end
    // with an error is told. Without it, the toolkit's other ways are tried.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return openLocal(path);
    auto *process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QFileInfo(path).absoluteFilePath()});
    // Its output and input stay the program's own, as for any program the desktop starts.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);
    const QString name = QFileInfo(opener).fileName();
    QObject::connect(process, &QProcess::finished, process,
                     [process, name, failed](int exitCode, QProcess::ExitStatus status) {
                         if (failed && (status != QProcess::NormalExit || exitCode != 0))
                             failed({name, exitCode, status != QProcess::NormalExit});
                         process->deleteLater();
                     });
    process->start();
    if (!process->waitForStarted(10000)) {
        delete process;
        return false;
    }
    return true;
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
