/*
 * Supplies the start-up's decisions and wording, leaving the windows and the file access to its
 * callers. The decisions take plain values, such as the command line, the catalogue's time stamp
 * or the first favourites row, and return a verdict for the caller to act on. The age from
 * catalogueAge is meant for catalogueIsOld and then for the question that quotes it. The question
 * texts share one line break and are built afresh at each call.
 */
#include "app/core/Startup.h"

#include "common/core/CatalogueLock.h"
#include "common/core/Text.h"

#include <QRegularExpression>

namespace app {

namespace {
// Constructed during static initialisation, so the functions that use it must not be called from
// another source file's static initialiser.
const QString crlf = QStringLiteral("\r\n");
} // namespace

QStringList searchKindEntries()
{
    // The position is the meaning: moving an entry changes which search kind it selects.
    return {QStringLiteral("과목명으로 찾기"),   QStringLiteral("교과목번호로 찾기"),
            QStringLiteral("교수명으로 찾기"),   QStringLiteral("강의시간대로 찾기"),
            QStringLiteral("강의동으로 찾기"),   QStringLiteral("학점으로 찾기"),
            QStringLiteral("수강편람 영역으로 찾기")};
}

QStringList areaListItems(const common::SettingsFile &settings)
{
    // Counted from 0, item 0 is the prompt, items 1, 2, 8, 16 and 23 are the "::" lines, and the
    // favourite areas take 24 to 26. An empty favourite still takes its place, so the count stays
    // at 27.
    return {QStringLiteral("영역을 선택해 주세요."),
            QStringLiteral(":: 수강편람 전체 ::"),
            QStringLiteral(":: 학문의 기초 ::"),
            QStringLiteral("학문의 기초 - 사고와 표현"),
            QStringLiteral("학문의 기초 - 외국어"),
            QStringLiteral("학문의 기초 - 수량적 분석과 추론"),
            QStringLiteral("학문의 기초 - 과학적 사고와 실험"),
            QStringLiteral("학문의 기초 - 컴퓨터와 정보 활용"),
            QStringLiteral(":: 학문의 세계 ::"),
            QStringLiteral("학문의 세계 - 언어와 문학"),
            QStringLiteral("학문의 세계 - 문화와 예술"),
            QStringLiteral("학문의 세계 - 역사와 철학"),
            QStringLiteral("학문의 세계 - 정치와 경제"),
            QStringLiteral("학문의 세계 - 인간과 사회"),
            QStringLiteral("학문의 세계 - 자연과 기술"),
            QStringLiteral("학문의 세계 - 생명과 환경"),
            QStringLiteral(":: 선택교양 ::"),
            QStringLiteral("선택교양 - 체육"),
            QStringLiteral("선택교양 - 예술 실기"),
            QStringLiteral("선택교양 - 대학과 리더십"),
            QStringLiteral("선택교양 - 창의와 융합"),
            QStringLiteral("선택교양 - 한국의 이해"),
            QStringLiteral("교직과목"),
            QStringLiteral(":: 즐겨찾는 영역 ::"),
            settings.area1,
            settings.area2,
            settings.area3};
}

bool namesTimetable(const QString &commandLine)
{
    // A closing quotation mark shifts the four characters, leaving tvl" without its dot, and a
    // mixed spelling such as ".Tvl" matches neither form.
    const QString tail = txt::right(commandLine, 4);
    return tail == QLatin1String(".tvl") || tail == QLatin1String(".TVL");
}

std::optional<int> catalogueAge(const QString &logtime, const QDate &today)
{
    const QString head = txt::left(logtime, 10);
    static const QRegularExpression dateShape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // The shape is tested before the calendar: "2024-1-05" stops here, while "2024-02-30" has the
    // right shape and is turned away by isValid below.
    if (!dateShape.match(head).hasMatch())
        return std::nullopt;
    const QDate imported = QDate::fromString(head, QStringLiteral("yyyy-MM-dd"));
    if (!imported.isValid() || !today.isValid())
        return std::nullopt;
    // From 2024-03-01 to 2024-03-04 this is 3. A date after today gives a negative age, which
    // catalogueIsOld does not count as old.
    return int(imported.daysTo(today));
}

// Exactly two days is still current; the third day is the first that counts as old.
bool catalogueIsOld(int ageDays) { return ageDays > 2; }

FavouritesLayout favouritesLayout(qint32 stamp, const QString &column1, const QString &column10)
{
    // The stamp is judged first, and the two texts are looked at only when it is neither in this
    // range nor 1550.
    if (stamp > 1505 && stamp < 1550)
        return FavouritesLayout::Migrate;
    if (stamp == 1550)
        return FavouritesLayout::Keep;
    // An empty column 10 gives the null character, which sorts below '0', so it does not count as
    // a digit and at() is not called on an empty string.
    const QChar first = column10.isEmpty() ? QChar() : column10.at(0);
    const bool digitFirst = first >= QLatin1Char('0') && first <= QLatin1Char('9');
    // A row numbered "999.999" is excused from having an area with " - " in it, but not from the
    // digit test.
    const bool courseWithoutArea = column1 != QLatin1String("999.999")
                                   && !column10.contains(QLatin1String(" - "));
    // The condition joins both tests before the choice: "3" in column 10 is refused whatever
    // column 1 holds, and an area such as "학문의 기초 - 외국어" is kept.
    return digitFirst || courseWithoutArea ? FavouritesLayout::Refuse : FavouritesLayout::Keep;
}

QString initialisingStatus() { return QStringLiteral("Tavolin을 초기화하고 있습니다. 잠시만 기다려 주세요."); }
QString loadingTimetableStatus() { return QStringLiteral("Tavolin에 선택하신 시간표를 불러오는 중입니다."); }
QString checkingCatalogueStatus() { return QStringLiteral("Tavolin이 입력된 수강편람이 있는지 확인하고 있습니다."); }
QString checkingCatalogueTimeStatus() { return QStringLiteral("Tavolin에 수강편람이 입력된 시각을 확인하고 있습니다."); }
QString oldCatalogueStatus()
{
    // This text does not begin with the product name, so isReady is false while it shows and a
    // deferred action that needs the ready text keeps waiting.
    return QStringLiteral("주의! Tavolin에 현재 입력되어 있는 수강편람은 최신의 수강편람이 아닐 수 있습니다.");
}
QString loadingFavouritesStatus() { return QStringLiteral("사용자가 지정한 관심 강의 목록을 불러오는 중입니다."); }

QString startTitle() { return QStringLiteral("Tavolin 시작하기"); }

QString noCatalogueQuestion()
{
    return QStringLiteral("Tavolin을 처음 실행하셨나요? 수강편람 데이터가 발견되지 않았습니다.") + crlf
           + QStringLiteral("Tavolin 수강편람 마법사를 기동하여 정보화포털 서버에서 수강편람을 불러와야만 합니다.")
           + crlf + crlf
           + QStringLiteral("이 작업은 반드시 필요합니다. 지금 Tavolin 수강편람 마법사를 시작하시겠습니까?");
}

QString emptyCatalogueQuestion()
{
    return QStringLiteral("수강편람에 입력된 데이터가 없습니다.") + crlf
           + QStringLiteral("Tavolin 수강편람 마법사를 기동하여 정보화포털에서 수강편람을 불러와야만 합니다.")
           + crlf + crlf
           + QStringLiteral("이 작업은 반드시 필요합니다. 지금 Tavolin 수강편람 마법사를 시작하시겠습니까?");
}

QString oldCatalogueQuestion(int ageDays)
{
    // The number goes between "지 " and "일이", so an age of 5 reads "지 5일이 지났습니다".
    return QStringLiteral("Tavolin에 수강편람이 입력된 지 ") + QString::number(ageDays)
           + QStringLiteral("일이 지났습니다. 수강편람을 새로 받으시겠습니까?") + crlf
           + QStringLiteral("Tavolin 수강편람 마법사를 기동하여 정보화포털에서 수강편람을 불러옵니다.") + crlf
           + crlf + QStringLiteral("지금 Tavolin 수강편람 마법사를 시작하시겠습니까?");
}

QString dateFormatTitle() { return QStringLiteral("Tavolin - 경고!"); }

QString dateFormatWarning()
{
    return QStringLiteral("시스템 시각이 한국어 표시(YYYY-MM-DD)로 설정되어 있지 않습니다!") + crlf + crlf
           + QStringLiteral("시스템 시각 표시가 한국어로 이루어지지 않은 경우 오류가 발생할 것입니다.") + crlf
           + crlf + QStringLiteral("제어판에서 [국가 및 언어 옵션]을 한국어로 설정해 주세요.");
}

QString oldFavouritesWarning()
{
    // The wording announces that the list is being reset, so it suits the Refuse verdict alone.
    return QStringLiteral("현재의 관심 강의 목록은 Tavolin 1.4D (1455)보다 구 버전의 Tavolin에서 생성된 목록입니다.")
           + crlf + crlf
           + QStringLiteral("현재 버전에서는 구 버전의 관심 강의 목록이 호환되지 않습니다.") + crlf + crlf
           + QStringLiteral("따라서 관심 강의 목록을 초기화합니다.");
}

QString displayScaleQuestion()
{
    // Load asks this when a pixel is not 15 twips wide, and any answer but OK ends the start-up.
    return QStringLiteral("이 컴퓨터에서는 사용자 지정 텍스트 크기(DPI) 설정이 Windows 표준과 달라, Tavolin의 "
                          "화면 출력에 오류가 발생합니다.\r\n\r\n디스플레이 - DPI 설정에서 DPI 값을 "
                          "100%(기본값)으로 변경해 주십시오.\r\n\r\n화면 출력에 오류가 생기지만, 그래도 "
                          "Tavolin을 지금 실행하시겠습니까?");
}

QString settingsFilesQuestion(int folderError)
{
    // Load picks this overload for a non-zero error number; the middle paragraph, naming the
    // folder and cause, comes from the data folder code.
    return QStringLiteral("Tavolin을 처음 설치한 상태에서 필요한 파일을 엑세스할 수 없습니다.\r\n\r\n"
                          "Tavolin이 데이터 파일을 엑세스할 수 없어 더 이상 작업을 진행할 수 없습니다.\r\n\r\n")
           + common::dataFolderUnwritableText(folderError)
           + QStringLiteral("\r\n\r\n데이터 폴더에 쓸 수 있게 한 뒤에 다시 시도해 보시겠습니까?");
}

QString settingsFilesQuestion()
{
    // Load falls back to this text when the write test reports 0, so there is no folder error to
    // quote.
    return QStringLiteral("Tavolin을 처음 설치한 상태에서 필요한 파일을 엑세스할 수 없습니다.\r\n\r\n"
                          "Tavolin이 데이터 파일을 엑세스할 수 없어 더 이상 작업을 진행할 수 없습니다.\r\n\r\n"
                          "다시 한 번 Tavolin 초기화를 시도해 보시겠습니까? (문제가 반복될 경우 Tavolin을 "
                          "관리자 권한으로 실행해 보세요.)");
}

} // namespace app
