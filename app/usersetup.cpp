/*
 * Lets the user edit three favourite areas, a start-up flag and fifteen colours in a modal dialog.
 * The constructor creates the widgets and then fills them from the settings file, the host's
 * colour table and the catalogue. While the dialog is open the widgets themselves hold the pending
 * choices, so picking a colour or resetting touches neither the files nor the host. Confirming
 * writes the settings file, then the colour file, and then updates the host's table and area list;
 * a failed write stops that sequence and keeps the dialog open. The area boxes are reached both by
 * name and through m_areas, in the same order.
 */
#include "app/usersetup.h"
#include "app/show1.h"

#include "common/core/CatalogDb.h"
#include "platform/ButtonPlus.h"
#include "platform/Widgets.h"
#include "platform/Dialogs.h"
#include "platform/Placement.h"
#include "platform/core/Runtime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace app {
namespace {

using platform::makeButton;
using platform::makeFrame;
using platform::twipsRect;

// Every caption of the dialog wraps within its place.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    QLabel *l = platform::makeLabel(parent, QString::fromLatin1(name), text, place);
    l->setWordWrap(true);
    return l;
}

// A record cannot hold a double quote: the file drops it, and so does the main window's list,
// which then shows what the next start will read.
QString asStored(QString area) { return area.remove(QLatin1Char('"')); }

} // namespace

// The host is copied, but its colour table and area list remain raw pointers into the caller's
// data, so both must outlive the dialog.
usersetup::usersetup(const UserSetupHost &host, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_host(host)
{
    // build() must run first because Load() dereferences the widgets it creates. It also fixes the
    // size that the centring relies on. Load() can open a message box, so one may appear before
    // the dialog itself is shown.
    build();
    adjustSize();
    platform::centreOnScreen(this);
    Load();
}

void usersetup::build()
{
    setObjectName(QStringLiteral("usersetup"));
    setWindowTitle(QStringLiteral("Tavolin 환경 설정"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The layout is given in twips, and positions inside a frame are relative to that frame. The
    // right-hand frame starts at 5040 and is 3840 wide, so it ends at 8880 and leaves the same 120
    // margin as on the left of the 9000 width.
    setFixedSize(platform::twipsToPixels(9000), platform::twipsToPixels(7350));

    FramePlus1 = makeFrame(this, "FramePlus1", QStringLiteral("즐겨찾는 영역선택"), twipsRect(120, 120, 4800, 4500));
    Label4 = makeLabel(FramePlus1, "Label4",
                       QStringLiteral(" 수강편람 조건 설정에서 사용할 전공/교양 영역을 설정하여 더 편리하게 "
                                      "시간표를 검색하실 수 있습니다. 최대 3개까지 설정하실 수 있습니다. "
                                      "Tavolin을 종료하셔도 이 설정은 유지됩니다."),
                       twipsRect(120, 300, 4560, 900));
    const char *labelNames[] = {"Label1", "Label2", "Label3"};
    const char *comboNames[] = {"Combo1", "Combo2", "Combo3"};
    // Pointers to the member pointers let one loop fill the named fields; the four arrays must
    // keep the same order.
    QLabel **labels[] = {&Label1, &Label2, &Label3};
    QComboBox **combos[] = {&Combo1, &Combo2, &Combo3};
    for (int i = 0; i < 3; ++i) {
        // Rows are 720 apart: 1320, 2040 and 2760. The last box spans 2730 to 3060, which clears
        // the hint label at 3450.
        const int top = 1320 + i * 720;
        *labels[i] = makeLabel(FramePlus1, labelNames[i],
                               QStringLiteral("즐겨찾는 영역 %1").arg(i + 1), twipsRect(120, top, 1400, 300));
        auto *box = platform::makeComboBox(FramePlus1, QString::fromLatin1(comboNames[i]),
                                           twipsRect(1560, top - 30, 3120, 330));
        // This has to precede the calls below: a combo box that is not editable has no line edit,
        // so lineEdit() would return null.
        box->setEditable(true);
        // The old box neither completed typed text nor added it to its list: the Enter search
        // below is the only help it gives.
        box->setCompleter(nullptr);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setEditText(common::areaPlaceholder(i + 1));
        // The box and its line edit are both watched, so Enter is caught whichever of the two
        // receives the key.
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        *combos[i] = box;
        // eventFilter() dereferences the entries of this array, so all three must be set before a
        // key release can arrive.
        m_areas[i] = box;
    }
    Label5 = makeLabel(FramePlus1, "Label5",
                       QStringLiteral("※ 원하시는 영역의 시작 문구를 영역 칸에서 키보드로 입력하시면 빠르게 "
                                      "찾을 수 있습니다."),
                       twipsRect(120, 3450, 4560, 480));
    Label6 = makeLabel(FramePlus1, "Label6",
                       QStringLiteral("※ 설정된 즐겨찾는 영역은 [수강편람 조건 설정]의 영역 선택 칸에서 가장 "
                                      "아래쪽에 추가됩니다."),
                       twipsRect(120, 3930, 4560, 480));

    FramePlus4 = makeFrame(this, "FramePlus4", QStringLiteral("Tavolin 실행 환경"), twipsRect(120, 4740, 4800, 1200));
    Check1 = platform::makeCheckBox(FramePlus4, QStringLiteral("Check1"),
                                    QStringLiteral("Tavolin을 시작할 때, 기존의 수강편람을 삭제합니다."),
                                    twipsRect(120, 300, 4560, 330));
    Check2 = platform::makeCheckBox(FramePlus4, QStringLiteral("Check2"),
                                    QStringLiteral("강좌의 비고 정보를 가져오지 않습니다. (인터넷 연결이 되어 있지 "
                                                   "않을 때에만 권장)"),
                                    twipsRect(120, 690, 4560, 330));
    // Though hidden, the box still carries state: Load() sets it from the host's screen mode, and
    // confirming reads it to choose between 1024 and 1280.
    Check2->setVisible(false);

    FramePlus2 = makeFrame(this, "FramePlus2", QStringLiteral("강의 셀 기본색 사용자 정의"), twipsRect(5040, 120, 3840, 5820));
    // Two columns, odd colours on the left; colour 15 alone at the bottom left.
    for (int i = 0; i < 15; ++i) {
        const QString caption = i < 5 ? QStringLiteral("색상 %1 *").arg(i + 1) : QStringLiteral("색상 %1").arg(i + 1);
        // Even indexes go left, and integer division gives each pair one row. Indexes 0 and 1
        // share top 300, while index 14 lands at left 120, top 300 + 7 * 660 = 4920.
        const int left = i % 2 == 0 ? 120 : 1950;
        const int top = 300 + (i / 2) * 660;
        ButtonPlus4[i] = makeButton(FramePlus2, QStringLiteral("ButtonPlus4_%1").arg(i), caption,
                                    twipsRect(left, top, 1770, 540));
        ButtonPlus4[i]->setForeColor(0xFFFFFF);
        // The index is captured by value, since the loop variable is gone by the time a button is
        // clicked.
        connect(ButtonPlus4[i], &QAbstractButton::clicked, this, [this, i] { ButtonPlus4_Click(i); });
    }
    // The legend takes the right-hand place of the eighth row, which the odd number of buttons
    // leaves free.
    Label7 = makeLabel(FramePlus2, "Label7", QStringLiteral("* 표시 색상은 선택 확률 높음"),
                       twipsRect(1950, 300 + 7 * 660, 1770, 540));

    ButtonPlus1 = makeButton(this, QStringLiteral("ButtonPlus1"), QStringLiteral("초기화"), twipsRect(120, 6240, 1500, 600));
    ButtonPlus2 = makeButton(this, QStringLiteral("ButtonPlus2"), QStringLiteral("확인"), twipsRect(5760, 6240, 1500, 600));
    ButtonPlus3 = makeButton(this, QStringLiteral("ButtonPlus3"), QStringLiteral("취소"), twipsRect(7380, 6240, 1500, 600));
    connect(ButtonPlus1, &QAbstractButton::clicked, this, &usersetup::ButtonPlus1_Click);
    connect(ButtonPlus2, &QAbstractButton::clicked, this, &usersetup::ButtonPlus2_Click);
    connect(ButtonPlus3, &QAbstractButton::clicked, this, &usersetup::ButtonPlus3_Click);
}

void usersetup::Load()
{
    // The combo-box companions of the old form had no effect on the boxes; none are made.
    const common::ColourTable colours = m_host.colortable ? *m_host.colortable : common::defaultColours();
    for (int i = 0; i < 15; ++i) {
        platform::doevents();
        ButtonPlus4[i]->setThemeColor(colours[i]);
    }

    // The stored areas are shown before the catalogue is looked at, so they appear even when there
    // is no catalogue to list.
    const common::SettingsFile settings = common::readSettings();
    Combo1->setEditText(settings.area1);
    Combo2->setEditText(settings.area2);
    Combo3->setEditText(settings.area3);
    // Only 1 deletes the catalogue, so only 1 ticks the box: a tick shown for any other value
    // would be written back as 1 on confirm and delete the catalogue at every start.
    Check1->setChecked(settings.deleteAtStart == 1);

    // Text other than these two modes leaves the box as build() made it.
    if (m_host.screenMode == QLatin1String("1024"))
        Check2->setChecked(true);
    else if (m_host.screenMode == QLatin1String("1280"))
        Check2->setChecked(false);

    bool filled = false;
    if (common::catalogExists()) {
        QStringList areas;
        try {
            platform::Database db = common::openCatalog();
            // Grouping yields each area once. Rows without an area form a group of their own,
            // which the loop skips.
            platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT nouse3 FROM sugang GROUP BY nouse3"));
            for (; !rs.eof(); rs.moveNext())
                if (!rs.isNull(QStringLiteral("nouse3")))
                    areas << rs.value(QStringLiteral("nouse3")).toString();
            // Set only after the whole read, so an error midway leaves it false and the partly
            // filled list is not used.
            filled = rs.recordCount() > 0;
        } catch (const platform::DbError &) {
            // A catalogue that cannot be read has no areas to offer, like an empty one.
        }
        if (filled) {
            for (QComboBox *box : m_areas) {
                // Adding items must not replace the text the file gave the box.
                const QString text = box->currentText();
                box->addItems(areas);
                box->setEditText(text);
            }
        } else {
            platform::dialogs().messageBox(
                this, QStringLiteral("수강편람 자료를 입력하지 않으셨습니다. 수강편람 마법사를 실행해 주세요."),
                QStringLiteral("파일 오류"), platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        }
    } else {
        platform::dialogs().messageBox(
            this, QStringLiteral("Tavolin 수강편람 파일이 없습니다! 수강편람 마법사를 실행해 주세요."),
            QStringLiteral("수강편람 생성 요청"), platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    }
    // Disabled boxes keep their text, and confirming still writes it, so stored favourites survive
    // a confirm made without a catalogue.
    if (!filled)
        for (QComboBox *box : m_areas)
            box->setEnabled(false);
}

void usersetup::ShowDropDown(QComboBox *box)
{
    if (box->count() >= 1)
        box->showPopup();
}

// Picks the first item in list order that contains the typed text anywhere, with case respected.
// With the items "AB", "XBC" and "BC", typing "BC" selects "XBC". Empty text matches the first
// item, and text without a match stays as typed; in each of these cases the list then drops down.
void usersetup::areaSearch(QComboBox *box)
{
    // Selected text ends the search before anything changes, and the list stays closed.
    if (box->lineEdit()->hasSelectedText())
        return;
    const QString typed = box->currentText();
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).contains(typed, Qt::CaseSensitive)) {
            box->setCurrentIndex(i);
            box->setEditText(box->itemText(i));
            break;
        }
    }
    ShowDropDown(box);
}

// Acts on the release of Return or Enter in an area box and consumes that event; other events go
// on to the base class.
bool usersetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            for (QComboBox *box : m_areas) {
                if (watched == box || watched == box->lineEdit()) {
                    areaSearch(box);
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The index runs from 0 to 14 and is not checked. The chosen colour stays on the button until
// ButtonPlus2_Click() collects it.
void usersetup::ButtonPlus4_Click(int index)
{
    platform::ButtonPlus *button = ButtonPlus4[index];
    // The dialog starts from the button's own colour, white included, and a cancel leaves the
    // button exactly as it was.
    const std::optional<int> chosen =
        platform::dialogs().pickColour(this, button->themeColor(), QStringLiteral("셀 색상을 선택해 주세요."));
    if (chosen)
        button->setThemeColor(*chosen);
}

// Resets the widgets alone; the defaults reach the files and the main window only through a later
// confirm. Placeholders are numbered from 1, hence i + 1.
void usersetup::ButtonPlus1_Click()
{
    for (int i = 0; i < 3; ++i)
        m_areas[i]->setEditText(common::areaPlaceholder(i + 1));
    Check1->setChecked(false);
    Check2->setChecked(false);
    const common::ColourTable colours = common::defaultColours();
    for (int i = 0; i < 15; ++i)
        ButtonPlus4[i]->setThemeColor(colours[i]);
}

// The screen mode is applied before either file is written, and accept() is reached only when both
// writes succeed.
void usersetup::ButtonPlus2_Click()
{
    if (Check2->isChecked()) {
        platform::dialogs().messageBox(
            this,
            QStringLiteral("강좌의 비고 정보를 가져오지 않게 하는 옵션은 현재 Tavolin 창에서만 일시적으로 "
                           "적용되며, 환경 설정으로 저장되지 않습니다."),
            QStringLiteral("Tavolin 환경 설정"), platform::MsgButtons::OK, platform::MsgIcon::Information);
        // The host's callbacks are optional, and calling an empty std::function throws, so each is
        // tested first.
        if (m_host.setscreenmode)
            m_host.setscreenmode(1024);
        if (m_host.setRemarksCaption)
            m_host.setRemarksCaption(QStringLiteral("불러오지 않음"));
    } else if (m_host.setscreenmode) {
        m_host.setscreenmode(1280);
    }

    // A file that cannot be written is said so, and the dialog stays open with the person's
    // choices, rather than closing as if they were kept. The colours come into force only once
    // their file holds them, so a cancel after the failure still changes nothing.
    common::SettingsFile settings;
    settings.area1 = Combo1->currentText();
    settings.area2 = Combo2->currentText();
    settings.area3 = Combo3->currentText();
    // Only 0 or 1 is written. A stored value such as 2 loads as unticked and becomes 0 on confirm.
    settings.deleteAtStart = Check1->isChecked() ? 1 : 0;
    platform::WriteFailure failure;
    if (!common::writeSettings(settings, &failure)) {
        saveFailed(failure);
        return;
    }

    common::ColourTable colours{};
    for (int i = 0; i < 15; ++i) {
        platform::doevents();
        colours[i] = ButtonPlus4[i]->themeColor();
    }
    if (!common::writeColours(colours, &failure)) {
        saveFailed(failure);
        return;
    }
    if (m_host.colortable)
        *m_host.colortable = colours;

    if (m_host.areaList) {
        // Favourite i belongs at item 24 + i, and the count check skips places the list does not
        // have. A list of 25 items ends at index 24, so only the first favourite is copied.
        for (int i = 0; i < 3; ++i)
            if (m_host.areaList->count() > 24 + i)
                m_host.areaList->setItemText(24 + i, asStored(m_areas[i]->currentText()));
    }
    accept();
}

void usersetup::ButtonPlus3_Click() { reject(); }

// Only reports the failure; the caller must return without accepting for the dialog to stay open.
void usersetup::saveFailed(const platform::WriteFailure &failure)
{
    platform::dialogs().messageBox(
        this, platform::writeFailedText(QStringLiteral("데이터 처리 도중 에러가 발생했습니다. 다시 시도해 주세요."), failure),
        QStringLiteral("파일 오류"), platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

bool showUserSetup(const UserSetupHost &host, QWidget *owner)
{
    // The dialog lives on the stack and exec() blocks until it closes, so the host's pointers need
    // to stay valid only for this call.
    usersetup dialog(host, owner);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace app
