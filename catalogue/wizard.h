// The catalogue wizard window: year and term of the catalogue to build, the schedule notice,
// the stored catalogues, and the options the run and the restore read.
#pragma once

#include "common/core/CommandGuard.h"
#include "platform/core/WholeFile.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;

namespace platform {
class ButtonPlus;
}

class wizard : public QDialog
{
    Q_OBJECT
public:
    // built, when given, is called once the window stands, with the window: whoever builds
    // the older runs attaches them there, so this folder does not depend on theirs.
    explicit wizard(QWidget *parent = nullptr, const std::function<void(wizard &)> &built = {});
    ~wizard() override;

    // The catalogue run, filled in by whoever builds it: the Click of ButtonPlus7 calls it
    // with this window. While it is empty the button does nothing.
    std::function<void(wizard &)> runCatalogue;
    // Sets the main window's title; by default the title of the window this one belongs to.
    std::function<void(const QString &)> setMainTitle;

signals:
    void statusShown(const QString &text);

public:
    // Kept for callers of the window's older interface: they take nothing and do nothing.
    void checkcrl() {}
    void checkcrlr() {}
    void checkexp() {}
    void checkexpr() {}

    // The status line under the settings: Label1 shows text, and statusShown tells whoever
    // watches the run that it did, in step with the window rather than with a timer.
    void showStatus(const QString &text);

    // Appends text and a line break to Text2 and puts the caret at the end.
    void ShowInfo2(const QString &text);
    // The same for the hidden log box Text1 of the older runs.
    void ShowInfo(const QString &text);

    // The marks of the catalogue: pass/fail sections, popularity, taken courses; of the
    // catalogue named, or of "Tavolin.mdb" when none is.
    void suadd(const QString &catalog = {});
    void scoreadd(const QString &catalog = {});
    void retakeadd(const QString &catalog = {});
    // The shared end rule of the run and the restore for the taken-course file: applied while
    // Check8 is ticked, deleted while it is enabled and unticked. The run applies the flags to
    // its new catalogue and deletes the file only once that has taken the old one's place.
    void applyRetakeRule();
    void applyTakenCourses(const QString &catalog = {});
    void dropUnwantedTakenCourses();
    // Keeps the catalogue of this year and term among the stored ones. A year or term that
    // could name a file outside the data folder is refused (catalogue::safeNamePart).
    bool savearchive(platform::WriteFailure *failure = nullptr);

    // Warnings of the current run, shown after its final message (the older runs' runreport).
    QString runwarnings;
    // Set by the older catalogue runs at their start: the number of ticked area boxes (which
    // their page parsers read as the area count) and the path of the catalogue they build.
    qint16 colcount = 0;
    QString mdbpath;

    // The run and the restore pump while they work; a click they serve must not start either
    // of them a second time, nor may a close end the window under them.
    common::RunningCommands running;

    // Controls, by their names.
    QGroupBox *FramePlus2, *FramePlus1, *FramePlus4, *FramePlus3;
    QLabel *Label4, *Label2, *Label3, *Label1;
    QComboBox *Combo1, *Combo2;
    QListWidget *List1;
    QProgressBar *pbar;
    platform::ButtonPlus *ButtonPlus7, *ButtonPlus6;
    QCheckBox *Check6, *Check2, *Check1, *Check8;
    QPlainTextEdit *Text2;
    // Hidden controls of the older runs; nothing shows them.
    QCheckBox *Check3, *Check4, *Check5, *Check7;
    platform::ButtonPlus *ButtonPlus1, *ButtonPlus2, *ButtonPlus3, *ButtonPlus4, *ButtonPlus5;
    platform::ButtonPlus *command2, *Command1;
    QPlainTextEdit *Text1;
    QLabel *Label5, *Label6, *Label7, *Labelhak, *Image1;
    std::array<QCheckBox *, 29> col{};

    // Whether a run or a restore is under way: it replaces the catalogue when it ends.
    bool working() const;
    // Set by the catalogue run while its server test waits, before anything has changed: the
    // window may then be closed, and the close ends the test at once.
    bool serverTestWaiting = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // While a run or a restore changes things the person cannot close the window (its close
    // button, Escape): the window is the work's only sign and where its end is told. The run's
    // server test changes nothing, and a close there ends the run before it begins.
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void load();
    void favresetbox();
    void refreshFavouritesBox();
    void storedMode(bool on);
    void graduateBoxes(bool on);
    void restore();
};
