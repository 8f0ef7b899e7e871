// The registration wizard window: the hot-key list of up to seven timetable courses with its
// swaps, the course hand-off file and the launcher's start, and the registration server's clock
// check over a plain socket.
#pragma once

#include "dormant/core/ClockSync.h"
#include "dormant/core/HotKeyList.h"

#include <QDialog>
#include <QPointer>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QTcpSocket;
class QTimer;

namespace common {
class MainState;
}

namespace platform {
class ButtonPlus;
class Grid;
}

namespace dormant {

// What the window reads of the main window, once, when it loads.
struct Wizard2Host {
    const common::MainState &state;   // choclass, the courses placed
    const platform::Grid &grdthis12;  // the timetable list
};

class Wizard2 : public QDialog
{
    Q_OBJECT
public:
    explicit Wizard2(const Wizard2Host &host, QWidget *parent = nullptr);
    ~Wizard2() override;

    // Writes "time.ini" from the list and starts the launcher with "anfang". (The window's
    // procedure of the same name; C++ keeps that name for the constructor.)
    void wizard2();
    void ButtonPlus1_Click();
    void ButtonPlus2_Click();
    // The swaps: downk exchanges rows k and k + 1, upk rows k and k - 1.
    void down_Click(int k);
    void up_Click(int k);

    // The clock check: the click starts over at the first exchange; Command1Click runs the
    // connection part of one exchange.
    void command1_Click();
    void Command1Click();

    // How long an exchange waits for the reply to its request before the check gives up.
    static void setReplyTimeLimitMs(int ms);
    static int replyTimeLimitMs();

    const ClockSync &sync() const { return m_sync; }

    platform::ButtonPlus *ButtonPlus1 = nullptr, *ButtonPlus2 = nullptr, *command1 = nullptr;
    std::array<platform::ButtonPlus *, kHotKeys> down{}, up{};
    QCheckBox *Check1 = nullptr;
    QGroupBox *FramePlus2 = nullptr;
    QLabel *Label4 = nullptr, *Label = nullptr;
    platform::Grid *grdmacro = nullptr;
    QProgressBar *timedownbar = nullptr;

private:
    void build();
    void load(const Wizard2Host &host);
    QList<HotKeyRow> listRows() const;
    void showRows(const QList<HotKeyRow> &rows);
    void swap(int first, int other);
    bool startLauncher();
    bool consented();

    // The socket, standing in for the old window's Winsock control. A fresh one per exchange:
    // the next exchange starts from inside the last one's reply handler.
    void Winsock1_Close();
    bool connected() const;
    void Winsock1_Connect();
    void Winsock1_DataArrival(bool closed);
    void Winsock1_Error(const QString &description);
    void showStep(const SyncStep &step);
    void cannotConnect();
    void unreadableReply();

    ClockSync m_sync;
    QPointer<QTcpSocket> m_socket;
    QTimer *m_replyTimer = nullptr;
    QByteArray m_reply;
    bool m_writing = false;
};

} // namespace dormant
