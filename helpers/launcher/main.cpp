// The launcher: the main program's one door to the desktop's text editor and to the two
// community sites. It is started from the data folder, with that folder as working folder:
//
//   Dravenhol.exe notepad           shows "Tavolin 메모장.txt" of the working folder
//   Dravenhol.exe divizuv <text>    searches the student community site for the text
//   Dravenhol.exe vyrev <text>      searches the course-evaluation site for a course name
//   Dravenhol.exe vyrevp <text>     searches the course-evaluation site for a professor
//   Dravenhol.exe anfang            shows the registration wizard's courses from "time.ini" of
//                                   the working folder, one line per hot key on standard output
//
// The search text is searched for as given: the main program hands it on as an argument of its
// own, so quotes around it are part of the name. Everything is handed on as one argument of an
// argument vector ("xdg-open <file or address>"): no shell ever sees the text, so quotes, blanks
// or semicolons in a course name stay plain characters.
//
// Exit codes: 0 started (or shown), 1 nothing to show or the opener did not start, 2 wrong
// arguments.
#include "common/core/Hosts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

namespace {

// The search pages of the two sites: the sites the main program's link menu opens, set the same
// way (the environment, else the data folder's hosts.ini, else placeholders under ".invalid"),
// each followed by its search path. The search text is appended, percent-encoded.
QString communitySearch() { return common::communitySite() + QStringLiteral("/search?q="); }

QString evaluationSearch(bool professor)
{
    return common::evaluationSite() + (professor ? QStringLiteral("/search?prof=") : QStringLiteral("/search?name="));
}

int open(const QString &target)
{
    // The desktop's opener picks the text editor for a file and the browser for an address.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target}) ? 0 : 1;
}

// The registration wizard's hand-off file: " n " on the first line, then n lines of course
// number, a blank and section number, each ended by CR LF. It shows which course goes with which
// hot key; entering them into the registration page is left to the person.
int anfang()
{
    QFile file(QDir::current().absoluteFilePath(QStringLiteral("time.ini")));
    if (!file.open(QIODevice::ReadOnly)) {
        fputs("time.ini: not found\n", stderr);
        return 1;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    bool number = false;
    const int n = lines.first().trimmed().toInt(&number);
    if (!number || n < 1 || n > 7 || lines.size() < n + 1) {
        fputs("time.ini: not a course list\n", stderr);
        return 1;
    }
    QString shown;
    for (int k = 1; k <= n; ++k) {
        const QString line = lines.at(k);
        const qsizetype blank = line.indexOf(QLatin1Char(' '));
        if (blank <= 0) {
            fputs("time.ini: not a course list\n", stderr);
            return 1;
        }
        shown += QStringLiteral("CTRL+%1\t%2\t%3\n").arg(k).arg(line.left(blank), line.mid(blank + 1));
    }
    fputs(shown.toUtf8().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    const QString word = args.first();

    if (word == QLatin1String("notepad") && args.size() == 1) {
        const QString memo = QDir::current().absoluteFilePath(QStringLiteral("Tavolin 메모장.txt"));
        if (!QFileInfo(memo).isFile())
            return 1;
        return open(memo);
    }

    if (word == QLatin1String("anfang") && args.size() == 1)
        return anfang();

    if (args.size() != 2)
        return 2;
    QString page;
    if (word == QLatin1String("divizuv"))
        page = communitySearch();
    else if (word == QLatin1String("vyrev"))
        page = evaluationSearch(false);
    else if (word == QLatin1String("vyrevp"))
        page = evaluationSearch(true);
    else
        return 2;
    return open(page + common::queryValue(args.at(1)));
}
