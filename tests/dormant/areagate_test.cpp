// The area gates of the course-guide readers: which box a section group follows.
#include "dormant/core/AreaGate.h"

#include <gtest/gtest.h>

namespace {

using dormant::AreaGate;

TEST(AreaGate, GroupsFindTheirBoxInEachTable)
{
    struct Case {
        QString group;
        int sections, departments;
    };
    // A result of -1 means no box. The whole name has to match, so a trailing blank or an added
    // department finds nothing. The tables differ in two rows: 법학전문대학원 has a box only under
    // Departments and 자유전공학부 only under Sections, so one cannot stand in for the other.
    const Case cases[] = {
        {u"인문대학"_qs, 0, 0},
        {u"치의학대학원"_qs, 19, 19},
        {u"의학대학원"_qs, 19, 19},
        {u"대학원"_qs, 20, 20},
        {u"법학전문대학원"_qs, -1, 21},
        {u"학문의 기초"_qs, 22, 22},
        {u"일반선택과목"_qs, 26, 26},
        {u"자유전공학부"_qs, 27, -1},
        {u"융합과학기술대학원"_qs, 28, 28},
        {u"인문대학 - 국어국문학과"_qs, -1, -1},
        {u"인문대학 "_qs, -1, -1},
        {QString(), -1, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(dormant::areaBoxOf(c.group, AreaGate::Sections), c.sections) << c.group.toStdString();
        EXPECT_EQ(dormant::areaBoxOf(c.group, AreaGate::Departments), c.departments) << c.group.toStdString();
    }
}

} // namespace
