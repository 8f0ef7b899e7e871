#include "common/core/CatalogueErrors.h"

#include "common/core/CatalogDb.h"
#include "platform/core/WholeFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <unistd.h>

namespace common {

QString badCatalogueText() { return QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다."); }

QString catalogueBusyText()
{
    return QStringLiteral("다른 Tavolin 또는 Pellund가 수강편람을 사용하고 있습니다.\r\n\r\n"
                          "수강편람에는 이상이 없습니다. 잠시 후 다시 시도해 주세요.");
}

QString catalogueStatementText(const platform::DbError &e)
{
    // The engine's reason alone: the layer keeps the statement itself out of it.
    const QString reason = e.reason();
    if (e.refusedStatement())
        return QStringLiteral("수강편람 데이터베이스가 이 작업의 요청을 받아들이지 않았습니다. "
                              "수강편람 파일에는 이상이 없으며, 다시 시도해도 결과는 같습니다.\r\n\r\n")
               + reason;
    return QStringLiteral("수강편람에서 자료를 읽거나 쓰지 못했습니다. 잠시 후 다시 시도해 주세요.\r\n\r\n") + reason;
}

namespace {

// The engine refused to write because the file (or the disk it is on) is read-only: the same
// every time until somebody changes the file's permissions.
bool writeRefused(const platform::DbError &e)
{
    return e.failure() == platform::DbFailure::Statement && (e.code() & 0xff) == 8 /* SQLITE_READONLY */;
}

} // namespace

QString catalogueReadOnlyText()
{
    const QString path = catalogPath();
    // Why the engine may not write: asked of the file itself, as the data folder's messages are.
    int errnum = EACCES;
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
        errnum = errno;
    return QStringLiteral("수강편람 파일에 쓸 수 없습니다.\r\n\r\n") + QDir::toNativeSeparators(path) + QStringLiteral("\r\n")
           + platform::writeCauseText(errnum)
           + QStringLiteral("\r\n\r\n아무것도 바꾸지 않았습니다. 수강편람 파일에 쓸 수 있게 한 뒤에 다시 시도해 주세요.");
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
    // Trying again never helps a file that may not be written: say why instead.
    if (writeRefused(e))
        return {catalogueReadOnlyText(), fileTitle};
    // A refused statement is no fault of the file: it is never told under the file's title.
    if (e.refusedStatement())
        return {catalogueStatementText(e), title.value_or(QString::fromUtf8(catalogueRefusedTitle))};
    return {catalogueStatementText(e), fileTitle};
}

} // namespace common
