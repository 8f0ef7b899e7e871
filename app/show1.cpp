/*
 * Builds a modal, frameless dialog entirely in its constructor: the strings from hints() become
 * wrapped labels stacked in a group box, with a close button under them. Once built, that button
 * is the only control wired to act, and it ends the dialog as accepted. The window takes its size
 * from its layout and is centred afterwards, so those two steps stay last and in that order.
 */
#include "app/show1.h"

#include "platform/ButtonPlus.h"
#include "platform/Placement.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace app {

// Static, so the texts can be had without making a window. The numbers are typed into the strings:
// a hint that is added, dropped or moved means renumbering the others by hand.
QStringList show1::hints()
{
    return {
        QStringLiteral("1. 가장 먼저, [수강편람] 메뉴에서 수강편람 마법사(F2)를 실행해 주세요. (필수) "
                       "Tavolin이 수강신청 서버에서 수강편람을 자동으로 다운로드받아 인식합니다. "),
        QStringLiteral("2. 필요한 수강편람 자료의 입력이 끝났다면, Tavolin을 이용하여 검색하실 수 "
                       "있습니다. 검색어를 직접 입력하여 강좌명, 교과목번호, 교수명, 강의동 등으로 "
                       "조회하실 수 있으며, 특정 시간대에 수업을 하는 강좌나 특정 분야의 교양강좌만 "
                       "따로 보시거나 검색 옵션으로 지정하실 수 있습니다."),
        QStringLiteral("3. 원하는 강좌를 찾으신 후 시간표에 넣으셨다면, [넣은 강의] 목록을 누르셔서 "
                       "시간표에 넣으신 강좌 목록을 보실 수 있습니다. 시간표에서 과목을 클릭하셔도 "
                       "됩니다. 원하시는 강좌를 클릭하신 후, [현재 선택하신 강좌] 탭에서 강좌를 "
                       "시간표에서 제거하실 수 있습니다."),
        QStringLiteral("4. 강의 목록의 세로 길이가 부족한 경우, 시간표의 최상단 우측에 있는 목록 "
                       "늘이기 버튼을 클릭하시면 강의 목록의 길이가 늘어납니다. (화면 해상도의 세로 "
                       "길이가 작은 경우에만)"),
        QStringLiteral("5. 시간표를 완성하셨다면 시간표를 JPG 그림 파일, TXT 파일 혹은 프린터로 "
                       "출력하실 수 있습니다. "),
        QStringLiteral("6. 파일(F) 메뉴에서 시간표를 파일로 Save하기 및 Load하기가 가능합니다. 더 "
                       "자세한 매뉴얼은 Tavolin 웹페이지에서 보실 수 있습니다."),
    };
}

show1::show1(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("show1"));
    setWindowTitle(QStringLiteral("Tavolin :: How To Use?"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    FramePlus1 = new QGroupBox(QStringLiteral("How to Use?"), this);
    FramePlus1->setObjectName(QStringLiteral("FramePlus1"));
    QFont frameFont(QStringLiteral("Arial"), 9);
    frameFont.setBold(true);
    FramePlus1->setFont(frameFont);

    auto *inner = new QVBoxLayout(FramePlus1);
    // Object names count from 1 while the list counts from 0: the first hint's label is Label1 and
    // Labels[0], the sixth is Label6 and Labels[5].
    int n = 1;
    for (const QString &hint : hints()) {
        auto *label = new QLabel(FramePlus1);
        // A QLabel guesses by default whether its text is rich text; this shows each hint
        // literally, whatever signs it holds.
        label->setTextFormat(Qt::PlainText);
        label->setText(hint);
        label->setObjectName(QStringLiteral("Label%1").arg(n++));
        label->setWordWrap(true);
        label->setFont(QFont());
        // With word wrap on, a label's height depends on its width, so fixing the width lets the
        // layout settle one height for each hint.
        label->setFixedWidth(520);
        inner->addWidget(label);
        Labels << label;
    }
    ButtonPlus1 = new platform::ButtonPlus(FramePlus1);
    ButtonPlus1->setObjectName(QStringLiteral("ButtonPlus1"));
    ButtonPlus1->setCaption(QStringLiteral("닫기"));
    ButtonPlus1->setFont(QFont());
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ButtonPlus1);
    inner->addLayout(row);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(FramePlus1);
    // The window is as large as its contents and no larger: a window manager that sizes a window
    // without a frame to the largest size it allows (fluxbox) made it larger than any screen.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    connect(ButtonPlus1, &QAbstractButton::clicked, this, &QDialog::accept);
    adjustSize();
    platform::centreOnScreen(this);
}

} // namespace app
