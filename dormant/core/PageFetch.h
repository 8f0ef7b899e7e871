// Downloading one course-guide page into the data folder, and clearing away the page files of
// the older catalogue runs.
#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace dormant {

// How many times a page is asked for before the fetch gives up. Each try is one download with
// the platform's own time limit (a server that stops sending is given up on).
inline constexpr int fetchTries = 3;

// Downloads address into file in the data folder (a name written "\1data.txt" or "1data.txt").
// A file already there is deleted first, so old content never passes for a new page; then up
// to fetchTries downloads, pumping messages between them; a download stopped at one of the
// platform's bounds (size, overall time, a redirect elsewhere) is not tried again. True when the
// file is there. False when it never came, or when the old file could not be deleted.
bool fetchPage(const QString &address, const QString &file);

// The page files the older runs write into the data folder: their page tables ("1data.txt",
// "9-31data.txt", "141-1data.txt"), "totaltmp.txt", "part<code>.txt", "temph1.txt",
// "temph2.txt" and "temph22.txt". Nothing else of the data folder (the memo file
// "Tavolin 메모장.txt" among others) is one.
bool isRunPageFile(const QString &fileName);
// Deletes the run page files of the data folder; returns the names it could not delete.
QStringList deleteRunPageFiles();

// Ends a catalogue run: thrown by a step that cannot go on, caught where the run began, which
// shows the message (when there is one) under the title and puts the window back.
struct RunStopped : std::runtime_error
{
    RunStopped(const QString &message, const QString &title)
        : std::runtime_error(message.toStdString()), message(message), title(title)
    {
    }
    QString message;
    QString title;
};

// The fetch failure: the label's page could not be downloaded.
RunStopped pageMissing(const QString &label);

} // namespace dormant
