/*
 * Supplies the search boxes' Korean wording without keeping any state; the no-result text alone
 * varies, opening with the searched keyword in square brackets, unchanged.
 */
#include "search/core/SearchTexts.h"

namespace search {

QString stopQuestion()
{
    return QStringLiteral("새로운 검색 작업을 실행하시려면 먼저 현재 검색 중인 작업을 중단해야 합니다. "
                          "현재 검색 중인 작업을 중단하시겠습니까?");
}

QString emptyKeywordText()
{
    return QStringLiteral("찾고자하는 검색어를 입력한 후 엔터키 혹은 검색 아이콘을 누르세요.\r\n\r\n"
                          "검색어 입력 없이 바로 강의 목록을 보시려면 [위 영역의 강좌 목록 보기]를 클릭하세요.");
}

QString noResultText(const QString &keyword)
{
    return u'[' + keyword + QStringLiteral("]에 대한 결과가 존재하지 않습니다.");
}

} // namespace search
