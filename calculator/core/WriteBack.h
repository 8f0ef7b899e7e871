// The taken-course write-back: which courses of a grade sheet may be retaken, and those flags
// written into the main program's catalogue.
#pragma once

#include "common/core/SettingsFiles.h"
#include "platform/core/GridData.h"

#include <QList>
#include <QString>

#include <functional>

namespace calculator {

inline const QString kStopTitle = QStringLiteral("Tavolin 작업 중단");
inline const QString kNoCatalogueMessage =
    QStringLiteral("Tavolin 수강편람 파일이 없습니다. 수강편람 마법사를 먼저 실행해 주세요.");
inline const QString kEmptyCatalogueMessage = QStringLiteral("Tavolin 수강편람에 입력된 자료가 없습니다.");
inline const QString kWriteBackTitle = QStringLiteral("Tavolin");
inline const QString kKeepTakenCoursesQuestion =
    QStringLiteral("이 이수과목 정보를 Tavolin에 저장하여, 다음 번에 수강편람을 새로 다운로드해도 유지되도록 하시겠습니까?");
inline const QString kWriteBackDoneMessage =
    QStringLiteral("이수정보 연동이 완료되었습니다.\r\n\r\n이제 Tavolin에서 해당 누적성적에 포함된 강의의 재수강 가능 "
                   "여부를 수강편람 검색 조건으로 반영하실 수 있습니다.");

// A course may be retaken when its year (the number the first four characters of its semester
// text begin with, 0 for none) is below 2006, or when its points cell carries the retake mark.
bool mayRetake(const QString &when, qint32 pointsBack);

// Every row of the sheet in display order, virtual rows included: its title unchanged and its
// flag.
QList<common::RetakeRow> takenCourses(const platform::GridData &sheet);

enum class CatalogueState { Missing, Empty, Filled };
// Whether the catalogue exists and holds courses. Throws platform::DbError when it cannot be
// opened or read.
CatalogueState catalogueState();

// Takes every "Y" back, then flags the catalogue's sections of each course, the later of two
// rows of one title deciding; all of it in one transaction, so that a refused statement leaves
// the catalogue as it was. pump runs before each course. Throws platform::DbError.
void writeTakenCourses(const QList<common::RetakeRow> &courses, const std::function<void()> &pump);

} // namespace calculator
