// The one way a file is written for the person: whole under a temporary name, then put in place.
//
// Every file the programs and their helpers write (timetables, favourites, grade sheets,
// exports, pictures, settings records, the memo, the archive copies, downloads) goes through
// here, so that a failed save never shortens or empties the file it was to replace:
//
//   1. the bytes go to ".<name>.tavolin-tmp-<random>" beside the target, written straight to
//      the file (no buffer that could fail later unseen) and checked byte for byte;
//   2. the file is synced to the disk and closed, and both are checked;
//   3. it is renamed over the target, and the folder is synced so that the rename lasts.
//
// On any failure before the rename the temporary file is removed and the target is as it was.
// A save also removes stale temporaries of the same target that an interrupted earlier save
// left behind (the start-up sweeps the data folder for the same pattern).
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace platform {

// Why a write failed, told in Korean for the person.
struct WriteFailure {
    QString path;            // the file that was to be written
    int errnum = 0;          // errno of the call that failed; 0 when it was no system error
    bool targetKept = false; // an older file of that name was there and is left as it was
    bool reading = false;    // a copy whose source could not be read (path names the source)

    // The cause in a sentence: disk full, file too large, quota, permission, read-only disk,
    // a missing folder, or a general phrase for the rest.
    QString cause() const;
};

// Syncs the folder's entries, so that a rename inside it survives a power cut. A file system
// that cannot sync a folder has nothing more to do.
void syncFolder(const QString &folder);

// The cause of a failed write for errno errnum (0: the general phrase).
QString writeCauseText(int errnum);

// The message for a failed write: the headline, the file, its cause and, when an older file of
// that name was there, that it is left as it was. Lines are separated by CR LF, like every
// message of the programs.
QString writeFailedText(const QString &headline, const WriteFailure &failure);

// The part of a temporary name that marks it as ours: ".<name>.tavolin-tmp-<random>".
inline constexpr char kTemporaryMark[] = ".tavolin-tmp-";

// What a writer replaces at the name it is given.
enum class Replacing {
    // A person's file (a timetable, a settings record, an export): a name that is a link has the
    // file at the end of its links replaced and every link stays, and a file the person may not
    // write is refused rather than replaced behind their back.
    PersonsFile,
    // A file the program keeps for itself in its data folder (its helper programs, its downloads,
    // its templates): the name itself is replaced, whatever it is. A link there is replaced by the
    // file and its target never written; a read-only file is renamed over (the folder is the
    // user's, so the user may replace what is in it), never written in place.
    ProgramsOwn,
};

// A file written in pieces: open, append any number of chunks, then finish (put in place) or
// abandon (nothing changes). Destroying an unfinished writer abandons it. Used where the bytes
// arrive over time (a download, rows written with the pump served between them, a copy).
class WholeFileWriter {
public:
    explicit WholeFileWriter(const QString &target, Replacing how = Replacing::PersonsFile);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter &) = delete;
    WholeFileWriter &operator=(const WholeFileWriter &) = delete;

    // Creates the temporary file beside the target. False when it cannot be made, or when the
    // target is a person's file that exists and may not be written.
    bool open();
    // Writes the bytes through to the file. False, with the writer failed, when not every
    // byte reached it.
    bool append(const char *data, qint64 size);
    bool append(const QByteArray &bytes) { return append(bytes.constData(), bytes.size()); }
    // The permissions the finished file gets (by default those of the person's file it replaces,
    // or the usual ones for a new file and for one of the program's own).
    void setPermissions(QFileDevice::Permissions permissions);
    // Syncs, closes and renames the temporary file over the target. False when any step
    // failed; then the temporary file is gone and the target as it was.
    bool finish();
    // Removes the temporary file; the target stays as it was.
    void abandon();

    bool isOpen() const { return m_fd >= 0; }
    const WriteFailure &failure() const { return m_failure; }
    QString temporaryPath() const { return m_temporary; }

private:
    bool fail(int errnum);

    QString m_target;   // the file to replace (for a person's file, a link's own target)
    Replacing m_how = Replacing::PersonsFile;
    QString m_temporary;
    int m_fd = -1;
    bool m_failed = false;
    bool m_finished = false;
    int m_mode = -1;    // permission bits for the finished file; -1: keep the old file's
    WriteFailure m_failure;
};

// The whole of bytes as the file at path. False with the cause in failure when it could not be
// written; the older file of that name is then as it was.
bool writeWholeFile(const QString &path, const QByteArray &bytes, WriteFailure *failure = nullptr,
                    Replacing how = Replacing::PersonsFile);

// A copy of the file from as the file at to, written like writeWholeFile; permissions, when
// not empty, are the copy's (a program copied keeps its execute bits). A source that cannot be
// read fails with the cause of the read.
bool copyWholeFile(const QString &from, const QString &to, WriteFailure *failure = nullptr,
                   QFileDevice::Permissions permissions = {}, Replacing how = Replacing::PersonsFile);

// Makes the file at to the program from, for the programs of ours that the data folder keeps (the
// launcher, the download helper), so that a data folder from an earlier build gets this build's.
// A program that already holds from's bytes and runs is left as it is; any other is replaced by a
// copy written like copyWholeFile as one of the program's own files (Replacing::ProgramsOwn), never
// half a program, runnable and kept writable by its owner for the next replacement: an old one the
// user may not write is renamed over, and a link is replaced by the program, its target untouched.
// The comparison reads both files whole only when the stamp it leaves beside to (in the folder
// ".tavolin-installed") does not describe both as they are now (platform/core/InstallProgram.cpp).
// False when from is no file or the copy failed (failure then names the file and the cause, as
// for any write); to is then as it was.
bool installProgram(const QString &from, const QString &to, WriteFailure *failure = nullptr);

} // namespace platform
