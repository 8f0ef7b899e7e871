/*
 * Works on plain values and keeps nothing between calls. Flag words are masked and then combined
 * with the switches, while filter texts are split at "|" into pairs numbered from 1.
 * proposedSaveName() relies on filterPairCount() to check its index before it takes a pattern out
 * of the split text.
 */
#include "common/core/FileDialogRules.h"

#include <QStringList>

namespace common {

qint32 openDialogFlags(qint32 flags, bool fileMustExist, bool multiSelect, bool hideReadOnly, bool readOnly)
{
    // Other bits of the caller pass through, so a switch that is off does not clear its bit:
    // 0x1000 with fileMustExist false still gives 0x1000.
    qint32 out = flags & ~(ofn::EnableHook | ofn::EnableTemplate);
    if (fileMustExist)
        out |= ofn::FileMustExist;
    if (multiSelect)
        out |= ofn::AllowMultiSelect;
    if (hideReadOnly)
        out |= ofn::HideReadOnly;
    if (readOnly)
        out |= ofn::ReadOnly;
    return out;
}

qint32 saveDialogFlags(qint32 flags, bool overwritePrompt)
{
    qint32 out = flags & ~(ofn::EnableHook | ofn::EnableTemplate);
    if (overwritePrompt)
        out |= ofn::OverwritePrompt;
    return out | ofn::HideReadOnly;
}

QString chosenFilterPair(const QString &filter, int index)
{
    if (filter.isEmpty() || index < 1)
        return {};
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Pair 2 starts at part 2 and has its pattern in part 3; a last description without a pattern
    // fails the bound check below.
    const qsizetype description = qsizetype(index - 1) * 2;
    if (description + 1 >= parts.size())
        return {};
    return parts[description] + QChar(0) + parts[description + 1];
}

int filterPairCount(const QString &filter)
{
    // The division drops an unfinished pair: "A|*.a|B" has three parts and counts as 1.
    return filter.isEmpty() ? 0 : int(filter.split(QLatin1Char('|')).size() / 2);
}

QString proposedSaveName(const QString &lastName, const QString &filter, int index)
{
    if (lastName.isEmpty() || index < 1 || index > filterPairCount(filter))
        return lastName;
    // The pair's own extensions: "*.htm; *.html" gives "htm" and "html"; "*.*" gives none.
    QStringList extensions;
    const QString patterns = filter.split(QLatin1Char('|'))[qsizetype(index - 1) * 2 + 1];
    for (const QString &part : patterns.split(QLatin1Char(';'))) {
        const QString pattern = part.trimmed();
        if (!pattern.startsWith(QLatin1String("*.")))
            continue;
        const QString extension = pattern.mid(2);
        if (!extension.isEmpty() && !extension.contains(QLatin1Char('*')) && !extension.contains(QLatin1Char('?')))
            extensions << extension;
    }
    if (extensions.isEmpty())
        return lastName;
    const qsizetype nameStart = lastName.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = lastName.lastIndexOf(QLatin1Char('.'));
    // Without a "/" nameStart is 0. A dot in a folder's name, or one that opens the file name as
    // in ".plan", starts no extension.
    const bool hasExtension = dot > nameStart;
    if (hasExtension) {
        const QString extension = lastName.mid(dot + 1);
        for (const QString &e : std::as_const(extensions))
            if (extension.compare(e, Qt::CaseInsensitive) == 0)
                return lastName;
    }
    // Under "*.HTM; *.html" the name "/a/plan.ics" becomes "/a/plan.htm": the pair's first
    // extension, in lower case.
    return (hasExtension ? lastName.left(dot) : lastName) + QLatin1Char('.') + extensions.constFirst().toLower();
}

} // namespace common
