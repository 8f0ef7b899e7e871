/*
 * Takes a page of text pasted by the student and hands it to the grade sheet as finished rows and
 * statistics. The constructor lays out the window and wires its buttons; the work is in the import
 * handler. Text goes from the box through parseTranscript, and just a result that is ok goes on to
 * Form1::takeTranscript. Warnings about that result come afterwards, and closing the window is the
 * last step.
 */
#include "calculator/Form2.h"

#include "calculator/Form1.h"
#include "calculator/core/Start.h"
#include "calculator/core/Transcript.h"
#include "platform/ButtonPlus.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Placement.h"
#include "platform/Widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace calculator {

using platform::twipsRect;

Form2::Form2(Form1 &sheet)
    : QDialog(&sheet, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_sheet(sheet)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("온새미대학교 학점계산기"));
    setModal(true);
    // Positions are in twips and fit this height: the last button starts at 6000 and is 495 high,
    // so it ends at 6495 and leaves 105 below it, the same gap as between the buttons.
    setFixedSize(platform::twipsToPixels(5550), platform::twipsToPixels(6600));
    setFont(QFont(QStringLiteral("굴림"), 9));

    FramePlus1 = platform::makeFrame(this, QStringLiteral("FramePlus1"),
                                     QStringLiteral("누적성적조회(전체성적) 페이지 입력"),
                                     twipsRect(120, 120, 5295, 3975));
    Text1 = new QPlainTextEdit(FramePlus1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twipsRect(120, 360, 5055, 2415));
    Label1 = platform::makeLabel(
        FramePlus1, QStringLiteral("Label1"),
        QStringLiteral("IE 또는 Chrome로 MyVyr에 접속하시고, 누적성적-전체성적 페이지에서, 해당 페이지의 본문을 "
                       "한 번 왼쪽 마우스로 클릭한 후, 모두 복사(CTRL+A, CTRL+C)하신 후에 위의 텍스트 박스에 "
                       "붙여넣으십시오.(CTRL+V) 그런 다음, 아래의 [입력] 버튼을 클릭하십시오. (추가 설명 : "
                       "[자세한 사용 방법 보기]를 클릭!)"),
        twipsRect(75, 2880, 5175, 975));
    Label1->setWordWrap(true);

    ButtonPlus1 = platform::makeButton(this, QStringLiteral("ButtonPlus1"), QStringLiteral("데이터를 학점계산기에 입력합니다"),
                                       twipsRect(240, 4200, 5055, 495));
    ButtonPlus4 = platform::makeButton(this, QStringLiteral("ButtonPlus4"), QStringLiteral("텍스트 상자 비우기"),
                                       twipsRect(240, 4800, 5055, 495));
    ButtonPlus2 = platform::makeButton(this, QStringLiteral("ButtonPlus2"), QStringLiteral("자세한 학점계산기 사용 방법 보기"),
                                       twipsRect(240, 5400, 5055, 495));
    ButtonPlus3 = platform::makeButton(this, QStringLiteral("ButtonPlus3"), QStringLiteral("닫기"),
                                       twipsRect(240, 6000, 5055, 495));

    // The instructions take their lines' height in the interface font; the buttons and the
    // window's edge move down by what that adds.
    platform::growToText(Label1);

    connect(ButtonPlus1, &QAbstractButton::clicked, this, &Form2::ButtonPlus1_Click);
    // QPlainTextEdit::clear also drops the undo history, so text emptied this way has to be pasted
    // again.
    connect(ButtonPlus4, &QAbstractButton::clicked, Text1, &QPlainTextEdit::clear);
    connect(ButtonPlus2, &QAbstractButton::clicked, this, [] { platform::desktop().openUrl(helpPage()); });
    // Leaves without calling into the sheet, as the title bar's close button does.
    connect(ButtonPlus3, &QAbstractButton::clicked, this, &QDialog::reject);
    platform::centreOnScreen(this);
}

void Form2::ButtonPlus1_Click()
{
    // The whole text is parsed before the sheet is touched, so a refusal can return here with the
    // old rows intact and the pasted text still in the box.
    const TranscriptResult read = parseTranscript(platform::boxText(*Text1));
    if (!read.ok()) {
        platform::warn(this, read.refusal, kInputErrorTitle);
        return;
    }
    // The sheet is written without a pause for other events: nothing a person could do in
    // this window may come between the rows and their statistics.
    m_sheet.takeTranscript(read.transcript);
    // What the sheet lacks is told before anything is said about what it holds.
    if (!read.transcript.leftOut.empty())
        platform::warn(this, leftOutMessage(read.transcript.leftOut), kProductTitle);
    // Zero F credits give no message. Both warnings can appear for one import, one after the
    // other, while this window is still open as their parent.
    if (read.transcript.stats.fcredits > 0)
        platform::warn(this, fCoursesMessage(read.transcript.stats), kProductTitle);
    accept();
}

} // namespace calculator
