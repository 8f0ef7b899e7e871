/*
 * Settles where the favourites file lies, how a new row is aligned and numbered, and what the
 * person is told when a command or the file fails. The functions keep no state between calls, and
 * the messages are only built here, for the caller to show. A name found by asideName() can go
 * into damagedFavouritesText() as `aside`.
 */
#include "lists/core/Favourites.h"

#include "common/core/DataFolder.h"
#include "platform/core/GridData.h"
#include "common/core/Bookkeeping.h"

#include <QDir>

namespace lists {

namespace {
const QString kCrlf = QStringLiteral("\r\n");
}

QString favouritesFile() { return common::dataFile(QStringLiteral("\\Tavolin.fav")); }

int favouriteAlign(int column)
{
    // Columns count from 1: 3 is `name` and 12 is `infobigo` in favouritesColumns(), so reordering
    // that set means changing these numbers too.
    return column == 3 || column == 12 ? platform::CellAlign::Left : platform::CellAlign::Centre;
}

// The same number the placement gives a timetable row.
qint32 favouriteTermCode(const QString &catyear, const QString &catterm)
{
    return common::termCode(catyear, catterm);
}

QString asideName(const QString &path, const std::function<bool(const QString &)> &exists)
{
    const QString base = path + QStringLiteral(".damaged");
    if (!exists(base))
        return base;
    // Counting starts at 2 because the bare name is the first copy. With ".damaged" and
    // ".damaged2" taken, the result is ".damaged3". The loop ends only when `exists` answers
    // false.
    for (int n = 2;; ++n) {
        const QString name = base + QString::number(n);
        if (!exists(name))
            return name;
    }
}

QString noCourseText() { return QStringLiteral("강의가 선택되지 않았습니다!"); }
QString noCourseTitle() { return QStringLiteral("입력 오류"); }

QString tooManyFavouritesText()
{
    // The 50 is written into the text, so it has to change together with kMaxFavouritesBatch.
    return QStringLiteral("너무 많은 강의를 선택하셨습니다. Tavolin은 최대 50개의 강의를 한 번에 관심 강의에 입력할 수 "
                          "있습니다.");
}
QString tooManyFavouritesTitle() { return QStringLiteral("Tavolin 입력 오류"); }
QString fileErrorTitle() { return QStringLiteral("파일 오류"); }

QString damagedFavouritesText(const QString &file, const QString &aside)
{
    QString text = QStringLiteral("관심 강의 목록 파일이 손상되어 불러올 수 없습니다.") + kCrlf + kCrlf
                   + QDir::toNativeSeparators(file) + kCrlf + kCrlf;
    if (aside.isEmpty())
        text += QStringLiteral("이 파일은 지우지 않고 그 자리에 그대로 두었습니다.");
    else
        text += QStringLiteral("이 파일은 지우지 않고 다음 이름으로 보관해 두었습니다.") + kCrlf
                + QDir::toNativeSeparators(aside);
    return text + kCrlf + kCrlf + QStringLiteral("관심 강의 목록은 빈 목록으로 시작합니다.");
}

QString favouritesSaveFailedText(const platform::WriteFailure &failure)
{
    return platform::writeFailedText(QStringLiteral("관심 강의 목록을 저장하지 못했습니다."), failure) + kCrlf + kCrlf
           + QStringLiteral("그래도 Tavolin을 종료하시겠습니까?");
}

QString favouritesDeleteFailedText(const QString &file, const QString &reason)
{
    return QStringLiteral("관심 강의 목록 파일을 삭제하지 못했습니다.") + kCrlf + kCrlf
           + QDir::toNativeSeparators(file) + kCrlf + reason + kCrlf + kCrlf
           + QStringLiteral("다음에 Tavolin을 시작하면 삭제한 관심 강의가 다시 나타납니다.");
}

} // namespace lists
