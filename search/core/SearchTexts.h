// The search panel's boxes: the question before a new search stops the running one, the empty
// keyword box, and a keyword that found nothing.
#pragma once

#include <QString>

namespace search {

inline constexpr char stopQuestionTitle[] = "검색 중단 물음";
QString stopQuestion();

// The title of the boxes that ask for the keyword again.
inline constexpr char retypeTitle[] = "다시 입력해 주세요.";
QString emptyKeywordText();

inline constexpr char noResultTitle[] = "검색 결과";
// keyword: the box's text as it was searched.
QString noResultText(const QString &keyword);

} // namespace search
