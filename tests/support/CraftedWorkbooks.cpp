// Workbooks written byte by byte (see CraftedWorkbooks.h).
#include "support/CraftedWorkbooks.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>

namespace crafted {

namespace {

enum : quint16 {
    kEof = 0x000A,
    kContinue = 0x003C,
    kCodepage = 0x0042,
    kBoundSheet = 0x0085,
    kMulBlank = 0x00BE,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kRk = 0x027E,
    kLabel = 0x0204,
    kBof = 0x0809,
};

enum : quint16 { kGlobals = 0x0005, kWorksheet = 0x0010, kChart = 0x0020 };

// Sector marks of the FAT: the end of a chain, a sector that is itself part of the FAT, and an
// unused one. kFree also stands in directory entries for no sibling and no child.
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr int kSector = 512;
// The longest record body the format allows; longer tables go on in CONTINUE records.
constexpr int kMaxRecordData = 8224;

void put16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void put32(QByteArray &b, quint32 v)
{
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

void set32(QByteArray &b, qsizetype at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

void putDouble(QByteArray &b, double d)
{
    char bytes[8];
    qToLittleEndian(d, bytes);
    b.append(bytes, 8);
}

QByteArray bof(quint16 kind)
{
    QByteArray d;
    put16(d, 0x0600);
    put16(d, kind);
    put16(d, 0x0DBB); // build
    put16(d, 0x07CC); // year
    put32(d, 0);
    put32(d, 0x06);
    return record(kBof, d);
}

// BOUNDSHEET of a worksheet; the offset is set later at the returned place (+4 for the header).
QByteArray boundSheet(const QString &name, quint32 offset = 0)
{
    QByteArray d;
    put32(d, offset);
    d.append(char(0)); // visible
    d.append(char(0)); // worksheet
    d.append(char(name.size()));
    d.append(char(0)); // one byte a character
    d.append(name.toLatin1());
    return record(kBoundSheet, d);
}

// XLUnicodeString with a 16-bit count, two bytes a character.
QByteArray unicodeString(const QString &s)
{
    QByteArray d;
    put16(d, quint16(s.size()));
    d.append(char(1));
    for (QChar c : s)
        put16(d, c.unicode());
    return d;
}

QByteArray cellHead(int row, int col)
{
    QByteArray d;
    put16(d, quint16(row));
    put16(d, quint16(col));
    put16(d, 0x0F); // format
    return d;
}

QByteArray labelSst(int row, int col, quint32 index)
{
    QByteArray d = cellHead(row, col);
    put32(d, index);
    return record(kLabelSst, d);
}

QByteArray rk(int row, int col, qint32 integer)
{
    QByteArray d = cellHead(row, col);
    // An RK value keeps the integer in its upper 30 bits, and bit 1 marks it as an integer: 3
    // becomes 3 << 2 | 2 = 14. The cast comes before the shift so that a negative number shifts as
    // unsigned.
    put32(d, quint32(integer) << 2 | 2);
    return record(kRk, d);
}

QByteArray number(int row, int col, double v)
{
    QByteArray d = cellHead(row, col);
    putDouble(d, v);
    return record(kNumber, d);
}

QByteArray label(int row, int col, const QString &s)
{
    return record(kLabel, cellHead(row, col) + unicodeString(s));
}

// The shared-string table, cut into CONTINUE records between strings.
QByteArray sst(const QStringList &strings, quint32 uses)
{
    QByteArray out;
    QByteArray body;
    put32(body, uses);
    put32(body, quint32(strings.size()));
    bool first = true;
    for (const QString &s : strings) {
        const QByteArray one = unicodeString(s);
        // A string is not split: when it does not fit, the record is closed and the string opens
        // the next one. With 8,210 bytes in the body, a string of 17 would make 8,227, over 8,224,
        // and goes to a CONTINUE record. A single string must itself fit, which allows 4,110
        // characters.
        if (body.size() + one.size() > kMaxRecordData) {
            out += record(first ? kSst : kContinue, body);
            first = false;
            body.clear();
        }
        body += one;
    }
    out += record(first ? kSst : kContinue, body);
    return out;
}

// In column order. exportStream puts these 18 distinct texts into the string table first, so that
// a heading's index is its column.
const char16_t *const kHeaders[18] = {
    u"학년", u"교과목번호", u"강좌번호", u"교과목명", u"부제명", u"교과구분",
    u"개설학과", u"학점", u"강의", u"실습", u"수업교시", u"수업형태",
    u"강의실(동-호)", u"주담당교수", u"정원", u"수강신청인원", u"비고", u"강의언어",
};

const char16_t *const kTitles[] = {u"글쓰기와 토론", u"대학영어", u"미적분학 및 연습",
                                   u"일반물리학", u"한국사의 이해", u"자료구조",
                                   u"경영학원론", u"심리학개론", u"컴퓨터의 개념 및 실습"};
const char16_t *const kKinds[] = {u"교양", u"전선", u"전필", u"일선"};
const char16_t *const kDepts[] = {u"국어국문학과", u"수리과학부", u"물리학과", u"경영학과",
                                  u"컴퓨터공학부"};
const char16_t *const kTimes[] = {u"월1,2/수3", u"화(13:00-14:15)/목(13:00-14:15)",
                                  u"금2,3,4", u"수5/금5"};
const char16_t *const kRooms[] = {u"301-203", u"43-1-102", u"83-105", u"26-B101"};
const char16_t *const kProfs[] = {u"김민수", u"이지은", u"박서준", u"최유진", u"정하늘"};

template <size_t N>
QString pick(const char16_t *const (&list)[N], int i)
{
    return QString::fromUtf16(list[size_t(i) % N]);
}

// An export's workbook stream with `rows` course rows.
QByteArray exportStream(int rows)
{
    QStringList strings;
    QHash<QString, quint32> places;
    // Gives the text's index in the string table, adding it on first use; a repeated text gets the
    // index it already has. The hash keeps the lookup quick while strings keeps the order that sst
    // writes.
    auto shared = [&](const QString &s) {
        const auto it = places.constFind(s);
        if (it != places.constEnd())
            return it.value();
        strings << s;
        return places[s] = quint32(strings.size() - 1);
    };
    for (const char16_t *h : kHeaders)
        shared(QString::fromUtf16(h));

    // The sheet is built before the globals, though it follows them in the stream: its rows fill
    // the string table that the globals must hold.
    QByteArray sheet = bof(kWorksheet);
    quint32 uses = 0;
    for (int c = 0; c < 18; ++c, ++uses)
        sheet += labelSst(2, c, quint32(c));
    for (int i = 0; i < rows; ++i) {
        const int row = 3 + i;
        sheet += rk(row, 0, 1 + i % 4);
        sheet += labelSst(row, 1, shared(QStringLiteral("L%1.%2").arg(100000 + i).arg(i % 3, 3, 10, QLatin1Char('0'))));
        sheet += labelSst(row, 2, shared(QStringLiteral("%1").arg(1 + i % 9, 3, 10, QLatin1Char('0'))));
        sheet += labelSst(row, 3, shared(pick(kTitles, i)));
        sheet += record(kBlank, cellHead(row, 4));
        sheet += labelSst(row, 5, shared(pick(kKinds, i)));
        sheet += labelSst(row, 6, shared(pick(kDepts, i)));
        sheet += rk(row, 7, 1 + i % 3);
        sheet += rk(row, 8, i % 4);
        sheet += number(row, 9, 0.5 * (i % 3));
        sheet += labelSst(row, 10, shared(pick(kTimes, i)));
        sheet += labelSst(row, 11, shared(QStringLiteral("이론")));
        sheet += labelSst(row, 12, shared(pick(kRooms, i)));
        sheet += labelSst(row, 13, shared(pick(kProfs, i)));
        sheet += rk(row, 14, 40 + i % 80);
        sheet += rk(row, 15, i % 120);
        sheet += labelSst(row, 16, shared(QStringLiteral("비고 %1").arg(i % 50)));
        sheet += labelSst(row, 17, shared(QStringLiteral("한국어")));
        uses += 13;
    }
    sheet += record(kEof);

    QByteArray globals = bof(kGlobals);
    QByteArray cp;
    put16(cp, 1200);
    globals += record(kCodepage, cp);
    // Skips the four header bytes of the BOUNDSHEET about to be added, to reach its offset field:
    // 20 bytes of BOF and 6 of CODEPAGE put it at 30.
    const qsizetype entry = globals.size() + 4;
    globals += boundSheet(QStringLiteral("Sheet1"));
    globals += sst(strings, uses);
    globals += record(kEof);
    // The sheet starts where the globals end, a place known only now that the string table and the
    // EOF are in.
    set32(globals, entry, quint32(globals.size()));
    return globals + sheet;
}

} // namespace

QByteArray record(quint16 type, const QByteArray &data)
{
    QByteArray r;
    put16(r, type);
    put16(r, quint16(data.size()));
    return r + data;
}

QByteArray compoundFile(const QByteArray &streamBytes, bool backwards)
{
    QByteArray stream = streamBytes;
    // Streams below the 4,096 cutoff given in the header are looked up in the mini stream, which
    // this file lacks, so a short one is lengthened. streamSize is the size the directory tells,
    // before the filling up to whole sectors: 5,000 bytes stay 5,000 there but take 10 sectors.
    const quint32 streamSize = quint32(std::max<qsizetype>(stream.size(), 4096));
    stream.resize(qsizetype(streamSize + kSector - 1) / kSector * kSector, '\0');
    const quint32 streamSectors = quint32(stream.size() / kSector);
    if (backwards) {
        QByteArray reversed;
        for (quint32 s = streamSectors; s-- > 0;)
            reversed += stream.mid(qsizetype(s) * kSector, kSector);
        stream = reversed;
    }
    // The stream's sectors, then one directory sector, then the FAT's own sectors.
    quint32 fatSectors = 1;
    // The FAT lists its own sectors too, so adding one can call for another. 127 stream sectors,
    // the directory and one FAT sector make 129 entries, over the 128 of one sector, so it takes
    // two.
    while (fatSectors * (kSector / 4) < streamSectors + 1 + fatSectors)
        ++fatSectors;
    Q_ASSERT(fatSectors <= 109); // all listed in the header

    const quint32 dirSector = streamSectors;
    QByteArray header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0'));
    put16(header, 0x003E);
    put16(header, 3);
    put16(header, 0xFFFE);
    put16(header, 9);
    put16(header, 6);
    header.append(QByteArray(6, '\0'));
    put32(header, 0);
    put32(header, fatSectors);
    put32(header, dirSector);
    put32(header, 0);
    put32(header, 4096);
    put32(header, kEndOfChain); // no mini FAT
    put32(header, 0);
    put32(header, kEndOfChain); // no DIFAT sectors
    put32(header, 0);
    for (quint32 i = 0; i < 109; ++i)
        put32(header, i < fatSectors ? dirSector + 1 + i : kFree);

    // One directory entry of 128 bytes, so that four fill a sector. The name has 64 bytes with its
    // closing zero, hence at most 31 characters, and the length counts that zero: "Workbook" gives
    // 2 * 9 = 18.
    auto entry = [](const QString &name, quint8 type, quint32 child, quint32 start, quint32 size) {
        QByteArray e;
        for (QChar c : name)
            put16(e, c.unicode());
        e.append(QByteArray(64 - e.size(), '\0'));
        put16(e, quint16(name.isEmpty() ? 0 : 2 * (name.size() + 1)));
        e.append(char(type));
        e.append(char(1)); // black
        put32(e, kFree);   // left
        put32(e, kFree);   // right
        put32(e, child);
        e.append(QByteArray(16 + 4 + 8 + 8, '\0'));
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        return e;
    };
    const quint32 first = backwards ? streamSectors - 1 : 0;
    QByteArray dir = entry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0)
                     + entry(QStringLiteral("Workbook"), 2, kFree, first, streamSize)
                     + entry(QString(), 0, kFree, kFree, 0) + entry(QString(), 0, kFree, kFree, 0);

    QByteArray fat;
    // Each entry names the sector that comes next in the stream. With 8 sectors, forwards reads 1,
    // 2 and so on to 7, then the end; backwards starts at sector 7 and entry 0 holds the end.
    for (quint32 s = 0; s < streamSectors; ++s) {
        if (backwards)
            put32(fat, s > 0 ? s - 1 : kEndOfChain);
        else
            put32(fat, s + 1 < streamSectors ? s + 1 : kEndOfChain);
    }
    put32(fat, kEndOfChain); // the directory
    for (quint32 i = 0; i < fatSectors; ++i)
        put32(fat, kFatSector);
    while (fat.size() < qsizetype(fatSectors) * kSector)
        put32(fat, kFree);

    return header + stream + dir + fat;
}

QByteArray overlappingSheets(int sheets, int rows)
{
    // The workbook's records, then one BOF header per entry, 4 bytes apart, each as long as the
    // distance to the shared tail; the tail holds the rows and one EOF.
    QByteArray s = record(kBof, QByteArray("\x00\x06\x05\x00", 4));
    // Eight bytes of BOF, 12 for each entry and four of EOF: 100 sheets put the first header at
    // 1,212 and the tail at 1,612.
    const qsizetype first = s.size() + qsizetype(sheets) * (4 + 8) + 4;
    const qsizetype tail = first + 4 * qsizetype(sheets);
    for (int i = 0; i < sheets; ++i) {
        QByteArray d;
        put32(d, quint32(first + 4 * i));
        put32(d, 0); // visible worksheet, empty name
        s += record(kBoundSheet, d);
    }
    s += record(kEof);
    for (int i = 0; i < sheets; ++i) {
        // Written without record(), because the length claims the headers after it as data. Of 100
        // sheets the first claims 396 bytes and the last none; the 16-bit field allows up to
        // 16,384 sheets.
        put16(s, kBof);
        put16(s, quint16(tail - (first + 4 * i) - 4));
    }
    for (int r = 0; r < rows; ++r) {
        constexpr int columns = 4000;
        QByteArray d;
        put16(d, quint16(r));
        put16(d, 0);
        d.append(QByteArray(2 * columns, '\0'));
        put16(d, columns - 1);
        s += record(kMulBlank, d);
    }
    s += record(kEof);
    return compoundFile(s);
}

QByteArray nestedSheets(int depth)
{
    QByteArray s = record(kBof, QByteArray("\x00\x06\x05\x00", 4));
    // The same layout as in overlappingSheets, but these BOF records have no data, so each one
    // opens inside the one before, and entry i finds depth - i of them from its place on.
    const qsizetype first = s.size() + qsizetype(depth) * (4 + 8) + 4;
    for (int i = 0; i < depth; ++i) {
        QByteArray d;
        put32(d, quint32(first + 4 * i));
        put32(d, 0);
        s += record(kBoundSheet, d);
    }
    s += record(kEof);
    s += record(kBof).repeated(depth);
    s += record(kEof).repeated(depth);
    return compoundFile(s);
}

QByteArray exportOfSize(qsizetype bytes, bool backwards)
{
    // The fewest rows that reach the size: the file grows with the rows.
    int lo = 0, hi = 1;
    while (compoundFile(exportStream(hi)).size() < bytes)
        hi *= 2;
    // hi rows always reach the size and fewer than lo never do, so the two meet at the answer. If
    // 5 rows are needed, hi starts at 8 and the tries are 4, 6 and 5. The order of sectors does
    // not change the size, so backwards matters only in the last call.
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (compoundFile(exportStream(mid)).size() < bytes)
            lo = mid + 1;
        else
            hi = mid;
    }
    return compoundFile(exportStream(lo), backwards);
}

QByteArray sheetsListedBackwardsWithAChart()
{
    QByteArray a = bof(kWorksheet);
    a += label(0, 0, QStringLiteral("before the chart"));
    // Its records nest in the sheet's own: the next EOF closes the chart, and the label after it
    // belongs to the sheet again.
    a += bof(kChart);
    a += number(5, 5, 99); // the chart's own records are no cells of the sheet
    a += record(kEof);
    a += label(1, 0, QStringLiteral("after the chart"));
    a += record(kEof);
    QByteArray b = bof(kWorksheet);
    b += label(1, 1, QStringLiteral("second sheet"));
    b += record(kEof);

    QByteArray globals = bof(kGlobals);
    const qsizetype entryB = globals.size() + 4;
    globals += boundSheet(QStringLiteral("B"));
    const qsizetype entryA = globals.size() + 4;
    globals += boundSheet(QStringLiteral("A"));
    globals += record(kEof);
    // Both offsets wait until the globals are whole. A comes first in the stream though it is
    // listed second, and B starts where A ends.
    set32(globals, entryA, quint32(globals.size()));
    set32(globals, entryB, quint32(globals.size() + a.size()));
    return compoundFile(globals + a + b);
}

QByteArray chartInsideAChart()
{
    QByteArray a = bof(kWorksheet);
    a += label(0, 0, QStringLiteral("cell"));
    a += bof(kChart);
    // Each BOF has its EOF, so the records balance and the depth is what a reader has to judge.
    a += bof(kChart);
    a += record(kEof);
    a += record(kEof);
    a += record(kEof);
    QByteArray globals = bof(kGlobals);
    const qsizetype entry = globals.size() + 4;
    globals += boundSheet(QStringLiteral("Sheet1"));
    globals += record(kEof);
    set32(globals, entry, quint32(globals.size()));
    return compoundFile(globals + a);
}

} // namespace crafted
