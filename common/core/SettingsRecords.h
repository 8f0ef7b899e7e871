// The sequential record files the programs keep their settings in: one record a line.
//
// Written: a text record stands between double quotes, a number record is decimal text with
// "." as the point; every line ends with CR LF; the file is written as UTF-8 (with a
// byte-order mark only where the reading would otherwise take it for CP949) and replaced
// whole, through a temporary file that is renamed, so no reader ever sees half a file.
// Read: record by record, in order; UTF-8, or CP949 for a file written on a Korean Windows
// (platform::decodeUtf8OrCp949).
#pragma once

#include "platform/core/WholeFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace common {

// Collects the records of one file, then writes them in one go.
class RecordWriter {
public:
    // A text record. Double quotes cannot be written inside one (they would end the record
    // early on reading and shift every record after it), so they are dropped; line breaks
    // become blanks, since a record stands on one line.
    RecordWriter &text(const QString &s);
    // A whole-number record ("-60", "13770").
    RecordWriter &integer(long long n);
    // A number record in its shortest decimal text ("10.5", "3").
    RecordWriter &number(double d);

    // The file's bytes: UTF-8, with a byte-order mark in front only where the file would not
    // read back as written without one (platform::utf8ThatReadsBack).
    QByteArray bytes() const;
    // Replaces the file with the records (platform/core/WholeFile.h); false, with the cause,
    // when it could not be written, in which case the old file stays as it was.
    bool save(const QString &path, platform::WriteFailure *failure = nullptr) const;

private:
    QByteArray m_bytes;
};

// Reads the records of one file back. A missing or unreadable file reads as a file without
// records; asking past the last record gives the fallback the caller names, never an error.
class RecordReader {
public:
    explicit RecordReader(const QString &path);
    static RecordReader fromBytes(const QByteArray &bytes);

    bool fileExists() const { return m_exists; }
    // How many records the file holds.
    int count() const { return int(m_records.size()); }
    // True when the next read would be past the last record.
    bool atEnd() const { return m_next >= m_records.size(); }

    // The next record as text: a quoted record without its quotes, an unquoted one trimmed
    // (a number record gives its digits as written).
    QString text(const QString &fallback = QString());
    // The next record as a whole number: the number its text begins with, rounded half to
    // even and kept within 32 bits; 0 when it holds no number.
    long long integer(long long fallback = 0);
    // The next record as a number; 0 when it holds no number.
    double number(double fallback = 0.0);

    // Every record of the file, in order.
    const QStringList &records() const { return m_records; }

private:
    RecordReader() = default;
    QStringList m_records;
    qsizetype m_next = 0;
    bool m_exists = false;
};

// Splits a text into records by the old sequential-input rules: blanks before a record are
// skipped; a record that begins with a double quote runs to the next double quote (commas
// included) and whatever follows it up to the next comma or line end is dropped; any other
// record runs to a comma or the line end and is trimmed. An empty line is one empty record;
// the line end after the last record does not start another.
QStringList parseRecords(const QString &text);

} // namespace common
