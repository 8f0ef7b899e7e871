/*
 * Offers up to six rooms as radio buttons and writes the chosen one into a line edit passed in by
 * the caller. The constructor creates the buttons hidden, and setChoices has to run before the
 * dialog is shown for there to be anything to choose. The line edit is held by reference, so it
 * must outlive the dialog.
 */
#include "timetable/selectsil.h"

#include "platform/ButtonPlus.h"
#include "platform/Widgets.h"
#include "platform/core/Runtime.h"
#include "timetable/PlainDialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace timetable {

using platform::twipsRect;

selectsil::selectsil(QLineEdit &room, QWidget *parent) : QDialog(parent), m_room(room)
{
    dressPlainDialog(*this, QStringLiteral("selectsil"), QStringLiteral("실습반 강의실 선택"), 4320, 3645);
    FramePlus1 = platform::makeFrame(this, QStringLiteral("FramePlus1"), QStringLiteral("실습반 강의실 선택"),
                                     twipsRect(60, 60, 4200, 3525));
    // The sixth option starts at 600 + 360 × 5 = 2400 and ends at 2700, just above the buttons at
    // 3000; a seventh would overlap them.
    for (int i = 0; i < int(Option1.size()); ++i) {
        auto *option = new QRadioButton(QStringLiteral("Option1"), FramePlus1);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        option->setGeometry(twipsRect(360, 600 + 360 * i, 3600, 300));
        option->hide();
        Option1[size_t(i)] = option;
    }
    ButtonPlus3 = platform::makeButton(FramePlus1, QStringLiteral("ButtonPlus3"), QStringLiteral("확인"),
                                       twipsRect(1560, 3000, 1200, 375));
    ButtonPlus2 = platform::makeButton(FramePlus1, QStringLiteral("ButtonPlus2"), QStringLiteral("닫기"),
                                       twipsRect(2880, 3000, 1200, 375));
    connect(ButtonPlus3, &platform::ButtonPlus::clicked, this, [this] { ButtonPlus3_Click(); });
    connect(ButtonPlus2, &platform::ButtonPlus::clicked, this, [this] { reject(); });
    centreOver(*this, parent ? parent->window() : nullptr);
}

void selectsil::setChoices(const QStringList &rooms)
{
    // All options are reset first, so a second call with fewer rooms leaves none of the earlier
    // ones on view.
    for (QRadioButton *option : Option1) {
        option->hide();
        option->setText(QString());
        option->setEnabled(false);
    }
    platform::doevents();
    m_rooms = rooms;
    for (int i = 0; i < rooms.size() && i < int(Option1.size()); ++i) {
        QRadioButton *option = Option1[size_t(i)];
        option->show();
        option->setText(QString(rooms[i]).replace(QLatin1Char('&'), QLatin1String("&&")));
        option->setEnabled(true);
    }
}

void selectsil::ButtonPlus3_Click()
{
    // Option i stands for m_rooms[i], so the loop stops at the shorter of the two; the text comes
    // from m_rooms because the caption may hold doubled "&" signs.
    for (int i = 0; i < int(Option1.size()) && i < m_rooms.size(); ++i) {
        if (Option1[size_t(i)]->isChecked()) {
            m_room.setText(m_room.text().replace(QStringLiteral("실습반"), m_rooms[i]));
            break;
        }
    }
    accept();
}

} // namespace timetable
