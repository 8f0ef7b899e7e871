// Course-guide pages for tests: the detail page, made from the committed fixture by filling its
// three cells (the language, the grading and the foreign-language substitute), and listing
// pages built line by line.
#pragma once

#include "support/Fixtures.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

inline QString courseGuidePage(const QString &language, const QString &grading, const QString &substitute)
{
    QFile f(fixturePath(QStringLiteral("dormant/bigopage.html")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString page = QString::fromUtf8(f.readAll());
    page.replace(QStringLiteral("@LANGUAGE@"), language);
    page.replace(QStringLiteral("@GRADING@"), grading);
    page.replace(QStringLiteral("@SUBSTITUTE@"), substitute);
    return page;
}

// Saved course-guide listing pages, one table cell per line, as the page readers take them.

// The header line (the title at its characters 22 on), then the year, the term and the area
// 4, 6 and 8 lines below it.
inline QStringList guidePageHead(const QString &title, const QString &year, const QString &term,
                                 const QString &area = QStringLiteral("전체"))
{
    return {QStringLiteral("<html><head><title>::") + title + QStringLiteral("</title>"), QStringLiteral("<tr>"),
            QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("<tr><td>&nbsp;") + year + QStringLiteral("</td>"),
            QStringLiteral("c"), QStringLiteral("<td align=left>&nbsp;") + term + QStringLiteral("</td></tr>"),
            QStringLiteral("d"), QStringLiteral("<td align=left colspan=3>&nbsp;") + area + QStringLiteral("</td></tr>")};
}

// One course row: a cell line for each text, the last closing the table row. A text that
// already is a cell line ("<td>&nbsp;</td>") stays as it is.
inline QStringList guideRow(const QStringList &texts)
{
    QStringList out;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString &t = texts[i];
        out.append(t.startsWith(QStringLiteral("<td>")) ? t
                   : QStringLiteral("<td>") + t
                           + (i + 1 == texts.size() ? QStringLiteral("</td></tr>") : QStringLiteral("</td>")));
    }
    return out;
}

inline QByteArray guidePageBytes(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}
