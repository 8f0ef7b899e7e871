/*
 * Fills a list with the catalogue's areas, lets the user find one by typing or picking, and writes
 * the choice either into row 0 of the main window's combo box or into a free favourite row and the
 * settings file. The constructor builds the controls first and then loads the list. Enter released
 * in the field or the list comes through the event filter to the search step, which selects an
 * entry or confirms the one selected. The box's selected row is the state shared by all of this:
 * without one, neither OK nor the favourite button changes the main box.
 */
#include "search/sugangareadirect.h"

#include "common/CatalogueWarning.h"
#include "common/core/CatalogDb.h"
#include "common/core/SettingsFiles.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "platform/core/Db.h"
#include "search/FixedDialog.h"
#include "search/core/AreaFinder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace search {

using platform::makeButton;
using platform::twipsRect;

// ---- the box ----

AreaBox::AreaBox(QWidget *parent) : QWidget(parent)
{
    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("Combo1_edit"));
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("Combo1_list"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit);
    layout->addWidget(list);
    // textEdited comes only from the user's typing, not from setText, so the handler below can
    // fill the field without clearing the selection it is answering.
    connect(edit, &QLineEdit::textEdited, this, [this] {
        list->setCurrentItem(nullptr);
        list->clearSelection();
    });
    // However an entry is chosen (a click, the arrow keys, typing in the list), the field shows
    // it, so that OK and the favourite take the entry chosen, never a half-typed text.
    connect(list, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the selection also arrives here, with index -1; the field is then left alone
        // and the user's typing survives.
        if (const int i = currentIndex(); i >= 0)
            edit->setText(list->item(i)->text());
    });
}

QString AreaBox::text() const { return edit->text(); }
void AreaBox::setText(const QString &text) { edit->setText(text); }
void AreaBox::addItems(const QStringList &items) { list->addItems(items); }
int AreaBox::count() const { return list->count(); }
QString AreaBox::itemText(int i) const { return i >= 0 && i < list->count() ? list->item(i)->text() : QString(); }
// A list item can be current, for instance by keyboard focus, without being selected. Both are
// required, so that focus alone does not count as a choice.
int AreaBox::currentIndex() const { return list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1; }

void AreaBox::setCurrentIndex(int i)
{
    list->setCurrentRow(i);
    if (i >= 0 && i < list->count()) {
        // Set here as well as in the selection handler, because selecting the row that is already
        // selected emits no change and would leave a differing text in the field.
        edit->setText(list->item(i)->text());
        list->scrollToItem(list->item(i));
    }
}

// ---- the window ----

sugangareadirect::sugangareadirect(QComboBox &mainAreaBox, QWidget *parent)
    : QDialog(parent, kFixedDialogFlags)
    , m_main(mainAreaBox)
{
    build();
    // Centred on the main window.
    if (QWidget *owner = parentWidget()) {
        QRect placed(QPoint(), size());
        placed.moveCenter(owner->frameGeometry().center());
        move(placed.topLeft());
    }
    // Comes after build because it fills or disables Combo1. Its messages appear during
    // construction, before the caller can show the window.
    Load();
}

void sugangareadirect::build()
{
    dressDialog(*this, QStringLiteral("sugangareadirect"), QStringLiteral("Tavolin 수강편람 영역 찾기"), 8055, 5775);

    QFont bold(QStringLiteral("굴림"), 9);
    bold.setBold(true);
    FramePlus1 = platform::makeFrame(this, QStringLiteral("FramePlus1"), QStringLiteral("수강편람 영역 찾기"),
                                     twipsRect(120, 120, 7815, 5535));
    FramePlus1->setFont(bold);
    const QFont plain(QStringLiteral("굴림"), 9);
    Label4 = platform::makeLabel(FramePlus1, QStringLiteral("Label4"),
                                 QStringLiteral(" 수강편람 조건 설정에서 사용할 영역을 선택하여, 바로 수강편람 영역 조건으로 지정합니다."),
                                 twipsRect(120, 480, 7575, 255));
    Label1 = platform::makeLabel(FramePlus1, QStringLiteral("Label1"),
                                 QStringLiteral(" 키보드 입력을 통한 검색 및 마우스 선택 검색, 엔터 키로 입력(확인)이 가능합니다."),
                                 twipsRect(120, 840, 7575, 255));
    // Child widgets inherit the frame's bold font unless they are given their own.
    for (QLabel *l : {Label4, Label1})
        l->setFont(plain);

    Combo1 = new AreaBox(FramePlus1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(240, 1200, 7335, 3780));
    Combo1->setFont(QFont(QStringLiteral("돋움"), 11));
    // The prompt is ordinary field text with no entry selected, so pressing OK at this point
    // closes the window and leaves the main box as it was.
    Combo1->setText(QStringLiteral("검색어를 입력해 주세요."));
    // Key events go to whichever child has the focus, so both need the filter.
    Combo1->edit->installEventFilter(this);
    Combo1->list->installEventFilter(this);

    const QFont tahoma(QStringLiteral("Tahoma"), 8);
    ButtonPlus1 = makeButton(FramePlus1, QStringLiteral("ButtonPlus1"), QStringLiteral("즐겨찾는 영역 넣기"),
                             twipsRect(240, 5040, 2205, 375));
    ButtonPlus2 = makeButton(FramePlus1, QStringLiteral("ButtonPlus2"), QStringLiteral("확인"), twipsRect(2880, 5040, 1005, 375));
    ButtonPlus3 = makeButton(FramePlus1, QStringLiteral("ButtonPlus3"), QStringLiteral("취소"), twipsRect(3960, 5040, 1005, 375));
    for (platform::ButtonPlus *b : {ButtonPlus1, ButtonPlus2, ButtonPlus3})
        b->setFont(tahoma);
    connect(ButtonPlus1, &QAbstractButton::clicked, this, &sugangareadirect::ButtonPlus1_Click);
    connect(ButtonPlus2, &QAbstractButton::clicked, this, &sugangareadirect::ButtonPlus2_Click);
    connect(ButtonPlus3, &QAbstractButton::clicked, this, &sugangareadirect::ButtonPlus3_Click);
}

void sugangareadirect::warn(const QString &text, const QString &title)
{
    platform::dialogs().messageBox(this, text, title, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

void sugangareadirect::Load()
{
    // Stays false when the catalogue is missing, has no rows or fails to read; each case gives its
    // own message and ends with the box disabled.
    bool filled = false;
    if (!common::catalogExists()) {
        warn(QStringLiteral("Tavolin 수강편람 파일이 없습니다! 수강편람 마법사를 실행해 주세요."), QStringLiteral("수강편람 생성 요청"));
    } else {
        try {
            platform::Database db = common::openCatalog();
            // Grouping gives one row for each distinct area, and all null values fall into a
            // single group.
            platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT nouse3 FROM sugang GROUP BY nouse3"));
            if (rs.recordCount() == 0) {
                warn(QStringLiteral("수강편람 자료를 입력하지 않으셨습니다. 수강편람 마법사를 실행해 주세요."),
                     QStringLiteral("파일 오류"));
            } else {
                // A null area stays distinct from an empty text until areaFinderEntries has made
                // the list entries.
                QList<std::optional<QString>> areas;
                for (; !rs.eof(); rs.moveNext()) {
                    if (rs.isNull(QStringLiteral("nouse3")))
                        areas.append(std::nullopt);
                    else
                        areas.append(rs.text(QStringLiteral("nouse3")));
                }
                Combo1->addItems(areaFinderEntries(areas));
                filled = true;
            }
        } catch (const platform::DbError &e) {
            // A catalogue that exists but cannot be read is said so, as the searches say it.
            common::warnCatalogueError(this, e, QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다."));
        }
    }
    if (!filled)
        Combo1->setEnabled(false);
}

// Enter has two meanings. After typing, nothing is selected, so the first entry containing the
// text is selected and its whole text fills the field. A second Enter then finds field and entry
// equal and acts as OK. With no match, the field and the selection stay as they are.
void sugangareadirect::enterKey()
{
    const int selected = Combo1->currentIndex();
    if (selected >= 0 && Combo1->text() == Combo1->itemText(selected)) {
        ButtonPlus2_Click();
        return;
    }
    QStringList entries;
    for (int i = 0; i < Combo1->count(); ++i)
        entries << Combo1->itemText(i);
    const int found = firstEntryContaining(entries, Combo1->text());
    if (found >= 0)
        Combo1->setCurrentIndex(found);
}

bool sugangareadirect::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of either Enter key, main or keypad, and consumes it; a disabled box
    // ignores it.
    if (event->type() == QEvent::KeyRelease && (watched == Combo1->edit || watched == Combo1->list)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Combo1->isEnabled()) {
            enterKey();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void sugangareadirect::ButtonPlus2_Click()
{
    // Only a selected entry is passed on; a half-typed text is dropped, yet the window still
    // closes as accepted.
    if (Combo1->currentIndex() >= 0) {
        // Row 0 is overwritten with the chosen area, so repeated use does not lengthen the main
        // box; a row is added only when the box is empty.
        if (m_main.count() == 0)
            m_main.addItem(Combo1->text());
        else
            m_main.setItemText(0, Combo1->text());
        m_main.setCurrentIndex(0);
    }
    accept();
}

void sugangareadirect::ButtonPlus3_Click() { reject(); }

void sugangareadirect::ButtonPlus1_Click()
{
    if (Combo1->currentIndex() < 0)
        return;
    QStringList slotTexts;
    // Rows 24 to 26 of the main box show favourite slots 1 to 3.
    for (int i = 24; i <= 26; ++i)
        slotTexts << m_main.itemText(i);
    // Slots count from 1, which leaves 0 to mean that none is free.
    const int slot = firstUnsetSlot(slotTexts);
    if (slot == 0) {
        warn(QStringLiteral("즐겨찾는 영역을 더 이상 지정할 수 없습니다! 환경 설정에서 직접 변경 혹은 초기화를 선택하십시오."),
             QStringLiteral("Tavolin"));
        return;
    }
    // The file is written first: a slot is shown as set only once the file keeps it. A record
    // cannot hold a double quote, so the box shows the area as the next start will read it.
    common::SettingsFile settings = common::readSettings();
    settings.setArea(slot, Combo1->text());
    platform::WriteFailure failure;
    // On failure the main box keeps its old row, so the slot still reads as unset and the user can
    // try again.
    if (!common::writeSettings(settings, &failure)) {
        warn(platform::writeFailedText(QStringLiteral("데이터 처리 도중 에러가 발생했습니다. 다시 시도해 주세요."), failure),
             QStringLiteral("파일 오류"));
        return;
    }
    // Slot 2, for example, goes to row 23 + 2 = 25. The window stays open, so another area can be
    // added or chosen.
    m_main.setItemText(23 + slot, QString(Combo1->text()).remove(u'"'));
}

} // namespace search
