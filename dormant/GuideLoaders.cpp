/*
 * Turns course-guide pages into rows of the catalogue that runCatalogPath names. Control takes two
 * routes: load reads a page file already in the data folder, while majorparse and readEnrolment
 * first bring one in through fetchGroupPage and stop if it does not come. In load and
 * readEnrolment the page is parsed before the catalogue is opened, so an unreadable file leaves it
 * untouched. Failures are told to the person; the two loaders also return a flag, which guiderun
 * needs to stop its run.
 */
#include "dormant/GuideLoaders.h"

#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Text.h"
#include "dormant/DormantWizard.h"
#include "dormant/SectionParse.h"
#include "dormant/core/GuideAddresses.h"
#include "dormant/core/GuideImport.h"
#include "dormant/core/PageFetch.h"
#include "dormant/core/PageLines.h"
#include "dormant/core/Requests.h"
#include "platform/Dialogs.h"
#include "platform/core/Runtime.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>

#include <functional>

namespace dormant {

namespace {

const QString wizardTitle = QStringLiteral("Tavolin 수강편람 마법사");

void notAGuidePage(wizard &w)
{
    platform::warn(&w, QStringLiteral("이 파일은 올바른 수강편람 파일이 아닙니다. 다시 확인해주세요."),
                   QStringLiteral("파일 오류"));
}

// The run's page file named by the last five characters of pageName; empty for none.
QString loaderPage(const QString &pageName, bool majors)
{
    // Taking only the tail lets a full path through: a name ending in "temp_hg3.txt" gives "3.txt"
    // and so page 3. A digit before the tail is not seen, so "temp_hg12.txt" would pick page 2.
    const QString tail = txt::right(pageName, 5);
    for (int i = 1; i <= 8; ++i)
        if (tail == QString::number(i) + QStringLiteral(".txt"))
            return QStringLiteral("temp_hg%1.txt").arg(i);
    if (majors && tail == QStringLiteral("d.txt"))
        return QStringLiteral("temp_hgd.txt");
    return {};
}

bool load(DormantWizard &dw, const QString &pageName, GuideReader reader)
{
    wizard &w = dw.window();
    const bool majors = reader == GuideReader::MajorsLoader;
    const QString file = loaderPage(pageName, majors);
    QStringList lines;
    if (file.isEmpty() || !readPageLines(common::dataFile(file), lines)) {
        notAGuidePage(w);
        return false;
    }
    const GuidePage page = readGuidePage(lines, layoutOf(reader));
    // The majors pages are logged under what the boxes show, whatever the page says.
    QString log = logText(page, reader, QString());
    // With the boxes at "2009" and "1" the log reads "2009 1학기 전공과목 수강편람 (전체)"; a page with no
    // lines read gets the blank form instead.
    if (majors)
        log = page.linesRead == 0 ? QStringLiteral("   ()")
                                  : w.Combo1->currentText() + QLatin1Char(' ') + w.Combo2->currentText()
                + QStringLiteral("학기 전공과목 수강편람 (전체)");
    try {
        platform::Database db = common::openCatalog(dw.runCatalogPath());
        writeGuidePage(db, page, reader, QString(), log);
        // The rows that could be read are already written by now; the false return keeps the
        // caller from taking them for a whole page, and the merge is left out.
        if (page.downloadError) {
            db.close();
            notAGuidePage(w);
            return false;
        }
        bool any = false;
        {
            // The block ends tx before db is closed. The merge covers the whole table, so after
            // each page it also goes over rows that earlier pages left.
            platform::Transaction tx(db);
            any = mergeWholeTable(db, platform::pumpFrame);
            tx.commit();
        }
        // Closed first, so the catalogue is not held open here while the message box waits. An
        // empty table is told but still returns true; guiderun finds that case with its own
        // holdsCourses check.
        db.close();
        if (!any)
            platform::msgBox(QStringLiteral("오류가 발생했습니다. 아직 해당 학기의 수강편람이 공개되어 있지 않습니다."),
                             platform::MsgButtons::OK, platform::MsgIcon::Information, wizardTitle, &w);
    } catch (const platform::DbError &e) {
        refused(w, file, e);
        return false;
    }
    return true;
}

// Downloads the group's page into file with the bounded fetch, the pointer an hourglass and
// Label1 showing caption. A page that does not come is told by failed after Label1 and the
// pointer are put back as they were; false then.
bool fetchGroupPage(DormantWizard &dw, CourseGroup group, const QString &file, const QString &caption,
                    const std::function<void()> &failed)
{
    wizard &w = dw.window();
    // Caption and pointer are both taken before anything pumps or changes, since the failing path
    // has to put them back.
    const QString captionBefore = w.Label1->text();
    const QCursor cursorBefore = w.cursor();
    platform::doevents();
    w.setCursor(Qt::WaitCursor);
    w.showStatus(caption);
    const QString query = groupListQuery(group, w.Combo1->currentText(), w.Combo2->currentText());
    // On success the hourglass and the caption stay on for the caller's reading step.
    if (fetchPage(guideAddress(query), file)) {
        platform::doevents();
        return true;
    }
    w.showStatus(captionBefore);
    w.setCursor(cursorBefore);
    failed();
    return false;
}

// The enrolment readers differ in their group, page file, captions and log label only.
struct EnrolmentReader
{
    CourseGroup group;
    const char16_t *file, *fetching, *reading, *label;
};

void readEnrolment(DormantWizard &dw, const EnrolmentReader &r)
{
    wizard &w = dw.window();
    const QString label = QString::fromUtf16(r.label);
    const QString file = QString::fromUtf16(r.file);
    // One text serves three failures: no page fetched, a file that cannot be read, and a page
    // flagged with downloadError after its rows were written.
    const auto tell = [&w] {
        platform::warn(&w, QStringLiteral("현원 수강편람 파일을 다운로드할 수 없습니다."), QStringLiteral("다운로드 오류"));
    };
    if (!fetchGroupPage(dw, r.group, file, QString::fromUtf16(r.fetching), tell))
        return;
    platform::doevents();
    w.setCursor(Qt::WaitCursor);
    w.showStatus(QString::fromUtf16(r.reading));
    QStringList lines;
    if (!readPageLines(common::dataFile(file), lines)) {
        tell();
        return;
    }
    const GuidePage page = readGuidePage(lines, GuideLayout::Remarks);
    try {
        platform::Database db = common::openCatalog(dw.runCatalogPath());
        platform::Transaction tx(db);
        // A section listed on consecutive rows goes in once; the course and section numbers
        // are compared as a pair, so "12" "3" and "1" "23" stay two sections.
        const GuideRow *last = nullptr;
        for (const GuideRow &row : page.rows) {
            // Only neighbours are compared: rows 12/3, 12/3, 12/4, 12/3 put in three, the last one
            // again because 12/4 came between. The pointer stays good because page.rows does not
            // change during the loop.
            if (last && row.cell(3) == last->cell(3) && row.cell(4) == last->cell(4))
                continue;
            last = &row;
            db.execute(enrolmentInsert(row));
            platform::pumpFrame();
        }
        // The log row stands for a whole page, so a page with downloadError keeps its rows but
        // gets no log entry.
        if (!page.downloadError)
            db.execute(logInsert(page.year + QLatin1Char(' ') + page.term + QLatin1Char(' ') + label
                                     + QStringLiteral(" (현재인원)"),
                                 platform::now()));
        tx.commit();
    } catch (const platform::DbError &e) {
        refused(w, label, e);
        return;
    }
    // Told only here because the transaction and the database ended with the try block, so neither
    // is open under the warning.
    if (page.downloadError)
        tell();
    platform::doevents();
}

} // namespace

bool Loaddatafile(DormantWizard &dw, const QString &pageName)
{
    return load(dw, pageName, GuideReader::PageLoader);
}

bool Loaddatafile2(DormantWizard &dw, const QString &pageName)
{
    return load(dw, pageName, GuideReader::MajorsLoader);
}

void majorparse(DormantWizard &dw)
{
    wizard &w = dw.window();
    const QString name = QStringLiteral("전공과목 - 전체");
    const QString file = QStringLiteral("temph1.txt");
    if (!fetchGroupPage(dw, CourseGroup::Majors, file, name + QStringLiteral("를 불러오고 있습니다."),
                        [&] { notDownloaded(w, name); }))
        return;
    w.setCursor(Qt::WaitCursor);
    // Rows are filed under "개설학과 - " + department; the log row and the messages name the page.
    readGuidePageInto(dw, {file, GuideReader::AreaDepartments, QStringLiteral("개설학과"), name,
                           name + QStringLiteral("를 입력하고 있습니다.")});
}

void gradbigo(DormantWizard &dw)
{
    readEnrolment(dw, {CourseGroup::Graduate, u"temph2.txt", u"현재인원 정보를 다운로드하고 있습니다.",
                       u"대학원 수강편람을 정리하고 있습니다.", u"대학원과목 수강편람"});
}

// Uses the same page file as majorparse. Each fetches the page itself before reading it, so
// neither may count on a copy the other left.
void majorbigo(DormantWizard &dw)
{
    readEnrolment(dw, {CourseGroup::Majors, u"temph1.txt", u"전공과목 수강편람을 정리하고 있습니다.",
                       u"전공과목 수강편람을 정리하고 있습니다.", u"전공과목 수강편람"});
}

void liberalbigo(DormantWizard &dw)
{
    readEnrolment(dw, {CourseGroup::LiberalArts, u"temph22.txt", u"교양과목 수강편람을 정리하고 있습니다.",
                       u"교양과목 수강편람을 정리하고 있습니다.", u"교양과목 수강편람"});
}

} // namespace dormant
