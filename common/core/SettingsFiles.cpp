// The settings files of the data folder, record by record.
#include "common/core/SettingsFiles.h"

#include "common/core/DataFolder.h"
#include "common/core/SettingsRecords.h"
#include "common/core/Text.h"
#include "platform/core/KoreanText.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace common {

QString areaPlaceholder(int slot)
{
    return QStringLiteral("영역선택 #%1").arg(slot);
}

// Slots count from 1. Any other slot reads as an empty text here and is ignored by setArea, so a
// wrong number changes no area.
QString SettingsFile::area(int slot) const
{
    switch (slot) {
    case 1: return area1;
    case 2: return area2;
    case 3: return area3;
    default: return QString();
    }
}

void SettingsFile::setArea(int slot, const QString &text)
{
    switch (slot) {
    case 1: area1 = text; break;
    case 2: area2 = text; break;
    case 3: area3 = text; break;
    default: break;
    }
}

// The records carry no names, so the reads must keep the order in which settingsBytes writes:
// three area texts, then the number. Each text read is handed the field's own default.
SettingsFile readSettings()
{
    RecordReader r(dataFile(kSettingsFile));
    SettingsFile s;
    s.area1 = r.text(s.area1);
    s.area2 = r.text(s.area2);
    s.area3 = r.text(s.area3);
    // The clamp works on the long long, before the narrowing to int: 40000 becomes 32767 and does
    // not wrap.
    s.deleteAtStart = int(std::clamp<long long>(r.integer(0), -32768, 32767));
    return s;
}

namespace {

QByteArray settingsBytes(const SettingsFile &s)
{
    RecordWriter w;
    w.text(s.area1).text(s.area2).text(s.area3).integer(s.deleteAtStart);
    return w.bytes();
}

// One number per colour in table order, without a count before them; readColours relies on that
// order, so a colour is known only by its position.
QByteArray colourBytes(const ColourTable &c)
{
    RecordWriter w;
    for (qint32 v : c)
        w.integer(v);
    return w.bytes();
}

QByteArray conditionsBytes(const QString &mode, const std::array<int, 29> &boxes)
{
    RecordWriter w;
    w.text(mode);
    for (int v : boxes)
        w.integer(v);
    return w.bytes();
}

// The count goes first because readArchiveList takes its number of entries from the first record.
// An empty list is the single record 0.
QByteArray archiveBytes(const QStringList &entries)
{
    RecordWriter w;
    w.integer(entries.size());
    for (const QString &e : entries)
        w.text(e);
    return w.bytes();
}

} // namespace

bool writeSettings(const SettingsFile &s, platform::WriteFailure *failure)
{
    return platform::writeWholeFile(dataFile(kSettingsFile), settingsBytes(s), failure);
}

ColourTable defaultColours()
{
    return {33023, 40896, 15370311, 41504, 43593, 21702, 8594421, 32768,
            16576, 13273088, 45018, 14221988, 4295041, 196, 1278355};
}

ColourTable readColours()
{
    RecordReader r(dataFile(kColourFile));
    ColourTable c = defaultColours();
    // Each entry still holds its default when it is passed as the fallback for its own record.
    for (qint32 &v : c)
        v = qint32(r.integer(v));
    return c;
}

bool writeColours(const ColourTable &colours, platform::WriteFailure *failure)
{
    return platform::writeWholeFile(dataFile(kColourFile), colourBytes(colours), failure);
}

// The state is kept as text and becomes a number only here. It is clamped before the narrowing to
// int, so a text of 40000 gives 32767. keepWindowFrame writes this number back, not the original
// text.
int WindowPlacement::stateValue() const
{
    return int(std::clamp<long long>(txt::roundEven(txt::val(state)), -32768, 32767));
}

namespace {

// No window manager draws a title bar or a border this wide, at any scale (a title bar of 40
// pixels at 300 % is 120): an edge past it is a damaged record, and counting it would shrink the
// window to a strip.
constexpr long long kWidestFrameEdge = 200;

// The five records of a kept frame, read from where `r` stands; nothing where an edge is one no
// frame has (negative or too wide).
std::optional<KeptFrame> readKeptFrame(RecordReader &r)
{
    KeptFrame f;
    f.manager = r.text();
    long long edges[4];
    for (long long &e : edges) {
        e = r.integer();
        // An edge of 200 still passes; 201 drops the whole frame, the manager text included. The
        // reader is then left partway through the five records, so a caller must not read on from
        // it after an empty result.
        if (e < 0 || e > kWidestFrameEdge)
            return std::nullopt;
    }
    // QMargins takes left, top, right, bottom, the same order in which writeKeptFrame puts the
    // edges down.
    f.frame = QMargins(int(edges[0]), int(edges[1]), int(edges[2]), int(edges[3]));
    return f;
}

void writeKeptFrame(RecordWriter &w, const KeptFrame &frame)
{
    const QMargins &m = frame.frame;
    w.text(frame.manager).integer(m.left()).integer(m.top()).integer(m.right()).integer(m.bottom());
}

} // namespace

WindowPlacement readWindowPlacement()
{
    RecordReader r(dataFile(kPlacementFile));
    WindowPlacement p;
    // With fewer than six records none is used: the caller gets the default placement, not one
    // filled halfway.
    if (r.count() < 6)
        return p;
    p.marker = r.text();
    p.state = r.text();
    p.width = r.number();
    p.height = r.number();
    p.top = r.number();
    p.left = r.number();
    // The frame is an optional tail of five records after the six of the placement, hence 11. A
    // file of six to ten records keeps its bounds and is read without a frame, and a frame with a
    // bad edge costs only the frame.
    if (r.count() >= 11)
        p.frame = readKeptFrame(r);
    return p;
}

namespace {

// Writes the layout readWindowPlacement expects: marker, state, then the bounds as width, height,
// top, left. The array does not name its values, so callers must keep that order. Without a frame
// the file ends after six records and reads back as having none.
bool writePlacementRecords(const QString &marker, int state, const std::array<double, 4> &bounds,
                           const std::optional<KeptFrame> &frame, platform::WriteFailure *failure)
{
    RecordWriter w;
    w.text(marker).integer(state);
    for (double v : bounds)
        w.number(v);
    if (frame)
        writeKeptFrame(w, *frame);
    return w.save(dataFile(kPlacementFile), failure);
}

} // namespace

// Marker "1" tells a placement written here from the template's, which carries "0".
bool writeWindowPlacement(int state, double width, double height, double top, double left,
                          const std::optional<KeptFrame> &frame, platform::WriteFailure *failure)
{
    return writePlacementRecords(QStringLiteral("1"), state, {width, height, top, left}, frame, failure);
}

// Replaces only the frame: the rest is read from the file and written back. The marker is carried
// over, so a template's "0" stays "0" and storing a frame does not make its zero bounds count as a
// kept placement.
bool keepWindowFrame(const KeptFrame &frame, platform::WriteFailure *failure)
{
    const WindowPlacement p = readWindowPlacement();
    // Without a marker there is no placement to attach the frame to. This false comes without a
    // write, so `failure` is left as the caller set it.
    if (p.marker.isEmpty())
        return false;
    return writePlacementRecords(p.marker, p.stateValue(), {p.width, p.height, p.top, p.left}, frame, failure);
}

// This file holds the five frame records alone, with no placement before them.
std::optional<KeptFrame> readCalculatorFrame()
{
    RecordReader r(dataFile(kCalculatorFrameFile));
    if (r.count() < 5)
        return std::nullopt;
    return readKeptFrame(r);
}

bool keepCalculatorFrame(const KeptFrame &frame, platform::WriteFailure *failure)
{
    RecordWriter w;
    writeKeptFrame(w, frame);
    return w.save(dataFile(kCalculatorFrameFile), failure);
}

bool writeConditions(const QString &mode, const std::array<int, 29> &boxes, platform::WriteFailure *failure)
{
    return platform::writeWholeFile(dataFile(kConditionsFile), conditionsBytes(mode, boxes), failure);
}

ArchiveList readArchiveList()
{
    RecordReader r(dataFile(kArchiveListFile));
    ArchiveList a;
    a.countText = r.text();
    a.count = txt::val(a.countText);
    // Entries 1 to count, as many as the file holds; a count beyond any file is not believed.
    const double wanted = std::floor(qMin(a.count, double(r.count())));
    // Both limits are needed. With a count of 5 and three entries the file has four records, so
    // `wanted` is 4, and atEnd() stops the loop after the third entry. A count of 2.7 gives two
    // entries, and zero or less gives none.
    for (int i = 1; i <= wanted && !r.atEnd(); ++i)
        a.entries.append(r.text());
    return a;
}

bool writeArchiveList(const QStringList &entries, platform::WriteFailure *failure)
{
    return platform::writeWholeFile(dataFile(kArchiveListFile), archiveBytes(entries), failure);
}

QList<RetakeRow> readRetakeFile()
{
    QList<RetakeRow> rows;
    QFile f(dataFile(kRetakeFile));
    if (!f.open(QIODevice::ReadOnly))
        return rows;
    QString text = platform::decodeUtf8OrCp949(f.readAll());
    // The pairs go first; replacing single returns before them would turn each "\r\n" into two
    // line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const qsizetype slash = line.indexOf(QLatin1Char('/'));
        if (slash < 0)
            continue; // an empty or foreign line names no course
        RetakeRow row;
        // A line is written as "Y/name" with its quotes, so the part before the slash still has
        // the opening quote. Anything other than exactly that quote and Y counts as no retake.
        row.retake = line.left(slash) == QLatin1String("\"Y");
        // The whole rest of the line, so that a title holding "/" keeps all of itself.
        row.name = line.mid(slash + 1).remove(QLatin1Char('"'));
        rows.append(row);
    }
    return rows;
}

bool writeRetakeFile(const QList<RetakeRow> &rows, platform::WriteFailure *failure)
{
    QByteArray out;
    for (const RetakeRow &row : rows) {
        QString name = row.name;
        // A line break inside a name would split its row in two when read, so it becomes a blank.
        name.replace(QLatin1Char('\r'), QLatin1Char(' '));
        name.replace(QLatin1Char('\n'), QLatin1Char(' '));
        out += '"';
        out += row.retake ? "Y/" : "N/";
        out += name.toUtf8();
        out += "\"\r\n";
    }
    return platform::writeWholeFile(dataFile(kRetakeFile), platform::utf8ThatReadsBack(out), failure);
}

// The suffix goes before the last dot: a.b.txt becomes a.b_I.txt, and a name without a dot gets it
// at the end.
QString templateName(const QString &file)
{
    QString t = file;
    const qsizetype dot = t.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? t + QStringLiteral("_I") : t.insert(dot, QStringLiteral("_I"));
}

// Both installTemplates and restoreSettingsFiles walk this list. A file added here also needs its
// own branch in templateBytes, or its template is written empty.
QStringList requiredSettingsFiles()
{
    return {kSettingsFile, kConditionsFile, kPlacementFile, kArchiveListFile, kColourFile};
}

QByteArray templateBytes(const QString &file)
{
    if (file == kSettingsFile)
        return settingsBytes(SettingsFile{});
    if (file == kConditionsFile) {
        // What the dormant runs would write from their design state: the box unticked, all
        // 29 areas ticked.
        std::array<int, 29> boxes;
        boxes.fill(1);
        return conditionsBytes(QStringLiteral("N"), boxes);
    }
    if (file == kPlacementFile) {
        // Marker "0": the first start keeps the window's designed placement.
        RecordWriter w;
        // All six records are needed, as readWindowPlacement ignores the values of a shorter file.
        w.text(QStringLiteral("0")).integer(0).integer(0).integer(0).integer(0).integer(0);
        return w.bytes();
    }
    if (file == kArchiveListFile)
        return archiveBytes({});
    if (file == kColourFile)
        return colourBytes(defaultColours());
    return {};
}

bool installTemplates()
{
    bool ok = true;
    for (const QString &file : requiredSettingsFiles()) {
        const QString path = dataFile(templateName(file));
        // A template that is already there is left as it is. The write stands before `&& ok` so
        // that one failure does not keep the remaining templates from being written.
        if (!QFileInfo::exists(path))
            ok = platform::writeWholeFile(path, templateBytes(file), nullptr, platform::Replacing::ProgramsOwn) && ok;
    }
    return ok;
}

// Settings files that exist are not touched. The rename uses up the template, so installTemplates
// has to run again before the same file can be restored another time.
bool restoreSettingsFiles()
{
    bool all = true;
    for (const QString &file : requiredSettingsFiles()) {
        const QString path = dataFile(file);
        if (QFileInfo::exists(path))
            continue;
        // A failed rename (no template, or a folder that cannot be written) leaves it missing.
        QFile::rename(dataFile(templateName(file)), path);
        // Success is judged by the file being there, not by what rename returned, and one missing
        // file does not stop the others from being restored.
        all = QFileInfo::exists(path) && all;
    }
    return all;
}

} // namespace common
