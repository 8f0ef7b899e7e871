/*
 * Defines the column lists of the older run and creates its two kinds of catalogue through
 * common::createCatalog. The layouts differ in the column order of `sugang` and in the shape of
 * `bigo`.
 */
#include "dormant/core/DormantCatalog.h"

#include "common/core/CatalogDb.h"

namespace dormant {

using platform::FieldDef;
using platform::FieldType;

QList<FieldDef> sugangFields()
{
    QList<FieldDef> fields = common::sugangFields();
    const auto at = [&fields](const char *name) {
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields.at(i).name == QLatin1String(name))
                return i;
        return qsizetype(-1);
    };
    // Both names must be in the shared list: the lookup gives -1 for a missing one, and
    // swapItemsAt accepts only valid positions.
    fields.swapItemsAt(at("infohak"), at("howafsu"));
    return fields;
}

QList<FieldDef> bigoFields()
{
    return {{"Num", FieldType::Text, 50},         {"subnum", FieldType::Text, 50},
            {"hyunwon", FieldType::Text, 50},     {"infobigo", FieldType::Text, 255},
            {"fulltime", FieldType::Text, 255},   {"wheredong", FieldType::Text, 255}};
}

void createCatalog(const QString &path)
{
    common::createCatalog(path, {{QStringLiteral("sugang"), sugangFields()},
                                 {QStringLiteral("log"), common::logFields()},
                                 {QStringLiteral("bigo"), bigoFields()}});
}

void createExpressCatalog(const QString &path)
{
    // Both tables take the shared field list unswapped, so their columns match in order and type.
    common::createCatalog(path, {{QStringLiteral("sugang"), common::sugangFields()},
                                 {QStringLiteral("log"), common::logFields()},
                                 {QStringLiteral("bigo"), common::sugangFields()}});
}

} // namespace dormant
