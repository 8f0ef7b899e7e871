// The settings files of the data folder, their templates and their default values.
//
// Every file is a fixed sequence of records (common/core/SettingsRecords.h) read back by
// position. A reader never fails: a missing file, or one that ends early, gives the default
// values for the records it lacks.
#pragma once

#include "platform/core/WholeFile.h"

#include <QList>
#include <QMargins>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace common {

// Names in the data folder, spelled as the programs spell them.
inline const QString kSettingsFile = QStringLiteral("\\Tavolin.ini");
inline const QString kConditionsFile = QStringLiteral("\\Tavolin2.ini");
inline const QString kPlacementFile = QStringLiteral("\\Tavolin3.ini");
inline const QString kArchiveListFile = QStringLiteral("\\TavolinL.ini");
inline const QString kColourFile = QStringLiteral("\\TavolinC.ini");
inline const QString kRetakeFile = QStringLiteral("\\TavolinSC.ini");
inline const QString kCalculatorFrameFile = QStringLiteral("\\Pellund.ini");

// ---- "\Tavolin.ini": three favourite areas and the delete-catalogue-at-start flag ----

// The placeholder of a free favourite-area slot (1 to 3): "영역선택 #1" …
QString areaPlaceholder(int slot);

struct SettingsFile {
    QString area1 = areaPlaceholder(1);
    QString area2 = areaPlaceholder(2);
    QString area3 = areaPlaceholder(3);
    // Only 1 deletes the catalogue at the next start; every other value keeps it.
    int deleteAtStart = 0;

    QString area(int slot) const;
    void setArea(int slot, const QString &text);
};

SettingsFile readSettings();
// Double quotes in the areas are dropped on writing, so that the next read sees the same four
// records (see RecordWriter::text).
bool writeSettings(const SettingsFile &s, platform::WriteFailure *failure = nullptr);

// ---- "\TavolinC.ini": the 15 block colours, each red + 256 × green + 65536 × blue ----

using ColourTable = std::array<qint32, 15>;

ColourTable defaultColours();
ColourTable readColours();
bool writeColours(const ColourTable &colours, platform::WriteFailure *failure = nullptr);

// ---- "\Tavolin3.ini": the main window's placement, in twips ----

// The frame a window manager that never answers the frame question before a window is shown gave
// the main window, in the screen's own pixels, and the name that window manager gives itself:
// kept after the placement so that the next start under it need not wait for the answer.
struct KeptFrame {
    QString manager;
    QMargins frame;
    bool operator==(const KeptFrame &) const = default;
};

struct WindowPlacement {
    // Records 1 and 2 as written: "1" when a placement was saved; "0" normal, "2" maximised.
    QString marker;
    QString state;
    double width = 0, height = 0, top = 0, left = 0;
    // Records 7 to 11, where a start kept them: the window manager's name, then the frame's
    // left, top, right and bottom; none where an edge is negative or wider than any frame.
    std::optional<KeptFrame> frame;

    bool saved() const { return marker == QLatin1String("1"); }
    bool maximised() const { return state == QLatin1String("2"); }
    int stateValue() const;
};

// A file with fewer than its six records counts as no saved placement (marker empty), so
// that a damaged file never sizes the window to nothing.
WindowPlacement readWindowPlacement();
// Writes the marker "1", the state and the four bounds, and the frame where one is kept.
bool writeWindowPlacement(int state, double width, double height, double top, double left,
                          const std::optional<KeptFrame> &frame = std::nullopt,
                          platform::WriteFailure *failure = nullptr);
// Keeps the frame after the placement the file holds, which stays what it was; false, with
// nothing written, where the file holds no placement records.
bool keepWindowFrame(const KeptFrame &frame, platform::WriteFailure *failure = nullptr);

// ---- "\Pellund.ini": the frame the grade calculator's window got, where Tavolin kept none ----

// The window manager's name and the frame's left, top, right and bottom, as after the placement
// above; nothing where the file holds fewer than those five records or an edge no frame has.
// Pellund's own, so that it never writes Tavolin's placement file.
std::optional<KeptFrame> readCalculatorFrame();
bool keepCalculatorFrame(const KeptFrame &frame, platform::WriteFailure *failure = nullptr);

// ---- "\Tavolin2.ini": the area choice of the dormant catalogue runs; written only ----

// The mode letter ("Y", "E" or "N") and the states of the 29 area boxes, in index order.
bool writeConditions(const QString &mode, const std::array<int, 29> &boxes,
                     platform::WriteFailure *failure = nullptr);

// ---- "\TavolinL.ini": the list of stored catalogues, newest first ----

struct ArchiveList {
    QString countText; // record 1 as read
    double count = 0;  // its numeric value; 0 or not a number means an empty list
    QStringList entries; // up to count entries, as many as the file holds
};

ArchiveList readArchiveList();
// Writes the number of entries, then the entries.
bool writeArchiveList(const QStringList &entries, platform::WriteFailure *failure = nullptr);

// ---- "\TavolinSC.ini": the taken courses the grade calculator hands to the catalogue ----

struct RetakeRow {
    bool retake = false; // "Y": may be retaken; "N": may not
    QString name;
};

// One row a line; the name is everything after the line's first "/", double quotes removed.
// Written as UTF-8, with a byte-order mark only where the reading would otherwise take the file
// for CP949 (platform::utf8ThatReadsBack).
QList<RetakeRow> readRetakeFile();
bool writeRetakeFile(const QList<RetakeRow> &rows, platform::WriteFailure *failure = nullptr);

// ---- Templates ----

// The template name of a settings file: "\Tavolin.ini" -> "\Tavolin_I.ini".
QString templateName(const QString &file);
// The bytes of the template of one of the five files the start-up requires (empty for any
// other name).
QByteArray templateBytes(const QString &file);
// The five files the start-up requires, in the order it checks them.
QStringList requiredSettingsFiles();

// What the installation does: puts each missing template into the data folder.
bool installTemplates();
// The start-up's step: each missing file gets its template's name (the template is moved, and
// so used up). True when all five files exist afterwards.
bool restoreSettingsFiles();

} // namespace common
