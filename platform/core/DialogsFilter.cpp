#include "platform/core/DialogsFilter.h"

#include <QRegularExpression>

namespace platform {

namespace {

QStringList patternsOf(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    QStringList out;
    for (const QString &p : text.split(separators, Qt::SkipEmptyParts)) {
        const QString pattern = (p == QLatin1String("*.*")) ? QStringLiteral("*") : p;
        // File names here tell case apart, while the old platform's did not: a pattern in one
        // case offers the names written in the other too ("*.tvl" finds "A.TVL").
        QStringList forms{pattern};
        if (pattern == pattern.toLower())
            forms << pattern.toUpper();
        else if (pattern == pattern.toUpper())
            forms << pattern.toLower();
        for (const QString &form : forms)
            if (!out.contains(form))
                out << form;
    }
    return out;
}

} // namespace

QList<FileFilterEntry> parseFileFilter(const QString &filter)
{
    QList<FileFilterEntry> entries;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        FileFilterEntry entry{parts[i].trimmed(), patternsOf(parts[i + 1])};
        if (entry.patterns.isEmpty())
            continue;
        entries << entry;
    }
    return entries;
}

QStringList nameFiltersOf(const QString &filter)
{
    // A trailing "( ... )" that holds a wildcard is the description's own copy of the patterns.
    static const QRegularExpression ownList(QStringLiteral("\\s*\\([^()]*[*?][^()]*\\)\\s*$"));
    QStringList out;
    for (const FileFilterEntry &entry : parseFileFilter(filter)) {
        QString description = entry.description;
        description.remove(ownList);
        const QString list = entry.patterns.join(QLatin1Char(' '));
        out << (description.isEmpty() ? list
                                      : description + QStringLiteral(" (") + list + QLatin1Char(')'));
    }
    return out;
}

} // namespace platform
