// The grade sheet's export: one HTML page of the statistics and the sheet's table, the same page
// whether it is named as a spreadsheet or as a web page.
#pragma once

#include "calculator/core/GradeScale.h"
#include "platform/core/GridData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace calculator {

// The texts of the window's value labels, as they stand.
struct SheetLabels {
    QString real1, real2, real3, real4;
    QString v1, v2, v3, v4;
    QString hakgis, vhakgis;
};

inline const QString kExportTitle = QStringLiteral("성적표를 다른 형식으로 바꾸어 저장합니다.");
inline const QString kExportFilter = QStringLiteral("Excel 97 - 2003 통합 문서 (*.xls)|*.xls|웹 페이지 HTML 문서 "
                                                    "(*.htm; *.html)|*.htm; *.html|모든 파일 (*.*)|*.*");
inline const QString kEmptySheetMessage = QStringLiteral("성적표에 입력된 강의가 없습니다. 성적표를 확인해 주세요.");
inline const QString kExportDoneTitle = QStringLiteral("Tavolin");

// The page's lines without their line ends. An average whose credit count is 0 is left out
// of its line, as the 100-point message leaves it out; cell texts are shown as they are, their
// markup characters escaped.
QStringList exportLines(const platform::GridData &sheet, const SheetLabels &labels, const GradeStats &s);
// The file: UTF-8 with a byte-order mark, every line ended by CR LF.
QByteArray exportFile(const platform::GridData &sheet, const SheetLabels &labels, const GradeStats &s);

// The closing message for the name the page was written under: a name ending in lower-case
// "xls" is told it opens in the spreadsheet program, any other that it is a web page.
QString exportDoneMessage(const QString &path);

} // namespace calculator
