// The grade calculator's window: the grade sheet, the statistics under it, its menus.
#pragma once

#include "calculator/AverageLabel.h"
#include "calculator/core/GradeScale.h"
#include "common/core/CommonDialogControl.h"

#include <QMainWindow>

#include <array>
#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;

namespace platform {
class ButtonPlus;
class Grid;
} // namespace platform

namespace calculator {

struct Transcript;
struct VirtualLabels;
struct VirtualRow;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);

    // The start: the size limits, the sheet's columns, the choosers' lists, and a grade-sheet
    // file named by the command line (the program's arguments as one text).
    void Load(const QString &commandLine);

    void initialgrid();
    // The outer size held to 825 pixels wide and 200 to 1000 high; and let go again.
    void hooksize();
    void unhooksize();

    // A click on a column's header: ascending, then descending, each column on its own.
    void grdThis_ColumnClick(int column);
    // File menu item 0: the transcript window, whose import replaces the sheet and its
    // statistics; the sheet before stays whole until then.
    void newSheet();
    // Before the sheet is replaced or the window closed: a sheet with changes not saved asks
    // whether to save them (Yes saves, No lets them go, Cancel keeps the sheet); whether to go on.
    bool keepChangesAsked(const QString &title);
    // The 100-point message.
    void ButtonPlus3_Click();
    // The help page in the maker's web space.
    void showHelp();

    // A transcript that was read: its rows in place of the sheet's with their retake marks, its
    // statistics, the labels they give, and both buttons enabled.
    void takeTranscript(const Transcript &transcript);

    // File menu items 1 and 2: a grade-sheet file opened in place of the sheet, and the sheet
    // saved with its statistics (calculator/SheetFile.cpp).
    void openCommand();
    // Whether a file was written.
    bool saveCommand();
    // A grade-sheet file in place of the sheet, then fileloader; a file that cannot be read is
    // told and leaves the sheet, the statistics and the labels as they were.
    bool loadSheet(const QString &path);
    // The statistics and labels from the items of a freshly loaded sheet; both buttons enabled.
    void fileloader();
    // File menu item 3: the sheet as one HTML page (calculator/SheetExport.cpp).
    void htmltime();
    // MNUS 0: the sheet's courses flagged as taken in the main program's catalogue
    // (calculator/WriteBack.cpp).
    void MNUS_Click();

    // What-if editing (calculator/WhatIf.cpp). A click on a cell opens the chooser it allows
    // over that cell; a choice changes the row, the virtual statistics and their labels.
    void grdThis_RequestEdit(int row, int col, int key, bool &cancel);
    void Combo1_Click(); // another grade
    void Combo2_Click(); // the course left out or taken back in
    void Combo3_Click(); // "전선" or "일선"
    // Virtual semesters and courses: ButtonPlus1 opens Form3 afresh; a double-click on a
    // virtual row takes it out again.
    void ButtonPlus1_Click();
    void grdThis_DblClick(int row);
    // A virtual row as the new first row of the sheet.
    void insertVirtualRow(const VirtualRow &row);
    // The virtual labels that were given new texts.
    void showVirtualLabels(const VirtualLabels &labels);
    // Every figure below the sheet from gradestats, after an import or a file load: a figure
    // the sheet has no value for (no graded or major course, fewer than two regular
    // semesters, no F course) is left empty, never showing an earlier sheet's value.
    void showFigures(bool fCourse, qint32 virtualSemesters);

    // The window's outer size (frame included) in pixels.
    QSize outerSize() const;

    // The grade sheet's statistics.
    GradeStats gradestats;
    // The sheet holds what no file holds: an import, a what-if change or a virtual row since the
    // sheet was last opened or saved.
    bool sheetChanged = false;
    // Opens a grade-sheet file named on the command line; not set, such a file is not opened.
    std::function<void(const QString &path)> openSheetAtStart;
    // The path the Open dialog gave last; empty when it was cancelled.
    QString sheetpath;
    // The export's file dialog: its title, filter and last choice.
    common::CommonDialogControl CommonDialog1;

    // Controls, by their names.
    QGroupBox *Frameplus1 = nullptr;
    platform::Grid *grdThis = nullptr;
    QComboBox *Combo1 = nullptr; // what-if grade, list only
    QComboBox *Combo2 = nullptr; // leave a course out or take it back
    QComboBox *Combo3 = nullptr; // what-if category, list only
    QLabel *Label12 = nullptr;   // the recent-semester average
    QLabel *Label13 = nullptr;   // the F credits
    QGroupBox *FramePlus4 = nullptr;
    QLabel *Label9 = nullptr, *hakgis = nullptr, *Label11 = nullptr, *vhakgis = nullptr;
    QGroupBox *FramePlus2 = nullptr;
    QLabel *Label1 = nullptr, *real1 = nullptr, *Label2 = nullptr, *real2 = nullptr;
    QLabel *Label3 = nullptr, *real3 = nullptr, *Label4 = nullptr, *real4 = nullptr;
    QGroupBox *FramePlus3 = nullptr;
    QLabel *Label8 = nullptr, *v1 = nullptr, *Label7 = nullptr;
    AverageLabel *v2 = nullptr;
    QLabel *Label6 = nullptr, *v3 = nullptr, *Label5 = nullptr;
    AverageLabel *v4 = nullptr;
    platform::ButtonPlus *ButtonPlus1 = nullptr; // virtual semester or course
    platform::ButtonPlus *ButtonPlus3 = nullptr; // 100-point conversion
    QLabel *Label10 = nullptr;

    QMenu *MNUFileTOP = nullptr;
    std::array<QAction *, 6> MNUFile{};
    QMenu *MNUSTOP = nullptr;
    std::array<QAction *, 1> MNUS{};
    QMenu *MNUHelpTOP = nullptr;
    std::array<QAction *, 2> MNUHelp{};

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void connectWhatIf();

    bool opengradesheet();
    bool savegradesheet();
    // The file's rows in place of the sheet's, when it is a whole grade sheet; told otherwise.
    bool loadRows(const QString &path);

    bool m_sizeHook = false;
    bool m_writingBack = false;
};

} // namespace calculator
