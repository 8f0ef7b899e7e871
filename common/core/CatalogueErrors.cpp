#include "common/core/CatalogueErrors.h"

namespace common {

QString catalogueBusyText()
{
    return QStringLiteral("다른 Tavolin 또는 Pellund가 수강편람을 사용하고 있습니다.\r\n\r\n"
                          "수강편람에는 이상이 없습니다. 잠시 후 다시 시도해 주세요.");
}

QString catalogueStatementText(const platform::DbError &e)
{
    // The engine's reason alone: the layer keeps the statement itself out of it.
    const QString reason = QString::fromUtf8(e.what());
    if (e.refusedStatement())
        return QStringLiteral("수강편람 데이터베이스가 이 작업의 요청을 받아들이지 않았습니다. "
                              "수강편람 파일에는 이상이 없으며, 다시 시도해도 결과는 같습니다.\r\n\r\n")
               + reason;
    return QStringLiteral("수강편람에서 자료를 읽거나 쓰지 못했습니다. 잠시 후 다시 시도해 주세요.\r\n\r\n") + reason;
}

CatalogueErrorMessage catalogueErrorMessage(const platform::DbError &e, const QString &damagedText,
                                            const std::optional<QString> &title)
{
    const QString fileTitle = title.value_or(QString::fromUtf8(catalogueFileTitle));
    switch (e.failure()) {
    case platform::DbFailure::Damaged:
        return {damagedText, fileTitle};
    case platform::DbFailure::Busy:
        return {catalogueBusyText(), QString::fromUtf8(catalogueBusyTitle)};
    case platform::DbFailure::Statement:
        break;
    }
    // A refused statement is no fault of the file: it is never told under the file's title.
    if (e.refusedStatement())
        return {catalogueStatementText(e), title.value_or(QString::fromUtf8(catalogueRefusedTitle))};
    return {catalogueStatementText(e), fileTitle};
}

} // namespace common
