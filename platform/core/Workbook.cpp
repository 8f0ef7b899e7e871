#include "platform/core/Workbook.h"

#include "platform/core/CompoundFile.h"
#include "platform/core/KoreanText.h"
#include "platform/core/LittleEndian.h"
#include "platform/core/NumberText.h"

#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace platform {

namespace {

enum : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kCodepage = 0x0042,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
    kRString = 0x00D6,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kBof = 0x0809,
};

constexpr quint16 kBiff8 = 0x0600;
constexpr quint16 kBiff5 = 0x0500;
// Substreams nest at most two deep: a worksheet, and a chart embedded in it.
constexpr int kMaxDepth = 2;

using le::u16;
using le::u32;

double f64(const char *p)
{
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | quint64(static_cast<unsigned char>(p[i]));
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// RK: a compressed number. Bit 0 says "divide by 100", bit 1 says the upper 30 bits are a signed
// integer; otherwise they are the upper 30 bits of a double whose lower bits are zero.
double rkValue(quint32 rk)
{
    double d;
    if (rk & 2) {
        d = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return (rk & 1) ? d / 100.0 : d;
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#ERROR!");
    }
}

Cell textCell(const QString &s)
{
    Cell c;
    c.kind = Cell::Text;
    c.text = s;
    return c;
}

Cell numberCell(double d)
{
    Cell c;
    c.kind = Cell::Number;
    c.number = d;
    c.text = txt::numText(d);
    return c;
}

Cell boolErrCell(quint8 value, bool isError)
{
    Cell c;
    c.kind = isError ? Cell::Error : Cell::Bool;
    c.number = value;
    c.text = isError ? errorText(value) : (value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    return c;
}

// Bytes of one record and of the CONTINUE records after it, read as one sequence. Raw reads run
// across the seams; the characters of a string do too, but each continuation of characters starts
// with its own flag byte that says whether they are one byte (Latin-1) or two (UTF-16) each.
class Pieces
{
public:
    void add(const char *p, int n) { m_pieces.push_back({p, n}); }

    bool raw(int n, QByteArray *out = nullptr)
    {
        while (n > 0) {
            if (!nextIfDone())
                return false;
            const int k = std::min(n, left());
            if (out)
                out->append(here(), k);
            m_pos += k;
            n -= k;
        }
        return true;
    }
    bool byte(quint8 *v)
    {
        QByteArray b;
        if (!raw(1, &b))
            return false;
        *v = quint8(b[0]);
        return true;
    }
    bool word(quint16 *v)
    {
        QByteArray b;
        if (!raw(2, &b))
            return false;
        *v = u16(b.constData());
        return true;
    }
    bool dword(quint32 *v)
    {
        QByteArray b;
        if (!raw(4, &b))
            return false;
        *v = u32(b.constData());
        return true;
    }

    bool chars(int count, bool wide, QString *out)
    {
        out->reserve(out->size() + count);
        while (count > 0) {
            if (left() == 0) {
                if (!next())
                    return false;
                quint8 flag;
                if (!byte(&flag))
                    return false;
                wide = flag & 1;
            }
            const int k = std::min(count, wide ? left() / 2 : left());
            if (k == 0)
                return false; // half a character before a seam: damaged
            const char *p = here();
            for (int i = 0; i < k; ++i)
                out->append(wide ? QChar(u16(p + 2 * i)) : QChar(quint8(p[i])));
            m_pos += wide ? 2 * k : k;
            count -= k;
        }
        return true;
    }

    bool atEnd() const
    {
        if (m_index >= int(m_pieces.size()))
            return true;
        for (size_t i = m_index + 1; i < m_pieces.size(); ++i)
            if (m_pieces[i].second > 0)
                return false;
        return left() == 0;
    }

private:
    int left() const { return m_index < int(m_pieces.size()) ? m_pieces[m_index].second - m_pos : 0; }
    const char *here() const { return m_pieces[m_index].first + m_pos; }
    bool next()
    {
        if (m_index + 1 >= int(m_pieces.size()))
            return false;
        ++m_index;
        m_pos = 0;
        return true;
    }
    bool nextIfDone()
    {
        while (left() == 0)
            if (!next())
                return false;
        return true;
    }

    std::vector<std::pair<const char *, int>> m_pieces;
    int m_index = 0;
    int m_pos = 0;
};

// An XLUnicodeString (16-bit count) or, with the SST's flags, a rich/extended string whose
// formatting runs and phonetic data are skipped.
bool readUnicodeString(Pieces &in, bool countIs16, bool richAllowed, QString *out)
{
    quint16 count = 0;
    if (countIs16) {
        if (!in.word(&count))
            return false;
    } else {
        quint8 c8;
        if (!in.byte(&c8))
            return false;
        count = c8;
    }
    quint8 flags;
    if (!in.byte(&flags))
        return false;
    quint16 runs = 0;
    quint32 extBytes = 0;
    if (richAllowed && (flags & 0x08) && !in.word(&runs))
        return false;
    if (richAllowed && (flags & 0x04) && !in.dword(&extBytes))
        return false;
    out->clear();
    if (!in.chars(count, flags & 0x01, out))
        return false;
    return in.raw(4 * int(runs)) && (extBytes == 0 || in.raw(int(std::min<quint32>(extBytes, 0x7FFFFFFF))));
}

struct Record
{
    quint16 type = 0;
    const char *data = nullptr;
    int size = 0;
    qsizetype offset = 0;
};

} // namespace

class WorkbookReader
{
public:
    WorkbookReader(const QByteArray &stream, QString *error) : m_s(stream), m_error(error) {}

    std::optional<Workbook> read()
    {
        Record bof;
        if (!recordAt(0, &bof) || bof.type != kBof || bof.size < 4)
            return refuse(QStringLiteral("Excel 97-2003 통합 문서 파일이 아닙니다."));
        m_version = u16(bof.data);
        if (m_version != kBiff8 && m_version != kBiff5)
            return refuse(QStringLiteral("Excel 95보다 오래된 형식의 통합 문서입니다."));

        // A sheet entry: where the sheet's records start, and where its BOUNDSHEET record's data
        // is (its kind and name are taken from there once the layout has passed). A workbook may
        // list tens of thousands: they are counted first, so that the list is made once.
        struct SheetRef { quint32 offset; quint32 entry; };
        std::vector<SheetRef> refs;
        qsizetype pos = bof.offset + 4 + bof.size;
        {
            size_t entries = 0;
            Record r;
            for (qsizetype at = pos; recordAt(at, &r) && r.type != kEof; at = r.offset + 4 + r.size)
                entries += r.type == kBoundSheet;
            refs.reserve(entries);
        }
        for (;;) {
            Record r;
            if (!recordAt(pos, &r))
                return damaged("통합 문서 레코드");
            pos = r.offset + 4 + r.size;
            if (r.type == kEof)
                break;
            if (r.type == kFilePass) {
                // The cell records that follow are encrypted: reading them would yield garbage.
                return refuse(QStringLiteral("암호로 보호된 통합 문서입니다."));
            }
            if (r.type == kCodepage && r.size >= 2) {
                m_codepage = u16(r.data);
            } else if (r.type == kBoundSheet && r.size >= 7) {
                if (!shortString(r.data + 6, r.size - 6, nullptr))
                    return damaged("시트 이름");
                refs.push_back({u32(r.data), quint32(r.offset)});
            } else if (r.type == kSst && m_version == kBiff8) {
                if (!readSst(r, &pos))
                    return damaged("공유 문자열");
            }
        }

        // Each worksheet's records run from its BOF record to the EOF record that closes it, and
        // no two worksheets share a record, nor a worksheet the workbook's own records. The
        // sheets' places are checked first, walking only the record headers, in the order of
        // the places: each sheet must start where the one before it has ended. A damaged or
        // crafted file whose entries all lead into one run of cells would otherwise copy every
        // cell once per entry, and entries nested inside each other would each walk to the end
        // of the stream; now no record is walked more than twice, and no cell is read before
        // the whole layout has passed.
        auto isWorksheet = [&](const SheetRef &ref) { return m_s[ref.entry + 4 + 5] == 0; };
        std::vector<quint32> order;
        order.reserve(refs.size());
        for (size_t i = 0; i < refs.size(); ++i)
            if (isWorksheet(refs[i]))
                order.push_back(quint32(i));
        const auto byPlace = [&](quint32 a, quint32 b) { return refs[a].offset < refs[b].offset; };
        if (!std::is_sorted(order.begin(), order.end(), byPlace))
            std::stable_sort(order.begin(), order.end(), byPlace);
        qsizetype claimed = pos; // where the records no sheet has taken yet begin
        for (quint32 i : order) {
            if (refs[i].offset < claimed)
                return damaged("레코드를 함께 쓰는 시트");
            const char *problem = "시트";
            if (!sheetEnd(refs[i].offset, &claimed, &problem))
                return damaged(problem);
        }

        Workbook book;
        book.m_sheets.resize(refs.size());
        for (size_t i = 0; i < refs.size(); ++i) {
            Record entry;
            recordAt(refs[i].entry, &entry);
            shortString(entry.data + 6, entry.size - 6, &book.m_sheets[i].m_name);
            if (isWorksheet(refs[i]) && !readSheet(refs[i].offset, &book.m_sheets[i]))
                return damaged("시트");
        }
        return book;
    }

private:
    std::optional<Workbook> refuse(const QString &text)
    {
        if (m_error)
            *m_error = text;
        return std::nullopt;
    }
    std::optional<Workbook> damaged(const char *what)
    {
        return refuse(QStringLiteral("통합 문서 파일이 손상되었습니다(%1).").arg(QString::fromUtf8(what)));
    }

    bool recordAt(qsizetype pos, Record *r) const
    {
        if (pos < 0 || pos + 4 > m_s.size())
            return false;
        r->type = u16(m_s.constData() + pos);
        r->size = u16(m_s.constData() + pos + 2);
        r->offset = pos;
        if (pos + 4 + r->size > m_s.size())
            return false;
        r->data = m_s.constData() + pos + 4;
        return true;
    }

    // The record at pos with the CONTINUE records that follow it; pos moves past them all.
    Pieces withContinues(const Record &first, qsizetype *pos) const
    {
        Pieces p;
        p.add(first.data, first.size);
        Record c;
        while (recordAt(*pos, &c) && c.type == kContinue) {
            p.add(c.data, c.size);
            *pos = c.offset + 4 + c.size;
        }
        return p;
    }

    QString decode8bit(const char *p, int n) const
    {
        const QByteArray bytes(p, n);
        QByteArray name;
        switch (m_codepage) {
        case 1200: case 1252: case 0x8001: case 0: return QString::fromLatin1(bytes);
        case 65001: return QString::fromUtf8(bytes);
        case 949: return decodeCp949(bytes);
        case 367: case 20127: name = "US-ASCII"; break;
        default: name = "windows-" + QByteArray::number(m_codepage); break;
        }
        QStringDecoder decoder(name.constData());
        if (!decoder.isValid())
            return QString::fromLatin1(bytes);
        return decoder.decode(bytes);
    }

    // A sheet name: an 8-bit count, then the characters (BIFF8 adds a flag byte).
    // Without out, only checks that the name fits its record.
    bool shortString(const char *p, int n, QString *out) const
    {
        if (m_version == kBiff5) {
            if (n < 1 || 1 + quint8(p[0]) > n)
                return false;
            if (out)
                *out = decode8bit(p + 1, quint8(p[0]));
            return true;
        }
        // BIFF8: count, flags (bit 0: two bytes a character), the characters.
        if (n < 2)
            return false;
        const int count = quint8(p[0]);
        const bool wide = p[1] & 1;
        if (2 + count * (wide ? 2 : 1) > n)
            return false;
        if (!out)
            return true;
        *out = QString();
        if (count > 0)
            out->reserve(count);
        for (int i = 0; i < count; ++i)
            out->append(wide ? QChar(u16(p + 2 + 2 * i)) : QChar(quint8(p[2 + i])));
        return true;
    }

    // A cell text with a 16-bit count (LABEL, RSTRING, STRING), continued where the writer split it.
    bool longString(const Record &r, int skip, qsizetype *pos, QString *out) const
    {
        if (r.size < skip)
            return false;
        if (m_version == kBiff5) {
            if (r.size < skip + 2)
                return false;
            const int n = u16(r.data + skip);
            if (skip + 2 + n > r.size)
                return false;
            *out = decode8bit(r.data + skip + 2, n);
            return true;
        }
        Record tail = r;
        tail.data += skip;
        tail.size -= skip;
        Pieces in = withContinues(tail, pos);
        return readUnicodeString(in, true, false, out);
    }

    bool readSst(const Record &r, qsizetype *pos)
    {
        if (r.size < 8)
            return false;
        const quint32 unique = u32(r.data + 4);
        Pieces in = withContinues(r, pos);
        in.raw(8);
        m_sst.clear();
        m_sst.reserve(std::min<quint32>(unique, quint32(m_s.size() / 3)));
        for (quint32 i = 0; i < unique; ++i) {
            // Some writers count more strings than they store; a table that simply ends is
            // accepted, a string cut in the middle is not.
            if (in.atEnd())
                break;
            QString s;
            if (!readUnicodeString(in, true, true, &s))
                return false;
            m_sst.push_back(s);
        }
        return true;
    }

    // Walks the record headers of the sheet whose BOF record is at offset to the EOF record
    // that closes it, and sets *end past that. On failure *problem names what is damaged.
    bool sheetEnd(quint32 offset, qsizetype *end, const char **problem) const
    {
        Record r;
        if (!recordAt(offset, &r) || r.type != kBof)
            return false;
        qsizetype pos = r.offset + 4 + r.size;
        for (int depth = 1; depth > 0;) {
            if (!recordAt(pos, &r))
                return false;
            pos = r.offset + 4 + r.size;
            if (r.type == kBof && ++depth > kMaxDepth) {
                // A chart inside a sheet is as deep as the format goes.
                *problem = "너무 깊이 겹친 시트";
                return false;
            }
            if (r.type == kEof)
                --depth;
        }
        *end = pos;
        return true;
    }

    // Reads the cells of the sheet whose BOF record is at offset (its place checked by sheetEnd).
    bool readSheet(quint32 offset, Sheet *sheet)
    {
        Record r;
        if (!recordAt(offset, &r) || r.type != kBof)
            return false;
        qsizetype pos = r.offset + 4 + r.size;
        int depth = 1; // embedded charts bring their own BOF..EOF inside the sheet
        bool pendingString = false;
        int pendingRow = 0, pendingCol = 0;
        while (depth > 0) {
            if (!recordAt(pos, &r))
                return false;
            pos = r.offset + 4 + r.size;
            if (r.type == kBof) {
                ++depth;
                continue;
            }
            if (r.type == kEof) {
                --depth;
                continue;
            }
            if (depth != 1)
                continue;
            const char *d = r.data;
            const int n = r.size;
            const int row = n >= 2 ? u16(d) : 0;
            const int col = n >= 4 ? u16(d + 2) : 0;
            switch (r.type) {
            case kLabelSst:
                if (n < 10 || u32(d + 6) >= m_sst.size())
                    return false;
                sheet->put(row, col, textCell(m_sst[u32(d + 6)]));
                break;
            case kLabel:
            case kRString: {
                QString s;
                if (!longString(r, 6, &pos, &s))
                    return false;
                sheet->put(row, col, textCell(s));
                break;
            }
            case kNumber:
                if (n < 14)
                    return false;
                sheet->put(row, col, numberCell(f64(d + 6)));
                break;
            case kRk:
                if (n < 10)
                    return false;
                sheet->put(row, col, numberCell(rkValue(u32(d + 6))));
                break;
            case kMulRk: {
                // row, first column, (format, RK) per cell, last column
                if (n < 6 || (n - 6) % 6 != 0)
                    return false;
                const int count = (n - 6) / 6;
                if (u16(d + n - 2) != col + count - 1)
                    return false;
                for (int i = 0; i < count; ++i)
                    sheet->put(row, col + i, numberCell(rkValue(u32(d + 4 + 6 * i + 2))));
                break;
            }
            case kBlank:
                if (n < 6)
                    return false;
                sheet->put(row, col, Cell{Cell::Blank, QString(), 0});
                break;
            case kMulBlank: {
                if (n < 6 || (n - 6) % 2 != 0)
                    return false;
                const int count = (n - 6) / 2;
                if (u16(d + n - 2) != col + count - 1)
                    return false;
                for (int i = 0; i < count; ++i)
                    sheet->put(row, col + i, Cell{Cell::Blank, QString(), 0});
                break;
            }
            case kBoolErr:
                if (n < 8)
                    return false;
                sheet->put(row, col, boolErrCell(quint8(d[6]), d[7] != 0));
                break;
            case kFormula: {
                if (n < 20)
                    return false;
                pendingString = false;
                if (u16(d + 12) != 0xFFFF) {
                    sheet->put(row, col, numberCell(f64(d + 6)));
                    break;
                }
                switch (quint8(d[6])) {
                case 0: // the text follows in a STRING record
                    pendingString = true;
                    pendingRow = row;
                    pendingCol = col;
                    break;
                case 1: sheet->put(row, col, boolErrCell(quint8(d[8]), false)); break;
                case 2: sheet->put(row, col, boolErrCell(quint8(d[8]), true)); break;
                case 3: sheet->put(row, col, textCell(QString())); break;
                default: return false;
                }
                break;
            }
            case kString: {
                QString s;
                if (!longString(r, 0, &pos, &s))
                    return false;
                if (pendingString)
                    sheet->put(pendingRow, pendingCol, textCell(s));
                pendingString = false;
                break;
            }
            default:
                break;
            }
        }
        return true;
    }

    const QByteArray &m_s;
    QString *m_error;
    quint16 m_version = kBiff8;
    quint16 m_codepage = 1200;
    std::vector<QString> m_sst;
};

const Cell &Sheet::cell(int row, int column) const
{
    static const Cell absent;
    if (row < 0 || column < 0 || row > 0xFFFF || column > 0xFFFF)
        return absent;
    if (size_t(row) >= m_cells.size())
        return absent;
    const auto &cells = m_cells[size_t(row)];
    const auto it = std::lower_bound(cells.begin(), cells.end(), quint16(column),
                                     [](const auto &c, quint16 col) { return c.first < col; });
    return it != cells.end() && it->first == column ? it->second : absent;
}

void Sheet::put(int row, int column, Cell cell)
{
    if (row < 0 || column < 0 || row > 0xFFFF || column > 0xFFFF)
        return;
    if (size_t(row) >= m_cells.size())
        m_cells.resize(size_t(row) + 1);
    auto &cells = m_cells[size_t(row)];
    const quint16 col = quint16(column);
    if (cells.empty() || cells.back().first < col) {
        cells.emplace_back(col, std::move(cell));
    } else {
        // Out of order, or the same cell again: the later record wins, as it always did.
        const auto it = std::lower_bound(cells.begin(), cells.end(), col,
                                         [](const auto &c, quint16 x) { return c.first < x; });
        if (it != cells.end() && it->first == col)
            it->second = std::move(cell);
        else
            cells.insert(it, {col, std::move(cell)});
    }
    m_rows = std::max(m_rows, row + 1);
    m_columns = std::max(m_columns, column + 1);
}

std::optional<Workbook> Workbook::open(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The toolkit's own wording is English: the reason a person reads is said here.
        if (error)
            *error = file.exists() ? QStringLiteral("파일을 열 수 없습니다. 읽을 권한이 없거나 다른 프로그램이 쓰고 있습니다.")
                                   : QStringLiteral("파일이 없습니다.");
        return std::nullopt;
    }
    return fromBytes(file.readAll(), error);
}

std::optional<Workbook> Workbook::fromBytes(const QByteArray &data, QString *error)
{
    const auto container = CompoundFile::parse(data, error);
    if (!container)
        return std::nullopt;
    // Excel 97 and later name the stream "Workbook", Excel 95 "Book". A damaged "Workbook"
    // stream is reported as such rather than as a missing "Book".
    const QStringList names = container->streamNames();
    const bool current = names.contains(QStringLiteral("Workbook"), Qt::CaseInsensitive);
    if (!current && !names.contains(QStringLiteral("Book"), Qt::CaseInsensitive)) {
        if (error)
            *error = QStringLiteral("파일에 통합 문서(\"Workbook\" 스트림)가 없습니다.");
        return std::nullopt;
    }
    // The stream may be the container's own bytes: the container lives until the read is done.
    const auto stream =
        container->stream(current ? QStringLiteral("Workbook") : QStringLiteral("Book"), error);
    if (!stream)
        return std::nullopt;
    return WorkbookReader(*stream, error).read();
}

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (const Sheet &s : m_sheets)
        names << s.name();
    return names;
}

const Sheet *Workbook::sheet(const QString &name) const
{
    for (const Sheet &s : m_sheets)
        if (s.name() == name)
            return &s;
    for (const Sheet &s : m_sheets)
        if (s.name().compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

} // namespace platform
