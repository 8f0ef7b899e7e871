/*
 * Reads a compound file held in memory. parse checks the header and then builds the FAT, the
 * directory and the mini FAT in that order, because readChain needs the FAT and the mini stream is
 * found through the directory's first entry. stream looks a name up among the root's children,
 * then takes small streams from the mini stream and larger ones from the file, as a view where the
 * sectors are consecutive and as a copy along the chain otherwise. Each chain walk marks the
 * sectors it has visited, so a chain that loops ends in an error.
 */
#include "platform/core/CompoundFile.h"

#include "platform/core/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Values above this are marks, not sector numbers; a list of FAT sectors stops at the first one.
constexpr quint32 kMaxRegularSector = 0xFFFFFFFA;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kHeaderDifatEntries = 109;
constexpr int kEntrySize = 128;

const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

using le::u16;
using le::u32;

// Returns false so that a bool method can report and leave in one statement. A null error only
// drops the text.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString damaged(const char *what)
{
    return QStringLiteral("통합 문서 파일이 손상되었습니다(%1).").arg(QString::fromUtf8(what));
}

} // namespace

std::optional<CompoundFile> CompoundFile::parse(const QByteArray &data, QString *error)
{
    // 512 bytes cover every header field read below: the last of the 109 FAT sector numbers ends
    // at 0x4C + 4 * 109 = 512.
    if (data.size() < 512 || std::memcmp(data.constData(), kSignature, 8) != 0) {
        fail(error, QStringLiteral("Excel 97-2003 통합 문서 파일이 아닙니다."));
        return std::nullopt;
    }
    const char *h = data.constData();
    const quint16 major = u16(h + 0x1A);
    const quint16 sectorShift = u16(h + 0x1E);
    const quint16 miniShift = u16(h + 0x20);
    if (!((major == 3 && sectorShift == 9) || (major == 4 && sectorShift == 12)) || miniShift != 6) {
        fail(error, damaged("알 수 없는 섹터 크기"));
        return std::nullopt;
    }

    CompoundFile cf;
    // QByteArray shares its bytes on copy, so this makes no second copy of the file. Data wrapped
    // with fromRawData must outlive this object.
    cf.m_data = data;
    cf.m_sectorSize = 1u << sectorShift;
    cf.m_miniSectorSize = 1u << miniShift;
    cf.m_miniCutoff = u32(h + 0x38);
    if (cf.m_miniCutoff != 4096) {
        fail(error, damaged("작은 스트림 기준 크기"));
        return std::nullopt;
    }
    // In version 4 the header fills a whole 4096-byte sector. Without this test, a file of 512 to
    // 4095 bytes would make the subtraction below wrap round.
    if (quint64(data.size()) < cf.m_sectorSize) {
        fail(error, damaged("머리말보다 짧음"));
        return std::nullopt;
    }

    // Sector n starts at (n + 1) * sector size; a last sector cut short by the writer still counts.
    const quint64 sectorCount =
        (quint64(data.size()) - cf.m_sectorSize + cf.m_sectorSize - 1) / cf.m_sectorSize;
    const quint32 perSector = cf.m_sectorSize / 4;

    // The FAT's own sectors: 109 listed in the header, the rest in a chain of DIFAT sectors.
    const quint32 fatSectorCount = u32(h + 0x2C);
    // The file's own sector count bounds the claimed one, so a damaged header cannot ask for a
    // huge reserve below.
    if (fatSectorCount == 0 || fatSectorCount > sectorCount) {
        fail(error, damaged("FAT 크기"));
        return std::nullopt;
    }
    std::vector<quint32> fatSectors;
    fatSectors.reserve(fatSectorCount);
    for (int i = 0; i < kHeaderDifatEntries && fatSectors.size() < fatSectorCount; ++i) {
        const quint32 s = u32(h + 0x4C + 4 * i);
        if (s > kMaxRegularSector)
            break;
        fatSectors.push_back(s);
    }
    quint32 difat = u32(h + 0x44);
    std::vector<bool> seenDifat(sectorCount, false);
    while (fatSectors.size() < fatSectorCount && difat != kEndOfChain && difat != kFreeSector) {
        if (difat >= sectorCount || seenDifat[difat]) {
            fail(error, damaged("DIFAT 사슬"));
            return std::nullopt;
        }
        seenDifat[difat] = true;
        const quint64 off = quint64(difat + 1) * cf.m_sectorSize;
        // A cut last sector is accepted for stream data but not here, since the loop and the link
        // after it read to the sector's very end.
        if (off + cf.m_sectorSize > quint64(data.size())) {
            fail(error, damaged("파일 끝을 넘는 DIFAT 섹터"));
            return std::nullopt;
        }
        // The last number in a DIFAT sector is the link to the next one, so a 512-byte sector
        // lists 127 FAT sectors, not 128.
        for (quint32 i = 0; i + 1 < perSector && fatSectors.size() < fatSectorCount; ++i) {
            const quint32 s = u32(h + off + 4 * i);
            if (s > kMaxRegularSector)
                break;
            fatSectors.push_back(s);
        }
        difat = u32(h + off + 4 * (perSector - 1));
    }
    if (fatSectors.size() < fatSectorCount) {
        fail(error, damaged("빠진 FAT 섹터"));
        return std::nullopt;
    }

    cf.m_fat.reserve(quint64(fatSectorCount) * perSector);
    for (quint32 s : fatSectors) {
        const quint64 off = quint64(s + 1) * cf.m_sectorSize;
        if (s >= sectorCount || off + cf.m_sectorSize > quint64(data.size())) {
            fail(error, damaged("파일 끝을 넘는 FAT 섹터"));
            return std::nullopt;
        }
        for (quint32 i = 0; i < perSector; ++i)
            cf.m_fat.push_back(u32(h + off + 4 * i));
    }
    // Entries for sectors the file does not hold can only lead out of bounds: drop them.
    if (cf.m_fat.size() > sectorCount)
        cf.m_fat.resize(sectorCount);

    QByteArray dir;
    // readChain works from here on: it needs only m_data, m_sectorSize and m_fat, all set by now.
    if (!cf.readChain(u32(h + 0x30), &dir, error))
        return std::nullopt;
    const int entryCount = int(dir.size() / kEntrySize);
    if (entryCount == 0) {
        fail(error, damaged("디렉터리 없음"));
        return std::nullopt;
    }
    cf.m_entries.reserve(entryCount);
    for (int i = 0; i < entryCount; ++i) {
        const char *e = dir.constData() + i * kEntrySize;
        Entry entry;
        // The stored length counts bytes and includes the closing zero: "Workbook" has 18, giving
        // 18 / 2 - 1 = 8 characters. The limit of 64 keeps the loop inside the entry's name field.
        const quint16 nameBytes = std::min<quint16>(u16(e + 0x40), 64);
        const int chars = nameBytes >= 2 ? nameBytes / 2 - 1 : 0;
        for (int c = 0; c < chars; ++c)
            entry.name.append(QChar(u16(e + 2 * c)));
        entry.type = quint8(e[0x42]);
        entry.left = u32(e + 0x44);
        entry.right = u32(e + 0x48);
        entry.child = u32(e + 0x4C);
        entry.start = u32(e + 0x74);
        entry.size = u32(e + 0x78);
        if (major == 4)
            entry.size |= quint64(u32(e + 0x7C)) << 32;
        cf.m_entries.push_back(entry);
    }
    // rootChildren and the mini stream code below use entry 0 as the root without asking again.
    if (cf.m_entries[0].type != 5) {
        fail(error, damaged("루트 항목 없음"));
        return std::nullopt;
    }

    QByteArray miniFat;
    if (!cf.readChain(u32(h + 0x3C), &miniFat, error))
        return std::nullopt;
    cf.m_miniFat.reserve(miniFat.size() / 4);
    for (qsizetype i = 0; i + 4 <= miniFat.size(); i += 4)
        cf.m_miniFat.push_back(u32(miniFat.constData() + i));

    // The root entry's start and size describe the mini stream, the shared container of all small
    // streams.
    const Entry &root = cf.m_entries[0];
    if (root.size > 0) {
        if (!cf.readChain(root.start, &cf.m_miniStream, error))
            return std::nullopt;
        // The chain yields whole sectors; cutting the padding lets readMiniChain's bounds test
        // refuse sectors past the real end. A mini stream that is too short is not refused here,
        // but stream reports any content it then lacks.
        if (quint64(cf.m_miniStream.size()) > root.size)
            cf.m_miniStream.truncate(qsizetype(root.size));
    }
    return cf;
}

// Follows the FAT from start to the end mark, appending whole sectors, so the caller must trim the
// result to the real size. A start that is already the end mark gives an empty result and success.
// A free mark inside a chain fails the range test.
bool CompoundFile::readChain(quint32 start, QByteArray *out, QString *error) const
{
    out->resize(0); // keeps any room the caller made
    if (start == kFreeSector) // some writers mark an absent mini FAT this way
        return true;
    std::vector<bool> seen(m_fat.size(), false);
    for (quint32 s = start; s != kEndOfChain;) {
        if (s >= m_fat.size())
            return fail(error, damaged("범위 밖의 섹터"));
        if (seen[s])
            return fail(error, damaged("되돌아오는 섹터 사슬"));
        seen[s] = true;
        const quint64 off = quint64(s + 1) * m_sectorSize;
        if (off >= quint64(m_data.size()))
            return fail(error, damaged("파일 끝을 넘는 섹터"));
        // Only the file's last sector can be short: in a file of 1300 bytes with 512-byte sectors,
        // sector 1 starts at 1024 and gives 276 bytes.
        const qsizetype len = qsizetype(std::min<quint64>(m_sectorSize, m_data.size() - off));
        out->append(m_data.constData() + off, len);
        s = m_fat[s];
    }
    return true;
}

// The stream where it lies in the file, when its chain is the sectors start, start + 1, ... and
// ends with the last sector it needs, all within the file: what readChain would give, without
// copying a byte (a large export is read without a second copy of itself). Otherwise nothing,
// and the caller follows the chain.
std::optional<QByteArray> CompoundFile::inPlace(quint32 start, quint64 size) const
{
    // Rounded up: 5000 bytes in 512-byte sectors need 10. With start 3 they are sectors 3 to 12,
    // beginning at byte 4 * 512 = 2048.
    const quint64 sectors = (size + m_sectorSize - 1) / m_sectorSize;
    const quint64 off = (quint64(start) + 1) * m_sectorSize;
    if (sectors == 0 || quint64(start) + sectors > m_fat.size()
        || off + size > quint64(m_data.size()))
        return std::nullopt;
    // In that example entries 3 to 11 must each name the next sector and entry 12 must be the end
    // mark.
    for (quint64 i = 0; i < sectors; ++i) {
        const quint32 next = m_fat[size_t(start + i)];
        if (next != (i + 1 < sectors ? quint32(start + i + 1) : kEndOfChain))
            return std::nullopt;
    }
    // fromRawData keeps only the pointer, so copying the returned array does not keep the bytes
    // alive.
    return QByteArray::fromRawData(m_data.constData() + off, qsizetype(size));
}

// Unlike readChain, this stops once size bytes are gathered, even if the chain goes on. The result
// may run past size by part of a mini sector, or fall short when the chain ends early; stream
// deals with both.
bool CompoundFile::readMiniChain(quint32 start, quint64 size, QByteArray *out, QString *error) const
{
    out->resize(0);
    std::vector<bool> seen(m_miniFat.size(), false);
    for (quint32 s = start; s != kEndOfChain && quint64(out->size()) < size;) {
        if (s >= m_miniFat.size())
            return fail(error, damaged("범위 밖의 작은 섹터"));
        if (seen[s])
            return fail(error, damaged("되돌아오는 작은 섹터 사슬"));
        seen[s] = true;
        // No + 1 here: the mini stream has no header, so mini sector 0 starts at byte 0.
        const quint64 off = quint64(s) * m_miniSectorSize;
        if (off >= quint64(m_miniStream.size()))
            return fail(error, damaged("파일 끝을 넘는 작은 섹터"));
        // A writer may end the mini stream inside its last mini sector; the caller checks the size.
        out->append(m_miniStream.constData() + off,
                    qsizetype(std::min<quint64>(m_miniSectorSize, m_miniStream.size() - off)));
        s = m_miniFat[s];
    }
    return true;
}

// Returns entry numbers of every type. Only the root's child link is followed, so what lies inside
// a nested storage is not listed; an empty root gives an empty list.
std::vector<quint32> CompoundFile::rootChildren() const
{
    // The children of a storage form a tree through left/right links; walk it with an explicit
    // stack and a visited mark, so that a damaged link cannot recurse or loop.
    std::vector<quint32> found;
    std::vector<bool> seen(m_entries.size(), false);
    std::vector<quint32> stack{m_entries[0].child};
    while (!stack.empty()) {
        const quint32 id = stack.back();
        stack.pop_back();
        if (id == kNoStream || id >= m_entries.size() || seen[id])
            continue;
        seen[id] = true;
        found.push_back(id);
        stack.push_back(m_entries[id].left);
        stack.push_back(m_entries[id].right);
    }
    // The walk finds entries in tree order; sorting by number restores directory order.
    std::sort(found.begin(), found.end());
    return found;
}

QStringList CompoundFile::streamNames() const
{
    QStringList names;
    for (quint32 id : rootChildren())
        if (m_entries[id].type == 2)
            names << m_entries[id].name;
    return names;
}

// The first match in directory order wins, and a storage with the same name is passed over.
std::optional<QByteArray> CompoundFile::stream(const QString &name, QString *error) const
{
    for (quint32 id : rootChildren()) {
        const Entry &e = m_entries[id];
        if (e.type != 2 || e.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The size alone decides where a stream lies: 4095 bytes are in the mini stream, 4096 in
        // regular sectors.
        if (e.size >= m_miniCutoff) {
            if (auto bytes = inPlace(e.start, e.size))
                return bytes;
        }
        QByteArray bytes;
        // Room for the stream at once (no more than the file holds, whatever the entry claims),
        // instead of growing it sector by sector.
        bytes.reserve(qsizetype(std::min<quint64>(e.size, quint64(m_data.size()))));
        const bool ok = e.size < m_miniCutoff ? readMiniChain(e.start, e.size, &bytes, error)
                                              : readChain(e.start, &bytes, error);
        if (!ok)
            return std::nullopt;
        // Too few bytes is an error, while extra ones are sector padding: a copied stream of 5000
        // bytes arrives as 5120 and loses 120.
        if (quint64(bytes.size()) < e.size) {
            fail(error, damaged("잘린 스트림"));
            return std::nullopt;
        }
        bytes.truncate(qsizetype(e.size));
        return bytes;
    }
    fail(error, QStringLiteral("파일에 \"%1\" 스트림이 없습니다.").arg(name));
    return std::nullopt;
}

} // namespace platform
