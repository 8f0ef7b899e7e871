#include "support/SizeLimitedChild.h"

#include "platform/core/ProcessStart.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

#include <sys/wait.h>
#include <unistd.h>

QByteArray inSizeLimitedChild(rlim_t limit, const std::function<QByteArray()> &body)
{
    return inForkedChild(
        [limit] {
            rlimit rl{};
            ::getrlimit(RLIMIT_FSIZE, &rl);
            rl.rlim_cur = limit;
            return ::setrlimit(RLIMIT_FSIZE, &rl) == 0;
        },
        body);
}

QByteArray inForkedChild(const std::function<bool()> &prepare, const std::function<QByteArray()> &body)
{
    // The child has this thread alone: the toolkit's helper threads (it paints large pictures
    // with them) stay behind and would never answer it. So whatever the parent has pending
    // (repaints above all) is served here first, and a child body shows no new window.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    int fds[2];
    if (::pipe(fds) != 0)
        return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0)
        return "fork failed";
    if (pid == 0) {
        ::close(fds[0]);
        // A child that waits for something that never comes (a dialog nobody answers) ends
        // instead of holding the test.
        ::alarm(60);
        // The child begins as the programs do: whatever they set for themselves at their start
        // (what a write past the limit does to them) holds here too, and nothing more.
        platform::startProcess();
        if (!prepare())
            ::_exit(3);
        const QByteArray answer = body();
        qsizetype at = 0;
        while (at < answer.size()) {
            const ssize_t n = ::write(fds[1], answer.constData() + at, size_t(answer.size() - at));
            if (n <= 0)
                ::_exit(4);
            at += n;
        }
        // No destructor and no exit handler of the parent's objects runs twice.
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child failed";
    return answer;
}

QByteArray packReport(const ChildReport &report)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(report.calls.size());
    for (const DialogCall &c : report.calls)
        out << qint32(c.kind) << c.text << c.title << qint32(c.buttons) << qint32(c.icon) << c.file.fileName;
    out << report.notes;
    return bytes;
}

ChildReport unpackReport(const QByteArray &bytes)
{
    ChildReport report;
    QDataStream in(bytes);
    qint32 n = 0;
    in >> n;
    for (qint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
        DialogCall c;
        qint32 kind = 0, buttons = 0, icon = 0;
        in >> kind >> c.text >> c.title >> buttons >> icon >> c.file.fileName;
        c.kind = DialogKind(kind);
        c.buttons = platform::MsgButtons(buttons);
        c.icon = platform::MsgIcon(icon);
        report.calls.push_back(c);
    }
    in >> report.notes;
    return report;
}
