#include "platform/core/Workbook.h"

#include "support/CraftedWorkbooks.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <random>

using platform::Cell;
using platform::Sheet;
using platform::Workbook;

namespace {

QByteArray fixture(const char *name)
{
    QFile f(fixturePath(QStringLiteral("workbooks/") + QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing fixture " << name;
    return f.readAll();
}

quint32 le32(const QByteArray &b, qsizetype at)
{
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

void putLe32(QByteArray &b, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A reason a person may read: Korean, with no English beyond the format's and the streams' own
// names.
bool isKoreanReason(const QString &reason)
{
    QString rest = reason;
    rest.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"")));
    for (const char *name : {"Excel", "DIFAT", "FAT"})
        rest.remove(QLatin1String(name));
    bool hangul = false;
    for (const QChar c : rest) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            return false;
        hangul = hangul || (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3);
    }
    return hangul;
}

struct Expected
{
    int row, col;
    Cell::Kind kind;
    const char *text;
    double number;
};

// The first sheet of cells.xls, as make_workbooks.py wrote it.
const Expected kCells[] = {
    {0, 0, Cell::Text, "학년", 0},
    {0, 1, Cell::Text, "", 0}, // an empty shared string: a text, not a blank
    {0, 2, Cell::Blank, "", 0},
    {0, 3, Cell::Text, "plain", 0},
    {0, 4, Cell::Text, "강의실(동-호)", 0},
    {1, 0, Cell::Number, "40", 40},             // RK integer
    {1, 1, Cell::Number, "3.5", 3.5},           // RK integer / 100
    {1, 2, Cell::Number, "0.5", 0.5},           // RK float
    {1, 3, Cell::Number, "0.0125", 0.0125},     // RK float / 100
    {1, 4, Cell::Number, "-7", -7},             // RK negative integer
    {1, 5, Cell::Number, "3.14159", 3.14159},   // NUMBER
    {1, 6, Cell::Number, "0.333333333333333", 1.0 / 3},
    {1, 7, Cell::Number, "1234567", 1234567},
    {2, 0, Cell::Number, "1", 1}, // MULRK
    {2, 1, Cell::Number, "2", 2},
    {2, 2, Cell::Number, "3", 3},
    {2, 3, Cell::Number, "250", 250},
    {2, 4, Cell::Absent, "", 0},
    {2, 5, Cell::Number, "-1.25", -1.25}, // MULRK mixing the RK forms
    {2, 6, Cell::Number, "12.5", 12.5},
    {2, 7, Cell::Number, "99", 99},
    {3, 0, Cell::Blank, "", 0}, // MULBLANK
    {3, 3, Cell::Blank, "", 0},
    {3, 4, Cell::Number, "0", 0},
    {4, 0, Cell::Bool, "TRUE", 1},
    {4, 1, Cell::Bool, "FALSE", 0},
    {4, 2, Cell::Error, "#N/A", 0x2A},
    {4, 3, Cell::Error, "#DIV/0!", 0x07},
    {5, 0, Cell::Text, "수업교시", 0},   // formula with its text in a STRING record
    {5, 1, Cell::Number, "42.5", 42.5}, // formula results: number, bool, error, empty text
    {5, 2, Cell::Bool, "TRUE", 1},
    {5, 3, Cell::Error, "#N/A", 0x2A},
    {5, 4, Cell::Text, "", 0},
    {6, 0, Cell::Text, "주담당교수", 0}, // LABEL
    {6, 1, Cell::Text, "old", 0},        // RSTRING
    {6, 2, Cell::Text, "굵게 보통", 0},  // rich text, its runs skipped
    {8, 0, Cell::Absent, "", 0},
    {9, 7, Cell::Text, "last", 0},
    {10, 0, Cell::Absent, "", 0},
    {-1, 0, Cell::Absent, "", 0},
};

void expectCells(const Sheet &sheet, const char *file)
{
    for (const Expected &e : kCells) {
        SCOPED_TRACE(testing::Message() << file << " row " << e.row << " col " << e.col);
        const Cell &c = sheet.cell(e.row, e.col);
        EXPECT_EQ(c.kind, e.kind);
        EXPECT_EQ(c.text, QString::fromUtf8(e.text));
        EXPECT_EQ(sheet.text(e.row, e.col), QString::fromUtf8(e.text));
        if (e.kind == Cell::Number || e.kind == Cell::Bool || e.kind == Cell::Error) {
            EXPECT_EQ(c.number, e.number);
        }
    }
}

} // namespace

TEST(Workbook, ReadsEveryKindOfCellWhateverTheContainerLayout)
{
    // The same workbook stream in xlwt's container, with 4096-byte sectors, and with a FAT
    // long enough to need DIFAT sectors.
    for (const char *file : {"cells.xls", "cells_v4.xls", "cells_difat.xls"}) {
        QString error;
        const auto book = Workbook::fromBytes(fixture(file), &error);
        ASSERT_TRUE(book) << file << ": " << error.toStdString();
        EXPECT_EQ(book->sheetNames(), QStringList({"Sheet1", "두번째", "Empty"})) << file;
        const Sheet *sheet = book->sheet("Sheet1");
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->rowCount(), 10) << file;
        EXPECT_EQ(sheet->columnCount(), 8) << file;
        expectCells(*sheet, file);

        ASSERT_NE(book->sheet("두번째"), nullptr);
        EXPECT_EQ(book->sheet("두번째")->text(0, 0), "둘");
        ASSERT_NE(book->sheet("empty"), nullptr) << "sheet names are compared case-blind";
        EXPECT_EQ(book->sheet("empty")->rowCount(), 0);
        EXPECT_EQ(book->sheet("Sheet2"), nullptr);
    }
}

TEST(Workbook, AStreamReadsTheSameWhereverItsSectorsStand)
{
    // A stream whose sectors follow each other is read where it lies in the file; one whose
    // sectors stand in the opposite order is gathered along its chain. Both give every cell.
    QString error;
    const auto inOrder = Workbook::fromBytes(crafted::exportOfSize(40000), &error);
    ASSERT_TRUE(inOrder) << error.toStdString();
    const auto backwards = Workbook::fromBytes(crafted::exportOfSize(40000, true), &error);
    ASSERT_TRUE(backwards) << error.toStdString();
    const Sheet *a = inOrder->sheet("Sheet1");
    const Sheet *b = backwards->sheet("Sheet1");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_GT(a->rowCount(), 100);
    EXPECT_EQ(b->rowCount(), a->rowCount());
    EXPECT_EQ(b->columnCount(), 18);
    for (int r = 0; r < a->rowCount(); ++r)
        for (int c = 0; c < 18; ++c) {
            ASSERT_EQ(b->cell(r, c).kind, a->cell(r, c).kind) << r << "," << c;
            ASSERT_EQ(b->text(r, c), a->text(r, c)) << r << "," << c;
        }
    EXPECT_EQ(a->text(3, 3), "글쓰기와 토론");
}

TEST(Workbook, OpensByPathAndReportsAMissingFile)
{
    QString error;
    const auto book = Workbook::open(fixturePath("workbooks/cells.xls"), &error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->sheet("Sheet1")->text(0, 0), "학년");

    EXPECT_FALSE(Workbook::open(fixturePath("workbooks/no-such-file.xls"), &error));
    EXPECT_EQ(error, QStringLiteral("파일이 없습니다."));
}

TEST(Workbook, LongSharedStringTableAcrossContinueRecords)
{
    QString error;
    const auto book = Workbook::fromBytes(fixture("long_sst.xls"), &error);
    ASSERT_TRUE(book) << error.toStdString();
    const Sheet *sheet = book->sheet("Sheet1");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->rowCount(), 3000);

    // The recipe of make_workbooks.py; every 50th string carries phonetic data to skip.
    for (int i = 0; i < 3000; ++i) {
        QString expected = i % 3 ? QStringLiteral("항목 %1").arg(i) : QStringLiteral("item %1").arg(i);
        if (i % 50 == 7)
            expected = QStringLiteral("읽기 %1").arg(i);
        ASSERT_EQ(sheet->text(i, 0), expected) << "row " << i;
    }

    // Longer than one record; the characters switch between one and two bytes at the seams.
    const QString mixed = (QStringLiteral("다라") + QStringLiteral("xyz").repeated(7)).repeated(300);
    EXPECT_EQ(sheet->text(0, 1), QStringLiteral("가").repeated(10) + QString(9000, 'a'));
    EXPECT_EQ(sheet->text(1, 1), QString(9000, 'b') + QStringLiteral("나").repeated(10));
    EXPECT_EQ(sheet->text(2, 1), mixed);
}

TEST(Workbook, ExportHeadersInSheetRowThree)
{
    QString error;
    const auto book = Workbook::fromBytes(fixture("export.xls"), &error);
    ASSERT_TRUE(book) << error.toStdString();
    const Sheet *sheet = book->sheet("Sheet1");
    ASSERT_NE(sheet, nullptr);
    const QStringList headers = {"순번", "학년", "교과목번호", "강좌번호", "교과목명", "부제명",
                                 "교과구분", "개설학과", "학점", "강의", "실습", "수업교시",
                                 "수업형태", "강의실(동-호)", "주담당교수", "정원", "수강신청인원",
                                 "비고", "강의언어"};
    ASSERT_EQ(sheet->columnCount(), headers.size());
    for (int c = 0; c < headers.size(); ++c)
        EXPECT_EQ(sheet->text(2, c), headers[c]);
    EXPECT_EQ(sheet->cell(1, 0).kind, Cell::Absent);
    EXPECT_EQ(sheet->rowCount(), 5);
    EXPECT_EQ(sheet->text(3, 15), "40 (35)");
    EXPECT_EQ(sheet->text(3, 16), "12");
    EXPECT_EQ(sheet->cell(3, 17).kind, Cell::Text); // an empty 비고 is an empty text
    EXPECT_EQ(sheet->text(4, 4), "교육학's 개론");
    EXPECT_EQ(sheet->text(4, 18), "영어");
}

TEST(Workbook, MiniStreamAndExcel95Workbooks)
{
    QString error;
    const auto mini = Workbook::fromBytes(fixture("mini.xls"), &error);
    ASSERT_TRUE(mini) << error.toStdString();
    const Sheet *sheet = mini->sheet("Sheet1");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->text(0, 0), "작은");
    EXPECT_EQ(sheet->cell(0, 1).kind, Cell::Text);
    EXPECT_EQ(sheet->text(0, 1), "");
    EXPECT_EQ(sheet->text(1, 0), "77");

    // Excel 95 keeps its texts in the workbook's code page, here Korean (949).
    const auto old = Workbook::fromBytes(fixture("book95.xls"), &error);
    ASSERT_TRUE(old) << error.toStdString();
    ASSERT_NE(old->sheet("Sheet1"), nullptr);
    EXPECT_EQ(old->sheet("Sheet1")->text(0, 0), "교과목명");
    EXPECT_EQ(old->sheet("Sheet1")->text(0, 1), "2.25");

    // The same workbook with the label's bytes as a Korean Windows writes "똠햏쀍갂" (iconv -t
    // CP949): four syllables beyond the old KS X 1001 set, eight bytes like "교과목명"'s.
    QByteArray rare = fixture("book95.xls");
    const QByteArray common = QByteArray::fromHex("b1b3b0fab8f1b8ed");
    ASSERT_EQ(rare.count(common), 1);
    rare.replace(common, QByteArray::fromHex("8c63c16497cd8141"));
    const auto rareBook = Workbook::fromBytes(rare, &error);
    ASSERT_TRUE(rareBook) << error.toStdString();
    EXPECT_EQ(rareBook->sheet("Sheet1")->text(0, 0), QStringLiteral("똠햏쀍갂"));
}

TEST(Workbook, RefusesWhatIsNotAWorkbook)
{
    const QByteArray cells = fixture("cells.xls");
    QByteArray noStream = fixture("mini.xls");
    const QByteArray name = QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16);
    ASSERT_GT(noStream.indexOf(name), 0);
    noStream.replace(noStream.indexOf(name), name.size(), QByteArray("W\0o\0r\0k\0s\0h\0e\0t\0", 16));

    // The second sheet entry pointed at the first sheet's records.
    QByteArray sharedSheet = cells;
    const qsizetype first = sharedSheet.indexOf(QByteArray("\x85\x00\x0e\x00", 4));
    ASSERT_GT(first, 0);
    const qsizetype second = sharedSheet.indexOf(QByteArray("\x85\x00", 2), first + 4);
    ASSERT_EQ(second, first + 4 + 14);
    sharedSheet.replace(second + 4, 4, sharedSheet.mid(first + 4, 4));

    std::mt19937 gen(7);
    QByteArray noise(6000, '\0');
    for (char &b : noise)
        b = char(gen());

    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty file", QByteArray()},
        {"HTML error page",
         QByteArray("<html><head><title>오류</title></head><body>세션이 만료되었습니다.</body></html>")
             .repeated(20)},
        {"random bytes", noise},
        {"only the header", cells.left(512)},
        {"truncated download", cells.left(cells.size() / 2)},
        {"no workbook stream", noStream},
        {"password-protected workbook", fixture("password.xls")},
        {"two sheets on the same records", sharedSheet},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(Workbook::fromBytes(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_TRUE(isKoreanReason(error)) << c.what << ": " << error.toStdString();
    }
    QString error;
    Workbook::fromBytes(QByteArray(), &error);
    EXPECT_EQ(error, QStringLiteral("Excel 97-2003 통합 문서 파일이 아닙니다."));
    Workbook::fromBytes(fixture("password.xls"), &error);
    EXPECT_EQ(error, QStringLiteral("암호로 보호된 통합 문서입니다."));

    // Every way the fuzzer found to damage a workbook is told in Korean as well.
    const QDir seeds(fixturePath(QStringLiteral("fuzz/workbook")));
    int refused = 0;
    for (const QString &name : seeds.entryList(QDir::Files)) {
        QFile f(seeds.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        error.clear();
        if (Workbook::fromBytes(f.readAll(), &error))
            continue;
        ++refused;
        EXPECT_TRUE(isKoreanReason(error)) << name.toStdString() << ": " << error.toStdString();
    }
    EXPECT_GT(refused, 10);

    // The same through a file, as the importers meet it: an error page saved as the export.
    QTemporaryDir dir;
    QFile page(dir.filePath("express.txt"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<!DOCTYPE html><html><body>Service Unavailable</body></html>");
    page.close();
    EXPECT_FALSE(Workbook::open(page.fileName(), &error));
    EXPECT_EQ(error, QStringLiteral("Excel 97-2003 통합 문서 파일이 아닙니다."));
}

TEST(Workbook, LoopsInSectorChainsAreErrorsNotHangs)
{
    QString error;

    // The directory's first sector made to point at itself in the FAT.
    QByteArray dirLoop = fixture("cells.xls");
    const quint32 dirSector = le32(dirLoop, 0x30);
    const quint32 firstFat = le32(dirLoop, 0x4C);
    putLe32(dirLoop, (firstFat + 1) * 512 + 4 * dirSector, dirSector);
    EXPECT_FALSE(Workbook::fromBytes(dirLoop, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("되돌아오는"))) << error.toStdString();

    // The DIFAT sector pointing back at itself, with the header claiming more FAT sectors than it
    // lists, so that the walk would go round for ever.
    QByteArray difatLoop = fixture("cells_difat.xls");
    const quint32 difat = le32(difatLoop, 0x44);
    putLe32(difatLoop, 0x2C, 115);
    putLe32(difatLoop, (difat + 1) * 512 + 508, difat);
    EXPECT_FALSE(Workbook::fromBytes(difatLoop, &error));
    EXPECT_TRUE(error.contains("DIFAT")) << error.toStdString();

    // In the mini FAT: the Workbook stream (after 200 bytes, four mini sectors, of summary
    // information) made to loop on its first mini sector.
    QByteArray miniLoop = fixture("mini.xls");
    const quint32 miniFat = le32(miniLoop, 0x3C);
    putLe32(miniLoop, (miniFat + 1) * 512 + 4 * 4, 4);
    EXPECT_FALSE(Workbook::fromBytes(miniLoop, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("되돌아오는"))) << error.toStdString();
}

TEST(Workbook, DamagedCopiesNeverCrash)
{
    // Truncated at many lengths and with bytes flipped all over: each parse must end with either
    // an error text or a workbook whose cells can all be read. Run under the sanitizers too.
    std::mt19937 gen(12345);
    auto readAll = [](const QByteArray &bytes) {
        QString error;
        const auto book = Workbook::fromBytes(bytes, &error);
        if (!book) {
            EXPECT_FALSE(error.isEmpty());
            return;
        }
        qsizetype chars = 0;
        for (const QString &name : book->sheetNames()) {
            const Sheet *s = book->sheet(name);
            ASSERT_NE(s, nullptr);
            for (int r = 0; r < std::min(s->rowCount(), 300); ++r)
                for (int c = 0; c < std::min(s->columnCount(), 300); ++c)
                    chars += s->text(r, c).size();
        }
        EXPECT_GE(chars, 0);
    };

    for (const char *file : {"cells.xls", "mini.xls", "long_sst.xls", "cells_v4.xls", "book95.xls"}) {
        SCOPED_TRACE(file);
        const QByteArray good = fixture(file);
        const int step = std::max<int>(1, int(good.size() / 150));
        for (qsizetype n = 0; n < good.size(); n += step)
            readAll(good.left(n));
        for (int round = 0; round < 300; ++round) {
            QByteArray bad = good;
            const int flips = 1 + int(gen() % 8);
            for (int i = 0; i < flips; ++i)
                bad[gen() % bad.size()] = char(gen());
            readAll(bad);
        }
    }
}
