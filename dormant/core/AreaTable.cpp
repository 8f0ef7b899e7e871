/*
 * Builds the area table on the first call and gives every caller the same read-only list by
 * reference.
 */
#include "dormant/core/AreaTable.h"

namespace dormant {

// The reference stays valid until the program ends, because the list is a function-local static; a
// caller that needs to change or reorder the rows must copy them first.
const QList<AreaRow> &areaRows()
{
    // An areaCode alone does not name a row: "11" stands under both "10" and "30", so a lookup
    // needs upperCode with it. The file names are unique but do not follow the row position; the
    // twelfth row writes "9-1data.txt".
    static const QList<AreaRow> rows = {
        {QStringLiteral("학문의 기초 - 국어와 작문"), "10", "11", "1data.txt", true},
        {QStringLiteral("학문의 기초 - 외국어와 외국문화"), "10", "12", "2data.txt", false},
        {QStringLiteral("학문의 기초 - 기초과학"), "10", "17", "3data.txt", true},
        {QStringLiteral("학문의 기초 - 체육 및 기타"), "10", "18", "4data.txt", false},
        {QStringLiteral("학문의 기초 - 기초교육 특별프로그램"), "10", "19", "5data.txt", false},
        {QStringLiteral("학문의 기초 - 학문의 기초"), "10", "39", "5-1data.txt", true},
        {QStringLiteral("핵심교양 - 문학과 예술"), "20", "13", "6data.txt", false},
        {QStringLiteral("핵심교양 - 역사와 철학"), "20", "14", "7data.txt", true},
        {QStringLiteral("핵심교양 - 사회와 이념"), "20", "15", "8data.txt", false},
        {QStringLiteral("핵심교양 - 자연과 기술"), "20", "31", "9-31data.txt", false},
        {QStringLiteral("핵심교양 - 생명과 환경"), "20", "32", "9-32data.txt", false},
        {QStringLiteral("핵심교양 - 자연의 이해"), "20", "16", "9-1data.txt", false},
        {QStringLiteral("일반교양 - 국어와 작문"), "30", "11", "10data.txt", true},
        {QStringLiteral("일반교양 - 외국어와 외국문화"), "30", "12", "11data.txt", false},
        {QStringLiteral("일반교양 - 문학과 예술"), "30", "13", "12data.txt", false},
        {QStringLiteral("일반교양 - 역사와 철학"), "30", "14", "13data.txt", true},
        {QStringLiteral("일반교양 - 사회와 이념"), "30", "15", "14data.txt", false},
        {QStringLiteral("일반교양 - 자연의 이해"), "30", "16", "15data.txt", false},
        {QStringLiteral("일반교양 - 기초과학"), "30", "17", "16data.txt", true},
        {QStringLiteral("일반교양 - 체육 및 기타"), "30", "18", "17data.txt", false},
        {QStringLiteral("일반교양 - 기초교육 특별프로그램"), "30", "19", "18data.txt", true},
    };
    return rows;
}

} // namespace dormant
