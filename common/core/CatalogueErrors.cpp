#include "common/core/CatalogueErrors.h"

namespace common {

QString catalogueBusyText()
{
    return QStringLiteral("다른 Tavolin 또는 Pellund가 수강편람을 사용하고 있습니다.\r\n\r\n"
                          "수강편람에는 이상이 없습니다. 잠시 후 다시 시도해 주세요.");
}

QString catalogueStatementText(const platform::DbError &e)
{
    return QStringLiteral("수강편람에서 자료를 읽거나 쓰지 못했습니다. 잠시 후 다시 시도해 주세요.\r\n\r\n")
           + QString::fromUtf8(e.what());
}

CatalogueErrorMessage catalogueErrorMessage(const platform::DbError &e, const QString &damagedText,
                                            const QString &title)
{
    switch (e.failure()) {
    case platform::DbFailure::Damaged:
        return {damagedText, title};
    case platform::DbFailure::Busy:
        return {catalogueBusyText(), QString::fromUtf8(catalogueBusyTitle)};
    case platform::DbFailure::Statement:
        break;
    }
    return {catalogueStatementText(e), title};
}

} // namespace common
