// The popularity list of the maker's web space: built into a popularity database of its own
// (Command1), or written straight onto the catalogue's sections (scoretextadd).
#include "dormant/DormantWizard.h"

#include "catalogue/core/Marks.h"
#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/CommandGuard.h"
#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "dormant/core/Popularity.h"
#include "platform/Dialogs.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"

#include <QFile>

#include <cstdio>

namespace dormant {

namespace {

const QString listName = QString::fromLatin1(popularityListFile);

// The list fetched into the data folder and read; false, with the warning in the run's
// warnings, when it could not be had.
bool fetchList(wizard &w, PopularityList &list)
{
    QString why;
    const bool fetched = catalogue::fetchWithRetries(listName, listName, &why);
    if (fetched) {
        platform::doevents();
        if (readPopularityList(common::dataFile(listName), list))
            return true;
    }
    // A list that never came says why, as the web layer gave it; one that came unreadable has
    // no reason of its own.
    w.runwarnings += QStringLiteral("\r\n\r\n") + common::withWebReason(catalogue::scoreWarning(), why);
    return false;
}

// Runs each record's statement on the open database in one transaction, pumping once a frame.
void apply(platform::Database db, const PopularityList &list, QString (*statement)(const PopularityRecord &))
{
    platform::Transaction tx(db);
    for (const PopularityRecord &r : list.records) {
        platform::pumpFrame();
        db.execute(statement(r));
    }
    tx.commit();
}

} // namespace

void DormantWizard::Command1_Click()
{
    // The fetch pumps: a click it serves must not start a second build over this one's file,
    // nor a catalogue run beside it.
    const common::CommandGuard guard(m_w.running, common::Command::CatalogueRun,
                                     {common::Command::CatalogueRestore});
    if (!guard)
        return;
    const QString target = common::dataFile(QString::fromLatin1(popularityDbFile));
    // Built beside the old database, which stays until the new one is complete.
    const QString building = target + QStringLiteral(".new");
    QFile::remove(building);
    try {
        platform::Database db = platform::Database::create(building, QString::fromLatin1(common::catalogPassword));
        db.createTable(QStringLiteral("score"), scoreFields());
    } catch (const platform::DbError &e) {
        platform::warn(&m_w, QStringLiteral("인기도 파일을 만들지 못했습니다: ") + e.reason(),
                       QStringLiteral("파일 오류"));
        return;
    }

    PopularityList list;
    const bool read = fetchList(m_w, list);
    if (read) {
        try {
            // The popularity database is no catalogue: it holds `score` alone.
            apply(platform::Database::open(building, QString::fromLatin1(common::catalogPassword)), list,
                  popularityInsert);
        } catch (const platform::DbError &e) {
            QFile::remove(building);
            platform::warn(&m_w, QStringLiteral("인기도 파일을 만들지 못했습니다: ") + e.reason(),
                           QStringLiteral("파일 오류"));
            return;
        }
    }
    // A list that could not be had leaves an earlier database as it was; without one, the
    // empty database stands.
    if (!read && QFile::exists(target)) {
        QFile::remove(building);
        return;
    }
    const QByteArray from = QFile::encodeName(building);
    const QByteArray to = QFile::encodeName(target);
    if (std::rename(from.constData(), to.constData()) != 0) {
        QFile::remove(building);
        platform::warn(&m_w, QStringLiteral("인기도 파일을 저장하지 못했습니다."), QStringLiteral("파일 오류"));
        return;
    }
    if (!read)
        return;
    QString done = QStringLiteral("DONE");
    if (list.skipped > 0)
        done += QStringLiteral("\r\n\r\n형식이 맞지 않아 넣지 않은 줄: ") + QString::number(list.skipped);
    platform::msgBox(done, platform::MsgButtons::OK, platform::MsgIcon::None, {}, &m_w);
}

int DormantWizard::scoretextadd()
{
    PopularityList list;
    if (!fetchList(m_w, list))
        return 0;
    try {
        apply(common::openCatalog(), list, popularityUpdate);
    } catch (const platform::DbError &) {
        m_w.runwarnings += QStringLiteral("\r\n\r\n") + catalogue::scoreWarning();
    }
    return list.skipped;
}

} // namespace dormant
