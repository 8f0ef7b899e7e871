// The container of an Excel 97-2003 workbook: a compound file (a small FAT file system inside
// one file, 512- or 4096-byte sectors). Only reading, and only the streams of the root storage,
// which is where a workbook keeps its "Workbook" (or older "Book") stream.
//
// The file comes from outside (a download, a user's folder), so every sector number, chain and
// directory link is checked: a damaged or foreign file gives an error text, never a crash or hang.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

class CompoundFile
{
public:
    // Parses the header, the FAT (with any extra DIFAT sectors), the directory and the mini FAT.
    static std::optional<CompoundFile> parse(const QByteArray &data, QString *error);

    // Names of the streams directly in the root storage, in directory order.
    QStringList streamNames() const;

    // The whole content of the root-level stream with this name (compared case-blind). A stream
    // whose sectors follow each other in the file, as writers lay them out, is not copied: the
    // bytes are those of the container's own data, so use them only while this object lives.
    std::optional<QByteArray> stream(const QString &name, QString *error) const;

private:
    struct Entry
    {
        QString name;
        quint8 type = 0;
        quint32 left = 0, right = 0, child = 0;
        quint32 start = 0;
        quint64 size = 0;
    };

    bool readChain(quint32 start, QByteArray *out, QString *error) const;
    std::optional<QByteArray> inPlace(quint32 start, quint64 size) const;
    bool readMiniChain(quint32 start, quint64 size, QByteArray *out, QString *error) const;
    std::vector<quint32> rootChildren() const;

    QByteArray m_data;
    quint32 m_sectorSize = 512;
    quint32 m_miniSectorSize = 64;
    quint32 m_miniCutoff = 4096;
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
    std::vector<Entry> m_entries;
    QByteArray m_miniStream;
};

} // namespace platform
