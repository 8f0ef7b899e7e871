/*
 * Lets the student add a semester, a term or a single course that has not been taken to the sheet.
 * A kind button sets entrykind and enables the matching frames; the add button then branches on
 * entrykind and checks what was entered. Input that passes becomes one or more VirtualEntry
 * values, and addEntry puts each into the sheet's statistics, rows and labels in that order.
 * Checks come before the first change, so a refusal leaves the sheet as it was and the window
 * open.
 */
#include "calculator/Form3.h"

#include "calculator/Form1.h"
#include "calculator/core/WhatIfSums.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/Placement.h"
#include "platform/Widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace calculator {

using platform::twipsRect;

namespace {

// A text box with its caption before it.
QLineEdit *captionedBox(QGroupBox *frame, const QString &name, const QString &caption, int top)
{
    // The caption spans 120 to 2520 and the box 2580 to 3480, which leaves a margin of 120 in a
    // frame 3600 wide. The label is named after its box, such as Text1Caption, and belongs to the
    // frame; the caller gets just the box.
    platform::makeLabel(frame, name + QStringLiteral("Caption"), caption, twipsRect(120, top, 2400, 315));
    auto *box = new QLineEdit(frame);
    box->setObjectName(name);
    box->setGeometry(twipsRect(2580, top, 900, 315));
    return box;
}

// A wrapped explanation under a pair of boxes. At top 1110 and 630 high it ends at 1740, inside a
// frame 1800 high.
QLabel *note(QGroupBox *frame, const QString &name, const QString &text, int top)
{
    QLabel *l = platform::makeLabel(frame, name, text, twipsRect(120, top, 3360, 630));
    l->setWordWrap(true);
    return l;
}

} // namespace

Form3::Form3(Form1 &sheet)
    : QDialog(&sheet, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_sheet(sheet)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("가상 학기 성적 입력"));
    setModal(true);
    setFixedSize(platform::twipsToPixels(9960), platform::twipsToPixels(4095));
    setFont(QFont(QStringLiteral("굴림"), 9));

    FramePlus1 = platform::makeFrame(this, QStringLiteral("FramePlus1"), QStringLiteral("가상 이수 학기/강의 선택"),
                                     twipsRect(120, 120, 2895, 3855));
    ButtonPlus1 = platform::makeButton(FramePlus1, QStringLiteral("ButtonPlus1"), QStringLiteral("정규 학기"),
                                       twipsRect(120, 300, 2655, 435));
    ButtonPlus2 = platform::makeButton(FramePlus1, QStringLiteral("ButtonPlus2"), QStringLiteral("여름 계절 학기"),
                                       twipsRect(120, 780, 2655, 435));
    ButtonPlus3 = platform::makeButton(FramePlus1, QStringLiteral("ButtonPlus3"), QStringLiteral("겨울 계절 학기"),
                                       twipsRect(120, 1260, 2655, 435));
    ButtonPlus5 = platform::makeButton(FramePlus1, QStringLiteral("ButtonPlus5"), QStringLiteral("단일 강의"),
                                       twipsRect(120, 1740, 2655, 435));
    Label1 = platform::makeLabel(FramePlus1, QStringLiteral("Label1"),
                                 QStringLiteral("입력하실 가상 이수의 종류를 선택해 주세요. 입력하신 가상 이수는 "
                                                "목록에서 더블클릭하시면 사라집니다."),
                                 twipsRect(120, 2280, 2655, 1455));
    Label1->setWordWrap(true);

    FramePlus2 = platform::makeFrame(this, QStringLiteral("FramePlus2"), QStringLiteral("학기 이수학점 입력"),
                                     twipsRect(3120, 120, 3600, 1800));
    Text1 = captionedBox(FramePlus2, QStringLiteral("Text1"), QStringLiteral("전공인 강의의 이수학점"), 300);
    Text2 = captionedBox(FramePlus2, QStringLiteral("Text2"), QStringLiteral("전공이 아닌 강의의 이수학점"), 720);
    Label5 = note(FramePlus2, QStringLiteral("Label5"),
                  QStringLiteral("전공 수업의 학점과 그 외 수업의 학점을 합한 값은 최대이수학점을 초과하실 수 없습니다."),
                  1110);

    FramePlus3 = platform::makeFrame(this, QStringLiteral("FramePlus3"), QStringLiteral("학기 평균평점 입력"),
                                     twipsRect(3120, 1995, 3600, 1800));
    Text3 = captionedBox(FramePlus3, QStringLiteral("Text3"), QStringLiteral("전공인 강의의 평균평점"), 300);
    Text4 = captionedBox(FramePlus3, QStringLiteral("Text4"), QStringLiteral("전공이 아닌 강의의 평균평점"), 720);
    Label2 = note(FramePlus3, QStringLiteral("Label2"),
                  QStringLiteral("가상으로 설정할 성적을 숫자로 입력해 주세요. 단, 4.3을 초과하실 수 없습니다."), 1110);

    FramePlus4 = platform::makeFrame(this, QStringLiteral("FramePlus4"), QStringLiteral("단일 강의 가상 이수 입력"),
                                     twipsRect(6825, 120, 3015, 2775));
    ButtonPlus6 = platform::makeButton(FramePlus4, QStringLiteral("ButtonPlus6"), QStringLiteral("전공"),
                                       twipsRect(120, 300, 1335, 435));
    ButtonPlus7 = platform::makeButton(FramePlus4, QStringLiteral("ButtonPlus7"), QStringLiteral("전공 아님"),
                                       twipsRect(1560, 300, 1335, 435));
    // Index i stands for i + 1 credits, and addSingleCourse relies on that. The buttons fill rows
    // of three: i = 4 gets column 1 and row 1, so left 1080 and top 1200. Sharing one parent makes
    // them exclusive, so at most one is checked.
    for (int i = 0; i < int(Option2.size()); ++i) {
        Option2[size_t(i)] = new QRadioButton(QStringLiteral("%1학점").arg(i + 1), FramePlus4);
        Option2[size_t(i)]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        Option2[size_t(i)]->setGeometry(twipsRect(120 + (i % 3) * 960, 840 + (i / 3) * 360, 915, 315));
    }
    Combo1 = platform::makeComboBox(FramePlus4, QStringLiteral("Combo1"), twipsRect(120, 1680, 2775, 315));
    Combo1->addItems(gradeItems());
    // Filling an empty combo box selects its first item. Clearing the selection keeps currentText
    // empty until the student picks a grade, so an untouched list is not taken for a choice.
    Combo1->setCurrentIndex(-1);

    ButtonPlus4 = platform::makeButton(this, QStringLiteral("ButtonPlus4"), QStringLiteral("가상 학기/강의 넣기"),
                                       twipsRect(6825, 3000, 3015, 975));

    // Disabling a frame disables the controls inside it, so nothing can be typed or picked before
    // chooseKind enables the frames that belong to the kind.
    for (QGroupBox *f : {FramePlus2, FramePlus3, FramePlus4})
        f->setEnabled(false);
    connect(ButtonPlus1, &QAbstractButton::clicked, this, [this] { chooseKind(RegularSemester); });
    connect(ButtonPlus2, &QAbstractButton::clicked, this, [this] { chooseKind(SummerTerm); });
    connect(ButtonPlus3, &QAbstractButton::clicked, this, [this] { chooseKind(WinterTerm); });
    connect(ButtonPlus5, &QAbstractButton::clicked, this, [this] { chooseKind(SingleCourse); });
    connect(ButtonPlus6, &QAbstractButton::clicked, this, [this] { chooseMajor(Major); });
    connect(ButtonPlus7, &QAbstractButton::clicked, this, [this] { chooseMajor(NotMajor); });
    connect(ButtonPlus4, &QAbstractButton::clicked, this, &Form3::ButtonPlus4_Click);
    platform::centreOnScreen(this);
}

// Makes the four kind buttons act as one group: each latch is set by comparison, so choosing one
// releases the others. Switching kinds clears no input; values typed for a semester stay in their
// disabled boxes and are not read while a single course is chosen.
void Form3::chooseKind(qint16 kind)
{
    entrykind = kind;
    const bool semester = kind != SingleCourse;
    // The credit limit note depends on the semester kind. For a single course its frame is
    // disabled, so the last text simply stays.
    if (semester)
        Label5->setText(creditLimitNote(kind));
    FramePlus2->setEnabled(semester);
    FramePlus3->setEnabled(semester);
    FramePlus4->setEnabled(!semester);
    ButtonPlus1->setLatched(kind == RegularSemester);
    ButtonPlus2->setLatched(kind == SummerTerm);
    ButtonPlus3->setLatched(kind == WinterTerm);
    ButtonPlus5->setLatched(kind == SingleCourse);
}

// Latches one of the two buttons and releases the other. The choice is kept when the kind is
// switched to a semester and back.
void Form3::chooseMajor(qint16 choice)
{
    majorchoice = choice;
    ButtonPlus6->setLatched(choice == Major);
    ButtonPlus7->setLatched(choice == NotMajor);
}

void Form3::ButtonPlus4_Click()
{
    if (entrykind == NoKind) {
        platform::warn(this, kNoKindMessage, kNoKindTitle);
        return;
    }
    if (entrykind == SingleCourse)
        addSingleCourse();
    else
        addSemester();
}

void Form3::addSemester()
{
    // A box left empty counts as 0, and the 0 is written into the box, so it is still there if the
    // entry is then refused. A box holding just a space is not empty and goes to the check as
    // typed.
    for (QLineEdit *box : {Text1, Text2, Text3, Text4})
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    // The order is fixed by position: major credits, other credits, major average, other average.
    // The check and semesterParts both take this array, so swapping two boxes would mix credits
    // with averages.
    const std::array<QString, 4> boxes{Text1->text(), Text2->text(), Text3->text(), Text4->text()};
    if (const std::optional<Refusal> refusal = checkSemester(entrykind, boxes)) {
        platform::warn(this, refusal->message, refusal->title);
        return;
    }
    // Each part goes in as a row of its own. Since insertVirtualRow puts a row first in the sheet,
    // the part added last ends up on top.
    for (const VirtualEntry &part : semesterParts(entrykind, boxes))
        addEntry(part);
    // Of the kinds, only the regular semester (21) is above 10; the terms at 9 and 6 leave the
    // count alone. It rises once per semester, not once per part. The label's own text holds the
    // running count, so the new text is made from the old one.
    if (entrykind > 10)
        m_sheet.vhakgis->setText(semesterCountText(m_sheet.vhakgis->text(), 1));
    accept();
}

void Form3::addSingleCourse()
{
    // Stays 0 when no button is checked, which lets checkSingleCourse see that no credits were
    // chosen; the third button gives 3.
    int credits = 0;
    for (int i = 0; i < int(Option2.size()); ++i)
        if (Option2[size_t(i)]->isChecked())
            credits = i + 1;
    const QString grade = Combo1->currentText();
    if (const std::optional<Refusal> refusal = checkSingleCourse(majorchoice, credits, grade)) {
        platform::warn(this, refusal->message, refusal->title);
        return;
    }
    addEntry(singleCourse(majorchoice, credits, grade));
    accept();
}

// The one way from this window into the sheet's rows, used by both semesters and single courses.
// When addVirtual returns false, neither a row nor a label changes.
void Form3::addEntry(const VirtualEntry &entry)
{
    if (!addVirtual(m_sheet.gradestats, entry.credits, entry.points, entry.major, 1))
        return;
    m_sheet.insertVirtualRow(entry.row);
    // Comes after addVirtual because the texts are made from the statistics that call was given to
    // update; entry.major decides which labels are redone.
    m_sheet.showVirtualLabels(virtualLabels(m_sheet.gradestats, labelsAfterRow(entry.major)));
}

} // namespace calculator
