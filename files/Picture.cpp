/*
 * Draws a region of a widget into an image, encodes it as JPEG in memory and writes it under a
 * name the user picks. The timetable command first brings the window into a presentable state,
 * then passes through these three steps in that order. The window's shared dialog control carries
 * the chosen name, which is cleared on success, failure and cancel alike.
 */
#include "files/Picture.h"

#include "common/CommonDialogControl.h"
#include "common/core/FileDialogRules.h"
#include "files/core/Exports.h"
#include "platform/Dialogs.h"
#include "platform/core/WholeFile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QWidget>

namespace files {

using platform::MsgButtons;
using platform::MsgIcon;

QImage CaptureWindow(QWidget *widget, int left, int top, int width, int height)
{
    if (!widget || width <= 0 || height <= 0)
        return {};
    QImage picture(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill gives the parts that render does not reach
    // a definite colour.
    picture.fill(widget->palette().color(widget->backgroundRole()));
    // The region's corner lands at the image's origin: with the timetable's left 1 and top 2,
    // widget pixel (1, 2) becomes picture pixel (0, 0).
    widget->render(&picture, QPoint(0, 0), QRegion(left, top, width, height));
    return picture;
}

QByteArray jpegBytes(const QImage &picture, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    // A null picture is tested first, so the writer never sees it and the message can tell a
    // failed capture from a failed encoding. The error text is set on failure only, and the
    // pointer must not be null.
    if (picture.isNull() || !writer.write(picture)) {
        *error = picture.isNull() ? QStringLiteral("시간표 화면을 그림으로 옮기지 못했습니다.")
                                  : QStringLiteral("그림을 JPG 형식으로 바꾸지 못했습니다.");
        return {};
    }
    return bytes;
}

bool savePictureAs(common::CommonDialogControl &dialog, QWidget *owner, const QImage &picture,
                   const QString &dialogTitle, const QString &failureTitle)
{
    dialog.Filter = QStringLiteral("JPG 그림 파일(*.JPG)|*.JPG");
    dialog.DialogTitle = dialogTitle;
    dialog.Flags = common::ofn::OverwritePrompt;
    if (!common::ShowSave(dialog, owner)) {
        dialog.FileName.clear();
        return false;
    }
    QString error;
    const QByteArray bytes = jpegBytes(picture, &error);
    platform::WriteFailure failure;
    // Empty bytes stop the write, so failure is filled only when a write was tried; the message
    // below makes the same distinction.
    const bool written = !bytes.isEmpty() && platform::writeWholeFile(dialog.FileName, bytes, &failure);
    // The write above still needs the name, so it is cleared only now.
    dialog.FileName.clear();
    if (!written)
        platform::warn(owner,
                       bytes.isEmpty() ? error
                                       : platform::writeFailedText(QStringLiteral("그림 파일을 저장하지 못했습니다."), failure),
                       failureTitle);
    return written;
}

PictureExport::PictureExport(PictureHost host) : m_host(std::move(host)) {}

void PictureExport::buttoncap_Click()
{
    // No block keeps the focus frame, the lists are long and no preview shows in the picture.
    // The picture is drawn from the widgets as they now stand, so no repaint needs to be waited
    // for.
    if (m_host.owner)
        m_host.owner->setFocus();
    // isHidden tells whether the button itself was put away, whatever the state of its parents.
    // The click must come before the capture to show in it.
    if (m_host.listdown1 && !m_host.listdown1->isHidden() && m_host.listdown1_Click)
        m_host.listdown1_Click();
    if (m_host.hidePreview)
        m_host.hidePreview();

    // Drawn off screen, the box gives the same picture at every scroll position and screen height.
    const QImage picture = CaptureWindow(m_host.backbox, kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight);

    if (!savePictureAs(m_host.state.CommonDialog1, m_host.owner, picture,
                       QStringLiteral("시간표를 그림 파일로 저장합니다."), QStringLiteral("Tavolin")))
        return;
    platform::dialogs().messageBox(m_host.owner, pictureSavedText(), QString::fromUtf8(pictureSavedTitle),
                                   MsgButtons::OK, MsgIcon::Information);
}

} // namespace files
