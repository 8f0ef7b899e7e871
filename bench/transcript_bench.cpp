// A pasted cumulative-grades page of 200 courses over eight semesters read into sheet rows and
// statistics (goal: well under 5 ms). Beside it, the floor: the same page cut into lines and
// each line's leading number read, which any reading of the page does.
#include "calculator/core/Transcript.h"
#include "common/core/Text.h"

#include <benchmark/benchmark.h>

namespace {

QString page200()
{
    const char *const grades[] = {"A+", "A0", "B+", "B0", "C+", "F"};
    QStringList lines{QStringLiteral("전체성적 조회   도움말       ")};
    int n = 0;
    for (int term = 0; term < 8; ++term) {
        lines << QStringLiteral("학년도/학기: %1-%2학기  ").arg(2013 - term / 2).arg(2 - term % 2)
              << QStringLiteral("교과목번호 교과목명 교과구분 학점 성적");
        for (int i = 0; i < 25; ++i, ++n) {
            const QString number = QStringLiteral("%1.%2").arg(300 + n % 50).arg(n, 3, 10, QLatin1Char('0'));
            if (n % 10 == 9)
                lines << number + QStringLiteral(" 체육 실기 교양 1 S ");
            else if (n % 3 == 0)
                lines << number + QStringLiteral(" 회로이론 및 실험 전필 전기공학부 3 ") + QString::fromLatin1(grades[n % 6])
                             + QStringLiteral(" - - ");
            else
                lines << number + QStringLiteral(" 대학 영어 교양 2 ") + QString::fromLatin1(grades[n % 6])
                             + QStringLiteral(" 재수강 2012-1학기 ");
        }
        lines << QString();
    }
    return lines.join(QStringLiteral("\r\n"));
}

void BM_Transcript200(benchmark::State &state)
{
    const QString text = page200();
    std::size_t rows = 0;
    for (auto _ : state) {
        const calculator::TranscriptResult r = calculator::parseTranscript(text);
        rows = r.transcript.rows.size();
        benchmark::DoNotOptimize(r.transcript.stats.totalpoints);
    }
    if (rows != 200)
        state.SkipWithError("the page did not give 200 rows");
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_Transcript200)->Unit(benchmark::kMicrosecond);

void BM_Transcript200Floor(benchmark::State &state)
{
    const QString text = page200();
    for (auto _ : state) {
        double sum = 0;
        for (const QString &line : calculator::splitLines(text))
            sum += calculator::readNumber(txt::left(line, 6));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Transcript200Floor)->Unit(benchmark::kMicrosecond);

} // namespace
