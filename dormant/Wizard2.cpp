/*
 * Shows the timetable's courses as a hot-key list that the user can reorder, and hands that order
 * to the launcher in a file. The grid itself is the only store of the order: swaps and the file
 * writer both read the rows back from it. Apart from that, the window runs a clock check against
 * the registration server, where each exchange opens a socket, sends a request on connecting and
 * passes the reply to m_sync, which decides whether another exchange follows. m_socket names the
 * current exchange, and handlers of a replaced socket must leave it alone.
 */
#include "dormant/Wizard2.h"

#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "common/core/MainState.h"
#include "dormant/core/Clock.h"
#include "platform/ButtonPlus.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/Widgets.h"
#include "platform/core/Runtime.h"
#include "platform/core/WholeFile.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace dormant {

using platform::twipsRect;

namespace {

// Shared by all windows of this class and read when a request is sent, so a change takes effect
// from the next request. The default is ten seconds.
int g_replyTimeLimitMs = 10000;

// The order matters: load pairs these keys with its titles and widths by index, and listRows and
// showRows pair them with the fields of HotKeyRow.
const QString kColumns[] = {QStringLiteral("Skey"), QStringLiteral("Scode1"), QStringLiteral("Scode2"),
                            QStringLiteral("Sname"), QStringLiteral("Sname2")};

void warnBox(QWidget *owner, const char *text, const char *title)
{
    platform::warn(owner, QString::fromUtf8(text), QString::fromUtf8(title));
}

void dataProcessingFailed(QWidget *owner)
{
    warnBox(owner, "데이터 처리 도중 에러가 발생했습니다. 다시 시도해 주세요.", "파일 오류");
}

// The registration server's host name and port, from its configured address.
QUrl registrationUrl()
{
    return QUrl(common::registrationServer());
}

} // namespace

void Wizard2::setReplyTimeLimitMs(int ms)
{
    g_replyTimeLimitMs = ms;
}

int Wizard2::replyTimeLimitMs()
{
    return g_replyTimeLimitMs;
}

// build has to come first, because load fills the grid and sets the buttons that build creates.
// The host is used only during load and is not kept.
Wizard2::Wizard2(const Wizard2Host &host, QWidget *parent) : QDialog(parent)
{
    build();
    load(host);
    // The fixed size set in build makes rect() final here, so the window can be centred before it
    // is shown. Without a primary screen it stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Closing here cuts the socket's signals while the window is still whole. Left to the base class,
// the socket would be destroyed as a child after this class's own members are gone.
Wizard2::~Wizard2()
{
    Winsock1_Close();
}

void Wizard2::build()
{
    setObjectName(QStringLiteral("Wizard2"));
    setWindowTitle(QStringLiteral("Tavolin 수강신청 마법사"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(platform::twipsToPixels(7830), platform::twipsToPixels(6990));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    const QFont gulim(QStringLiteral("굴림"), 9);
    QFont gulimBold = gulim;
    gulimBold.setBold(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    const QColor green(0x00, 0xC0, 0x00); // &H00C000

    Check1 = platform::makeCheckBox(this, QStringLiteral("Check1"),
                                    QStringLiteral("수강신청 마법사의 사용으로 인한 모든 책임은 사용자 본인에게 귀속되며, "
                                                   "Tavolin 매뉴얼을 읽고 수강신청 마법사의 사용 방법을 숙지하였음을 확인합니다."),
                                    twipsRect(120, 6480, 7095, 375));
    Check1->setChecked(true);

    FramePlus2 = platform::makeFrame(this, QStringLiteral("FramePlus2"), QStringLiteral("Tavolin 수강신청 마법사란?"),
                                     twipsRect(120, 120, 7575, 855));
    FramePlus2->setFont(gulimBold);
    FramePlus2->setStyleSheet(QStringLiteral("QGroupBox { color: #00C000; background: white; }"));
    Label4 = platform::makeLabel(FramePlus2, QStringLiteral("Label4"),
                                 QStringLiteral(" 수강신청을 할 강좌들의 교과목번호와 강좌번호를 아주 빠른 속도로 수강신청 "
                                                "페이지에서 입력할 수 있습니다. 미리 지정된 단축키를 누르면 자동으로 입력 및 "
                                                "저장을 시도합니다."),
                                 twipsRect(120, 360, 7335, 375));
    Label4->setFont(gulim);
    Label4->setWordWrap(true);

    ButtonPlus1 = platform::makeButton(this, QStringLiteral("ButtonPlus1"), QStringLiteral("수강신청 마법사 기동하기"),
                                       twipsRect(2280, 5880, 3135, 495));
    ButtonPlus1->setFont(gulim);
    ButtonPlus1->setEnabled(false);

    grdmacro = new platform::Grid(this);
    grdmacro->setObjectName(QStringLiteral("grdmacro"));
    grdmacro->setGeometry(twipsRect(0, 1080, 6841, 2640));
    grdmacro->setFont(tahoma);
    grdmacro->setForeColor(0x404040);
    grdmacro->setBackColor(0xFFFFFF);
    grdmacro->setSelectionMode(platform::Grid::SelectionMode::Rows);
    // Nothing in the list is edited.
    connect(grdmacro, &platform::Grid::editRequest, this, [](int, int, int, bool &cancel) { cancel = true; });

    // Buttons and handlers count from 1, the arrays from 0. The step of 300 twips is 20 pixels at
    // 96 dpi, the grid's row height, so each pair stands beside its row: up1 lies at 1410 and up7
    // at 3210.
    for (int k = 1; k <= kHotKeys; ++k) {
        const int i = k - 1;
        down[size_t(i)] = platform::makeButton(this, QStringLiteral("down%1").arg(k), QString(),
                                               twipsRect(7320, 1425 + 300 * i, 360, 255));
        up[size_t(i)] = platform::makeButton(this, QStringLiteral("up%1").arg(k), QString(),
                                             twipsRect(6960, 1410 + 300 * i, 360, 255));
        down[size_t(i)]->setFont(tahoma);
        up[size_t(i)]->setFont(tahoma);
        connect(down[size_t(i)], &platform::ButtonPlus::clicked, this, [this, k] { down_Click(k); });
        connect(up[size_t(i)], &platform::ButtonPlus::clicked, this, [this, k] { up_Click(k); });
    }

    command1 = platform::makeButton(this, QStringLiteral("command1"),
                                    QStringLiteral("수강신청 서버와 사용자 컴퓨터의 시각을 동기화하기"),
                                    twipsRect(1440, 4800, 5055, 375));
    command1->setFont(gulim);
    ButtonPlus2 = platform::makeButton(this, QStringLiteral("ButtonPlus2"),
                                       QStringLiteral("수강신청 마법사를 가상 수강신청을 통해 테스트하기"),
                                       twipsRect(1440, 5280, 5055, 375));
    ButtonPlus2->setFont(tahoma);
    ButtonPlus2->setEnabled(false);

    timedownbar = new QProgressBar(this);
    timedownbar->setObjectName(QStringLiteral("timedownbar"));
    timedownbar->setGeometry(twipsRect(1440, 3840, 5055, 435));
    // showStep passes its value straight on, and QProgressBar ignores values outside its range, so
    // each step's bar value has to lie within 0 to 100.
    timedownbar->setRange(0, 100);
    timedownbar->setValue(0);
    timedownbar->setTextVisible(false);
    QPalette bar = timedownbar->palette();
    bar.setColor(QPalette::Highlight, green);
    timedownbar->setPalette(bar);
    Label = platform::makeLabel(this, QStringLiteral("Label"),
                                QStringLiteral("수강신청 서버와의 시각 동기화 기능을 사용하실 수 있습니다."),
                                twipsRect(1440, 4320, 5055, 375));

    connect(ButtonPlus1, &platform::ButtonPlus::clicked, this, [this] { ButtonPlus1_Click(); });
    connect(ButtonPlus2, &platform::ButtonPlus::clicked, this, [this] { ButtonPlus2_Click(); });
    connect(command1, &platform::ButtonPlus::clicked, this, [this] { command1_Click(); });

    // Single shot, started when a request goes out. Its being active also tells the disconnected
    // handler that a reply is still awaited.
    m_replyTimer = new QTimer(this);
    m_replyTimer->setSingleShot(true);
    connect(m_replyTimer, &QTimer::timeout, this, [this] { cannotConnect(); });
}

void Wizard2::load(const Wizard2Host &host)
{
    // Must keep as many entries as kColumns and the same order, since the loop below runs one
    // index over both.
    static const struct {
        const char *title;
        int width;
    } columns[] = {{"단축키", 70}, {"교과목", 80}, {"강좌", 40}, {"과목명", 200}, {"교수명", 60}};
    for (int c = 0; c < 5; ++c)
        grdmacro->addColumn(kColumns[c], QString::fromUtf8(columns[c].title), 2, columns[c].width);
    grdmacro->setRowHeight(20);
    grdmacro->clear();

    const platform::Grid &list = host.grdthis12;
    const int n = list.rows();
    const int choclass = host.state.choclass();
    QList<TimetableRow> timetable;
    // Grid rows count from 1 here, so the loop includes n. Columns 1 to 4 go into TimetableRow in
    // that order.
    for (int r = 1; r <= n; ++r)
        timetable.append({list.cellText(r, 1), list.cellText(r, 2), list.cellText(r, 3), list.cellText(r, 4)});

    // The buttons follow the timetable's row count and choclass, not the rows the list ends up
    // with, so a button may be enabled for a row that is not there; swap copes with that.
    const SwapButtons enabled = swapButtonsAtLoad(n, choclass);
    for (int i = 0; i < kHotKeys; ++i) {
        down[size_t(i)]->setEnabled(enabled.down[size_t(i)]);
        up[size_t(i)]->setEnabled(enabled.up[size_t(i)]);
    }
    const QList<HotKeyRow> rows = hotKeyRows(timetable, choclass);
    // showRows only fills rows that exist, so they are added first.
    for (int r = 1; r <= rows.size(); ++r)
        grdmacro->addRow();
    showRows(rows);
}

// Builds a fresh copy from the cells on each call. Later swaps in the grid do not reach a list
// already taken, which wizard2 relies on.
QList<HotKeyRow> Wizard2::listRows() const
{
    QList<HotKeyRow> rows;
    for (int r = 1; r <= grdmacro->rows(); ++r)
        rows.append({grdmacro->cellText(r, kColumns[0]), grdmacro->cellText(r, kColumns[1]),
                     grdmacro->cellText(r, kColumns[2]), grdmacro->cellText(r, kColumns[3]),
                     grdmacro->cellText(r, kColumns[4])});
    return rows;
}

void Wizard2::showRows(const QList<HotKeyRow> &rows)
{
    for (int r = 1; r <= rows.size(); ++r) {
        const HotKeyRow &row = rows[r - 1];
        const QString cells[] = {row.Skey, row.Scode1, row.Scode2, row.Sname, row.Sname2};
        for (int c = 0; c < 5; ++c) {
            // Only cells that differ are written, so a swap leaves the other rows untouched. The
            // alignment is compared too, because a new cell whose text is already right still has
            // to be centred.
            if (grdmacro->cellText(r, kColumns[c]) != cells[c] || grdmacro->cellAlignment(r, kColumns[c]) != platform::CellAlign::Centre)
                grdmacro->setCell(r, kColumns[c], cells[c], platform::CellAlign::Centre);
        }
    }
}

void Wizard2::swap(int first, int other)
{
    // A pair with a row the list lacks (user-defined blocks counted by the load, or no courses)
    // changes nothing.
    QList<HotKeyRow> rows = listRows();
    if (swapRows(rows, first, other))
        showRows(rows);
}

// The last row has no row below it: with seven hot keys, 6 swaps rows 6 and 7, and 7 does nothing.
// up_Click leaves out row 1 in the same way.
void Wizard2::down_Click(int k)
{
    if (k >= 1 && k < kHotKeys)
        swap(k, k + 1);
}

void Wizard2::up_Click(int k)
{
    if (k > 1 && k <= kHotKeys)
        swap(k, k - 1);
}

// Asked by both buttons that start the launcher, before anything is written or started. The clock
// check does not ask it.
bool Wizard2::consented()
{
    if (Check1->isChecked())
        return true;
    warnBox(this, "사용자 동의 체크박스에 체크를 하셔야만 수강신청 마법사를 기동할 수 있습니다.", "사용자 동의 필요");
    return false;
}

void Wizard2::ButtonPlus1_Click()
{
    if (consented())
        wizard2();
}

bool Wizard2::startLauncher()
{
    const QString folder = common::dataFolder();
    return platform::desktop().startProgram(common::dataFile(QStringLiteral("Dravenhol.exe")),
                                            {QStringLiteral("anfang")}, folder);
}

// The launcher is started only after the file is in place, and not at all if the list is empty or
// the write fails.
void Wizard2::wizard2()
{
    // A second click served by the pump below must not write the file again meanwhile.
    if (m_writing)
        return;
    // The rows as they stand now: a swap clicked while the file is written does not mix two orders.
    const QList<HotKeyRow> rows = listRows().mid(0, kHotKeys);
    if (rows.isEmpty()) {
        warnBox(this, "시간표에 입력된 강의가 없습니다. 다시 입력해 주세요.", "입력 오류");
        return;
    }
    // Every way out of the writing below has to pass the line that clears this flag. A return in
    // between would make all later clicks do nothing.
    m_writing = true;
    // Written whole under a temporary name and put in place at the end, so that the launcher
    // never finds half a list and a failure leaves the earlier file as it was. It is the
    // program's own hand-off file: a link of its name is replaced, never written through.
    const QByteArray text = timeIniText(rows);
    platform::WholeFileWriter file(common::dataFile(QStringLiteral("time.ini")), platform::Replacing::ProgramsOwn);
    bool ok = file.open();
    // Adding 2 steps past the line end. This needs a CRLF after the first line and after each
    // row's line in timeIniText's result: where none is found, indexOf gives -1 and the position
    // would become 1.
    const qsizetype firstLineEnd = text.indexOf("\r\n") + 2;
    ok = ok && file.append(text.left(firstLineEnd));
    qsizetype at = firstLineEnd;
    // One line is written per row, with events served between them. The first failed append ends
    // the loop, and ok then keeps finish from being called.
    for (qsizetype i = 0; ok && i < rows.size(); ++i) {
        platform::doevents();
        const qsizetype end = text.indexOf("\r\n", at) + 2;
        ok = file.append(text.mid(at, end - at));
        at = end;
    }
    ok = ok && file.finish();
    // Cleared before the outcome is looked at, so the failure path and the launcher's start both
    // leave the button usable.
    m_writing = false;
    if (!ok) {
        platform::warn(this,
                       platform::writeFailedText(QStringLiteral("데이터 처리 도중 에러가 발생했습니다. 다시 시도해 주세요."),
                                                 file.failure()),
                       QStringLiteral("파일 오류"));
        return;
    }
    if (!startLauncher())
        dataProcessingFailed(this);
}

// Writes no list of its own, so time.ini stays as the last run of wizard2 left it.
void Wizard2::ButtonPlus2_Click()
{
    if (!consented())
        return;
    // Both results are taken before either is tested, so the page is opened even if the launcher
    // fails, and two failures give a single message.
    const bool launcher = startLauncher();
    const bool browser = platform::desktop().openUrl(common::webSpaceFile(QStringLiteral("vtest1.html")));
    if (!launcher || !browser)
        dataProcessingFailed(this);
}

// ---- the clock check ----

void Wizard2::showStep(const SyncStep &step)
{
    Label->setText(step.label);
    timedownbar->setValue(step.bar);
}

// Only the click resets m_sync. Further exchanges call Command1Click directly and so keep what the
// earlier ones gathered.
void Wizard2::command1_Click()
{
    m_sync.begin();
    Command1Click();
}

// Ends the current exchange and may be called when there is none: the timer and the collected
// bytes are cleared in either case.
void Wizard2::Winsock1_Close()
{
    m_replyTimer->stop();
    m_reply.clear();
    if (!m_socket)
        return;
    QTcpSocket *old = m_socket;
    // m_socket is emptied and the signals are cut before abort, because abort can emit
    // disconnected, whose handler would otherwise come back in here.
    m_socket = nullptr;
    old->disconnect(this);
    old->abort();
    // Not a plain delete: this can run inside one of the socket's own signals, and Qt still needs
    // the object when the handler returns.
    old->deleteLater();
}

bool Wizard2::connected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

// Opens the connection and waits until it stands or the deadline passes. Request and reply are not
// handled here but in the socket's signal handlers, so returning without a message does not mean
// that the exchange is over.
void Wizard2::Command1Click()
{
    showStep(m_sync.step(ClockSync::Phase::Start));
    const int deadline = TimeToQuit(2);
    Winsock1_Close();
    const QUrl server = registrationUrl();
    auto *socket = new QTcpSocket(this);
    m_socket = socket;
    // All handlers are connected before connectToHost, so that no early signal is missed.
    connect(socket, &QTcpSocket::connected, this, [this] { Winsock1_Connect(); });
    connect(socket, &QTcpSocket::readyRead, this, [this] { Winsock1_DataArrival(false); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        // The other side closing is no error: the old control told it as its Close event.
        if (socket == m_socket && error != QAbstractSocket::RemoteHostClosedError)
            Winsock1_Error(socket->errorString());
    });
    // A late signal from a socket already replaced is dropped, or it would close the exchange that
    // took its place.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (socket != m_socket)
            return;
        // Closed while a reply is awaited: what came is all that will come.
        if (m_replyTimer->isActive())
            Winsock1_DataArrival(true);
        else
            Winsock1_Close();
    });
    // Port 80 is used when the configured address names no port.
    socket->connectToHost(server.host(), quint16(server.port(80)));

    // A guarded pointer, because the wait serves events and the socket may be closed and deleted
    // meanwhile; a raw pointer would then dangle.
    const QPointer<QTcpSocket> mine = socket;
    probeWait(deadline, [this, mine] { return mine != m_socket || (mine && mine->state() == QAbstractSocket::ConnectedState); });
    // A click served by the wait started over on a socket of its own; that run goes on.
    if (mine != m_socket || connected())
        return;
    cannotConnect();
}

// The common end for a connection that did not come about in time, a reply that outlasted the
// timer and a connection closed without a single byte. The bar goes back to 0.
void Wizard2::cannotConnect()
{
    platform::dialogs().messageBox(this,
                                   QStringLiteral("대상 서버에 접속할 수 없습니다. 인터넷 접속 환경 혹은 수강신청 기간을 확인해 주세요."),
                                   QStringLiteral("접속 에러"), platform::MsgButtons::OK, platform::MsgIcon::Critical);
    Winsock1_Close();
    showStep({QStringLiteral("대상 서버에 접속할 수 없습니다."), 0});
}

void Wizard2::Winsock1_Connect()
{
    showStep(m_sync.step(ClockSync::Phase::Connected));
    const QUrl server = registrationUrl();
    const QByteArray request = clockRequest(server.host());
    // Covers both a missing socket and one that has dropped since, so the write below has a live
    // connection.
    if (!connected())
        return;
    showStep(m_sync.step(ClockSync::Phase::Request));
    m_socket->write(request);
    // A reply that never comes must not leave the check waiting for ever.
    m_replyTimer->start(g_replyTimeLimitMs);
}

// Called with false for each batch of bytes and with true once the server has closed. Bytes gather
// in m_reply across calls until there is enough to read.
void Wizard2::Winsock1_DataArrival(bool closed)
{
    // After a close the socket is no longer connected but can still hold unread bytes, so the
    // connection is required only while closed is false.
    if (!m_socket || (!closed && !connected()))
        return;
    // The head of the reply may come in pieces: its Date header lies within the first 100
    // characters, so the reply is read once that much, or the whole head, has come.
    m_reply += m_socket->readAll();
    // An open connection with 60 bytes and no blank line waits for more; 100 bytes, or a shorter
    // head ended by its blank line, go on. After a close whatever came is used.
    if (!closed && m_reply.size() < 100 && !m_reply.contains("\r\n\r\n"))
        return;
    // Reached only after a close, since an open connection with nothing collected has returned
    // above.
    if (m_reply.isEmpty()) {
        cannotConnect();
        return;
    }
    m_replyTimer->stop();
    // Copied out before Winsock1_Close empties m_reply. Latin-1 turns each byte into one
    // character, so no byte can fail to convert.
    const QString reply = QString::fromLatin1(m_reply.left(500));
    showStep(m_sync.step(ClockSync::Phase::Reply));
    // The local time is taken together with the reply and before the pause and the boxes below,
    // which would otherwise add to the difference between the clocks.
    const ClockSync::Outcome out = m_sync.reply(reply, platform::now());
    Winsock1_Close();
    if (!out.readable) {
        unreadableReply();
        return;
    }
    // The sleep blocks the whole window, and only positive pauses are taken: a negative value cast
    // to ulong would become a huge one.
    if (out.pauseMs > 0)
        QThread::msleep(ulong(out.pauseMs));
    for (const SyncStep &s : out.steps)
        showStep(s);
    if (out.again) {
        QThread::msleep(200);
        // The next exchange starts inside this handler, which is why each has its own socket. The
        // return leaves the closing message to the last exchange.
        Command1Click();
        return;
    }
    platform::dialogs().messageBox(this, m_sync.finalText(), QString(), platform::MsgButtons::OK,
                                   platform::MsgIcon::Information);
}

// Leaves the socket alone, as the caller has closed it already.
void Wizard2::unreadableReply()
{
    platform::dialogs().messageBox(this,
                                   QStringLiteral("대상 서버의 응답에서 시각 정보를 찾을 수 없습니다. 다시 시도해 주세요."),
                                   QStringLiteral("접속 에러"), platform::MsgButtons::OK, platform::MsgIcon::Critical);
    showStep({QStringLiteral("대상 서버의 시각 정보를 읽을 수 없습니다."), 0});
}

void Wizard2::Winsock1_Error(const QString &description)
{
    platform::dialogs().messageBox(this, description, QStringLiteral("접속 에러"), platform::MsgButtons::OK,
                                   platform::MsgIcon::Critical);
    showStep({QStringLiteral("오류가 발생했습니다. 다시 시도해 주세요."), 0});
}

} // namespace dormant
