/*
 * Turns page text into lines and takes term and label texts apart. readPageLines decodes the whole
 * file first and then lets pageLines cut it; termOf and splitLabel stand apart from that.
 */
#include "dormant/core/PageLines.h"

#include "platform/core/Web.h"

#include <QFile>

namespace dormant {

QStringList pageLines(const QString &text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    // A lone LF does not end a line: "a", LF, "b", CR LF gives one line with the LF inside.
    if (text.at(i) != QLatin1Char('\r'))
      continue;
    lines.append(text.mid(start, i - start));
    if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
      ++i;
    start = i + 1;
  }
  // Text ending in a line break gets no extra empty line.
  if (start < n)
    lines.append(text.mid(start));
  return lines;
}

bool readPageLines(const QString &path, QStringList &lines) {
  // Cleared before the open, so a failed read leaves no lines of an earlier page.
  lines.clear();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return false;
  lines = pageLines(platform::decodePageText(f.readAll()));
  return true;
}

Term termOf(const QString &termBoxText) {
  if (termBoxText == QStringLiteral("1"))
    return {QStringLiteral("1"), QStringLiteral("1학기")};
  if (termBoxText == QStringLiteral("2"))
    return {QStringLiteral("2"), QStringLiteral("2학기")};
  if (termBoxText == QStringLiteral("여름"))
    return {QStringLiteral("S"), QStringLiteral("여름학기")};
  if (termBoxText == QStringLiteral("겨울"))
    return {QStringLiteral("W"), QStringLiteral("겨울학기")};
  return {};
}

LabelParts splitLabel(const QString &label) {
  const qsizetype at = label.indexOf(QStringLiteral(" - "));
  if (at < 0)
    return {label, QString()};
  const qsizetype next = label.indexOf(QStringLiteral(" - "), at + 3);
  // "A - B - C" gives "A" and "B"; the third part is dropped. A length of -1 takes everything to
  // the end.
  return {label.left(at), label.mid(at + 3, next < 0 ? -1 : next - at - 3)};
}

} // namespace dormant
