// The old runtime's text and number rules that the program's logic relies on, in one place.
// Positions are 1-based and count characters, as the old runtime did.
#pragma once

#include "platform/core/NumberText.h" // numText, the number-to-text rule, is one of these rules

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace txt {

// Leading-number reading: blanks, tabs and line feeds are skipped anywhere; an optional sign,
// digits, one decimal point and an exponent are read up to the first other character;
// 0 when there is no number ("40 (35)" -> 40, "1 2" -> 12, "abc" -> 0, "" -> 0).
double val(const QString &s);

// Whole-number conversion rounding half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
long long roundEven(double d);

// Split on a delimiter; an empty text gives no pieces at all (not one empty piece).
QStringList split(const QString &s, const QString &delimiter);

// One pass, left to right, over the original text: replaced text is not searched again.
QString replaceAll(const QString &s, const QString &find, const QString &with);

// Character-counted helpers, 1-based. mid with a start past the end gives "".
QString left(const QString &s, int n);
QString right(const QString &s, int n);
QString mid(const QString &s, int start, int length = -1);
// Position of find in s at or after start, 0 when absent (an empty find gives start).
int instr(int start, const QString &s, const QString &find);
inline int instr(const QString &s, const QString &find) { return instr(1, s, find); }

// The Korean regional date-time text "YYYY-MM-DD 오전|오후 h:mm:ss", built explicitly,
// never from the machine's locale (12-hour clock: 00:05 is "오전 12:05:00").
QString koreanDateTime(const QDateTime &t);
// Whether a date text has the Korean regional shape "YYYY-MM-DD 오전|오후 h:mm:ss" that every
// reader of such texts counts on: the shape, not the century.
bool isKoreanDateTime(const QString &text);
// Reads that text back; an invalid QDateTime when it is not of that form.
QDateTime parseKoreanDateTime(const QString &s);
// The regional short-date text "YYYY-MM-DD".
QString koreanDate(const QDate &d);

// The request stamp: year, month, day, hour, minute and second as decimal numbers without
// leading zeros, run together (2014-06-03 09:05:07 -> "201463957").
QString requestStamp(const QDateTime &t);

} // namespace txt
