#include "common/core/FileDialogRules.h"

#include <QStringList>

namespace common {

qint32 openDialogFlags(qint32 flags, bool fileMustExist, bool multiSelect, bool hideReadOnly, bool readOnly)
{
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
    const qsizetype description = qsizetype(index - 1) * 2;
    if (description + 1 >= parts.size())
        return {};
    return parts[description] + QChar(0) + parts[description + 1];
}

} // namespace common
