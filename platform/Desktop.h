// The desktop outside the program: browser, file manager, text editor, other programs and the
// clipboard. One replaceable seam, so tests record the requests instead of starting anything.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// An opener that took a file and then gave up on it: the desktop's opener program (its file
// name), and how it ended.
struct OpenerFailure {
    QString opener;
    int exitCode = 0;
    bool crashed = false;
};
// Told, later, when the opener ends with an error after the request was accepted.
using OpenerFailed = std::function<void(const OpenerFailure &)>;

class Desktop {
public:
    virtual ~Desktop() = default;
    // Each returns whether the desktop accepted the request; nobody waits for the outcome.
    virtual bool openUrl(const QString &url) = 0;
    virtual bool openFolder(const QString &path) = 0;
    // A text file goes to the desktop's opener, which may still fail to find an editor after it
    // started (it ends with an error): failed, when given, then hears of it from the event loop.
    virtual bool openTextFile(const QString &path, OpenerFailed failed = {}) = 0;
    // Starts a program with an argument vector (never a shell line); hidden gives it no
    // console and no inherited output. An empty working folder keeps the program's own.
    virtual bool startProgram(const QString &program, const QStringList &arguments,
                              const QString &workingFolder = {}, bool hidden = false) = 0;
    virtual void setClipboardText(const QString &text) = 0;
    virtual QString clipboardText() = 0;
    virtual void clearClipboard() = 0;
};

// The desktop in force: the real one unless a test installed its own.
Desktop &desktop();
// Installs a desktop (not owned) and returns the one it replaces; nullptr restores the real one.
Desktop *setDesktop(Desktop *replacement);

class SystemDesktop : public Desktop {
public:
    bool openUrl(const QString &url) override;
    bool openFolder(const QString &path) override;
    bool openTextFile(const QString &path, OpenerFailed failed = {}) override;
    bool startProgram(const QString &program, const QStringList &arguments,
                      const QString &workingFolder = {}, bool hidden = false) override;
    void setClipboardText(const QString &text) override;
    QString clipboardText() override;
    void clearClipboard() override;
};

} // namespace platform
