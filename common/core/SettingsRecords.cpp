// Sequential record files: writing whole, reading record by record.
#include "common/core/SettingsRecords.h"

#include "common/core/Text.h"
#include "platform/core/KoreanText.h"

#include <QFile>

#include <algorithm>
#include <climits>

namespace common {

namespace {

// Turns settings values into lines of bytes and back. The writer's calls append to one buffer, and
// saving encodes that buffer and hands it to the whole-file replacement. The reader decodes and
// splits the whole input at once, then steps one shared index through the records whichever typed
// call is used, so values must be asked for in the order they were written.
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

} // namespace

RecordWriter &RecordWriter::text(const QString &s)
{
    QString clean = s;
    clean.remove(QLatin1Char('"'));
    // The pair goes first so that CR LF becomes one blank; replaced singly, it would leave two.
    clean.replace(QLatin1String("\r\n"), QLatin1String(" "));
    clean.replace(QLatin1Char('\r'), QLatin1Char(' '));
    clean.replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_bytes += '"';
    m_bytes += clean.toUtf8();
    m_bytes += '"';
    m_bytes += kLineEnd;
    return *this;
}

RecordWriter &RecordWriter::integer(long long n)
{
    m_bytes += QByteArray::number(n);
    m_bytes += kLineEnd;
    return *this;
}

RecordWriter &RecordWriter::number(double d)
{
    m_bytes += txt::numText(d).toLatin1();
    m_bytes += kLineEnd;
    return *this;
}

QByteArray RecordWriter::bytes() const
{
    // The buffer itself stays without a mark, so records may still be added after this call.
    return platform::utf8ThatReadsBack(m_bytes);
}

bool RecordWriter::save(const QString &path, platform::WriteFailure *failure) const
{
    return platform::writeWholeFile(path, bytes(), failure);
}

QStringList parseRecords(const QString &s)
{
    QStringList out;
    const qsizetype n = s.size();
    qsizetype pos = 0;

    // Consumes one delimiter at pos: a comma, or a line end (CR LF, CR or LF).
    auto consumeDelimiter = [&] {
        if (pos >= n)
            return;
        if (s.at(pos) == QLatin1Char(',')) {
            ++pos;
        } else if (s.at(pos) == QLatin1Char('\r')) {
            ++pos;
            if (pos < n && s.at(pos) == QLatin1Char('\n'))
                ++pos;
        } else if (s.at(pos) == QLatin1Char('\n')) {
            ++pos;
        }
    };

    while (pos < n) {
        // Blanks left at the end of the text give no record.
        while (pos < n && isBlank(s.at(pos)))
            ++pos;
        if (pos >= n)
            break;
        if (s.at(pos) == QLatin1Char('"')) {
            qsizetype end = pos + 1;
            // A line end also closes the record, so a missing closing quote cannot swallow the
            // lines after it.
            while (end < n && s.at(end) != QLatin1Char('"') && !isLineEnd(s.at(end)))
                ++end;
            out.append(s.mid(pos + 1, end - pos - 1));
            pos = end;
            if (pos < n && s.at(pos) == QLatin1Char('"'))
                ++pos;
            // Whatever stands between the closing quote and the delimiter is not a record.
            while (pos < n && s.at(pos) != QLatin1Char(',') && !isLineEnd(s.at(pos)))
                ++pos;
        } else {
            qsizetype end = pos;
            while (end < n && s.at(end) != QLatin1Char(',') && !isLineEnd(s.at(end)))
                ++end;
            out.append(s.mid(pos, end - pos).trimmed());
            pos = end;
        }
        // Both branches stop at a delimiter or the end, so this moves on even after an empty
        // record: 1,,2 gives "1", "" and "2", while "1," gives only "1".
        consumeDelimiter();
    }
    return out;
}

RecordReader::RecordReader(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Set once the file opens, which tells an empty file from a missing one, though both hold no
    // records.
    m_exists = true;
    m_records = parseRecords(platform::decodeUtf8OrCp949(f.readAll()));
}

RecordReader RecordReader::fromBytes(const QByteArray &bytes)
{
    RecordReader r;
    r.m_exists = true;
    r.m_records = parseRecords(platform::decodeUtf8OrCp949(bytes));
    return r;
}

QString RecordReader::text(const QString &fallback)
{
    if (atEnd())
        return fallback;
    return m_records.at(m_next++);
}

long long RecordReader::integer(long long fallback)
{
    if (atEnd())
        return fallback;
    // The record is used up even when it holds no number, so later reads stay in step. "2.5" gives
    // 2, and "3000000000" is held at 2147483647.
    const long long v = txt::roundEven(txt::val(m_records.at(m_next++)));
    // The old reader stopped with an overflow here; a value out of range is held at the edge.
    return std::clamp<long long>(v, INT_MIN, INT_MAX);
}

double RecordReader::number(double fallback)
{
    if (atEnd())
        return fallback;
    return txt::val(m_records.at(m_next++));
}

} // namespace common
