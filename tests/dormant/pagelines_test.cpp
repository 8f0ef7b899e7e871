/*
 * Checks how a downloaded page becomes lines and how the short texts of the term box and the area
 * labels are taken apart. pageLines splits text already in memory, and readPageLines does the same
 * for a file after decoding its bytes. termOf and splitLabel work on single strings and need no
 * page.
 */
#include "dormant/core/PageLines.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QFile>

namespace {

TEST(PageLines, LinesEndAtCrOrCrLfAndALoneLfStaysInTheLine) {
  struct Case {
    QString text;
    QStringList lines;
  };
  // In the last case the first CR ends "a", the CR LF after it ends an empty line, and "b" keeps
  // its LF because that alone ends nothing.
  const Case cases[] = {
      {QString(), {}},
      {QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
      {QStringLiteral("a\rb"), {QStringLiteral("a"), QStringLiteral("b")}},
      {QStringLiteral("a\nb\r\nc"), {QStringLiteral("a\nb"), QStringLiteral("c")}},
      {QStringLiteral("\r\n\r\nx"), {QString(), QString(), QStringLiteral("x")}},
      {QStringLiteral("a\r\r\nb\n"), {QStringLiteral("a"), QString(), QStringLiteral("b\n")}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(dormant::pageLines(c.text), c.lines) << c.text.toStdString();
}

TEST(PageLines, PagesAreReadAsCp949) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.txt"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray("<td>2\xC7\xD0\xB1\xE2</td>\r\n<td>x</td>"));
  // Closing writes out the buffered bytes before the reader opens the same path.
  f.close();
  QStringList lines;
  ASSERT_TRUE(dormant::readPageLines(path, lines));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("<td>2학기</td>"), QStringLiteral("<td>x</td>")}));
  // lines still holds the two lines read above, so the empty list afterwards shows that a failed
  // read clears it.
  EXPECT_FALSE(dormant::readPageLines(dir.filePath(QStringLiteral("none.txt")), lines));
  EXPECT_TRUE(lines.isEmpty());
}

TEST(PageLines, TermBoxTextsAndLabels) {
  EXPECT_EQ(dormant::termOf(QStringLiteral("여름")).code, QStringLiteral("S"));
  EXPECT_EQ(dormant::termOf(QStringLiteral("겨울")).name, QStringLiteral("겨울학기"));
  EXPECT_EQ(dormant::termOf(QStringLiteral("2")).name, QStringLiteral("2학기"));
  // Near misses, such as a trailing blank or the full term name, match no term and give an empty
  // code and name.
  for (const char *other : {"3", "1 ", "1학기", "여름학기", ""}) {
    EXPECT_TRUE(dormant::termOf(QString::fromUtf8(other)).code.isEmpty()) << other;
    EXPECT_TRUE(dormant::termOf(QString::fromUtf8(other)).name.isEmpty()) << other;
  }
  // Only a hyphen with blanks round it separates, so the hyphens within the second part stay.
  const auto parts = dormant::splitLabel(QStringLiteral("사회과학대학 - 연계전공 뇌-마음-행동"));
  EXPECT_EQ(parts.group, QStringLiteral("사회과학대학"));
  EXPECT_EQ(parts.name, QStringLiteral("연계전공 뇌-마음-행동"));
  EXPECT_EQ(dormant::splitLabel(QStringLiteral("a - b - c")).name, QStringLiteral("b"));
  EXPECT_EQ(dormant::splitLabel(QStringLiteral("전체")).group, QStringLiteral("전체"));
}

} // namespace
