/*
 * Shows a modal window about the program, with drawn pictures, captions and three buttons, and
 * reports what goes wrong when the read-me is opened. The constructor builds the widgets and
 * settles the program folder, which readmePath() later joins with the file name. openReadme()
 * tells three failures apart, each with its own text function: the file is absent, the desktop
 * refuses at once, or the opener reports a failure through a callback. That last report may come
 * after the window has gone.
 */
#include "app/show2.h"

#include "app/core/Shell.h"
#include "app/show1.h"
#include "common/core/MainServices.h"
#include "platform/ButtonPlus.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Placement.h"
#include "platform/Widgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace app {
namespace {

// The window's two pictures, drawn rather than shipped: a banner across the top (7050 × 3000
// twips) and a small mark at the lower left.
QPixmap banner()
{
    // At 15 twips to the pixel, 7050 × 3000 twips come to 470 × 200 pixels.
    QPixmap pm(470, 200);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(71, 136, 234));
    g.setColorAt(1, QColor(0, 88, 160));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(28);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Tavolin"));
    return pm;
}

QPixmap mark()
{
    QPixmap pm(48, 48);
    // A new QPixmap has undefined contents, and the shape drawn below leaves the margin and its
    // rounded corners uncovered, so the ground is filled first, in the window's own white.
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 128, 0));
    p.setPen(Qt::NoPen);
    // Drawn 4 pixels in from each side: 48 - 8 leaves a square of 40.
    p.drawRoundedRect(pm.rect().adjusted(4, 4, -4, -4), 8, 8);
    return pm;
}

// Every caption of the window wraps within its place.
QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    QLabel *l = platform::makeLabel(parent, QString::fromLatin1(name), text);
    l->setWordWrap(true);
    return l;
}

} // namespace

// An empty programFolder stands for the folder of the running executable, which Qt can give only
// once the application object exists.
show2::show2(QWidget *parent, const QString &programFolder)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_programFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder)
{
    setObjectName(QStringLiteral("show2"));
    setWindowTitle(QStringLiteral("About Tavolin"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    Image2 = label(this, "Image2", {});
    Image2->setPixmap(banner());
    Image1 = label(this, "Image1", {});
    Image1->setPixmap(mark());
    Label3 = label(this, "Label3", QStringLiteral("Build 1.6B 1628 (20140307) "));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    Label2 = label(this, "Label2",
                   QStringLiteral("※ 발견되지 않은 문제점이 있을 수 있습니다. 이 프로그램을 사용함에 "
                                  "따르는 책임은 전적으로 사용자에게 귀속되며, 결과물을 반드시 "
                                  "확인하시기 바랍니다."));
    Label1 = label(this, "Label1",
                   QStringLiteral(" 학우 분들의 시간표 작성과 수강신청이 이 프로그램으로 인해 "
                                  "조금이나마 편해질 수 있다면 좋겠습니다. ^^;"));
    Label4 = label(this, "Label4", {});
    Label5 = label(this, "Label5", {});

    down1 = platform::makeButton(this, "down1", {});
    down1->setToolTip(QStringLiteral("제작자의 블로그에 접속합니다."));
    down1->setFixedSize(24, 24);
    ButtonPlus1 = platform::makeButton(this, "ButtonPlus1", QStringLiteral("READ ME"));
    ButtonPlus2 = platform::makeButton(this, "ButtonPlus2", QStringLiteral("닫기"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image2);
    layout->addWidget(Label3);
    layout->addWidget(Label2);
    layout->addWidget(Label1);
    layout->addWidget(Label4);
    layout->addWidget(Label5);
    auto *foot = new QHBoxLayout;
    foot->addWidget(Image1);
    foot->addWidget(down1);
    foot->addStretch();
    foot->addWidget(ButtonPlus1);
    foot->addWidget(ButtonPlus2);
    layout->addLayout(foot);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ButtonPlus1, &QAbstractButton::clicked, this, &show2::openReadme);
    connect(down1, &QAbstractButton::clicked, this, [] { platform::desktop().openUrl(makerPage()); });
    connect(ButtonPlus2, &QAbstractButton::clicked, this, &QDialog::accept);
    adjustSize();
    platform::centreOnScreen(this);
}

void show2::openReadme()
{
    // The read-me goes to the desktop's text editor as one path, blanks in it included; when it
    // cannot be shown, the person is told which file and why rather than left with nothing.
    const QString path = readmePath();
    // The desktop's opener may give up after it took the file (no editor registered): that is
    // told when it ends, over this window while it is still open.
    const QPointer<show2> window(this);
    // Captures the path by value and the window through a QPointer, because it may run after
    // openReadme() has returned and the dialog is destroyed. The pointer then reads as null and
    // the warning is raised without a parent.
    const auto openerFailed = [window, path](const platform::OpenerFailure &failure) {
        platform::warn(window.data(), readmeOpenerFailedText(path, failure), QString::fromUtf8(common::programTitle));
    };
    // Stays empty when the desktop took the file, and then nothing is shown here. The file is
    // checked first, so an absent one gets its own message and no opener is started; a folder of
    // that name counts as absent too.
    QString text;
    if (!QFileInfo(path).isFile())
        text = readmeMissingText(path);
    else if (!platform::desktop().openTextFile(path, openerFailed))
        text = readmeNotOpenedText(path);
    if (!text.isEmpty())
        platform::warn(this, text, QString::fromUtf8(common::programTitle));
}

// The path is shown with the platform's own separators: on Windows C:/Tavolin/readme.txt reads
// C:\Tavolin\readme.txt.
QString readmeMissingText(const QString &path)
{
    return QStringLiteral("읽어보기 파일을 찾을 수 없습니다.\r\n\r\n") + QDir::toNativeSeparators(path)
           + QStringLiteral("\r\n프로그램 폴더에 이 파일이 없습니다. Tavolin을 다시 설치해 주세요.");
}

// For a refusal known at once, when openTextFile() returns false; a failure reported later has its
// own text below.
QString readmeNotOpenedText(const QString &path)
{
    return QStringLiteral("읽어보기 파일을 열지 못했습니다.\r\n\r\n") + QDir::toNativeSeparators(path)
           + QStringLiteral("\r\n텍스트 파일을 열 프로그램을 찾지 못했습니다. 텍스트 편집기로 이 파일을 직접 열어 주세요.");
}

QString readmeOpenerFailedText(const QString &path, const platform::OpenerFailure &failure)
{
    // The exit code is quoted only when the opener ended by itself. The number goes into this
    // piece before the path and the opener's name are joined on, so a percent sign in either is
    // never taken for a place marker.
    const QString ended = failure.crashed
                              ? QStringLiteral("이 비정상적으로 끝났습니다.")
                              : QStringLiteral("이 오류로 끝났습니다(종료 코드 %1).").arg(failure.exitCode);
    // The opener's name runs straight into the piece above, which begins with the Korean particle:
    // an opener named abc that ended with code 3 gives "abc이 오류로 끝났습니다(종료 코드 3)."
    return QStringLiteral("읽어보기 파일을 열지 못했습니다.\r\n\r\n") + QDir::toNativeSeparators(path)
           + QStringLiteral("\r\n텍스트 파일을 여는 프로그램 ") + failure.opener + ended
           + QStringLiteral(" 이 파일을 열 텍스트 편집기가 등록되어 있지 않을 수 있습니다. 텍스트 편집기로 이 "
                            "파일을 직접 열어 주세요.");
}

QString show2::readmePath() const { return QDir(m_programFolder).filePath(QStringLiteral("readme.txt")); }

} // namespace app
