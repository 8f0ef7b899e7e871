// The data folder's writer lock: whatever writes, replaces or deletes the catalogue or its marks
// holds it, so two copies of Tavolin, or Tavolin and Pellund, never write the catalogue at once.
#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace common {

// "Tavolin.lock" in the data folder. A lock left by a killed program is noticed (its process is
// gone) and taken over.
QString catalogueLockPath();

// How long a second writer waits for the first before it gives up.
inline constexpr int catalogueLockWaitMs = 3000;

// Held from construction (when the lock could be had within waitMs) until destruction or
// unlock(). The wait does not pump: a writer's command must not be started again from inside
// its own wait, and the wait is short. A lock that cannot be made at all (the data folder cannot
// be written) is not waited for: no wait can cure that.
class CatalogueLock
{
public:
    explicit CatalogueLock(int waitMs = catalogueLockWaitMs);
    ~CatalogueLock();
    CatalogueLock(const CatalogueLock &) = delete;
    CatalogueLock &operator=(const CatalogueLock &) = delete;

    bool held() const;
    // Whether a lock of this process is held now, by this or another CatalogueLock.
    static bool heldByThisProcess();
    explicit operator bool() const { return held(); }
    void unlock();

    // Not held because the data folder cannot be written (rather than because another program
    // holds the lock): the errno of making a file there, or -1 when another program holds it
    // (and 0 while the lock is held).
    int folderError() const { return m_folderError; }
    // What a writer that did not get the lock tells the person before it ends, having changed
    // nothing, and under which title: another program is writing, or the data folder cannot be
    // written (the folder and the cause).
    QString refusalText() const;
    QString refusalTitle() const;

private:
    std::unique_ptr<QLockFile> m_file;
    int m_folderError = 0;
};

// What a second writer tells the person, and under which title.
QString catalogueUpdatingText();
inline constexpr char catalogueUpdatingTitle[] = "수강편람 사용 중";

// The data folder that cannot be written, for errno errnum: the headline, the folder and the
// cause, lines separated by CR LF.
QString dataFolderUnwritableText(int errnum);
// What a writer adds to it: nothing was changed, and what would help.
QString catalogueUnwritableText(int errnum);
inline constexpr char dataFolderUnwritableTitle[] = "파일 오류";

// With the lock held: a journal that a killed writer left beside the catalogue is rolled back
// into the catalogue it belongs to (or removed when that cannot be opened), so that it can
// never be applied to a file that takes the catalogue's name afterwards.
void settleCatalogJournal();

// With the lock held: the journal settled, from takes the catalogue's name in one step (a link
// of that name is replaced, never written through), and the data folder is synced so that the
// rename lasts. False when the rename failed; the old catalogue then stands.
bool swapInCatalog(const QString &from);

// With the lock held: the catalogue and any journal of it removed.
void removeCatalog();

} // namespace common
