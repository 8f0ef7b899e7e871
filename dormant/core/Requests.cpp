/*
 * Builds the course-guide requests in two stages and decides which groups a box switches off. The
 * request functions turn the term box text and the label into keys and values, which query escapes
 * and joins while Korean text stays as it is. guideAddress then puts the server in front and has
 * wireText turn what lies beyond ASCII into percent-escaped bytes. The order matters: wireText
 * leaves ASCII alone, so a stray "&" must have been escaped before the pairs are joined. The gate
 * functions stand apart and work from fixed tables of group names and box numbers.
 */
#include "dormant/core/Requests.h"

#include "common/core/Hosts.h"
#include "dormant/core/PageLines.h"

#include <QList>
#include <QPair>

#include <iconv.h>

namespace dormant {
namespace {

using Gate = QPair<const char *, int>;

// The names are kept as UTF-8 bytes, which is why gateBox decodes each one before comparing. The
// list is built on the first call and then shared by reference.
const QList<Gate> &liberalArtsGates()
{
    static const QList<Gate> gates = {
        {"학문의 기초", 22}, {"핵심교양", 23}, {"일반교양", 24}, {"교직과목", 25}, {"일반선택과목", 26},
    };
    return gates;
}

// List A up to "대학원"; the lists differ only in what follows it.
const QList<Gate> &collegeGates()
{
    // "치의학대학원" and "의학대학원" share box 19, so that one box closes both. The search goes from name to
    // box, so a repeated number is no conflict.
    static const QList<Gate> gates = {
        {"인문대학", 0},       {"사회과학대학", 1},     {"경영대학", 2},     {"법과대학", 3},
        {"자연과학대학", 4},   {"생활과학대학", 5},     {"약학대학", 6},     {"공과대학", 7},
        {"농업생명과학대학", 8}, {"수의과대학", 9},     {"미술대학", 10},    {"음악대학", 11},
        {"사범대학", 12},      {"의과대학", 13},       {"간호대학", 14},    {"보건대학원", 15},
        {"행정대학원", 16},    {"환경대학원", 17},     {"국제대학원", 18},  {"치의학대학원", 19},
        {"의학대학원", 19},    {"대학원", 20},
    };
    return gates;
}

QList<Gate> gatesOf(GateList list)
{
    // Adding to collegeGates() makes a new list and leaves the shared one unchanged. A value
    // outside the enum ends at the empty list, for which gateBox gives -1 and gateCloses gives
    // false.
    switch (list) {
    case GateList::LiberalArts:
        return liberalArtsGates();
    case GateList::CollegesA:
        return collegeGates() + QList<Gate>{{"자유전공학부", 27}, {"융합과학기술대학원", 28}};
    case GateList::CollegesB:
        return collegeGates() + QList<Gate>{{"법학전문대학원", 21}, {"융합과학기술대학원", 28}};
    case GateList::CollegesC:
        return collegeGates() + QList<Gate>{{"법학전문대학원", 21}};
    }
    return {};
}

// One key of a query: a label part (group or name) has every blank sent as "+".
struct Key
{
    const char *name;
    QString value;
    bool label = false;
};

// key=value pairs joined by "&", after the page and "?"; every value escaped (guideValue).
QString query(const char *page, const QList<Key> &keys)
{
    QString out = QString::fromLatin1(page) + QLatin1Char('?');
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('&');
        // Escaping has to come before the blanks become "+". guideValue turns a "+" of the text
        // into "%2B" and leaves blanks alone, so the label part "A+B C" goes out as "A%2BB+C"; the
        // other way round, the "+" put in for a blank would itself be escaped.
        QString value = guideValue(keys.at(i).value);
        if (keys.at(i).label)
            value.replace(QLatin1Char(' '), QLatin1Char('+'));
        out += QString::fromLatin1(keys.at(i).name) + QLatin1Char('=') + value;
    }
    return out;
}

// Converts one character, given as one or two UTF-16 units. If the converter cannot be opened or
// the character has no CP949 form, the UTF-8 bytes are returned instead, so the caller gets
// something to escape in either case.
QByteArray cp949Bytes(const QString &character)
{
    const QByteArray utf8 = character.toUtf8();
    iconv_t cd = iconv_open("CP949", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return utf8;
    // Room for one character only: CP949 needs at most two bytes for it. A longer text would not
    // fit, which is why wireText calls this character by character.
    QByteArray out(8, '\0');
    char *in = const_cast<char *>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char *to = out.data();
    size_t outLeft = size_t(out.size());
    // iconv moves the pointers and counts down both sizes as it works; success needs the whole
    // input consumed as well as no error.
    const bool ok = iconv(cd, &in, &inLeft, &to, &outLeft) != size_t(-1) && inLeft == 0;
    iconv_close(cd);
    if (!ok)
        return utf8;
    // outLeft is the unused room: after a two-byte character it is 6, and 8 - 6 keeps two bytes.
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

} // namespace

bool checkPagePasses(const QString &peeked)
{
    // Found at character 6 or later (counted from 1).
    return peeked.indexOf(QStringLiteral("교양과목수강편람"), 5) >= 0;
}

int gateBox(GateList list, const QString &group)
{
    for (const Gate &g : gatesOf(list))
        if (group == QString::fromUtf8(g.first))
            return g.second;
    return -1;
}

bool gateCloses(GateList list, const QString &group, const std::function<int(int)> &boxValue)
{
    // boxValue is asked only about a box the list names, so it is never called with -1. With
    // LiberalArts, "핵심교양" leads to boxValue(23), and a group that is not in the list is not
    // closed.
    const int box = gateBox(list, group);
    return box >= 0 && boxValue(box) == 0;
}

QString areaQuery(const QString &year, const QString &termBox, const QString &label,
                  const QString &upperCode, const QString &areaCode)
{
    const Term t = termOf(termBox);
    const LabelParts p = splitLabel(label);
    // A term box of "여름" sends gaesul_hakgi=S and gaesul_hakgi_name=여름학기. Both parts of the label
    // are used here, and gyo_name goes out as a key with an empty value.
    return query(listingPage, {{"job_gubun", QStringLiteral("1")},
                               {"gaesul_year", year},
                               {"gaesul_hakgi", t.code},
                               {"sangwi_yungyuk", upperCode},
                               {"yungyuk_code", areaCode},
                               {"gyo_name", {}},
                               {"gaesul_hakgi_name", t.name},
                               {"sangwi_yungyuk_name", p.group, true},
                               {"yungyuk_code_name", p.name, true}});
}

QString collegeQuery(const QString &kind, const QString &year, const QString &termBox,
                     const QString &label, const QString &departmentCode)
{
    const Term t = termOf(termBox);
    // Only the second part of the label is sent, so a label without " - " gives an empty
    // hakgwa_name. The kind is passed through unchecked apart from the escaping in query.
    return query(listingPage, {{"job_gubun", kind},
                               {"gaesul_year", year},
                               {"gaesul_hakgi", t.code},
                               {"hakgwa_code", departmentCode},
                               {"gyo_name", {}},
                               {"gaesul_hakgi_name", t.name},
                               {"hakgwa_name", splitLabel(label).name, true}});
}

QString teachingQuery(const QString &year, const QString &termBox, const QString &label,
                      const QString &areaCode)
{
    const Term t = termOf(termBox);
    return query(listingPage, {{"job_gubun", QStringLiteral("3")},
                               {"gaesul_year", year},
                               {"gaesul_hakgi", t.code},
                               {"yungyuk_code", areaCode},
                               {"gyo_name", {}},
                               {"gaesul_hakgi_name", t.name},
                               {"yungyuk_name", splitLabel(label).name, true}});
}

QString electiveQuery(const QString &year, const QString &termBox)
{
    const Term t = termOf(termBox);
    // No label and no code take part, and unlike the other listing requests this one has no
    // gyo_name key.
    return query(listingPage, {{"job_gubun", QStringLiteral("4")},
                               {"gaesul_year", year},
                               {"gaesul_hakgi", t.code},
                               {"gaesul_hakgi_name", t.name}});
}

QString areaRemarksQuery(const QString &year, const QString &termBox, const QString &label,
                         const QString &upperCode, const QString &areaCode)
{
    const Term t = termOf(termBox);
    const LabelParts p = splitLabel(label);
    // The conditions come as code and name pairs: condition2 and condition2_name hold the upper
    // area, condition3 and condition3_name the area itself. A change to one half needs the
    // matching change in the other.
    return query(remarksPage, {{"job_gubun", QStringLiteral("8")},
                               {"gaesul_year", year},
                               {"gaesul_hakgi", t.code},
                               {"gyo_name", {}},
                               {"gaesul_hakgi_name", t.name},
                               {"condition1", QStringLiteral("1")},
                               {"condition2", upperCode},
                               {"condition3", areaCode},
                               {"condition4", {}},
                               {"cond_gubun", QStringLiteral("1")},
                               {"cond_val", {}},
                               {"condition1_name", QStringLiteral("기초")},
                               {"condition2_name", p.group, true},
                               {"condition3_name", p.name, true},
                               {"condition4_name", QStringLiteral("전학년")},
                               {"cond_gubun_name", QStringLiteral("교과목번호")}});
}

QString collegeRemarksQuery(const QString &year, const QString &termBox, const QString &college,
                            const QString &collegeCode)
{
    const Term t = termOf(termBox);
    // The free-major school is asked for by its own key.
    const bool freeMajor = college == QStringLiteral("자유전공학부");
    const QString all = QStringLiteral("전체");
    // The code and the name move together: for "자유전공학부" both go into condition3, and condition2 is
    // empty with the name "전체"; for other colleges it is the reverse. The college name is not
    // marked as a label, so its blanks are not turned into "+".
    return query(remarksPage, {{"job_gubun", QStringLiteral("9")},
                               {"gaesul_year", year},
                               {"gaesul_hakgi", t.code},
                               {"gyo_name", {}},
                               {"gaesul_hakgi_name", t.name},
                               {"condition1", QStringLiteral("2")},
                               {"condition2", freeMajor ? QString() : collegeCode},
                               {"condition3", freeMajor ? collegeCode : QString()},
                               {"condition4", {}},
                               {"cond_gubun", QStringLiteral("1")},
                               {"cond_val", {}},
                               {"condition1_name", QStringLiteral("전공")},
                               {"condition2_name", freeMajor ? all : college},
                               {"condition3_name", freeMajor ? college : all},
                               {"condition4_name", QStringLiteral("전학년")},
                               {"cond_gubun_name", QStringLiteral("교과목번호")}});
}

QString guideValue(const QString &text)
{
    static const QByteArray kept = "-._~()!*', ";
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool alnum = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        // Characters beyond ASCII are let through first, so the cast to char sees only values
        // below 0x80. The rest become "%" and two uppercase hex digits, padded with a zero: "&"
        // gives "%26" and a line feed "%0A".
        if (u >= 0x80 || alnum || kept.contains(char(u)))
            out += c;
        else
            out += QStringLiteral("%%1").arg(uint(u), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString wireText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // ASCII passes untouched, so the separators and the escapes made by guideValue survive;
        // escaping "%" here would encode those a second time.
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        // A surrogate pair is one character.
        const qsizetype n = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // The cast to unsigned char keeps a byte of 0x80 or more from turning negative and
        // widening into a long hex number. "가" is B0 A1 in CP949 and goes out as "%B0%A1".
        for (const char b : cp949Bytes(text.mid(i, n)))
            out += QStringLiteral("%%1").arg(uint(static_cast<unsigned char>(b)), 2, 16, QLatin1Char('0')).toUpper();
        // The loop adds one itself, so this skips just the second half of a pair.
        i += n - 1;
    }
    return out;
}

QString guideAddress(const QString &pathAndQuery)
{
    return common::courseGuideServer() + wireText(pathAndQuery);
}

QString downloadingText(const QString &label)
{
    return label + QStringLiteral(" 수강편람을 다운로드받는 중입니다.");
}

} // namespace dormant
