// Fetching the registration server's spreadsheet exports: the request addresses, the download
// helper that writes them into the data folder, and the bounded wait for the file.
#pragma once

#include "platform/core/Web.h"
#include "platform/core/WholeFile.h"

#include <QDateTime>
#include <QString>

#include <functional>

class QProcess;

namespace catalogue {

// The term box text as the two ten-character codes the server knows; empty for any other text.
// The run's message for an export of `what` that did not arrive: with the reason the helper gave,
// or, when it gave none, the advice to try later.
QString downloadFailedText(const QString &what, const QString &reason);

QString termCode(const QString &term);

// The request for one area's export: the server's address, then the path and its 31 keys in
// the server's order. The year box text and the codes go in percent-encoded (common::queryValue;
// digits stay as they are), so that a typed "&" cannot add a key. The stamp is the request time
// (txt::requestStamp).
QString areaExportAddress(const QString &server, const QString &year, const QString &term,
                          const QString &upperArea, const QString &area, const QDateTime &at);
// The request for all courses of the term; graduate leaves the course-kind key empty so
// that the graduate courses come too.
QString expressAddress(const QString &server, const QString &year, const QString &term,
                       bool graduate, const QDateTime &at);

// The term box text as the department export asks for it: the term letter and the term's
// Korean name percent-encoded in the server's code page; both empty for any other text.
struct MajorTerm
{
    QString letter; // "1", "2", "S", "W"
    QString name;   // "1%C7%D0%B1%E2" (1학기) ...
};
MajorTerm majorTerm(const QString &term);

// The request for one department's export (the detailed majors): the server's address, then
// the path and its eight keys in the server's order (the year and the code percent-encoded as
// above), the stamp last.
QString majorExportAddress(const QString &server, const QString &year, const QString &term,
                           const QString &code, const QDateTime &at);

// The download helper program: "DV.exe" in the data folder, where the fetchers start it.
QString downloadHelperPath();
// Where the build puts the helper: beside the main program, or the build's own helper folder.
QString bundledDownloadHelper();
// Makes the data folder's helper a copy of the bundled one (platform::installProgram): one that
// differs, from an earlier build or otherwise, is replaced whole whatever its mode, and a link of
// its name is replaced without its target being written; the same one is left as it is. Without
// a bundled helper the data folder's own stays in use. True when the data folder then holds a
// runnable helper; otherwise failure, when given, names the file and why it could not be put there.
bool installDownloadHelper(const QString &from = bundledDownloadHelper(),
                           platform::WriteFailure *failure = nullptr);
// The run's message when the helper cannot be started: what the export is, then, when the helper
// could not be put in the data folder, the file and its cause as every failed write tells them.
QString helperNotStartedText(const QString &what, const platform::WriteFailure &failure);

// The helper's exit code for a download it stopped at a bound (its size, its overall time, a
// redirect away from the server) or failed for a body that was not whole (none, or cut short);
// the reason is then the last line of its error output.
inline constexpr int helperStoppedWithReason = 3;

// One run of the helper: started hidden, with the address and the bare output file name as its
// two arguments and the data folder as its working folder. The fetch watches it while it waits
// for the file: the helper says on its output how many bytes it has received so far, and it
// ends, with or without its file, once the transfer is over. A helper still running when its
// owner is destroyed is stopped.
class DownloadHelper
{
public:
    DownloadHelper();
    ~DownloadHelper();
    DownloadHelper(const DownloadHelper &) = delete;
    DownloadHelper &operator=(const DownloadHelper &) = delete;

    // from: the bundled helper installed first (installDownloadHelper). False when it could not
    // be started; installFailure() then says why when the helper could not be installed.
    bool start(const QString &address, const QString &fileName, const QString &from = bundledDownloadHelper());
    const platform::WriteFailure &installFailure() const { return m_installFailure; }
    bool running() const;
    // True when the helper reported progress since the last call.
    bool heardFrom();
    // Once the helper has ended: why it stopped or failed its download when it said so, empty for
    // any other end.
    QString stopReason();

private:
    QProcess *m_process;
    bool m_heard = false;
    platform::WriteFailure m_installFailure;
};

// The wizard's plain address-to-file download, for files of the maker's web space. A page that is
// there and empty gives an empty file, as a download to a file has always done: the pass/fail
// list of a term without pass/fail courses is such a page. reason, when given, receives why a
// failed download failed, as the web layer tells it (empty when it tells nothing).
bool DownloadFile(const QString &address, const QString &localFile, QString *reason = nullptr);

// A download with no end must not hold the run: the helper gives up after 30 seconds without a
// byte, and the fetch after this long without word from a helper that still runs. The helper
// also ends a download at its overall deadline; the fetch waits that long and a minute more
// (for the helper's start and its rename) whatever the helper says.
inline constexpr int fetchTimeoutMs = 150000;
inline constexpr int fetchDeadlineMs = platform::downloadDeadlineMs + 60000;
inline constexpr int fetchPauseMs = 40;

// Waits until path exists: pumps the message queue once per test, rests pauseMs between tests
// (serving events while it rests) and gives up after timeoutMs. True when the file is there.
bool waitForFile(const QString &path, int timeoutMs = fetchTimeoutMs, int pauseMs = fetchPauseMs);

// Waits for the helper's file the same way, but ends as soon as the answer is known: the file is
// there, or the helper ended without it. The limit counts the time since the helper last
// reported progress, so a slow download that keeps receiving is waited for, up to deadlineMs in
// all.
enum class HelperWait { Arrived, HelperEnded, TimedOut };
HelperWait waitForHelperFile(const QString &path, DownloadHelper &helper, int silenceMs = fetchTimeoutMs,
                             int pauseMs = fetchPauseMs, int deadlineMs = fetchDeadlineMs);

// What the fetchers read of the wizard window and what they report back to it.
struct FetchContext
{
    QString year;            // the year box, Combo1
    QString term;            // the term box, Combo2
    bool graduate = false;   // the graduate box, Check1
    std::function<void(const QString &)> status; // the progress label, Label1
    int timeoutMs = fetchTimeoutMs;
    int pauseMs = fetchPauseMs;
    int deadlineMs = fetchDeadlineMs;
    QString helperFrom = bundledDownloadHelper(); // the helper the build brings along
};

struct FetchResult
{
    bool ok = false;
    QString file;    // the bare output file name
    QString address; // the request that was sent
    QString message; // why it failed, for the run to show; empty on success
};

// Fetches one area's export into fileName in the data folder; the label feeds the progress text.
FetchResult fetchareaexport(const FetchContext &context, const QString &fileName,
                            const QString &label, const QString &upperArea, const QString &area);
// Fetches the export of all courses into "express.txt".
FetchResult fetchexpress(const FetchContext &context);
// Fetches one department's export (a row of majorExports()) into fileName in the data folder.
FetchResult fetchmajorexport(const FetchContext &context, const QString &fileName,
                             const QString &label, const QString &code);

} // namespace catalogue
