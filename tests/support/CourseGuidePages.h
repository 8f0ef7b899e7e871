// Course-guide detail pages for tests, made from the committed fixture by filling its three
// cells: the language, the grading and the foreign-language substitute.
#pragma once

#include "support/Fixtures.h"

#include <QFile>
#include <QString>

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
