#include "timetable/useredit.h"

#include "common/CatalogueWarning.h"
#include "common/core/CatalogDb.h"
#include "common/core/CatalogueLock.h"
#include "common/core/MainState.h"
#include "common/core/TimeText.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Widgets.h"
#include "platform/core/Runtime.h"
#include "timetable/PlainDialog.h"
#include "timetable/core/CellTokens.h"
#include "timetable/core/PlacementTexts.h"
#include "timetable/selectsil.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace timetable {

using common::Detail;
using platform::makeLabel;
using platform::twipsRect;

namespace {
const QString kLabSection = QStringLiteral("실습반");
} // namespace

useredit::useredit(UserEditHost host, QWidget *parent) : QDialog(parent), m_host(std::move(host))
{
    build();
    centreOver(*this, parent ? parent->window() : nullptr);
    Form_Load();
}

void useredit::build()
{
    dressPlainDialog(*this, QStringLiteral("useredit"), QStringLiteral("강의 정보 수정"), 7275, 4095);
    FramePlus1 = platform::makeFrame(this, QStringLiteral("FramePlus1"),
                                     QStringLiteral("강의 정보 수정 (수정한 값은 저장됩니다.)"), twipsRect(60, 60, 7155, 3975));
    QWidget *f = FramePlus1;
    const struct {
        QLabel **label;
        QLineEdit **box;
        const char *caption;
        int top;
    } rows[] = {{&Label1, &Text1, "강좌명", 375},
                {&Label2, &Text2, "교수명", 780},
                {&Label3, &Text3, "강의 시간대", 1185},
                {&Label4, &Text4, "강의실", 1590},
                {&Label5, &Text5, "비고", 2340}};
    int n = 1;
    for (const auto &r : rows) {
        *r.label = makeLabel(f, QStringLiteral("Label%1").arg(n), QString::fromUtf8(r.caption),
                             twipsRect(240, r.top + 45, 1155, 255));
        *r.box = makeTextBox(f, QStringLiteral("Text%1").arg(n), twipsRect(1440, r.top, 5535, 315));
        ++n;
    }
    ButtonPlus1 = platform::makeButton(f, QStringLiteral("ButtonPlus1"), QStringLiteral("실습반 강의실 선택"),
                                       twipsRect(1440, 1950, 2055, 315));
    ButtonPlus1->setEnabled(false);
    Label6 = makeLabel(f, QStringLiteral("Label6"), QString(), twipsRect(240, 2745, 6735, 735));
    Label6->setWordWrap(true);
    ButtonPlus3 = platform::makeButton(f, QStringLiteral("ButtonPlus3"), QStringLiteral("확인"),
                                       twipsRect(4560, 3540, 1155, 375));
    ButtonPlus2 = platform::makeButton(f, QStringLiteral("ButtonPlus2"), QStringLiteral("닫기"),
                                       twipsRect(5820, 3540, 1155, 375));
    connect(ButtonPlus1, &platform::ButtonPlus::clicked, this, [this] { ButtonPlus1_Click(); });
    connect(ButtonPlus3, &platform::ButtonPlus::clicked, this, [this] { ButtonPlus3_Click(); });
    connect(ButtonPlus2, &platform::ButtonPlus::clicked, this, [this] { reject(); });
}

void useredit::Form_Load()
{
    const CourseEdit &h = m_host.handover;
    Text1->setText(h.editname);
    Text2->setText(h.editprof);
    // The time as the lists show it: nothing unseen for an arrow key to pass over or a copy to
    // take along.
    Text3->setText(common::shownTime(h.edittime));
    Text4->setText(h.editroom);
    Text5->setText(h.editbigo);
    // Only a room that names its lab section when the dialog opens can be chosen for.
    ButtonPlus1->setEnabled(Text4->text().contains(kLabSection));
    Label6->setText(QStringLiteral("* 강의정보를 수정하실 때, 강의시간대는 반드시 Tavolin에서 쓰이는 양식대로 입력하셔야 합니다. "
                                   "(예: 수요일 2,3교시는 수2,3이나 수2-2로 입력해야만 하며, 수2-3으로 입력하게 되면 Tavolin은 "
                                   "수요일 2,3,4교시로 인식합니다.)"));
}

void useredit::warn(const QString &text, const QString &title)
{
    platform::dialogs().messageBox(this, text, title, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

void useredit::saveFailed()
{
    warn(QStringLiteral("입력하신 강의시간대가 Tavolin의 시간대 양식에 맞지 않거나 수강편람 DB 파일 접속 시 오류가 있습니다."),
         QStringLiteral("강의 정보 수정 실패"));
}

void useredit::ButtonPlus3_Click()
{
    // A click served by this save's own pumps saves nothing twice.
    if (m_saving)
        return;
    m_saving = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_saving};

    const CourseEdit &h = m_host.handover;
    const int row = m_host.grdThis.selectedRow();
    // A time the student did not change is kept as the catalogue has it, its cells too: only a
    // typed time is read. A course whose time the catalogue tells ("원격 실험") can then have its
    // room or remarks corrected. Blanks at the field's edges are nothing the student sees, so
    // they change nothing.
    const bool timeKept = Text3->text().trimmed() == common::shownTime(h.edittime).trimmed();
    std::optional<QString> cells;
    QString time = h.edittime;
    if (!timeKept) {
        const TypedTime typed = readTypedTime(Text3->text());
        if (!typed.saved) {
            // Refused before anything is saved, with the reason; the typed texts stay for the
            // student to correct the time.
            warn(typed.refusal, QStringLiteral("강의 정보 수정 실패"));
            return;
        }
        cells = typed.saved->cells;
        time = typed.saved->time;
    }
    // What the add would refuse is refused here, for the add's reason, whichever text changed: a
    // course saved so could never be put on the board. The rooms count too, as meetings in
    // different rooms are not joined.
    if (time.size() >= 2 && !meetingsFitTheBoard(lists::normaliseTime(time, Text4->text()))) {
        warn(tooManyBlocksText(), QString::fromUtf8(noRoomTitle));
        return;
    }
    if (!timeKept && time != Text3->text())
        Text3->setText(time);
    if (!common::catalogExists()) {
        warn(QStringLiteral("Tavolin 수강편람 파일이 없습니다! [수강편람 마법사]로 생성해주세요."),
             QStringLiteral("수강편람 생성 요청"));
        return;
    }
    const CourseTexts texts{Text1->text(), Text2->text(), time, Text4->text(), Text5->text()};
    // A writer of the catalogue: never while a catalogue run, a restore or Pellund's write-back
    // of another program changes it. The typed texts stay for a later try.
    common::CatalogueLock writing;
    if (!writing) {
        warn(writing.refusalText(), writing.refusalTitle());
        return;
    }
    int changed = 0;
    try {
        platform::Database db = common::openCatalog();
        if (const platform::RecordSet all = db.openRecordset(QStringLiteral("SELECT * FROM sugang"));
            all.bof() && all.eof()) {
            db.close();
            warn(QStringLiteral("Tavolin 수강편람에 입력된 자료가 없습니다."), QStringLiteral("Tavolin 작업 중단"));
            return;
        }
        platform::doevents();
        db.execute(courseUpdateSql(h.editnum, h.editsubnum, cells, texts));
        changed = db.rowsAffected();
    } catch (const platform::DbError &e) {
        if (e.failure() != platform::DbFailure::Damaged) {
            // Held by another program, or refused: nothing was written, and the dialog keeps
            // the typed texts for another try.
            common::warnCatalogueError(this, e, QString());
            return;
        }
        saveFailed();
        accept();
        return;
    }
    platform::doevents();
    if (changed == 0) {
        // The course is gone from the catalogue: the list keeps what the catalogue had.
        warn(QStringLiteral("수강편람에서 선택하신 강의를 찾을 수 없습니다."), QStringLiteral("수강편람 오류"));
        return;
    }
    platform::Grid &list = m_host.grdThis;
    // Only the row the dialog was opened for; a list refilled meanwhile shows other courses.
    if (row >= 1 && row <= list.rows() && list.cellText(row, 1) == h.editnum && list.cellText(row, 2) == h.editsubnum) {
        const std::pair<int, QString> written[] = {
            {3, texts.name}, {4, texts.prof}, {8, texts.time}, {9, texts.room}, {12, texts.bigo}};
        for (const auto &[col, text] : written)
            list.setCellText(row, col, text);
        if (m_host.grdThis_SelectionChange)
            m_host.grdThis_SelectionChange(row, 3);
    }
    accept();
}

void useredit::ButtonPlus1_Click()
{
    if (!Text4->text().contains(kLabSection))
        return;
    if (!common::catalogExists()) {
        warn(QStringLiteral("Tavolin 수강편람 파일이 없습니다! 현재 선택하신 강의에서 실습반을 확인할 수 없습니다."),
             QStringLiteral("수강편람 생성 요청"));
        return;
    }
    const common::MainState &s = m_host.state;
    selectsil chooser(*Text4, this);
    try {
        platform::Database db = common::openCatalog();
        const platform::RecordSet course = db.openRecordset(
            labRoomSql(s.detail(Detail::labelnum).caption, s.detail(Detail::Labelsubnum).caption));
        platform::doevents();
        if (course.bof() && course.eof())
            warn(QStringLiteral("수강편람에서 선택하신 강의를 찾을 수 없습니다. 현재 선택하신 강의에서 실습반을 확인할 수 없습니다."),
                 QStringLiteral("수강편람 오류"));
        else
            chooser.setChoices(labRoomChoices(course.text(QStringLiteral("infohak"))));
    } catch (const platform::DbError &e) {
        common::warnCatalogueError(this, e, QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다."));
        return;
    }
    chooser.exec();
}

} // namespace timetable
