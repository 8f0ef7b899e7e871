#include "catalogue/core/Archive.h"

#include "catalogue/core/WizardRules.h"
#include "common/core/CatalogDb.h"
#include "common/core/CatalogueLock.h"
#include "common/core/DataFolder.h"
#include "common/core/SettingsFiles.h"
#include "common/core/Text.h"
#include "platform/core/Runtime.h"

#include <QFile>

namespace catalogue {

QString archiveEntry(const QString &year, const QString &term, const QDateTime &at)
{
    return year + QStringLiteral("년 ") + term + QStringLiteral("학기 수강편람 - ")
           + txt::koreanDateTime(at) + QStringLiteral("에 저장");
}

QString archiveKey(const QString &year, const QString &term)
{
    return year + QStringLiteral("년 ") + txt::left(term, 1);
}

QString archiveCopyName(const QString &year, const QString &term)
{
    return year + term + QStringLiteral(".mdb");
}

QStringList archiveListAfterSave(const QStringList &oldEntries, double count, const QString &year,
                                 const QString &term, const QDateTime &at, QStringList *kept)
{
    const QString key = archiveKey(year, term);
    QStringList keep;
    if (count > 0) {
        const int n = int(qMin<double>(count, archiveKeep - 1));
        for (int i = 0; i < n && i < oldEntries.size(); ++i) {
            if (txt::left(oldEntries.at(i), 7) != key)
                keep.append(oldEntries.at(i));
        }
    }
    if (kept)
        *kept = keep;
    return QStringList{archiveEntry(year, term, at)} + keep;
}

SaveOutcome savearchive(const QString &year, const QString &term, const QDateTime &at,
                        QStringList *kept, platform::WriteFailure *failure)
{
    if (!safeNamePart(year) || !safeNamePart(term))
        return SaveOutcome::Refused;
    const common::ArchiveList old = common::readArchiveList();
    const QStringList entries = archiveListAfterSave(old.entries, old.count, year, term, at, kept);
    // The copy first: the list never names a copy that could not be written, which a restore
    // would then find missing, or find holding an older run of the same term. The copy is the
    // program's own file: a link of its name is replaced, never written through.
    const bool copied = platform::copyWholeFile(common::catalogPath(), common::dataFile(archiveCopyName(year, term)),
                                                failure, {}, platform::Replacing::ProgramsOwn);
    platform::doevents();
    if (!copied || !common::writeArchiveList(entries, failure))
        return SaveOutcome::CopyFailed;
    return SaveOutcome::Saved;
}

QString restoreHead(const QString &entry)
{
    return txt::left(entry, 8);
}

QString restoreCopyName(const QString &entry)
{
    QString name = restoreHead(entry);
    name = txt::replaceAll(name, QStringLiteral("년 "), QString());
    name = txt::replaceAll(name, QStringLiteral("학"), QString());
    return name + QStringLiteral(".mdb");
}

QString restoreTitle(const QString &entry)
{
    return txt::replaceAll(QStringLiteral("Tavolin 1.6B - [") + restoreHead(entry)
                               + QStringLiteral("학기]"),
                           QStringLiteral("학학"), QStringLiteral("학"));
}

QString restoredMessage(const QString &entry)
{
    return entry + QStringLiteral("한 것을 불러왔습니다. 이제 수강편람을 검색하실 수 있습니다.");
}

QString damagedCopyMessage()
{
    return QStringLiteral("선택한 수강편람 파일이 손상되어 사용할 수 없습니다. 지금의 수강편람은 그대로 남아 있습니다.\r\n\r\n"
                          "수강편람 마법사를 실행하여 수강편람을 새로 내려받아 주세요.");
}

RestoreOutcome restoreArchive(const QString &entry, platform::WriteFailure *failure)
{
    if (entry.size() < 7)
        return RestoreOutcome::NoSelection;
    const QString name = restoreCopyName(entry);
    if (!safeNamePart(name))
        return RestoreOutcome::Refused;
    const QString copy = common::dataFile(name);
    if (!QFile::exists(copy))
        return RestoreOutcome::Missing;
    // A damaged copy would replace a good catalogue and every later search would fail on it.
    // A copy that cannot be opened at all is left to the copy below, which says why.
    if (QFile probe(copy); probe.open(QIODevice::ReadOnly)) {
        probe.close();
        if (!common::isWholeCatalog(copy))
            return RestoreOutcome::Damaged;
    }
    // A journal a killed writer left beside the catalogue belongs to the old file, never to
    // the copy that takes its name.
    common::settleCatalogJournal();
    // The catalogue is the program's own file, put in place by a rename after a run: a link of
    // its name is replaced, never written through.
    const bool ok = platform::copyWholeFile(copy, common::catalogPath(), failure, {}, platform::Replacing::ProgramsOwn);
    platform::doevents();
    return ok ? RestoreOutcome::Restored : RestoreOutcome::CopyFailed;
}

} // namespace catalogue
