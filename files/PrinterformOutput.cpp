// The print window's two outputs: the sheet saved as a JPEG picture and the sheet printed.
#include "files/Printerform.h"

#include "common/CommonDialogControl.h"
#include "common/core/FileDialogRules.h"
#include "files/Picture.h"
#include "files/core/Exports.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPainter>
#include <QPrinter>

namespace files {

namespace {

const QString kTitle = QString::fromUtf8(outputTitle);

bool asked(QWidget *owner, const QString &question)
{
    return platform::dialogs().messageBox(owner, question, kTitle, platform::MsgButtons::OKCancel,
                                          platform::MsgIcon::None)
        == platform::vbOK;
}

} // namespace

void Printerform::compose(PictureLayout layout)
{
    // The surface is drawn off screen, so both pieces come from one view: the window neither
    // scrolls nor waits for a repaint, and the view stays where the person left it.
    const LayoutPlan plan = layoutPlan(layout);
    const QImage upper = CaptureWindow(frame2, 1 + kUpperPiece.x(), 1 + kUpperPiece.y(), kUpperPiece.width(),
                                       kUpperPiece.height());
    const QImage lower = CaptureWindow(frame2, 1 + kLowerPiece.x(), 1 + kLowerPiece.y(), kLowerPiece.width(),
                                       kLowerPiece.height());
    m_picture1 = QImage(plan.picture, QImage::Format_RGB32);
    m_picture1.fill(Qt::white);
    QPainter p(&m_picture1);
    p.drawImage(plan.upperTarget, upper, plan.upperSource);
    p.drawImage(plan.lowerTarget, lower, plan.lowerSource);
}

void Printerform::buttoncap_Click()
{
    buttoncap->setFocus();
    const PictureLayout layout = pictureLayout(false, Check3->isChecked(), Check1->isChecked(), fridayused);
    if (!asked(this, outputQuestion(false, layout)))
        return;
    compose(layout);

    if (!savePictureAs(CommonDialog1, this, m_picture1, QStringLiteral("시간표를 그림 파일로 저장합니다."), kTitle))
        return;
    platform::dialogs().messageBox(this, QStringLiteral("시간표가 저장되었습니다."), QStringLiteral("저장 완료"),
                                   platform::MsgButtons::OK, platform::MsgIcon::Information);
}

void Printerform::Buttonprint_Click()
{
    Buttonprint->setFocus();
    // The printout is always the full sheet, whatever the smartphone option says.
    if (!asked(this, outputQuestion(true, PictureLayout::Normal)))
        return;
    compose(PictureLayout::Normal);

    const std::unique_ptr<QPrinter> printer = platform::dialogs().choosePrinter(this, QPageLayout::Portrait);
    if (!printer)
        return;
    const int scale = printScale(Combo1->currentText());
    QPainter page;
    if (!page.begin(printer.get())) {
        platform::warn(this, QStringLiteral("프린터가 시간표 인쇄를 시작하지 못했습니다. 프린터의 상태를 확인한 후 다시 시도해 주세요."), kTitle);
        return;
    }
    page.drawImage(printPlacementAt(scale, printer->resolution()), m_picture1);
    if (!page.end())
        platform::warn(this, QStringLiteral("프린터가 시간표 인쇄를 마치지 못했습니다. 프린터의 상태를 확인한 후 다시 시도해 주세요."), kTitle);
}

} // namespace files
