/*
 * Turns a regional date text into the wizard's starting year, term, term order and notice page,
 * and reads the year and term back out of a catalogue's log text. The date rules run from top to
 * bottom, and a later match overwrites an earlier one. The log readers share one decoder for the
 * sixth character, so the web name and the box text of a term cannot drift apart. Nothing is
 * remembered between calls, so their order is free.
 */
#include "catalogue/core/WizardRules.h"

#include "common/core/Text.h"

namespace catalogue {

namespace {

const QString kFirst = QStringLiteral("1");
const QString kSecond = QStringLiteral("2");
const QString kSummer = QStringLiteral("여름");
const QString kWinter = QStringLiteral("겨울");

} // namespace

TermDefaults termDefaults(const QString &dateText)
{
    const int y = int(txt::val(txt::mid(dateText, 1, 4)));
    // A month that reads as 0 meets no rule, which leaves the starting values of TermDefaults:
    // year 2008, term 1 and no notice page.
    const int m = int(txt::val(txt::mid(dateText, 6, 2)));
    const int d = int(txt::val(txt::mid(dateText, 9, 2)));
    const QString ys = QString::number(y);
    const QString next = QString::number(y + 1);

    TermDefaults r;
    // Each call replaces every field, so a later rule leaves nothing of an earlier one behind.
    auto set = [&](const QString &year, QStringList years, const QString &term, QStringList terms,
                   const char *page) {
        r.year = year;
        r.years = std::move(years);
        r.term = term;
        r.terms = std::move(terms);
        r.noticePage = QString::fromLatin1(page);
    };
    if (m >= 1 && m <= 3)
        set(ys, {}, kFirst, {kFirst, kSummer, kSecond, kWinter}, "tavolin1.html");
    if (m >= 4 && m <= 6)
        set(ys, {}, kSummer, {kSummer, kSecond, kWinter, kFirst}, "tavolins.html");
    if (m >= 7 && m <= 10)
        set(ys, {}, kSecond, {kSecond, kWinter, kFirst, kSummer}, "tavolin2.html");
    // 2008-10-25 meets the rule above as well as this one and ends as winter 2008, because this
    // one runs later.
    if (m >= 10 && d >= 21)
        set(ys, {ys, next}, kWinter, {kWinter, kFirst, kSummer, kSecond}, "tavolinw.html");
    if (m >= 11 && d <= 16)
        set(ys, {ys, next}, kWinter, {kWinter, kFirst, kSummer, kSecond}, "tavolinw.html");
    // 2008-11-18 meets this rule alone and gives 2009, term 1, with 2009 ahead of 2008 in the
    // list.
    if (m >= 11 && d >= 17)
        set(next, {next, ys}, kFirst, {kFirst, kSummer, kSecond, kWinter}, "tavolin1.html");
    return r;
}

bool noticeReadable(const QString &notice)
{
    return txt::instr(notice, QStringLiteral("수강신청 일정")) > 5;
}

QString logYear(const QString &logText)
{
    return txt::left(logText, 4);
}

QString logTermChar(const QString &logText)
{
    const QString c = txt::mid(logText, 6, 1);
    if (c == QStringLiteral("여"))
        return QStringLiteral("S");
    if (c == QStringLiteral("겨"))
        return QStringLiteral("W");
    return c;
}

QString logTermText(const QString &logText)
{
    const QString c = logTermChar(logText);
    if (c == kFirst || c == kSecond)
        return c;
    if (c == QLatin1String("S"))
        return kSummer;
    if (c == QLatin1String("W"))
        return kWinter;
    return {};
}

bool safeNamePart(const QString &text)
{
    // Only a doubled dot is refused here; a single one passes.
    if (text.isEmpty() || text.contains(QLatin1String("..")))
        return false;
    static const QString refused = QStringLiteral("\\/:*?\"<>|#%&+=");
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c))
            return false;
    }
    return true;
}

QString noticeFailureText()
{
    return QStringLiteral("수강신청 일정을 다운로드할 수 없습니다.\r\n\r\n"
                          "수강신청 일정을 표시하지 않습니다. 인터넷 연결을 확인해 주세요.\r\n\r\n"
                          "혹은 시스템 시각이 표준 한국어 표시가 아닐 경우 오류가 발생할 수 있습니다.");
}

QString regionalWarningText()
{
    return QStringLiteral("시스템 시각이 한국어 표시로 설정되어 있지 않습니다!\r\n\r\n"
                          "시스템 시각 표시가 한국어로 이루어지지 않은 경우 오류가 발생할 수 있습니다.\r\n\r\n"
                          "제어판에서 [국가 및 언어 옵션]을 한국어로 설정해 주세요.");
}

} // namespace catalogue
