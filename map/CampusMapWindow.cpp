/*
 * Shows the campus map in a fixed-size dialog that can print it or save it as a picture, and opens
 * that dialog with the buildings of the timetable's courses marked. CampusMapView creates the
 * window, plays the clips for each course row, runs the dialog and deletes it afterwards. Both
 * menu commands call capture() first and then work from the image in Imagex, not from the live
 * map.
 */
#include "map/CampusMapWindow.h"

#include "common/CommonDialogControl.h"
#include "common/core/FileDialogRules.h"
#include "files/Picture.h"
#include "files/core/Exports.h"
#include "map/CampusMap.h"
#include "map/Navigator.h"
#include "map/core/MapRules.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"

#include <QAction>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QVBoxLayout>

namespace map {

using platform::MsgButtons;
using platform::MsgIcon;

mapWindow::mapWindow(const QString &mapFile, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("map"));
    setWindowTitle(QStringLiteral("Tavolin 지도 보기"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout holds the dialog at the size its contents need, which the fixed size of Picture1
    // determines.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menubar"));
    MNUFile = bar->addAction(QStringLiteral("프린터 인쇄"));
    MNUFile->setObjectName(QStringLiteral("MNUFile"));
    MNUFile2 = bar->addAction(QStringLiteral("그림 파일로 저장"));
    MNUFile2->setObjectName(QStringLiteral("MNUFile2"));
    layout->setMenuBar(bar);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedSize(kMapPictureWidth, kMapPictureHeight);
    Picture1->setAutoFillBackground(true);
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(pal);
    layout->addWidget(Picture1);
    Shock1 = new CampusMap(Picture1);
    Shock1->setObjectName(QStringLiteral("Shock1"));
    Shock1->setGeometry(0, 0, kMapPictureWidth, kMapPictureHeight);
    Shock1->loadMovie(0, mapFile);

    connect(MNUFile, &QAction::triggered, this, &mapWindow::MNUFile_Click);
    connect(MNUFile2, &QAction::triggered, this, &mapWindow::MNUFile2_Click);

    // The size has to be settled before the move, which uses it for centring: a window of 800 by
    // 600 on a free area of 1920 by 1040 at the origin goes to (560, 220).
    adjustSize();
    if (const QScreen *s = owner ? owner->screen() : screen())
        move(s->availableGeometry().center() - rect().center());
}

void mapWindow::capture()
{
    Imagex = files::CaptureWindow(Picture1, 1, 1, kMapPictureWidth, kMapPictureHeight);
    platform::doevents();
}

void mapWindow::MNUFile_Click()
{
    // Taken before the printer dialog opens, so Imagex holds the map as it stood at the click,
    // even if the person then cancels.
    capture();
    const std::unique_ptr<QPrinter> printer = platform::dialogs().choosePrinter(this, QPageLayout::Portrait);
    if (!printer)
        return;
    // Whatever the person chose, the map goes across the page.
    printer->setPageOrientation(QPageLayout::Landscape);
    // There are 1440 twips to the inch, so 600 dots per inch give about 0.417 dots per twip. The
    // offset of 1000 twips then comes to about 417 dots, and each picture pixel, counted as 15
    // twips, to 6.25. The printed size therefore does not depend on the printer's resolution.
    const double perTwip = printer->resolution() / 1440.0;
    QPainter painter;
    // The null test comes first so that no print job is begun without a picture.
    if (Imagex.isNull() || !painter.begin(printer.get())) {
        platform::warn(this, QStringLiteral("지도를 프린터로 보내지 못했습니다."), QStringLiteral("Tavolin"));
        return;
    }
    painter.drawImage(QRectF(1000 * perTwip, 1000 * perTwip, Picture1->width() * 15 * perTwip,
                             Picture1->height() * 15 * perTwip),
                      Imagex);
    painter.end();
}

void mapWindow::MNUFile2_Click()
{
    capture();
    // A false answer ends the command without the confirmation below.
    if (!files::savePictureAs(CommonDialog1, this, Imagex, QStringLiteral("이 지도를 그림 파일로 저장합니다."),
                              QStringLiteral("Tavolin")))
        return;
    platform::dialogs().messageBox(this, QStringLiteral("이 지도가 저장되었습니다."), QStringLiteral("저장 완료"),
                                   MsgButtons::OK, MsgIcon::Information);
}

CampusMapView::CampusMapView(CampusMapHost host) : m_host(std::move(host))
{
    if (m_host.mapFile.isEmpty())
        m_host.mapFile = defaultMapFile();
}

CampusMapView::~CampusMapView()
{
    // The window's parent is the host's owner, not this object, so it has to be deleted here.
    // Deleting a null pointer does nothing.
    delete m_window.data();
}

void CampusMapView::ButtonPlus11_Click()
{
    // Without courses there is nothing to mark, so the person is told how to reach the map in
    // other ways and an open window is left as it is.
    if (m_host.state.choclass() == 0) {
        platform::warn(m_host.owner,
                       QStringLiteral("현재 시간표에 입력된 강의가 없습니다.\r\n\r\n"
                                      "선택한 강의의 강의동을 보시려면, 위의 Map 체크박스를 선택해 주세요.\r\n"
                                      "바로 전체 캠퍼스맵을 보시려면 CTRL+M을 누르세요."),
                       QStringLiteral("Tavolin"));
        return;
    }
    // A click served by the pumps below must not tear down the map being filled.
    if (m_filling)
        return;
    m_filling = true;
    delete m_window.data();
    m_window = new mapWindow(m_host.mapFile, m_host.owner);
    platform::doevents();
    // m_window is tested on each round because the events served by doevents() can take the window
    // away, for instance together with its owner.
    for (int r = 1; m_window && r <= m_host.grdthis12.rows(); ++r) {
        // Column 9 of the timetable list is `class`, the room, from which both the zone and the
        // building are derived.
        const QString room = m_host.grdthis12.cellText(r, 9);
        const QString building = mapbuilding(room);
        // A room whose building is not on the map changes nothing, and a second course in the same
        // building adds nothing, since played clips are kept in sets.
        m_window->Shock1->play(highlightClip(zonePart(room), building));
        m_window->Shock1->play(labelClip(building));
        platform::doevents();
    }
    // Cleared before the test below, so that a window lost during the filling does not block later
    // clicks.
    m_filling = false;
    if (!m_window)
        return;
    // Returns only when the dialog is closed, after which the window is no longer needed.
    m_window->exec();
    delete m_window.data();
}

} // namespace map
