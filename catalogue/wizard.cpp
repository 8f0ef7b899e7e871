/*
 * Builds the catalogue wizard's window, fills it from the date, the stored catalogues and the web
 * notice, and puts a stored catalogue back in use. The download itself is handed to the
 * runCatalogue function when the start button is pressed; the window offers that run its steps,
 * such as adding marks, applying taken courses and saving the archive copy. The record of running
 * commands is shared by the restore, the close handling and the Escape handling, so the window
 * cannot be left in the middle of a change. Work that writes the catalogue during a restore
 * happens under the catalogue's writer lock.
 */
#include "catalogue/wizard.h"

#include "catalogue/core/Archive.h"
#include "catalogue/core/Marks.h"
#include "catalogue/core/WizardRules.h"
#include "common/core/CatalogDb.h"
#include "common/core/CatalogueLock.h"
#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "common/core/SettingsFiles.h"
#include "common/core/Text.h"
#include "platform/ButtonPlus.h"
#include "platform/Widgets.h"
#include "platform/Dialogs.h"
#include "platform/Placement.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QFile>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTextCursor>

namespace {

const QString kTitle = QString::fromUtf8(catalogue::wizardTitle);

// Only the file's existence is asked here: without it there is no list to reset, and Check2 is
// switched off.
QString favouritesFile()
{
    return common::dataFile(QStringLiteral("\\Tavolin.fav"));
}

// Its existence decides whether Check8 is offered, and dropUnwantedTakenCourses deletes it.
QString retakeFile()
{
    return common::dataFile(common::kRetakeFile);
}

// Makes a box that accepts typed text besides its list. NoInsert keeps Enter from adding what was
// typed to the list.
QComboBox *combo(QWidget *parent, const char *name, const QString &text, const QString &tip,
                 QRect at)
{
    QComboBox *c = platform::makeComboBox(parent, QString::fromLatin1(name), at);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setEditText(text);
    c->setToolTip(tip);
    return c;
}

} // namespace

// Builds all controls first, then connects them, then calls load(), so the handlers that load()
// sets off find every control in place. The function passed as built runs last and sees the filled
// window; an empty one is skipped.
wizard::wizard(QWidget *parent, const std::function<void(wizard &)> &built) : QDialog(parent)
{
    setObjectName(QStringLiteral("wizard"));
    setWindowTitle(kTitle);
    // Fixed single border, no minimise or maximise: 7815 x 6090 twips.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // At 15 twips to the pixel, 7815 and 6090 come to 521 and 406.
    setFixedSize(521, 406);
    platform::centreOnScreen(this);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    FramePlus2 = new QGroupBox(QStringLiteral("Tavolin 수강편람 마법사란?"), this);
    FramePlus2->setObjectName(QStringLiteral("FramePlus2"));
    FramePlus2->setGeometry(8, 6, 505, 62);
    QFont bold = FramePlus2->font();
    bold.setBold(true);
    FramePlus2->setFont(bold);
    Label4 = platform::makeLabel(FramePlus2, "Label4",
                   QStringLiteral(" 수강신청 서버에서 자동으로 최신의 수강편람 전체를 다운로드하여 "
                                  "Tavolin에 입력시킵니다. 작업 완료 후, Tavolin을 이용한 시간표 "
                                  "작성이 가능합니다."),
                   QRect(8, 18, 489, 38));
    // The label would otherwise inherit the bold font of its group box, which is meant for the
    // heading alone.
    Label4->setFont(font());
    Label4->setWordWrap(true);

    FramePlus1 = new QGroupBox(QStringLiteral("다운로드 설정"), this);
    FramePlus1->setObjectName(QStringLiteral("FramePlus1"));
    FramePlus1->setGeometry(8, 72, 505, 52);
    Label2 = platform::makeLabel(FramePlus1, "Label2", QStringLiteral("학년도"), QRect(12, 22, 44, 20));
    Combo1 = combo(FramePlus1, "Combo1", QStringLiteral("2008"),
                   QStringLiteral("키보드로 직접 원하는 년도를 입력하셔도 됩니다. (숫자만 입력해주세요)"),
                   QRect(60, 20, 120, 22));
    Label3 = platform::makeLabel(FramePlus1, "Label3", QStringLiteral("학기"), QRect(208, 22, 32, 20));
    Combo2 = combo(FramePlus1, "Combo2", QStringLiteral("1"),
                   QStringLiteral("키보드로 직접 원하는 학기를 입력하셔도 됩니다. "
                                  "(1,2,여름,겨울 중에서 입력해 주세요)"),
                   QRect(244, 20, 120, 22));

    // Shares its top left corner with FramePlus1 and reaches down to 204, over the status line at
    // 130 and the progress bar at 150, but ends above the buttons at 210. It stays hidden until
    // storedMode shows it.
    FramePlus4 = new QGroupBox(QStringLiteral("이미 다운로드한 수강편람을 사용"), this);
    FramePlus4->setObjectName(QStringLiteral("FramePlus4"));
    FramePlus4->setGeometry(8, 72, 505, 132);
    List1 = new QListWidget(FramePlus4);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(8, 20, 489, 104);
    FramePlus4->hide();

    Label1 = platform::makeLabel(this, "Label1", QStringLiteral("마법사 준비중입니다."), QRect(8, 130, 505, 18));
    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->setGeometry(8, 150, 505, 16);
    pbar->setTextVisible(false);
    pbar->setValue(0);

    ButtonPlus7 = platform::makeButton(this, "ButtonPlus7", QStringLiteral("수강편람 마법사 시작하기"),
                         QRect(8, 210, 505, 30));
    // Takes the same place as ButtonPlus7; storedMode shows one of the two at a time.
    ButtonPlus6 = platform::makeButton(this, "ButtonPlus6", QStringLiteral("선택한 수강편람을 사용하기"),
                         QRect(8, 210, 505, 30));
    ButtonPlus6->hide();

    Check6 = platform::makeCheckBox(this, "Check6", QStringLiteral("이전에 다운로드했던 수강편람을 바로 사용합니다."),
                      QRect(8, 246, 505, 18));
    // Enabled by load() once at least one stored catalogue is found.
    Check6->setEnabled(false);
    Check2 = platform::makeCheckBox(this, "Check2",
                      QStringLiteral("수강편람을 갱신하므로 기존 관심 강의 목록을 삭제합니다."),
                      QRect(8, 266, 505, 18));
    Check1 = platform::makeCheckBox(this, "Check1", QStringLiteral("대학원 수강편람을 함께 입력합니다."),
                      QRect(8, 286, 505, 18));
    Check8 = platform::makeCheckBox(this, "Check8",
                      QStringLiteral("누적성적 학점계산기에서 입력한 강의 이수 정보를 수강편람에 반영합니다."),
                      QRect(8, 306, 505, 18));
    Check8->setToolTip(QStringLiteral("체크하지 않으시고 수강편람 마법사를 실행하시면 Tavolin에 "
                                      "저장된 강의 이수 정보가 삭제됩니다."));
    // Enabled and ticked by load() when the file of taken courses exists.
    Check8->setEnabled(false);

    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->setGeometry(8, 330, 505, 68);
    QPalette textPal = Text2->palette();
    textPal.setColor(QPalette::Base, Qt::white);
    textPal.setColor(QPalette::Text, Qt::black);
    Text2->setPalette(textPal);

    // The older runs' controls: present, hidden, never shown.
    Check3 = platform::makeCheckBox(this, "Check3", QStringLiteral("지정 조건을 저장합니다."), QRect(0, 0, 1, 1));
    Check3->setToolTip(QStringLiteral("선택하지 않고 수강편람 마법사를 시작하시면 저장한 영역 조건을 삭제합니다."));
    Check4 = platform::makeCheckBox(this, "Check4", QStringLiteral("현재 강의별로 수강신청을 한 인원 수를 입력합니다."),
                                    QRect(0, 0, 1, 1));
    Check4->setChecked(true);
    Check5 = platform::makeCheckBox(this, "Check5", QStringLiteral("Express Mode로 수강편람 전체를 불러옵니다."),
                                    QRect(0, 0, 1, 1));
    Check7 = platform::makeCheckBox(this, "Check7", QString(), QRect(0, 0, 1, 1));
    // The two older run buttons stand where the live start button stands.
    ButtonPlus1 = platform::makeButton(this, "ButtonPlus1", QStringLiteral("수강편람 마법사 Express"),
                                       ButtonPlus7->geometry());
    ButtonPlus2 = platform::makeButton(this, "ButtonPlus2", QStringLiteral("수강편람 마법사 시작하기"),
                                       ButtonPlus7->geometry());
    command2 = platform::makeButton(this, "command2", QStringLiteral("다운로드 조건 설정"),
                                    platform::twipsRect(5400, 3840, 1335, 495));
    Command1 = platform::makeButton(this, "Command1", QStringLiteral("Command1"),
                                    platform::twipsRect(6960, 1320, 495, 855));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(platform::twipsRect(240, 5040, 7215, 1095));
    Label5 = platform::makeLabel(this, "Label5", QString(), QRect(0, 0, 1, 1));
    Label7 = platform::makeLabel(this, "Label7", QStringLiteral("조건 지정 있음"), QRect(0, 0, 1, 1));
    Label7->setStyleSheet(QStringLiteral("color: #800000;"));
    Image1 = platform::makeLabel(this, "Image1", QString(), QRect(0, 0, 1, 1));
    // The download conditions, beyond the right edge until command2 widens the window.
    FramePlus3 = new QGroupBox(QStringLiteral("수강편람 다운로드 조건 설정"), this);
    FramePlus3->setObjectName(QStringLiteral("FramePlus3"));
    FramePlus3->setGeometry(platform::twipsRect(7920, 120, 5295, 5535));
    FramePlus3->setFont(bold);
    // Boxes 0 to 21 fill two columns row by row, 22 to 27 a third column, and any later one goes
    // to a single place at the bottom. Box 5 is odd, so it stands at x 2040 and y 1080 + 360 * 2 =
    // 1800 twips; box 24 has the same y in the third column. The integer division i / 2 is what
    // puts an even box and the odd one after it on one row.
    for (int i = 0; i < int(col.size()); ++i) {
        QRect at;
        if (i <= 21)
            at = platform::twipsRect(i % 2 == 0 ? 120 : 2040, 1080 + 360 * (i / 2), 1815, 255);
        else if (i <= 27)
            at = platform::twipsRect(3720, 1080 + 360 * (i - 22), 1455, 255);
        else
            at = platform::twipsRect(120, 5040, 1815, 255);
        col[i] = platform::makeCheckBox(FramePlus3, "col", QString(), at);
        // Replaces the shared name "col" with one that carries the index, such as "col(5)", so
        // that a single box can be found by name.
        col[i]->setObjectName(QStringLiteral("col(%1)").arg(i));
        // As with Label4, undoes the bold font inherited from the group box.
        col[i]->setFont(font());
        col[i]->setChecked(true);
    }
    ButtonPlus3 = platform::makeButton(FramePlus3, "ButtonPlus3", QStringLiteral("전체"),
                                       platform::twipsRect(3720, 3360, 1335, 495));
    ButtonPlus4 = platform::makeButton(FramePlus3, "ButtonPlus4", QStringLiteral("교양 및 기타"),
                                       platform::twipsRect(3720, 3960, 1335, 495));
    ButtonPlus5 = platform::makeButton(FramePlus3, "ButtonPlus5", QStringLiteral("전공"),
                                       platform::twipsRect(3720, 4560, 1335, 495));
    Label6 = platform::makeLabel(FramePlus3, "Label6",
                                 QStringLiteral(" 선택한 영역의 수강편람만 내려받게 하여 수강편람 마법사를 빨리 끝내게 "
                                                "합니다. 단, 선택하지 않은 영역의 수강편람은 이 수강편람 마법사로 얻은 "
                                                "수강편람에서 검색하실 수 없습니다."),
                                 platform::twipsRect(120, 480, 5055, 555));
    Label6->setFont(font());
    Label6->setWordWrap(true);
    Labelhak = platform::makeLabel(FramePlus3, "Labelhak", QString(), QRect(0, 0, 1, 1));
    // Children are shown together with their window unless they were hidden explicitly. The
    // element type is spelled out because the pointers are of different classes, from which no
    // common type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{
             Check3, Check4, Check5, Check7, ButtonPlus1, ButtonPlus2, command2, Command1, Text1,
             Label5, Label7, Image1})
        w->hide();

    connect(Check6, &QCheckBox::toggled, this, &wizard::storedMode);
    connect(Check1, &QCheckBox::toggled, this, &wizard::graduateBoxes);
    connect(ButtonPlus6, &QAbstractButton::clicked, this, &wizard::restore);
    // runCatalogue is looked at on each click, so it may be set after the window is built; while
    // it is empty the button does nothing.
    connect(ButtonPlus7, &QAbstractButton::clicked, this, [this] {
        if (runCatalogue)
            runCatalogue(*this);
    });
    // The filter sits on the box and on its line edit, so that a key or a loss of focus counts
    // whichever of the two receives it. editTextChanged covers changes made without a key, such as
    // a choice from the list.
    for (QComboBox *c : {Combo1, Combo2}) {
        connect(c, &QComboBox::editTextChanged, this, &wizard::refreshFavouritesBox);
        c->installEventFilter(this);
        if (c->lineEdit())
            c->lineEdit()->installEventFilter(this);
    }

    // Called after the connections, so that ticking or filling a control here already has its
    // effect on the others.
    load();
    if (built)
        built(*this);
}

wizard::~wizard() = default;

// True during a catalogue run and during a restore. closeEvent and keyPressEvent both ask it, so a
// new command that must not be left half-way belongs in this test.
bool wizard::working() const
{
    return running.isRunning(common::Command::CatalogueRun) || running.isRunning(common::Command::CatalogueRestore);
}

// A window closed under a run would leave the run going on unseen, replacing the catalogue and
// its archive copy after the person had taken it for given up. The run has no stop of its
// own: its window stays, disabled, until the run ends and closes it. Its server test comes
// before any change, and a window closed then stops the test and the run with it.
void wizard::closeEvent(QCloseEvent *event)
{
    if (working() && !serverTestWaiting) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape makes QDialog reject the dialog without passing through closeEvent, so the refusal has to
// be repeated here. Accepting the event also keeps the key from travelling on to the parent. Other
// keys, and Escape during the server test, go to QDialog as usual.
void wizard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && working() && !serverTestWaiting) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A key press is seen here before the box has taken it, so this refresh still works with the old
// text; the new text is handled by editTextChanged.
bool wizard::eventFilter(QObject *watched, QEvent *event)
{
    // KeyDown, KeyPress and LostFocus of the boxes refresh the favourites reset box; the key
    // goes on to the box unchanged.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut)
        refreshFavouritesBox();
    return QDialog::eventFilter(watched, event);
}

namespace {

// Replaces the whole content with the old text plus one line. setPlainText puts the cursor back at
// the start, so it is moved to the end to keep the newest line in view.
void appendLine(QPlainTextEdit *box, const QString &text)
{
    box->setPlainText(platform::boxText(*box) + text + QStringLiteral("\r\n"));
    box->moveCursor(QTextCursor::End);
}

} // namespace

// The signal carries the same text as the label, so a listener can follow the progress without
// reading the control.
void wizard::showStatus(const QString &text)
{
    Label1->setText(text);
    emit statusShown(text);
}

// Writes to Text2, the visible box that also holds the schedule notice.
void wizard::ShowInfo2(const QString &text)
{
    appendLine(Text2, text);
}

// Writes to Text1, which is hidden, so these lines do not appear on the screen.
void wizard::ShowInfo(const QString &text)
{
    appendLine(Text1, text);
}

// Fills the window in the order its parts depend on each other: the stored list, then year and
// term, then the favourites box that compares them with the catalogue, and last the notice, whose
// page name comes from the date rules. The web request comes at the end because it may take time
// or fail, and the rest is ready by then.
void wizard::load()
{
    // The combo boxes get no companion object: nothing in the program reads one back.

    // Stored catalogues.
    const common::ArchiveList stored = common::readArchiveList();
    // With nothing stored, Check6 keeps its first caption and stays disabled, so storedMode cannot
    // be reached from the window.
    if (stored.count > 0) {
        Check6->setText(QStringLiteral("이전에 다운로드했던 수강편람을 바로 사용합니다. (")
                        + stored.countText + QStringLiteral("개 있음)"));
        Check6->setEnabled(true);
        // The list never holds more than seven; a damaged count shows no more than eight.
        List1->addItems(stored.entries.mid(0, catalogue::archiveKeep + 1));
    }

    // The year and term rules read the regional date text.
    const QString dateText = txt::koreanDateTime(platform::now());
    // This only warns. The rules still run on the text, and a date they cannot make out gives the
    // fixed starting values.
    if (!txt::isKoreanDateTime(dateText))
        platform::dialogs().messageBox(this, catalogue::regionalWarningText(),
                                       QStringLiteral("Tavolin - 경고!"), platform::MsgButtons::OK,
                                       platform::MsgIcon::Exclamation);
    const catalogue::TermDefaults defaults = catalogue::termDefaults(dateText);
    {
        // Clearing and refilling the boxes would emit editTextChanged several times and open the
        // catalogue each time to compare a half-filled year and term. The signals are held back,
        // and the single refreshFavouritesBox() below does the work once.
        const QSignalBlocker b1(Combo1), b2(Combo2);
        Combo1->clear();
        Combo1->addItems(defaults.years);
        // Set after the list is filled: clear() empties the edit field, and adding the first item
        // to an empty box selects that item. Outside the winter rules the year list is empty and
        // only this line puts a year into the box.
        Combo1->setEditText(defaults.year);
        Combo2->clear();
        Combo2->addItems(defaults.terms);
        Combo2->setEditText(defaults.term);
    }

    // The box starts ticked when the file exists, so the course records are kept unless the person
    // clears it.
    const bool taken = QFile::exists(retakeFile());
    Check8->setEnabled(taken);
    Check8->setChecked(taken);

    refreshFavouritesBox();

    // The schedule notice; an empty page name reads nothing. A notice that could not be read
    // tells why, as every other request of the program does (a proxy script that never
    // answered is no fault of the internet connection).
    QString why;
    const QString notice = defaults.noticePage.isEmpty()
                               ? QString()
                               : platform::urlpeek(common::webSpaceFile(defaults.noticePage), 250,
                                                   platform::peekTimeLimitMs(), &why, this);
    // The notice goes into the box first and is judged from there, so the test sees the text with
    // its added line break. A failed notice is then replaced as a whole, not appended to.
    ShowInfo2(notice);
    if (!catalogue::noticeReadable(platform::boxText(*Text2)))
        Text2->setPlainText(common::withWebReason(catalogue::noticeFailureText(), why));
}

// Without a favourites file Check2 is switched off and cleared, so no reset can be asked for. With
// one, favresetbox() sets the box from the catalogue's term. Runs on each change of year or term.
void wizard::refreshFavouritesBox()
{
    if (!QFile::exists(favouritesFile())) {
        Check2->setText(QStringLiteral("관심 강의 목록이 존재할 때, 이를 초기화합니다."));
        Check2->setEnabled(false);
        Check2->setChecked(false);
        return;
    }
    favresetbox();
}

// Compares the term of the catalogue in use with the year and term boxes. If the last log entry
// gives 2008 and 여름 and the boxes say the same, the download is a refresh and the person may
// choose; if the term box is changed to 겨울, the box is ticked and locked, since the list belongs
// to another term.
void wizard::favresetbox()
{
    // Shared by the three cases without a usable term: no catalogue file, an empty log and a
    // catalogue that cannot be read.
    auto noCatalogue = [this] {
        Check2->setText(QStringLiteral("새로운 수강편람을 내려받으므로 관심 강의 목록을 초기화합니다."));
        Check2->setChecked(true);
    };
    if (!common::catalogExists()) {
        noCatalogue();
        return;
    }
    QString last;
    // Covers opening, query and reading alike. Only the text in last leaves the block, so the
    // database object is gone before the boxes are compared.
    try {
        platform::Database db = common::openCatalog();
        platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM log"));
        if (rs.eof()) {
            noCatalogue();
            return;
        }
        // Only the last row counts, as it comes from a query without an order.
        rs.moveLast();
        last = rs.text(QStringLiteral("log"));
    } catch (const platform::DbError &) {
        // A catalogue that cannot be read holds no term to keep: treat it as none.
        noCatalogue();
        return;
    }
    // A log entry with an unknown term gives an empty text, which no term in the box equals, so it
    // is treated as another term.
    if (catalogue::logTermText(last) == Combo2->currentText()
        && catalogue::logYear(last) == Combo1->currentText()) {
        Check2->setText(QStringLiteral("수강편람을 갱신하므로 기존 관심 강의 목록을 삭제합니다."));
        // For the same term the favourites are kept unless the person ticks the box.
        Check2->setChecked(false);
        Check2->setEnabled(true);
    } else {
        Check2->setText(
            QStringLiteral("새로운 학기의 수강편람으로 갱신하므로 현재 관심 강의 목록을 초기화합니다."));
        Check2->setChecked(true);
        Check2->setEnabled(false);
    }
}

// Called when Check6 changes, and undoes everything again when it is cleared. Only visibility and
// enabled state change here, so the settings made for a download survive a look at the stored
// list.
void wizard::storedMode(bool on)
{
    // The stored list takes the place of the download settings and of the run's status line
    // and progress bar, which it covers: a frame draws no background, so what it covers is
    // hidden while it shows.
    FramePlus4->setVisible(on);
    for (QWidget *covered : std::initializer_list<QWidget *>{FramePlus1, Label1, pbar})
        covered->setVisible(!on);
    // The two buttons share one place, so they must always be switched in opposite directions.
    ButtonPlus6->setVisible(on);
    ButtonPlus7->setVisible(!on);
    Check1->setEnabled(!on);
    for (QWidget *w : std::initializer_list<QWidget *>{Check3, Check5, Check7, command2})
        w->setEnabled(!on);
}

// Ties these download conditions to Check1: they are ticked and enabled with it, cleared and
// disabled without it, so none can stay chosen on its own. The numbers are positions in col and
// must follow if the boxes are reordered.
void wizard::graduateBoxes(bool on)
{
    for (int i : {15, 16, 17, 18, 19, 20, 21, 28}) {
        col[i]->setChecked(on);
        col[i]->setEnabled(on);
    }
}

// The namespace in front is needed: a plain suadd would name this method itself. Warnings gather
// in runwarnings, and of the outcomes only an empty log is reported at once by a message; any
// other returns without one.
void wizard::suadd(const QString &catalog)
{
    if (catalogue::suadd(runwarnings, catalog, this) == catalogue::SuOutcome::EmptyLog)
        platform::dialogs().messageBox(this,
                                       QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다."),
                                       QStringLiteral("파일 오류"), platform::MsgButtons::OK,
                                       platform::MsgIcon::Exclamation);
}

// Hands the work on with the same runwarnings as suadd, so the notes of both steps end up
// together.
void wizard::scoreadd(const QString &catalog)
{
    catalogue::scoreadd(runwarnings, catalog, this);
}

void wizard::retakeadd(const QString &catalog)
{
    catalogue::retakeadd(catalog);
}

// The two steps ask for opposite states of Check8, so one call does at most one of them: a ticked
// box marks the taken courses in the catalogue, an available but cleared box deletes their file.
void wizard::applyRetakeRule()
{
    applyTakenCourses();
    dropUnwantedTakenCourses();
}

// The file is looked for again because Check8 was set when the window was loaded and the file may
// have gone since.
void wizard::applyTakenCourses(const QString &catalog)
{
    if (QFile::exists(retakeFile()) && Check8->isChecked())
        retakeadd(catalog);
}

// A disabled box means there was no file at loading, so nobody had the choice to keep it; nothing
// is deleted then, even if a file has appeared meanwhile.
void wizard::dropUnwantedTakenCourses()
{
    // The box's own state: the run asks while the whole window is disabled.
    if (Check8->isEnabledTo(this) && !Check8->isChecked())
        QFile::remove(retakeFile());
}

// The copy is made for the year and term that stand in the boxes at the time of the call. Every
// outcome other than Saved counts as false; failure is passed on so that the caller can tell the
// cause.
bool wizard::savearchive(platform::WriteFailure *failure)
{
    return catalogue::savearchive(Combo1->currentText(), Combo2->currentText(), platform::now(), nullptr, failure)
           == catalogue::SaveOutcome::Saved;
}

// Puts the selected stored catalogue in place of the current one. The order matters: claim the
// command, take the writer lock, replace the file, then apply the taken courses to the new file,
// and only after that release the lock and report. Any failure leaves the window open for another
// choice.
void wizard::restore()
{
    // Refused while a catalogue run is going on, and then the click has no effect. The guard must
    // stay a named variable: it holds the command until the method returns, which makes working()
    // true and keeps the window from being closed meanwhile.
    const common::CommandGuard guard(running, common::Command::CatalogueRestore, {common::Command::CatalogueRun});
    if (!guard)
        return;
    const QListWidgetItem *item = List1->currentItem();
    // A list can have a current item that is not selected, so both are asked. An empty entry
    // stands for no choice.
    const QString entry = item && item->isSelected() ? item->text() : QString();
    // The restore replaces the catalogue and may flag it: a writer, never beside another
    // program's run, restore or write-back. Let go before the closing message waits.
    common::CatalogueLock writing;
    if (!writing) {
        platform::dialogs().messageBox(this, writing.refusalText(), writing.refusalTitle(), platform::MsgButtons::OK,
                                       platform::MsgIcon::Exclamation);
        return;
    }
    // Filled by restoreArchive and used only for the message of the CopyFailed case.
    platform::WriteFailure failure;
    const catalogue::RestoreOutcome outcome = catalogue::restoreArchive(entry, &failure);
    // A message box waits for the person, and other programs should not be kept from the catalogue
    // that long. After a success the lock is kept, because the taken courses are still to be
    // written.
    if (outcome != catalogue::RestoreOutcome::Restored)
        writing.unlock();
    // Each case but Restored shows its message and returns, so the code after the switch runs only
    // with the new catalogue in place.
    switch (outcome) {
    case catalogue::RestoreOutcome::NoSelection:
        platform::dialogs().messageBox(this, QStringLiteral("사용할 수강편람을 목록에서 선택해 주세요."),
                                       QStringLiteral("Tavolin"), platform::MsgButtons::OK,
                                       platform::MsgIcon::Exclamation);
        return;
    case catalogue::RestoreOutcome::Refused:
    case catalogue::RestoreOutcome::Missing:
        // No usable copy under the entry's name: say so rather than end without a word; the
        // current catalogue, the title and the window stay as they were.
        platform::dialogs().messageBox(
            this,
            QStringLiteral("선택한 수강편람 파일이 데이터 폴더에 없습니다.\r\n\r\n"
                           "수강편람 마법사를 실행하여 수강편람을 새로 내려받아 주세요."),
            QStringLiteral("파일 오류"), platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    case catalogue::RestoreOutcome::Damaged:
        platform::dialogs().messageBox(this, catalogue::damagedCopyMessage(), QStringLiteral("파일 오류"),
                                       platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    case catalogue::RestoreOutcome::CopyFailed:
        platform::dialogs().messageBox(
            this,
            platform::writeFailedText(QStringLiteral("선택한 수강편람을 불러오지 못했습니다."), failure),
            QStringLiteral("파일 오류"), platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    case catalogue::RestoreOutcome::Restored:
        break;
    }

    // setMainTitle goes first if it was supplied; otherwise the title goes to the top-level window
    // of the parent. With neither, no title is changed.
    const QString title = catalogue::restoreTitle(entry);
    if (setMainTitle)
        setMainTitle(title);
    else if (parentWidget())
        parentWidget()->window()->setWindowTitle(title);
    // Works on the catalogue just restored, so it has to follow the replacement and still be under
    // the lock. It also deletes the file of taken courses if the person cleared Check8.
    applyRetakeRule();
    writing.unlock();
    platform::dialogs().messageBox(this, catalogue::restoredMessage(entry), kTitle, platform::MsgButtons::OK,
                                   platform::MsgIcon::Information);
    // Closes the window although the guard is still held: accept() does not ask closeEvent, which
    // would refuse.
    accept();
}
