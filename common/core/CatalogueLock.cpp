#include "common/core/CatalogueLock.h"

#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"

#include <QFile>
#include <QLockFile>

#include <cstdio>

namespace common {

namespace {

QString journalOf(const QString &path) { return path + QStringLiteral("-journal"); }

} // namespace

QString catalogueLockPath() { return dataFile(QStringLiteral("\\Tavolin.lock")); }

CatalogueLock::CatalogueLock(int waitMs) : m_file(std::make_unique<QLockFile>(catalogueLockPath()))
{
    // A run holds the lock for minutes: only a lock whose process is gone counts as stale,
    // never one that is merely old.
    m_file->setStaleLockTime(0);
    m_file->tryLock(waitMs);
}

CatalogueLock::~CatalogueLock() = default;

bool CatalogueLock::held() const { return m_file && m_file->isLocked(); }

void CatalogueLock::unlock()
{
    if (m_file)
        m_file->unlock();
}

QString catalogueUpdatingText()
{
    return QStringLiteral("다른 Tavolin 또는 Pellund가 수강편람을 고치고 있습니다.\r\n\r\n"
                          "아무것도 바꾸지 않았습니다. 그 작업이 끝난 뒤에 다시 시도해 주세요.");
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
    return std::rename(source.constData(), target.constData()) == 0;
}

void removeCatalog()
{
    QFile::remove(catalogPath());
    QFile::remove(journalOf(catalogPath()));
}

} // namespace common
