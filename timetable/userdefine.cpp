/*
 * Shows the form for a time block of the user's own and hands the checked input to a callback,
 * storing nothing itself. The colour buttons only set blockcolor; the add button reads the three
 * text boxes, has userBlockRefusal judge name and time, and then passes everything on together
 * with that colour. A refusal leaves the dialog open for another try, while a successful add
 * closes it.
 */
#include "timetable/userdefine.h"

#include "common/core/TimeText.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "timetable/PlainDialog.h"
#include "timetable/core/UserBlock.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace timetable {

using platform::makeButton;
using platform::makeLabel;
using platform::twipsRect;

userdefine::userdefine(WriteBlock write, QWidget *parent) : QDialog(parent), m_write(std::move(write))
{
    // This has to come first: until build has run, Label8 and ButtonPlus4 are still null.
    build();
    // The line on the form of the time takes two lines in the interface font; what is under it
    // moves down.
    platform::growToText(Label8);
    centreOver(*this, nullptr);
    // Without this, a block added with no click on a colour button would get 0, the member's
    // initial value, instead of one of the five colours.
    blockcolor = ButtonPlus4->themeColor();
}

void userdefine::build()
{
    dressPlainDialog(*this, QStringLiteral("userdefine"), QStringLiteral("사용자 정의 시간대 추가"), 7605, 5610);
    const QFont gulim(QStringLiteral("굴림"), 9);
    QFont bold = gulim;
    bold.setBold(true);

    // The frame ends at 60 + 7485 = 7545 across and 60 + 5490 = 5550 down, which leaves a margin
    // of 60 within the dialog's 7605 by 5610. Change both sizes together.
    FramePlus1 = platform::makeFrame(this, QStringLiteral("FramePlus1"), QStringLiteral("사용자 정의 시간대 추가"),
                                     twipsRect(60, 60, 7485, 5490));
    QWidget *f = FramePlus1;
    // Captions hold Korean text and need fromUtf8; the object names are plain ASCII, for which
    // fromLatin1 is enough.
    auto label = [f](const char *name, const char *caption, const QRect &place, bool wrap = false) {
        QLabel *l = makeLabel(f, QString::fromLatin1(name), QString::fromUtf8(caption), place);
        l->setWordWrap(wrap);
        return l;
    };
    // This captures label and bold by reference, so it may be called only while build is running.
    auto boldLabel = [&](const char *name, const char *caption, const QRect &place) {
        QLabel *l = label(name, caption, place);
        l->setFont(bold);
        return l;
    };

    Label1 = label("Label1", "사용자 정의 시간대를 이용해 최대 10회까지 시간표 상에 강좌 셀을 추가하실 수 있습니다.",
                   twipsRect(240, 360, 7005, 255));
    Label2 = boldLabel("Label2", "이름", twipsRect(240, 780, 900, 255));
    Text1 = makeTextBox(f, QStringLiteral("Text1"), twipsRect(1200, 735, 2400, 315), 16);
    Label5 = label("Label5", "시간표 상에 표시될 이름을 입력해 주세요.", twipsRect(3720, 780, 3525, 255));
    Label3 = boldLabel("Label3", "시간대", twipsRect(240, 1245, 900, 255));
    Text2 = makeTextBox(f, QStringLiteral("Text2"), twipsRect(1200, 1200, 2400, 315), 25);
    Label6 = label("Label6", "시간표 상에 표시될 시간대를 입력해 주세요.", twipsRect(3720, 1245, 3525, 255));
    Label7 = label("Label7",
                   "※ 반드시 정해진 형식에 맞게 입력하셔야 합니다. 과도한 시간대 분할 입력은 오류를 초래합니다. "
                   "주5회를 초과하여 입력하실 수 없습니다.",
                   twipsRect(240, 1665, 7005, 480), true);
    // Label8 is placed one line high, and the places given to the controls below it assume that
    // height. The constructor's growToText shifts them afterwards, so these are not their final
    // positions.
    Label8 = label("Label8",
                   "* 요일 사이에는 공백으로 구분해주셔야 하며, 요일의 다음에는 공백없이 시간대를 입력하셔야 합니다. ",
                   twipsRect(240, 2205, 7005, 255));
    Label9 = label("Label9", "* 올바른 입력 예시 :: 월5-1.5 수5-1.5         월5,6,7          화5 수5 목5",
                   twipsRect(240, 2505, 7005, 255));
    Label10 = label("Label10", "화5,6 수5,6 금5-1.5                       화4,6 금4,5", twipsRect(1920, 2775, 5325, 255));
    Label4 = boldLabel("Label4", "강의실", twipsRect(240, 3225, 900, 255));
    Text3 = makeTextBox(f, QStringLiteral("Text3"), twipsRect(1200, 3180, 2400, 315), 16);
    Label11 = label("Label11", "시간표 상에 표시될 강의실을 입력해 주세요. 입력하시지 않아도 괜찮습니다.",
                    twipsRect(3720, 3180, 3525, 480), true);
    Label12 = boldLabel("Label12", "셀 색상", twipsRect(240, 3945, 900, 255));

    // The five colours, each button showing its own.
    const struct {
        // Points at the dialog's member, not at a button, since no button exists yet; the loop
        // below stores each new one through it.
        platform::ButtonPlus **button;
        const char *name;
        int colour;
    } colours[] = {{&ButtonPlus2, "ButtonPlus2", kUserBlockColours[0]},
                   {&ButtonPlus4, "ButtonPlus4", kUserBlockColours[1]},
                   {&ButtonPlus3, "ButtonPlus3", kUserBlockColours[2]},
                   {&ButtonPlus5, "ButtonPlus5", kUserBlockColours[3]},
                   {&ButtonPlus6, "ButtonPlus6", kUserBlockColours[4]}};
    // Buttons are 1140 wide and 1215 apart, which leaves gaps of 75. The fifth starts at 1200 + 4
    // × 1215 = 6060 and ends at 7200, inside the frame's 7485.
    int left = 1200;
    for (const auto &c : colours) {
        platform::ButtonPlus *b = makeButton(f, QString::fromLatin1(c.name), QStringLiteral("색상 선택"),
                                             twipsRect(left, 3885, 1140, 375));
        b->setThemeColor(c.colour);
        b->setFont(gulim);
        // The pointer b is captured by value because it is a local of the loop and gone by the
        // time of a click.
        connect(b, &platform::ButtonPlus::clicked, this, [this, b] { blockcolor = b->themeColor(); });
        *c.button = b;
        left += 1215;
    }

    ButtonPlus7 = makeButton(f, QStringLiteral("ButtonPlus7"), QStringLiteral("사용자 정의 시간대 추가"),
                             twipsRect(3480, 4800, 2520, 420));
    ButtonPlus8 = makeButton(f, QStringLiteral("ButtonPlus8"), QStringLiteral("닫기"), twipsRect(6120, 4800, 1125, 420));
    for (platform::ButtonPlus *b : {ButtonPlus7, ButtonPlus8})
        b->setFont(gulim);
    connect(ButtonPlus7, &platform::ButtonPlus::clicked, this, [this] { ButtonPlus7_Click(); });
    connect(ButtonPlus8, &platform::ButtonPlus::clicked, this, [this] { reject(); });
}

void userdefine::ButtonPlus7_Click()
{
    const QString name = Text1->text();
    QString room = Text3->text();
    // As typed, less what no one sees: a word joiner pasted with a time is read as nothing by the
    // checks, and the row keeps the time as the person sees it.
    const QString time = common::shownTime(Text2->text());
    // The string checked here is the same one passed to m_write below, so what is stored is
    // exactly what was checked. The room is not part of the check.
    const QString refusal = userBlockRefusal(name, time);
    if (!refusal.isEmpty()) {
        platform::dialogs().messageBox(this, refusal, QStringLiteral("입력 오류"), platform::MsgButtons::OK,
                                       platform::MsgIcon::Exclamation);
        // Leaving before m_write and accept keeps the dialog and its texts as they are.
        return;
    }
    if (room.isEmpty())
        room = QStringLiteral(" ");
    // Calling an empty std::function throws, so a dialog made without a writer skips the call and
    // still closes as accepted.
    if (m_write)
        m_write(name, time, room, blockcolor);
    // The write has finished by now; as WriteBlock returns nothing, its outcome does not decide
    // whether the dialog closes.
    accept();
}

} // namespace timetable
