// Reading and writing the grid file (see GridFile.h for the layout).
#include "platform/core/GridFile.h"

#include "platform/core/WholeFile.h"

#include <QFile>
#include <QStringDecoder>

namespace platform {

namespace {

const QByteArray kMagic = "TavolinGrid";
constexpr int kVersion = 1;

std::function<bool()> &commitHook()
{
    static std::function<bool()> hook;
    return hook;
}

void putText(QByteArray &out, const QString &s)
{
    const QByteArray u = s.toUtf8();
    out += QByteArray::number(u.size());
    out += ':';
    out += u;
}

// A strict reader: every step either consumes exactly what it expects or fails.
class Reader
{
public:
    explicit Reader(const QByteArray &b) : m_b(b) {}

    bool literal(const char *s)
    {
        const qsizetype n = qsizetype(qstrlen(s));
        if (m_b.size() - m_pos < n || memcmp(m_b.constData() + m_pos, s, size_t(n)) != 0)
            return false;
        m_pos += n;
        return true;
    }

    bool number(qint64 &v, qint64 lo, qint64 hi)
    {
        qsizetype p = m_pos;
        bool neg = false;
        if (p < m_b.size() && m_b[p] == '-')
            neg = true, ++p;
        const qsizetype digits = p;
        qint64 x = 0;
        while (p < m_b.size() && m_b[p] >= '0' && m_b[p] <= '9') {
            x = x * 10 + (m_b[p] - '0');
            if (x > 0x7fffffffffLL)
                return false;
            ++p;
        }
        if (p == digits)
            return false;
        x = neg ? -x : x;
        if (x < lo || x > hi)
            return false;
        v = x;
        m_pos = p;
        return true;
    }

    bool text(QString &out)
    {
        qint64 n = 0;
        if (!number(n, 0, m_b.size() - m_pos) || !literal(":") || m_b.size() - m_pos < n)
            return false;
        // A leading byte-order mark is part of the text, not a marker to skip.
        QStringDecoder dec(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        out = dec.decode(QByteArrayView(m_b.constData() + m_pos, qsizetype(n)));
        if (dec.hasError())
            return false;
        m_pos += qsizetype(n);
        return true;
    }

    bool atEnd() const { return m_pos == m_b.size(); }
    qsizetype remaining() const { return m_b.size() - m_pos; }

private:
    const QByteArray &m_b;
    qsizetype m_pos = 0;
};

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

QByteArray gridFileBytes(const GridData &grid)
{
    QByteArray out;
    out += kMagic + ' ' + QByteArray::number(kVersion) + '\n';
    out += "columns " + QByteArray::number(grid.columnCount()) + '\n';
    for (int c = 1; c <= grid.columnCount(); ++c) {
        out += "column ";
        putText(out, grid.column(c).key);
        out += '\n';
    }
    // Rows of a list without columns hold nothing, and a file with rows but no columns is
    // damaged: such a list is written without rows.
    if (grid.columnCount() == 0) {
        out += "rows 0\nend\n";
        return out;
    }
    out += "rows " + QByteArray::number(grid.rowCount()) + '\n';
    for (const GridRow &row : grid.rows()) {
        for (const GridCell &cell : row.cells) {
            out += cell.null ? "N " : "T ";
            out += QByteArray::number(cell.item) + ' ' + QByteArray::number(cell.align) + ' '
                   + QByteArray::number(cell.fore) + ' ' + QByteArray::number(cell.back) + ' ';
            putText(out, cell.null ? QString() : cell.text);
            out += '\n';
        }
    }
    out += "end\n";
    return out;
}

bool readGridBytes(const QByteArray &bytes, GridData &grid, QString *error, int *fileColumns)
{
    Reader in(bytes);
    qint64 version = 0;
    if (!in.literal("TavolinGrid "))
        return fail(error, QStringLiteral("not a grid file"));
    if (!in.number(version, 1, 1000000) || !in.literal("\n"))
        return fail(error, QStringLiteral("damaged file header"));
    if (version != kVersion)
        return fail(error, QStringLiteral("grid file version %1 is not supported").arg(version));

    qint64 cols = 0;
    // Every column line takes at least 10 bytes, so a count beyond that is a damaged file.
    if (!in.literal("columns ") || !in.number(cols, 0, in.remaining() / 10) || !in.literal("\n"))
        return fail(error, QStringLiteral("damaged column count"));
    for (qint64 c = 0; c < cols; ++c) {
        QString key;
        if (!in.literal("column ") || !in.text(key) || !in.literal("\n"))
            return fail(error, QStringLiteral("damaged column %1").arg(c + 1));
    }
    qint64 rowCount = 0;
    if (!in.literal("rows ") || !in.number(rowCount, 0, 0x7fffffff) || !in.literal("\n"))
        return fail(error, QStringLiteral("damaged row count"));
    // Every row a file holds stands in its bytes: a cell line takes at least 13 of them, so the
    // rows and cells it claims must fit what is left. Rows without columns would cost no bytes
    // at all, and each would still be made as wide as the list it is loaded into; no list is
    // saved that way.
    if (cols == 0 && rowCount > 0)
        return fail(error, QStringLiteral("damaged row count: rows without columns"));
    if (cols > 0 && rowCount > in.remaining() / 13 / cols)
        return fail(error, QStringLiteral("the file is shorter than its rows"));

    const size_t keep = size_t(grid.columnCount());
    std::vector<GridRow> rows;
    rows.reserve(size_t(rowCount));
    for (qint64 r = 0; r < rowCount; ++r) {
        GridRow row;
        row.cells.resize(keep);
        for (qint64 c = 0; c < cols; ++c) {
            GridCell cell;
            qint64 item = 0, align = 0, fore = 0, back = 0;
            const bool isNull = in.literal("N ");
            const bool ok = (isNull || in.literal("T "))
                            && in.number(item, INT32_MIN, INT32_MAX) && in.literal(" ")
                            && in.number(align, 0, 255) && in.literal(" ")
                            && in.number(fore, INT32_MIN, INT32_MAX) && in.literal(" ")
                            && in.number(back, INT32_MIN, INT32_MAX) && in.literal(" ")
                            && in.text(cell.text) && in.literal("\n");
            if (!ok)
                return fail(error, QStringLiteral("damaged cell at row %1, column %2").arg(r + 1).arg(c + 1));
            if (isNull && !cell.text.isEmpty())
                return fail(error, QStringLiteral("damaged cell at row %1, column %2").arg(r + 1).arg(c + 1));
            cell.null = isNull;
            cell.item = qint32(item);
            cell.align = quint8(align);
            cell.fore = qint32(fore);
            cell.back = qint32(back);
            if (size_t(c) < keep)
                row.cells[size_t(c)] = std::move(cell);
        }
        rows.push_back(std::move(row));
    }
    if (!in.literal("end\n") || !in.atEnd())
        return fail(error, QStringLiteral("the file does not end where its rows end"));
    grid.replaceRows(std::move(rows));
    if (fileColumns)
        *fileColumns = int(cols);
    return true;
}

bool saveGridFile(const GridData &grid, const QString &path, WriteFailure *failure)
{
    WholeFileWriter out(path);
    bool ok = out.open() && out.append(gridFileBytes(grid));
    if (ok && commitHook() && !commitHook()()) {
        out.abandon();
        ok = false;
    }
    ok = ok && out.finish();
    if (!ok && failure)
        *failure = out.failure();
    return ok;
}

bool loadGridFile(GridData &grid, const QString &path, QString *error, int *fileColumns)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(error, file.errorString());
    return readGridBytes(bytes, grid, error, fileColumns);
}

void setGridSaveCommitHook(std::function<bool()> hook)
{
    commitHook() = std::move(hook);
}

} // namespace platform
