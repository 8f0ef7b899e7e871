#include "common/core/CatalogueLock.h"

#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/core/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <cstdio>

namespace common {

namespace {

QString journalOf(const QString &path) { return path + QStringLiteral("-journal"); }

} // namespace

QString catalogueLockPath() { return dataFile(QStringLiteral("\\Tavolin.lock")); }

namespace {

// How many locks this process holds now (a writer may hold its own and ask again from inside).
int heldHere = 0;

} // namespace

CatalogueLock::CatalogueLock(int waitMs) : m_file(std::make_unique<QLockFile>(catalogueLockPath()))
{
    // A run holds the lock for minutes: only a lock whose process is gone counts as stale,
    // never one that is merely old.
    m_file->setStaleLockTime(0);
    if (m_file->tryLock(0)) {
        ++heldHere;
        return;
    }
    // The toolkit tells a lock held by another from one it could not make, but not why; and a
    // lock left by a killed program in a folder that has since become read-only looks held. The
    // folder itself tells, before any wait is spent on what no wait can cure.
    if (const int folderError = dataFolderWriteError()) {
        m_folderError = folderError;
        return;
    }
    if (m_file->error() == QLockFile::LockFailedError && waitMs > 0 && m_file->tryLock(waitMs)) {
        ++heldHere;
        return;
    }
    m_folderError = m_file->error() == QLockFile::LockFailedError ? -1 : EIO;
}

CatalogueLock::~CatalogueLock() { unlock(); }

bool CatalogueLock::held() const { return m_file && m_file->isLocked(); }

void CatalogueLock::unlock()
{
    if (held()) {
        m_file->unlock();
        --heldHere;
    }
}

bool CatalogueLock::heldByThisProcess() { return heldHere > 0; }

QString catalogueUpdatingText()
{
    return QStringLiteral("다른 Tavolin 또는 Pellund가 수강편람을 고치고 있습니다.\r\n\r\n"
                          "아무것도 바꾸지 않았습니다. 그 작업이 끝난 뒤에 다시 시도해 주세요.");
}

QString CatalogueLock::refusalText() const
{
    return m_folderError > 0 ? catalogueUnwritableText(m_folderError) : catalogueUpdatingText();
}

QString CatalogueLock::refusalTitle() const
{
    return QString::fromUtf8(m_folderError > 0 ? dataFolderUnwritableTitle : catalogueUpdatingTitle);
}

QString dataFolderUnwritableText(int errnum)
{
    return QStringLiteral("Tavolin 데이터 폴더에 파일을 만들 수 없습니다.\r\n\r\n") + QDir::toNativeSeparators(dataFolder())
           + QStringLiteral("\r\n") + platform::writeCauseText(errnum);
}

QString catalogueUnwritableText(int errnum)
{
    return dataFolderUnwritableText(errnum)
           + QStringLiteral("\r\n\r\n아무것도 바꾸지 않았습니다. 데이터 폴더에 쓸 수 있게 한 뒤에 다시 시도해 주세요.");
}

void settleCatalogJournal()
{
    const QString journal = journalOf(catalogPath());
    if (!QFile::exists(journal))
        return;
    if (catalogExists()) {
        try {
            // Opening reads the first page, and the engine rolls a hot journal back first.
            platform::Database db = openCatalog();
        } catch (const platform::DbError &) {
            // A catalogue that cannot be opened is about to be replaced or removed anyway.
        }
    }
    QFile::remove(journal);
}

bool swapInCatalog(const QString &from)
{
    settleCatalogJournal();
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(catalogPath());
    if (std::rename(source.constData(), target.constData()) != 0)
        return false;
    // As every writer of the data folder does: the rename lasts through a power cut.
    platform::syncFolder(QFileInfo(catalogPath()).absolutePath());
    return true;
}

void removeCatalog()
{
    QFile::remove(catalogPath());
    QFile::remove(journalOf(catalogPath()));
}

} // namespace common
