// One Tavolin per data folder: a second copy started on the same data folder is refused with a
// message, and the first copy's window is brought forward.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;
class QWidget;

namespace app {

// The first copy on a data folder holds "Tavolin.instance.lock" there (a lock left by a killed
// copy is noticed and taken over) and listens on a local socket named after the folder; a later
// copy finds the lock held, asks the first through that socket to come forward, and ends. A lock
// that cannot be made at all, because the data folder cannot be written, is no other copy's:
// that copy is told apart (folderError) and is not refused.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    SingleInstance();
    ~SingleInstance() override;

    // True for the first copy on this data folder.
    bool first() const { return m_first; }
    // Not first because the data folder cannot be written (no other copy can hold the lock
    // either): the errno of making a file there; 0 otherwise.
    int folderError() const { return m_folderError; }
    // First copy: called, on the event loop, when a later copy asks it to come forward.
    std::function<void()> bringForward;
    // Later copy: asks the first copy to come forward; false when it could not be reached.
    bool askFirstForward();

    // The local socket's name for a data folder.
    static QString serverName(const QString &dataFolder);

private:
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    bool m_first = false;
    int m_folderError = 0;
};

// Shows a window, minimised or hidden behind others, in front.
void bringWindowForward(QWidget &window);

// Tavolin's claim on its data folder at its start. False when this copy is to end: another copy
// runs on the folder (it has been asked forward, and the person told so). A folder that cannot be
// written is told, with the folder and the cause, and the copy goes on: a readable catalogue can
// still be searched, though nothing can be kept there.
bool claimDataFolder(SingleInstance &instance);

// What a copy on a data folder that cannot be written tells the person before it goes on: that a
// catalogue there can still be searched, or, where there is none, that nothing can.
QString unwritableAtStartText(int errnum, bool catalogueThere);

// What a later copy tells the person before it ends.
QString alreadyRunningText();
inline constexpr char alreadyRunningTitle[] = "Tavolin";

} // namespace app
