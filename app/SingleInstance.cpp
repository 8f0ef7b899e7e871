/*
 * Decides at start whether this copy may use the data folder, by a lock file, and lets a refused
 * copy signal the holder over a local socket. The constructor leaves one of three states: first,
 * and set to listen; not first, with a nonzero folder error; or not first with zero, meaning
 * another copy holds the lock. claimDataFolder turns that state into a message, if one is due, and
 * a go-on or end answer.
 */
#include "app/SingleInstance.h"

#include "common/core/CatalogDb.h"
#include "common/core/CatalogueLock.h"
#include "common/core/DataFolder.h"
#include "platform/Dialogs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

#include <cerrno>

namespace app {

namespace {
const QByteArray kForward = QByteArrayLiteral("forward\n");
}

// The canonical path resolves symbolic links and "..", so two spellings of one existing folder
// give one name. Sixteen hex digits keep 64 bits of the hash, and the name stays short however
// long the path is.
QString SingleInstance::serverName(const QString &dataFolder)
{
    const QByteArray path = QDir(dataFolder).canonicalPath().toUtf8();
    return QStringLiteral("tavolin-")
           + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(16));
}

SingleInstance::SingleInstance()
    : m_lock(std::make_unique<QLockFile>(common::dataFile(QStringLiteral("\\Tavolin.instance.lock"))))
{
    // A copy runs for days: only a lock whose process is gone is stale.
    m_lock->setStaleLockTime(0);
    m_first = m_lock->tryLock(0);
    if (!m_first) {
        // Held by another copy, or not made at all: the folder tells which (a lock left by a
        // killed copy in a folder that has since become read-only looks held, too).
        m_folderError = common::dataFolderWriteError();
        // The folder can be written, yet the lock failed for some reason other than being held. A
        // nonzero code is still needed: with 0, claimDataFolder would take this for a running copy
        // and end.
        if (m_folderError == 0 && m_lock->error() != QLockFile::LockFailedError)
            m_folderError = EIO;
        return;
    }
    const QString name = serverName(common::dataFolder());
    // A socket a killed first copy left behind; the lock says nobody listens on it.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(name);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                if (!peer->readAll().contains(kForward.trimmed()))
                    return;
                // Tested at each request, since startTavolin sets it only after the claim and
                // clears it when loading fails.
                if (bringForward)
                    bringForward();
            });
        }
    });
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::askFirstForward()
{
    QLocalSocket socket;
    socket.connectToServer(serverName(common::dataFolder()));
    if (!socket.waitForConnected(2000))
        return false;
    socket.write(kForward);
    const bool sent = socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    return sent;
}

void bringWindowForward(QWidget &window)
{
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

bool claimDataFolder(SingleInstance &instance)
{
    // Comes before first(), which is false in this case too; asked later, an unwritable folder
    // would be reported as another copy running.
    if (instance.folderError() != 0) {
        platform::warn(nullptr, unwritableAtStartText(instance.folderError(), common::catalogExists()),
                       QString::fromUtf8(common::dataFolderUnwritableTitle));
        return true;
    }
    if (instance.first())
        return true;
    instance.askFirstForward();
    platform::warn(nullptr, alreadyRunningText(), QString::fromUtf8(alreadyRunningTitle));
    return false;
}

QString unwritableAtStartText(int errnum, bool catalogueThere)
{
    if (!catalogueThere)
        return common::dataFolderUnwritableText(errnum)
               + QStringLiteral("\r\n\r\n수강편람이 없고 새로 받을 수도 없으므로 검색할 수 있는 강좌가 없습니다. "
                                "설정과 관심 강의 목록도 저장되지 않습니다.");
    return common::dataFolderUnwritableText(errnum)
           + QStringLiteral("\r\n\r\n수강편람은 읽고 검색할 수 있지만, 설정과 관심 강의 목록은 저장되지 않고 "
                            "수강편람을 새로 받거나 고칠 수 없습니다.");
}

QString alreadyRunningText()
{
    return QStringLiteral("Tavolin이 이미 실행 중입니다.\r\n\r\n"
                          "같은 데이터 폴더를 쓰는 Tavolin은 하나만 실행할 수 있습니다. 열려 있는 Tavolin 창을 사용해 주세요.");
}

} // namespace app
