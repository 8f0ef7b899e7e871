/*
 * Turns timetable rows, course numbers and term data into the texts used for the text list, the
 * clipboard and the semester folders. The functions keep no state and touch neither clipboard nor
 * disk: callers pass in what they read and act on the result. The list is built in layers, from
 * row to whole text to UTF-8 bytes, so the line end is chosen only at the outer layers.
 */
#include "files/core/ListOutputs.h"

#include "common/core/TimeText.h"

namespace files {

QString textListHeader()
{
    return QStringLiteral("교과목번호(강좌번호) / 강좌명 / 담당교수명 / 학년 / 분류 / 학점 / 강의시간 / 강의실");
}

// Cells are numbered from 1 here. A row with fewer than nine cells still gives all its separators,
// with empty text for the missing cells.
QString textListRow(const ListCells &cells)
{
    // The time as the lists show it, so that the text reads and is found elsewhere as it was seen.
    auto cell = [&](int c) {
        const QString text = c <= cells.size() ? cells[c - 1] : QString();
        return c == 8 ? common::shownTime(text) : text;
    };
    QString line = cell(1) + QLatin1Char('\t') + cell(2);
    for (int c = 3; c <= 9; ++c)
        line += QStringLiteral(" / ") + cell(c);
    return line;
}

// Without rows the result is the header and one empty line.
QString textListText(const QList<ListCells> &rows, const QString &lineEnd)
{
    QString text = textListHeader() + lineEnd + lineEnd;
    for (const ListCells &row : rows)
        text += lineEnd + textListRow(row) + lineEnd;
    return text;
}

QByteArray textListFile(const QList<ListCells> &rows) { return textListText(rows, QStringLiteral("\r\n")).toUtf8(); }

QString textListCopiedStatus(int courses)
{
    return QStringLiteral("Tavolin 1.6B :: 강의 목록(%1개)을 텍스트로 클립보드에 복사함").arg(courses);
}

// Pressing repeatedly alternates the two: once the section is on the clipboard it no longer equals
// the course number, so the next press copies the number again. No press count is kept.
ClipboardCopy courseNumberCopy(const QString &clipboard, const QString &courseNumber, const QString &section)
{
    const QString product = QStringLiteral("Tavolin 1.6B :: ");
    const bool hasSection = section.size() > 2;
    if (clipboard == courseNumber && hasSection)
        return {section, product + QStringLiteral("강좌번호 ") + section + QStringLiteral(" - 클립보드에 복사함")};
    return {courseNumber, product + QStringLiteral("교과목번호 ") + courseNumber
                              + (hasSection ? QStringLiteral(" - 클립보드에 복사함 (한 번 더 CTRL+C를 누르시면 "
                                                             "강좌번호가 복사됩니다.)")
                                            : QStringLiteral(" - 클립보드에 복사함"))};
}

namespace {

QString termFolder(const QString &year, const QString &word)
{
    return year + QStringLiteral("년 ") + word + QStringLiteral("학기");
}

} // namespace

// The last digit picks the term and the first four give the year: 20143 becomes "2014년 여름학기",
// 20141 "2014년 1학기".
QString termFolderName(qint32 termCode)
{
    const QString code = QString::number(termCode);
    const QChar digit = code.isEmpty() ? QChar() : code.back();
    QString word(digit);
    if (digit == QLatin1Char('3'))
        word = QStringLiteral("여름");
    else if (digit == QLatin1Char('4'))
        word = QStringLiteral("겨울");
    return termFolder(code.left(4), word);
}

// Codes other than S and W go into the name as they are.
QString termFolderName(const QString &catyear, const QString &catterm)
{
    QString word = catterm;
    if (catterm == QLatin1String("S"))
        word = QStringLiteral("여름");
    else if (catterm == QLatin1String("W"))
        word = QStringLiteral("겨울");
    return termFolder(catyear, word);
}

QString courseFolderName(const QString &name, const QString &prof)
{
    return name + QStringLiteral(" (") + prof + QLatin1Char(')');
}

QString folderInstruction(const QString &termFolder)
{
    return QLatin1Char('[') + termFolder
        + QStringLiteral("]와 그 아래에 강의명들로 폴더들을 선택하신 폴더에 만듭니다. (기존의 폴더가 있다면 "
                         "무시합니다.)");
}

QString foldersReport(const QStringList &notMade)
{
    if (notMade.isEmpty())
        return QStringLiteral("폴더 생성이 완료되었습니다.");
    return QStringLiteral("다음 폴더를 만들 수 없었습니다.\r\n") + notMade.join(QStringLiteral("\r\n"));
}

} // namespace files
