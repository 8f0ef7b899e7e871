/*
 * Lets the wizard window's hidden controls choose what to download, fetches course-guide pages and
 * carries a catalogue run from its checks to its installation or its abandonment. The area boxes
 * hold the choice: the toggles change them, and the gates read them again at the moment of a
 * fetch. A full run passes its checks first, then startRun locks the window and makes an empty
 * staging catalogue, and runStages fills it. Errors travel as RunStopped exceptions, which end in
 * stopRun. startRun, installCatalogue and stopRun share the window's mdbpath, m_installed and
 * m_runButton, so startRun has to come first.
 */
#include "dormant/DormantWizard.h"

#include "catalogue/core/Run.h"
#include "catalogue/wizard.h"
#include "common/core/CatalogueLock.h"
#include "common/core/CatalogDb.h"
#include "common/core/CommandGuard.h"
#include "common/core/Hosts.h"
#include "common/core/SettingsFiles.h"
#include "dormant/RunSteps.h"
#include "dormant/core/AreaTable.h"
#include "dormant/core/Clock.h"
#include "dormant/core/DormantCatalog.h"
#include "dormant/core/PageLines.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "platform/core/Probe.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <cstdio>

namespace dormant {
namespace {

// Title of the message boxes raised here, except those of failCheck and of a RunStopped that
// brings its own title.
const QString wizardTitle = QStringLiteral("Tavolin 수강편람 마법사");
// stopRun puts this caption or the Express one back on the start button, which says "please wait"
// during a run.
const QString startCaption = QStringLiteral("수강편람 마법사 시작하기");
const QString expressCaption = QStringLiteral("수강편람 마법사 Express");

// The position is the number of the area box, and the toggles, areaboxsetup and the conditions
// file count on it. Moving a name would put it on a box that still switches another area: 22 to 26
// are the liberal-arts group, while 27 and 28 belong with 0 to 21 although they stand last.
const char *const areaNames[29] = {
    "인문대학",   "사회과학대학", "경영대학",   "법과대학",     "자연과학대학", "생활과학대학",
    "약학대학",   "공과대학",     "농업생명과학대학", "수의과대학", "미술대학",   "음악대학",
    "사범대학",   "의과대학",     "간호대학",   "보건대학원",   "행정대학원",   "환경대학원",
    "국제대학원", "의/치의학대학원", "대학원",  "법학전문대학원", "학문의 기초", "핵심교양",
    "일반교양",   "교직과목",     "일반선택과목", "자유전공학부", "융합과학기술대학원",
};

// Gives the 0, 1, 2 scale that col() returns and the conditions file receives. Code that compares
// with 1 therefore treats a greyed box as not ticked.
int valueOf(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Unchecked:
        break;
    }
    return 0;
}

// The reverse of valueOf; a value other than 1 or 2 unticks the box.
void setValue(QCheckBox *box, int value)
{
    box->setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// Both ends are included, so range(0, 14) gives 15 numbers; a from above to gives an empty list.
std::vector<int> range(int from, int to)
{
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}

} // namespace

// The window becomes the QObject parent, so it deletes this object along with itself, and the
// reference m_w stays valid for this object's whole life.
DormantWizard::DormantWizard(wizard &w, DormantHost host) : QObject(&w), m_w(w), m_host(std::move(host))
{
    // of() finds the object by this name among the window's direct children, so both places must
    // use the same text.
    setObjectName(QStringLiteral("DormantWizard"));
    connect(w.ButtonPlus1, &QAbstractButton::clicked, this, [this] { ButtonPlus1_Click(); });
    connect(w.ButtonPlus2, &QAbstractButton::clicked, this, [this] { ButtonPlus2_Click(); });
    connect(w.Command1, &QAbstractButton::clicked, this, [this] { Command1_Click(); });
    connect(w.ButtonPlus3, &QAbstractButton::clicked, this, [this] { ButtonPlus3_Click(); });
    connect(w.ButtonPlus4, &QAbstractButton::clicked, this, [this] { ButtonPlus4_Click(); });
    connect(w.ButtonPlus5, &QAbstractButton::clicked, this, [this] { ButtonPlus5_Click(); });
    connect(w.command2, &QAbstractButton::clicked, this, [this] { command2_Click(); });
    // The box's click runs when the program changes its tick too, as the old toolkit's did.
    connect(w.Check5, &QCheckBox::stateChanged, this, [this] { Check5_Click(); });
}

DormantWizard *DormantWizard::of(wizard &w)
{
    return w.findChild<DormantWizard *>(QStringLiteral("DormantWizard"), Qt::FindDirectChildrenOnly);
}

// ---- the download conditions ----

int DormantWizard::col(int index) const { return valueOf(m_w.col.at(size_t(index))); }

void DormantWizard::setCol(int index, int value) { setValue(m_w.col.at(size_t(index)), value); }

// Box 27 is ticked with the first fifteen and box 28 is disabled with 15 to 21. Because toggle
// skips disabled boxes, the group buttons leave the disabled ones unticked afterwards.
void DormantWizard::areaboxsetup()
{
    for (int i = 0; i < 29; ++i)
        m_w.col[size_t(i)]->setText(QString::fromUtf8(areaNames[i]));
    for (int i : range(0, 14))
        setCol(i, 1);
    setCol(27, 1);
    std::vector<int> graduate = range(15, 21);
    graduate.push_back(28);
    for (int i : graduate) {
        setCol(i, 0);
        m_w.col[size_t(i)]->setEnabled(false);
    }
}

// The button's caption is the only record of which way the next click goes, so the boxes and the
// caption must change together. Waiting events are served before the caption is read, since one of
// them may change it.
void DormantWizard::toggle(platform::ButtonPlus *button, const std::vector<int> &boxes)
{
    platform::doevents();
    // "해제" from the second character on means the click unticks.
    const bool untick = button->caption().indexOf(QStringLiteral("해제"), 1) >= 0;
    for (int i : boxes) {
        QCheckBox *box = m_w.col[size_t(i)];
        // The box's own enabled and visible settings: the whole frame lies beyond the window.
        if (box->isEnabledTo(m_w.FramePlus3) && box->isVisibleTo(m_w.FramePlus3))
            setValue(box, untick ? 0 : 1);
    }
    // Turns the wording round for the next click: an ending "하기" becomes " 해제" and the other way
    // about. A caption without the searched text stays as it is.
    auto swap = [untick](platform::ButtonPlus *b) {
        QString caption = b->caption();
        if (untick)
            caption.replace(QStringLiteral(" 해제"), QStringLiteral("하기"));
        else
            caption.replace(QStringLiteral("하기"), QStringLiteral(" 해제"));
        b->setCaption(caption);
    };
    // ButtonPlus3 covers the boxes of both other buttons, so all three captions follow its
    // direction. If ButtonPlus4 already reads " 해제" when ButtonPlus3 ticks everything, the
    // replacement finds no "하기" there and the caption remains right.
    if (button == m_w.ButtonPlus3) {
        for (platform::ButtonPlus *b : {m_w.ButtonPlus3, m_w.ButtonPlus4, m_w.ButtonPlus5})
            swap(b);
    } else {
        swap(button);
    }
}

void DormantWizard::ButtonPlus3_Click() { toggle(m_w.ButtonPlus3, range(0, 28)); }

void DormantWizard::ButtonPlus4_Click() { toggle(m_w.ButtonPlus4, range(22, 26)); }

// Together with ButtonPlus4's five boxes these 24 make up the 29, with none in both groups.
void DormantWizard::ButtonPlus5_Click()
{
    std::vector<int> boxes = range(0, 21);
    boxes.push_back(27);
    boxes.push_back(28);
    toggle(m_w.ButtonPlus5, boxes);
}

// Shows one of the two start buttons and hides the other. A greyed Check5 counts as the full run,
// just as fetcharea counts it.
void DormantWizard::Check5_Click()
{
    const bool express = m_w.Check5->checkState() == Qt::Checked;
    m_w.ButtonPlus1->setVisible(express);
    m_w.ButtonPlus2->setVisible(!express);
    m_w.Label4->setText(
        express ? QStringLiteral(" Express Mode에서는 수강편람 전체를 불러올 때에는 훨씬 빠릅니다. 단, 전공과목의 "
                                 "세부 전공별 구분과 단과대학 표시가 되지 않으며, 다운로드 영역 지정이 "
                                 "무효화됩니다.")
                : QStringLiteral(" 학사행정 서버에서 자동으로 최신의 수강편람 전체를 다운로드하여 Tavolin에 "
                                 "입력시킵니다. 작업 완료 후, Tavolin을 이용한 시간표 작성이 가능합니다."));
}

// Works in twips, 15 to a pixel. On a screen 1920 pixels wide that is 28800 twips, so the left
// edge falls at 14400 - 6705 = 7695. The height and the vertical position are kept.
void DormantWizard::command2_Click()
{
    constexpr int widthTwips = 13410;
    const QScreen *screen = m_w.screen();
    const int screenTwips = (screen ? screen->geometry().width() : 0) * 15;
    const int leftTwips = screenTwips / 2 - widthTwips / 2;
    m_w.setFixedWidth(platform::twipsToPixels(widthTwips));
    m_w.move(platform::twipsToPixels(leftTwips), m_w.y());
}

// A greyed Check3 returns true because nothing was to be written, which leaves false for a failed
// write alone. Unticked still writes the box values, under the letter "N".
bool DormantWizard::writeconditions(const QString &runLetter)
{
    const Qt::CheckState saving = m_w.Check3->checkState();
    if (saving == Qt::PartiallyChecked)
        return true;
    std::array<int, 29> boxes{};
    for (int i = 0; i < 29; ++i)
        boxes[size_t(i)] = col(i);
    return common::writeConditions(saving == Qt::Checked ? runLetter : QStringLiteral("N"), boxes);
}

// ---- the fetchers ----

bool DormantWizard::gated(GateList list, const QString &group) const
{
    // The gate rules get a reader instead of a copy of the values, so a box changed between two
    // fetches counts for the later one.
    return gateCloses(list, group, [this](int box) { return col(box); });
}

// The common end of the fetchers: it shows the caption, downloads, and throws when the page does
// not come. It never returns false, so a false from a public fetcher means that its gate was
// closed. The wait pointer is left on for the steps that follow; stopRun takes it off when a run
// fails.
bool DormantWizard::fetch(const QString &caption, const QString &label, const QString &pathAndQuery,
                          const QString &file)
{
    platform::doevents();
    m_w.showStatus(downloadingText(caption));
    m_w.setCursor(Qt::WaitCursor);
    if (!fetchPage(guideAddress(pathAndQuery), file))
        throw pageMissing(label);
    return true;
}

bool DormantWizard::fetcharea(const QString &file, const QString &label, const QString &upperCode,
                              const QString &areaCode)
{
    // The Express run takes every area, whatever the boxes say.
    if (m_w.Check5->checkState() != Qt::Checked && gated(GateList::LiberalArts, splitLabel(label).group))
        return false;
    const QString q = areaQuery(m_w.Combo1->currentText(), m_w.Combo2->currentText(), label, upperCode, areaCode);
    return fetch(label, label, q, file);
}

bool DormantWizard::fetchcollege(const QString &file, const QString &label, const QString &departmentCode)
{
    return fetchDepartment(GateList::CollegesA, QStringLiteral("2"), file, label, departmentCode);
}

// Shared by the three college fetchers, which differ in the gate list and the kind they pass. The
// group cut from the label decides the gate, while the query gets the whole label.
bool DormantWizard::fetchDepartment(GateList gates, const QString &kind, const QString &file, const QString &label,
                                    const QString &departmentCode)
{
    if (gated(gates, splitLabel(label).group))
        return false;
    const QString q = collegeQuery(kind, m_w.Combo1->currentText(), m_w.Combo2->currentText(), label, departmentCode);
    return fetch(label, label, q, file);
}

bool DormantWizard::fetchteaching(const QString &file, const QString &label, const QString &areaCode)
{
    if (gated(GateList::LiberalArts, splitLabel(label).group))
        return false;
    const QString q = teachingQuery(m_w.Combo1->currentText(), m_w.Combo2->currentText(), label, areaCode);
    return fetch(label, label, q, file);
}

// The query needs only the year and term; the label serves the gate, the status line and the error
// message.
bool DormantWizard::fetchelective(const QString &file, const QString &label)
{
    if (gated(GateList::LiberalArts, splitLabel(label).group))
        return false;
    const QString q = electiveQuery(m_w.Combo1->currentText(), m_w.Combo2->currentText());
    return fetch(label, label, q, file);
}

bool DormantWizard::fetchcollege2(const QString &file, const QString &label, const QString &departmentCode)
{
    return fetchDepartment(GateList::CollegesB, QStringLiteral("5"), file, label, departmentCode);
}

bool DormantWizard::fetchcollege3(const QString &file, const QString &label, const QString &departmentCode)
{
    return fetchDepartment(GateList::CollegesC, QStringLiteral("5"), file, label, departmentCode);
}

// Unlike fetcharea, this obeys the gates even while Check5 is ticked.
bool DormantWizard::fetchareabigo(const QString &file, const QString &label, const QString &upperCode,
                                  const QString &areaCode)
{
    if (gated(GateList::LiberalArts, splitLabel(label).group))
        return false;
    const QString q =
        areaRemarksQuery(m_w.Combo1->currentText(), m_w.Combo2->currentText(), label, upperCode, areaCode);
    return fetch(label, label, q, file);
}

// The college name is already the group, so it goes to the gate without splitLabel.
bool DormantWizard::fetchcollegebigo(const QString &file, const QString &college, const QString &collegeCode)
{
    if (gated(GateList::CollegesA, college))
        return false;
    const QString q =
        collegeRemarksQuery(m_w.Combo1->currentText(), m_w.Combo2->currentText(), college, collegeCode);
    return fetch(college, college, q, file);
}

// A greyed or unticked box skips the fetch here, before fetchareabigo asks its own gate. The bar
// moves at a progress row even when its page was skipped, so it ends at the same place whatever
// the choice.
void DormantWizard::allareabigo()
{
    for (const AreaRow &r : areaRows()) {
        const int box = gateBox(GateList::LiberalArts, splitLabel(r.label).group);
        if (col(box) == 1)
            fetchareabigo(r.file, r.label, r.upperCode, r.areaCode);
        if (r.progressPoint)
            m_w.pbar->setValue(m_w.pbar->value() + 1);
    }
}

void DormantWizard::allareabigo2()
{
    platform::doevents();
    // Rows 1 to 9, then 12, 10 and 11, then 13 to 21.
    static const int order[21] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    // Half steps move the bar once for every two progress rows: the first gives 7.5, shown as 7,
    // and the second 8.0, shown as 8.
    double counter = 7;
    for (int i : order) {
        const AreaRow &r = areaRows().at(i);
        fetchareabigo(r.file, r.label, r.upperCode, r.areaCode);
        if (r.progressPoint) {
            counter += 0.5;
            m_w.pbar->setValue(int(counter));
        }
    }
}

// ---- the full run ----

void DormantWizard::ButtonPlus2_Click()
{
    // The probe and the check page pump before the window is locked: a click they serve must
    // not start a second run, nor the live run or the restore, inside this one.
    const common::CommandGuard guard(m_w.running, common::Command::CatalogueRun,
                                     {common::Command::CatalogueRestore});
    if (!guard)
        return;
    resetRunFields(*this);
    if (m_w.colcount == 0) {
        platform::warn(&m_w, QStringLiteral("수강편람을 가져올 영역을 하나도 선택하지 않으셨습니다. 작업을 중단합니다."),
                       wizardTitle);
        return;
    }
    // Written before the server is tried, so the choice is kept even when the checks then end the
    // run.
    writeconditions(QStringLiteral("Y"));
    termname = termOf(m_w.Combo2->currentText()).name;

    // The academic-affairs server must take a connection within about two seconds.
    const int deadline = TimeToQuit(2);
    platform::TcpProbe probe;
    probe.connectTo(common::academicServerHost(), common::academicProbePort());
    // The probe is closed before the message box opens, because the box keeps serving events while
    // it waits for the user.
    if (!probeWait(deadline, [&probe] { return probe.connected(); })) {
        probe.close();
        failCheck();
        return;
    }
    // Without a tick in Check4 the run ends here, with the same message as an unreachable server.
    if (m_w.Check4->checkState() != Qt::Checked) {
        failCheck();
        return;
    }
    if (!courseGuideAnswers()) {
        failCheck();
        return;
    }

    // stopRun reads this flag to decide whether the staging file may go. A true left from an
    // earlier run would make it keep the unfinished file of this one.
    m_installed = false;
    // The steps that report trouble by throwing RunStopped run inside this call. The checks above
    // return plainly instead, as the window is not yet locked and there is nothing to undo.
    runCatching(*this, [this] {
        startRun(m_w.ButtonPlus2, 1, false);
        runStages();
    });
}

void DormantWizard::failCheck()
{
    platform::warn(&m_w, closedMessage(platform::now()), QString::fromUtf8(closedTitle));
}

// Sets m_runButton before anything can throw, so that stopRun knows which button to give back. The
// bar shows firstStep and the two values after it: 1, 2, 3 for the full run and 5, 6, 7 for
// Express.
void DormantWizard::startRun(platform::ButtonPlus *button, int firstStep, bool express)
{
    auto say = [this](const QString &text) { m_w.showStatus(text); };
    m_runButton = button;
    m_w.setCursor(Qt::WaitCursor);
    m_w.setEnabled(false);
    say(QStringLiteral("온새미대학교 학사행정 서버에 접속을 확인했습니다."));
    m_w.pbar->setValue(firstStep);
    button->setCaption(QStringLiteral("잠시만 기다려 주십시오."));
    button->setDown(true);
    button->setEnabled(false);
    say(QStringLiteral("새로운 Tavolin 수강편람을 준비합니다."));

    // The new catalogue is built under a name of its own beside the old one, which stays until
    // the new one holds courses (installCatalogue).
    m_w.mdbpath = catalogue::stagingCatalogPath();
    // A run that was cut short may have left its staging file. The new catalogue needs a free
    // name, so a file that cannot be removed ends the run.
    if (QFile::exists(m_w.mdbpath) && !QFile::remove(m_w.mdbpath))
        throw RunStopped(QStringLiteral("이전 작업의 임시 수강편람 파일을 지울 수 없습니다."), wizardTitle);
    m_w.pbar->setValue(firstStep + 1);
    // A page left from an earlier run could be read as one of this run, so a single file that
    // resists deletion stops the run, and the message lists the names.
    const QStringList left = deleteRunPageFiles();
    if (!left.isEmpty())
        throw RunStopped(QStringLiteral("이전 작업의 임시 파일을 지울 수 없습니다: ") + left.join(QStringLiteral(", ")),
                         wizardTitle);

    say(QStringLiteral("새로운 Tavolin 수강편람을 생성하고 있습니다."));
    // A database error becomes a RunStopped, so it takes the same way out as the other failures
    // and stopRun deletes a half-made file.
    try {
        if (express)
            createExpressCatalog(m_w.mdbpath);
        else
            createCatalog(m_w.mdbpath);
    } catch (const platform::DbError &e) {
        throw RunStopped(QStringLiteral("새 수강편람 파일을 만들지 못했습니다: ") + e.reason(),
                         wizardTitle);
    }
    say(QStringLiteral("Tavolin 수강편람 파일이 준비되었습니다."));
    m_w.pbar->setValue(firstStep + 2);
    say(QStringLiteral("다운로드 정보를 확인합니다."));
    m_w.setCursor(Qt::WaitCursor);
    say(QStringLiteral("마이비르에서 수강편람을 다운로드 받습니다."));
}

QString DormantWizard::runCatalogPath() const
{
    return m_w.mdbpath.isEmpty() ? common::catalogPath() : m_w.mdbpath;
}

// When the rename fails, m_installed is still false, so stopRun deletes the staging file and the
// old catalogue stays in use.
void DormantWizard::installCatalogue()
{
    // One rename: a reader sees the old catalogue or the new one, never neither; a journal
    // the old one left is settled first, never applied to the new one.
    if (m_w.mdbpath != common::catalogPath() && !common::swapInCatalog(m_w.mdbpath))
        throw RunStopped(QStringLiteral("새 수강편람 파일을 저장하지 못했습니다."), wizardTitle);
    // Both values change only after the rename has succeeded. The staging name no longer exists
    // then, so mdbpath has to point to the installed file for the steps that follow.
    m_installed = true;
    m_w.mdbpath = common::catalogPath();
}

// Undoes startRun's lock from whatever point the run reached. The window is usable again before
// the message box opens, since the box holds this function until it is closed.
void DormantWizard::stopRun(const RunStopped &why)
{
    // The comparison with the catalogue's own path makes sure that this deletes a staging file and
    // not the catalogue in use.
    if (!m_installed && !m_w.mdbpath.isEmpty() && m_w.mdbpath != common::catalogPath())
        QFile::remove(m_w.mdbpath);
    deleteRunPageFiles();
    m_w.setEnabled(true);
    m_w.unsetCursor();
    // Without a recorded start button, ButtonPlus2 stands in for it.
    platform::ButtonPlus *button = m_runButton ? m_runButton : m_w.ButtonPlus2;
    button->setCaption(button == m_w.ButtonPlus1 ? expressCaption : startCaption);
    button->setDown(false);
    button->setEnabled(true);
    m_w.pbar->setValue(0);
    m_w.showStatus(QStringLiteral("수강편람 마법사를 마치지 못했습니다."));
    // An empty message ends the run with the status line alone.
    if (!why.message.isEmpty())
        platform::warn(&m_w, why.message, why.title);
}

} // namespace dormant
