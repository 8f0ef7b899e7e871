// The campus navigator: the small window map2 beside the main window that shows the building of
// the selected course, and the commands that drive it (the "Map" check box, the room label's
// change, the main window's resize, minimise and close).
#pragma once

#include "common/core/MainState.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;

namespace platform {
class ButtonPlus;
}

namespace map {

class CampusMap;

// The navigator window: the map over one row of buttons, big as designed or small.
class map2 : public QWidget
{
    Q_OBJECT
public:
    explicit map2(const QString &mapFile, QWidget *owner = nullptr);

    // The window's outer size and place in twips, as the old toolkit gave them.
    int widthTwips() const;
    int heightTwips() const;
    int leftTwips() const;
    int topTwips() const;
    void moveTwips(int left, int top);
    // The outer size in pixels, border and caption counted as the old toolkit counted them.
    QSize outerSize() const;
    // The outer size the window takes on the screen: with the frame its window manager gives it
    // (known once framed, else asked for), or the designed one where no window manager frames it.
    QSize framedSize();
    // Moves the window's frame to `at` and holds it there until the window manager has placed
    // it: a window manager may put a tool window where it likes as it maps it, or frame it
    // after placing it. Once it has stood there, a move is the person's.
    void placeAt(QPoint at);

    // The layout toggle between the big and the small window.
    void buttonplus4_Click();
    // Created and never toggled: the small layout's caption offered and the marker kept.
    bool inDesignState() const;

    CampusMap *Shock1 = nullptr;
    platform::ButtonPlus *ButtonPlus1 = nullptr, *ButtonPlus2 = nullptr, *ButtonPlus3 = nullptr,
                        *ButtonPlus4 = nullptr, *ButtonPlus5 = nullptr;

signals:
    // The close box was used.
    void closedByPerson();
    // The person switched the layout with the window's own button: the window has a new size.
    void layoutSwitchedByPerson();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void setSizeTwips(int width, int height);
    void holdPlace();

    QPoint m_placeAsked;
    int m_placeHolds = 0; // moves back to the asked place left before one is taken as the person's
};

struct NavigatorHost {
    common::MainState &state; // the room label, the course number, howloading
    QCheckBox &Checknavi;     // "Map"
    QWidget *owner = nullptr; // the main window: owns the navigator and keeps the focus
    // Where a navigator of this outer size docks beside the main window now (screen pixels);
    // `bringingUp`: the navigator is being brought up, not following the main window.
    std::function<QPoint(QSize, bool bringingUp)> dockPoint{};
    // The map file; the program's folder unless a test says otherwise.
    QString mapFile{};
};

class Navigator
{
public:
    explicit Navigator(NavigatorHost host);
    ~Navigator();
    Navigator(const Navigator &) = delete;
    Navigator &operator=(const Navigator &) = delete;

    // The check box's tick or untick.
    void Checknavi_Click();
    // The room label got a new text: the navigator marks its building, or none where the text
    // names no building it shows.
    void Labelwhere_Change();
    // The main window moved or was resized (the navigator docks again) or was minimised: a
    // navigator that does not exist yet is created hidden in its design state; neither shows it.
    void dockMap2();
    void hideMap2();
    // The main window moved: a navigator that exists docks again (none is created).
    void followMap2();
    // The main window closes: the navigator closes with it.
    void unloadMap2();

    // The window, while it exists.
    map2 *window() const { return m_window; }
    // The clips highlighted last; they outlive the window.
    const QString &sakimc() const { return m_sakimc; }
    const QString &sakin() const { return m_sakin; }

private:
    map2 *navigator(); // the window, created when there is none
    // Closes the window; the box is cleared unless the box's own click closes it.
    void closeNavigator(bool fromCheckBox);
    void showWithoutActivating();
    void dock(map2 &window, bool bringingUp);
    void rest();

    NavigatorHost m_host;
    QPointer<map2> m_window;
    QString m_sakimc, m_sakin;
};

// The map file beside the program (or, in the build tree, beside the main program).
QString defaultMapFile();

} // namespace map
