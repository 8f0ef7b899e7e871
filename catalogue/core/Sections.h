// Section labels of the all-courses export and the department table behind them.
#pragma once

#include <QString>
#include <span>

namespace catalogue {

// One department of the table and the college or graduate school that offers it.
struct DepartmentEntry
{
    const char16_t *department;
    const char16_t *college;
};

// A department whose college depends on the year level: a master's course ("석사") belongs
// to the graduate school, every other year level to the undergraduate college.
struct YearKeyedDepartmentEntry
{
    const char16_t *department;
    const char16_t *masters;
    const char16_t *otherwise;
};

std::span<const DepartmentEntry> departmentTable();
std::span<const YearKeyedDepartmentEntry> yearKeyedDepartments();

// The college or graduate school of a department, compared whole and exactly;
// "전공" for a department the table does not know.
QString dandae(const QString &department, const QString &yearLevel);

// The section label "group - department" of one row of the all-courses export, from its
// classification (교과구분), offering department (개설학과) and year level (학년).
QString sections(const QString &classification, const QString &department,
                 const QString &yearLevel);

} // namespace catalogue
