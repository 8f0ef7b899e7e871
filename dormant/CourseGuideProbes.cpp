/*
 * Fetches course guide pages and turns each into a remarks caption on the panel or an S/U mark in
 * the catalogue. Both paths need a year and term in the shared MainState, taken from the
 * catalogue's log when either is empty, and both read pages through guidePage. The remarks path
 * handles one course and probes the server with a socket first; the survey walks the sections of
 * the catalogue without that probe. Events are served between steps, so state may change during a
 * run, and a busy flag keeps a second remarks load from starting.
 */
#include "dormant/CourseGuideProbes.h"

#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "common/core/MainServices.h"
#include "common/core/MainState.h"
#include "dormant/core/Clock.h"
#include "dormant/core/CourseGuidePage.h"
#include "dormant/core/PageFetch.h"
#include "dormant/core/Requests.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"

#include <QFile>

namespace dormant {

using common::Detail;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kLoading = QStringLiteral("불러오는 중..");
const QString kPageFile = QStringLiteral("getbigo1.txt");
const QString kSurveyQuery = QStringLiteral("SELECT * FROM sugang order by num,subnum");
const QString kSurveyDone = QStringLiteral("Tavolin 1.6B :: S/U 과목 조사를 완료했습니다.");

} // namespace

CourseGuideProbes::CourseGuideProbes(CourseGuideProbesHost host) : m_host(std::move(host))
{
    // The handler captures this, so the object must stay at its address for as long as the socket
    // can report an error.
    Winsock1.setErrorHandler([this](const QString &description) { Winsock1_Error(description); });
}

// The caption doubles as state: fetchremarks refuses to start while it equals kLoading, so a path
// that sets that text must replace it before it ends.
void CourseGuideProbes::setRemarks(const QString &caption)
{
    m_host.state.setDetail(Detail::labelbigo2, caption);
}

// Only tells the error. The caption and the busy flag are left to fetchremarks, whose wait ends
// without a connection.
void CourseGuideProbes::Winsock1_Error(const QString &description)
{
    platform::dialogs().messageBox(m_host.owner, description, QStringLiteral("비고 정보를 가져올 수 없습니다."),
                                   MsgButtons::OK, MsgIcon::Critical);
}

// Takes the term from the last row of the log table. An empty log falls through to the same
// warning as a database error, and catyear and catterm then keep what they held; catpath and
// catsql are overwritten either way.
bool CourseGuideProbes::termFromCatalogue()
{
    common::MainState &s = m_host.state;
    s.catpath = common::catalogPath();
    try {
        platform::Database db = common::openCatalog(s.catpath);
        s.catsql = QStringLiteral("SELECT * FROM log");
        platform::RecordSet rs = db.openRecordset(s.catsql);
        if (rs.recordCount() > 0) {
            rs.moveLast();
            const common::CatalogTerm term = common::termFromLog(rs.text(QStringLiteral("log")));
            s.catyear = term.year;
            s.catterm = term.code;
            return true;
        }
    } catch (const platform::DbError &) {
        // A catalogue that is missing or cannot be read is as unusable as one without a log.
    }
    platform::warn(m_host.owner, QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다."),
                   QStringLiteral("파일 오류"));
    return false;
}

// The address is built from catyear and catterm, so callers make sure of both first. The page
// passes through a file in the data folder, removed once read; a failed fetch or a file that won't
// open gives nothing.
std::optional<QString> CourseGuideProbes::guidePage(const QString &courseNumber, const QString &sectionNumber)
{
    const common::MainState &s = m_host.state;
    const QString address = guideAddress(bigoPageTarget(s.catyear, s.catterm, courseNumber, sectionNumber));
    // A bounded fetch: a page that never arrives ends the attempt instead of the program.
    if (!fetchPage(address, kPageFile))
        return std::nullopt;
    platform::doevents();
    QFile file(common::dataFile(kPageFile));
    std::optional<QString> page;
    if (file.open(QIODevice::ReadOnly))
        page = platform::decodePageText(file.readAll());
    file.close();
    if (file.exists())
        file.remove();
    return page;
}

void CourseGuideProbes::fetchremarks()
{
    common::MainState &s = m_host.state;
    // Mode 1024 is what a failed probe in closed hours sets below, so after one such failure no
    // new attempt is made while that mode lasts.
    if (!m_host.grdThis.redraw() || s.detail(Detail::labelbigo2).caption == kLoading || m_remarksbusy == QLatin1String("Y")
        || m_host.screenmode() == 1024)
        return;
    if ((s.catyear.isEmpty() || s.catterm.isEmpty()) && !termFromCatalogue())
        return;

    setRemarks(kLoading);
    // Set before events are served, since one of them may call in here again. Both ways out below
    // put it back to "N".
    m_remarksbusy = QStringLiteral("Y");
    platform::doevents();

    const int deadline = TimeToQuit(2);
    // The connection only shows whether the server answers: nothing is sent over it and it is
    // closed either way, before the page is fetched separately.
    Winsock1.connectTo(common::academicServerHost(), common::academicSecondProbePort());
    const bool up = probeWait(deadline, [this] { return Winsock1.connected(); });
    Winsock1.close();
    if (!up) {
        setRemarks(QStringLiteral("서버 접속 실패"));
        m_remarksbusy = QStringLiteral("N");
        const QDateTime at = platform::now();
        if (closedHours(at)) {
            platform::warn(m_host.owner,
                           QStringLiteral("온새미대학교 학사행정 서버에 접속이 되지 않습니다.\r\n\r\n"
                                          "지금은 온새미대학교 학사행정 서버가 닫혀있는 시간입니다. "
                                          "따라서 현재는 비고 정보를 출력하지 않습니다."),
                           QStringLiteral("Tavolin"));
            m_host.setscreenmode(1024);
            setRemarks(QStringLiteral("불러오지 않음"));
        }
        return;
    }
    platform::doevents();
    // The course as the panel shows it now: a selection made during the wait counts.
    const QString number = s.detail(Detail::labelnum).caption;
    const QString section = s.detail(Detail::Labelsubnum).caption;
    const std::optional<QString> page = guidePage(number, section);
    // A page that could not be read and one without a remarks caption both end as "ERROR".
    const std::optional<QString> caption = page ? remarksCaption(*page) : std::nullopt;
    setRemarks(caption ? *caption : QStringLiteral("ERROR"));
    m_remarksbusy = QStringLiteral("N");
}

// Visits the sections in num, subnum order and marks those graded pass/fail. Each way out,
// failures included, sets the closing status text.
void CourseGuideProbes::sufinder()
{
    common::MainState &s = m_host.state;
    struct Section {
        QString num, subnum;
    };
    QList<Section> sections;
    // The survey's own connection: its rows stay its own while the window serves other work.
    platform::Database db;
    s.catpath = common::catalogPath();
    s.catsql = kSurveyQuery;
    try {
        db = common::openCatalog(s.catpath);
        // The rows are copied out first, so the record set is out of scope before the page fetches
        // and the updates of the same table begin.
        platform::RecordSet rs = db.openRecordset(kSurveyQuery);
        for (; !rs.eof(); rs.moveNext())
            sections.append({rs.text(QStringLiteral("Num")), rs.text(QStringLiteral("subnum"))});
    } catch (const platform::DbError &) {
        platform::warn(m_host.owner, QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다."),
                       QStringLiteral("파일 오류"));
        m_host.setStatus(kSurveyDone);
        return;
    }
    if (sections.isEmpty()) {
        platform::dialogs().messageBox(m_host.owner,
                                       QStringLiteral("오류가 발생했습니다. 아직 해당 학기의 수강편람이 공개되어 있지 않습니다."),
                                       QStringLiteral("Tavolin 수강편람 마법사"), MsgButtons::OK, MsgIcon::Information);
        m_host.setStatus(kSurveyDone);
        return;
    }
    if ((s.catyear.isEmpty() || s.catterm.isEmpty()) && !termFromCatalogue()) {
        m_host.setStatus(kSurveyDone);
        return;
    }
    // termFromCatalogue leaves its log query in catsql when it runs, so the survey's query is put
    // back.
    s.catsql = kSurveyQuery;

    for (const Section &sec : sections) {
        platform::doevents();
        const std::optional<QString> page = guidePage(sec.num, sec.subnum);
        platform::doevents();
        // With no page or no grading cell there is nothing to judge, and the section's howafsu
        // stays as it was.
        const std::optional<QString> grading = page ? cutCell(*page, gradingRule()) : std::nullopt;
        m_host.setStatus(sec.num + QLatin1Char(' ') + sec.subnum);
        if (grading && isPassFail(*grading)) {
            try {
                // Sections of one course share Num, so subnum is needed as well to mark only the
                // section whose page was read.
                db.execute(QStringLiteral("UPDATE sugang SET howafsu = 'S/U' WHERE Num = '")
                           + platform::sqlLiteralText(sec.num) + QStringLiteral("' AND subnum = '")
                           + platform::sqlLiteralText(sec.subnum) + QStringLiteral("'"));
            } catch (const platform::DbError &) {
                // A row that cannot be written keeps its mark; the survey goes on with the next.
            }
        }
        platform::doevents();
    }
    m_host.setStatus(kSurveyDone);
}

} // namespace dormant
