// The catalogue run's own rules.
#include "catalogue/core/Run.h"

#include "common/core/DataFolder.h"
#include "common/core/MainServices.h"
#include "common/core/Text.h"

#include <QDate>

namespace catalogue {

namespace {

// The areas for 2014 and later. A row's position matters as much as its content, since callers get
// the list as it stands. Names such as "1data.txt" also occur in tableB for other areas, so a file
// name tells the area only together with the year.
QList<RunArea> tableA()
{
    // Each row fills RunArea's four strings by position, so a change in the order of its fields
    // must be made here too. The first four rows leave the third string empty.
    const char *rows[][4] = {
        {"1data.txt", "교직과목 - 교직이론", "", "21"},
        {"2data.txt", "교직과목 - 교과교육", "", "22"},
        {"3data.txt", "교직과목 - 교육실습", "", "23"},
        {"4data.txt", "교직과목 - 교직소양", "", "25"},
        {"5data.txt", "학문의 기초 - 사고와 표현", "04", "40"},
        {"6data.txt", "학문의 기초 - 외국어", "04", "41"},
        {"7data.txt", "학문의 기초 - 수량적 분석과 추론", "04", "42"},
        {"8data.txt", "학문의 기초 - 과학적 사고와 실험", "04", "43"},
        {"9data.txt", "학문의 기초 - 컴퓨터와 정보 활용", "04", "44"},
        {"a10data.txt", "학문의 세계 - 언어와 문학", "05", "45"},
        {"a11data.txt", "학문의 세계 - 문화와 예술", "05", "46"},
        {"a12data.txt", "학문의 세계 - 역사와 철학", "05", "47"},
        {"a13data.txt", "학문의 세계 - 정치와 경제", "05", "48"},
        {"a14data.txt", "학문의 세계 - 인간과 사회", "05", "49"},
        {"a15data.txt", "학문의 세계 - 자연과 기술", "05", "50"},
        {"a16data.txt", "학문의 세계 - 생명과 환경", "05", "51"},
        {"b17data.txt", "선택교양 - 체육", "06", "52"},
        {"b18data.txt", "선택교양 - 예술 실기", "06", "53"},
        {"b19data.txt", "선택교양 - 대학과 리더십", "06", "54"},
        {"b20data.txt", "선택교양 - 창의와 융합", "06", "55"},
        {"b21data.txt", "선택교양 - 한국의 이해", "06", "56"},
    };
    QList<RunArea> out;
    for (const auto &r : rows)
        out.append({QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                    QString::fromUtf8(r[3])});
    return out;
}

// The areas for years before 2014. The fourth string alone does not single out a row: "11" stands
// under both "01" and "03", so only the third and fourth together do.
QList<RunArea> tableB()
{
    // growsAfterFetch and growsAfterImport name these rows by position, not by the number in the
    // file name: "5-1data.txt" is row 6 and "7data.txt" is row 8. A row added or moved here shifts
    // both of their lists.
    const char *rows[][4] = {
        {"1data.txt", "학문의 기초 - 국어와 작문", "01", "11"},
        {"2data.txt", "학문의 기초 - 외국어와 외국문화", "01", "12"},
        {"3data.txt", "학문의 기초 - 기초과학", "01", "17"},
        {"4data.txt", "학문의 기초 - 체육 및 기타", "01", "18"},
        {"5data.txt", "학문의 기초 - 기초교육 특별프로그램", "01", "19"},
        {"5-1data.txt", "학문의 기초 - 학문의 기초", "01", "39"},
        {"6data.txt", "핵심교양 - 문학과 예술", "02", "13"},
        {"7data.txt", "핵심교양 - 역사와 철학", "02", "14"},
        {"8data.txt", "핵심교양 - 사회와 이념", "02", "15"},
        {"9-31data.txt", "핵심교양 - 자연과 기술", "02", "31"},
        {"9-32data.txt", "핵심교양 - 생명과 환경", "02", "32"},
        {"9-1data.txt", "핵심교양 - 자연의 이해", "02", "16"},
        {"10data.txt", "일반교양 - 국어와 작문", "03", "11"},
        {"11data.txt", "일반교양 - 외국어와 외국문화", "03", "12"},
        {"12data.txt", "일반교양 - 문학과 예술", "03", "13"},
        {"13data.txt", "일반교양 - 역사와 철학", "03", "14"},
        {"14data.txt", "일반교양 - 사회와 이념", "03", "15"},
        {"15data.txt", "일반교양 - 자연의 이해", "03", "16"},
        {"16data.txt", "일반교양 - 기초과학", "03", "17"},
        {"17data.txt", "일반교양 - 체육 및 기타", "03", "18"},
        {"18data.txt", "일반교양 - 기초교육 특별프로그램", "03", "19"},
    };
    QList<RunArea> out;
    for (const auto &r : rows)
        out.append({QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                    QString::fromUtf8(r[3])});
    return out;
}

} // namespace

bool usesNewAreaTable(const QString &yearText)
{
    return txt::val(yearText) >= 2014;
}

// The reference stays valid for the rest of the program, as both tables are built once, on the
// first call, and kept.
const QList<RunArea> &areaTable(const QString &yearText)
{
    static const QList<RunArea> a = tableA();
    static const QList<RunArea> b = tableB();
    return usesNewAreaTable(yearText) ? a : b;
}

bool growsAfterFetch(const QString &yearText, int row)
{
    // Rows count from 1: the last number, 21, is the length of tableB. No row is in both this list
    // and growsAfterImport's, and under the new table neither function answers true.
    return !usesNewAreaTable(yearText) && QList<int>{1, 3, 6, 8, 13, 16, 19, 21}.contains(row);
}

bool growsAfterImport(const QString &yearText, int row)
{
    return !usesNewAreaTable(yearText) && QList<int>{4, 9, 15, 18}.contains(row);
}

// "1" gives "1학기" and "여름" gives "여름학기"; any other term gives an empty text, which leaves runTitle
// with nothing after the year.
QString runTermName(const QString &term)
{
    for (const char *t : {"1", "2", "여름", "겨울"})
        if (term == QString::fromUtf8(t))
            return term + QStringLiteral("학기");
    return {};
}

QString runTitle(const QString &year, const QString &term)
{
    return QString::fromLatin1(common::designCaption) + QStringLiteral(" - [") + year
           + QStringLiteral("년 ") + runTermName(term) + QStringLiteral("]");
}

bool serverTestPassed(const QString &page)
{
    // Positions count from 1, so a page that has the text within its first five characters does
    // not pass.
    return txt::instr(page, QStringLiteral("Vyr CRS")) >= 6;
}

// Expects a text such as "2014-03-02 오전 9:30:00". That day is a Sunday and the hour 9 is below 10,
// so it counts as closed.
bool serverClosedAt(const QString &dateText)
{
    // The date is read from fixed columns, so the month and the day need their leading zeros; the
    // separators themselves are not checked.
    const QDate day(int(txt::val(txt::mid(dateText, 1, 4))), int(txt::val(txt::mid(dateText, 6, 2))),
                    int(txt::val(txt::mid(dateText, 9, 2))));
    if (!day.isValid())
        return false;
    const QStringList words = dateText.split(QLatin1Char(' '));
    // value() gives an empty text for a missing word, so a date without a time matches neither
    // half day and counts as not closed.
    const QString halfDay = words.value(1);
    const double hour = txt::val(words.value(2).section(QLatin1Char(':'), 0, 0));
    const int weekday = day.dayOfWeek(); // Monday 1 .. Sunday 7
    if (weekday == Qt::Sunday && halfDay == QStringLiteral("오전") && hour < 10)
        return true;
    // Only the hour is compared, without its minutes: Saturday "오후 10:59" is not yet closed, "오후
    // 11:00" is.
    return weekday == Qt::Saturday && halfDay == QStringLiteral("오후") && hour > 10;
}

QString serverMessage(bool closed)
{
    return QStringLiteral("온새미대학교 수강신청 서버에 접속이 되지 않습니다.\r\n\r\n")
           + (closed ? QStringLiteral("지금은 온새미대학교 학사행정 서버가 닫혀있는 시간입니다. "
                                      "일요일 오전 이후에 다시 시도해 주세요.")
                     : QStringLiteral("일시적인 오류 혹은 서버에 접속할 수 없는 환경이거나 서버가 "
                                      "닫혀있습니다. 나중에 다시 시도해 주세요."));
}

QString emptyCatalogueMessage()
{
    return QStringLiteral("아직 선택하신 학기의 수강편람이 공개되어 있지 않거나 개설된 강의가 없습니다. "
                          "따라서 수강편람을 검색하실 수 없습니다.");
}

// Nothing is put between the two texts because the run's warnings bring their own leading line
// breaks.
QString successMessage(const QString &runwarnings)
{
    return QStringLiteral("전체 수강편람 불러오기가 완료되었습니다.\r\n\r\n이제 강좌를 검색하실 수 있습니다.")
           + runwarnings;
}

// replaced tells whether the new catalogue has already taken the old one's place; it decides which
// of the two the user is told they now have.
QString abortedMessage(const QString &reason, bool replaced)
{
    return reason
           + (replaced ? QStringLiteral("\r\n\r\n새 수강편람은 저장되었지만 수강편람 마법사를 마무리하지 못했습니다.")
                       : QStringLiteral("\r\n\r\n수강편람 마법사를 마치지 못했습니다. "
                                        "기존 수강편람은 그대로 남아 있습니다."));
}

// Empty without notes, so the result can be appended to a message unconditionally; otherwise it
// begins with its own blank line.
QString importNotes(const QStringList &notes)
{
    if (notes.isEmpty())
        return {};
    return QStringLiteral("\r\n\r\n다음 수강편람에서 읽을 수 없는 행은 빼고 불러왔습니다.\r\n")
           + notes.join(QStringLiteral("\r\n"));
}

QString unreadTimesNote(int courses)
{
    if (courses <= 0)
        return {};
    return QStringLiteral("\r\n\r\n수업교시에서 시간으로 읽지 못한 글은 수업시간에 그대로 남겼습니다: 강좌 ")
           + QString::number(courses) + QStringLiteral("개");
}

QString archiveWarning(const platform::WriteFailure &failure)
{
    return platform::writeFailedText(QStringLiteral("이번 학기 수강편람을 보관하지 못했습니다. "
                                                    "나중에 이 수강편람을 [이미 다운로드한 수강편람]에서 다시 "
                                                    "사용할 수 없습니다."),
                                     failure);
}

// The new catalogue is built under this name and takes the old one's place only later, so a run
// that stops before then leaves "Tavolin.mdb" as it was.
QString stagingCatalogPath()
{
    return common::dataFile(QStringLiteral("\\Tavolin.mdb.new"));
}

namespace {
// The one hook shared by setRunStepHook and runStepReached, empty until set. Nothing locks it, so
// setting it must not overlap a run on another thread.
std::function<void(RunStep)> &stepHook()
{
    static std::function<void(RunStep)> hook;
    return hook;
}
} // namespace

// Replaces the former hook; an empty function turns the reports off.
void setRunStepHook(std::function<void(RunStep)> hook)
{
    stepHook() = std::move(hook);
}

void runStepReached(RunStep step)
{
    // The hook is called in place, not from a copy, so it must not set another hook while it runs.
    if (stepHook())
        stepHook()(step);
}

} // namespace catalogue
