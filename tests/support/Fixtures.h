// Paths of the committed test fixtures.
#pragma once

#include <QString>

inline QString fixturePath(const QString &name)
{
    return QStringLiteral(TAVOLIN_FIXTURES) + QLatin1Char('/') + name;
}
