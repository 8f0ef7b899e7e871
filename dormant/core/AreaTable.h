// The 21 liberal-arts areas of the course guide, in the order the runs fetch them.
#pragma once

#include <QList>
#include <QString>

namespace dormant {

struct AreaRow
{
    QString label;     // "학문의 기초 - 국어와 작문"
    QString upperCode; // the group's code: "10", "20", "30"
    QString areaCode;  // "11"
    QString file;      // "1data.txt"
    bool progressPoint = false; // the area lists move the bar after this row
};

const QList<AreaRow> &areaRows();

} // namespace dormant
