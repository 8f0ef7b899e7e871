// The departments of the per-department exports.
#include "catalogue/core/MajorExports.h"

namespace catalogue {

// Each row gives three texts in the order file name, code, label, whereas loadmajorfile takes the
// label before the code. All of them are strings there, so a swapped pair would compile and store
// the code as the label. The codes mix digits and letters ("4461", "875C", "5321F") and the file
// names carry suffixes ("335-2data.txt"), so neither can be handled as a number. Nor does a row's
// position follow from its file number: 389 and 390 stand in rows 8 and 9, ahead of 230. Some
// labels differ by a single word part, as those of 242 and 251 do, so match them whole.
const QList<MajorExport> &majorExports()
{
    // The run's order, which is not the order of the file numbers (rows 24 to 26).
    static const QList<MajorExport> rows = {
        {QStringLiteral("206-1data.txt"), QStringLiteral("4461"), QStringLiteral("공과대학 - 기계항공공학부(멀티스케일 기계설계전공)")},
        {QStringLiteral("213-1data.txt"), QStringLiteral("4451"), QStringLiteral("공과대학 - 재료공학부(하이브리드 재료)")},
        {QStringLiteral("222-1data.txt"), QStringLiteral("4582"), QStringLiteral("공과대학 - 화학생물공학부(에너지환경 화학융합기술전공)")},
        {QStringLiteral("225data.txt"), QStringLiteral("875C"), QStringLiteral("국제대학원 - 국제학과(국제지역학전공)")},
        {QStringLiteral("226data.txt"), QStringLiteral("875A"), QStringLiteral("국제대학원 - 국제학과(국제통상전공)")},
        {QStringLiteral("227data.txt"), QStringLiteral("875B"), QStringLiteral("국제대학원 - 국제학과(국제협력전공)")},
        {QStringLiteral("228data.txt"), QStringLiteral("875D"), QStringLiteral("국제대학원 - 국제학과(한국학전공)")},
        {QStringLiteral("389data.txt"), QStringLiteral("216A"), QStringLiteral("사회과학대학 - 정치외교학부(정치학전공)")},
        {QStringLiteral("390data.txt"), QStringLiteral("216B"), QStringLiteral("사회과학대학 - 정치외교학부(외교학전공)")},
        {QStringLiteral("230data.txt"), QStringLiteral("520A"), QStringLiteral("농업생명과학대학 - 농경제사회학부(농경제학전공)")},
        {QStringLiteral("233-1data.txt"), QStringLiteral("5321F"), QStringLiteral("농업생명과학대학 - 농생명공학부(바이오모듈레이션전공)")},
        {QStringLiteral("235data.txt"), QStringLiteral("526B"), QStringLiteral("농업생명과학대학 - 바이오시스템.소재학부(바이오소재공학전공)")},
        {QStringLiteral("237data.txt"), QStringLiteral("526A"), QStringLiteral("농업생명과학대학 - 바이오시스템.소재학부(바이오시스템공학전공)")},
        {QStringLiteral("239data.txt"), QStringLiteral("524C"), QStringLiteral("농업생명과학대학 - 산림과학부(산림환경학전공)")},
        {QStringLiteral("240data.txt"), QStringLiteral("524D"), QStringLiteral("농업생명과학대학 - 산림과학부(환경재료과학전공)")},
        {QStringLiteral("241data.txt"), QStringLiteral("530A"), QStringLiteral("농업생명과학대학 - 생태조경.지역시스템공학부(생태조경학전공)")},
        {QStringLiteral("242data.txt"), QStringLiteral("530B"), QStringLiteral("농업생명과학대학 - 생태조경.지역시스템공학부(지역시스템공학전공)")},
        {QStringLiteral("243data.txt"), QStringLiteral("517C"), QStringLiteral("농업생명과학대학 - 식물생산과학부(산업인력개발학전공)")},
        {QStringLiteral("244data.txt"), QStringLiteral("517B"), QStringLiteral("농업생명과학대학 - 식물생산과학부(원예과학전공)")},
        {QStringLiteral("245data.txt"), QStringLiteral("517D"), QStringLiteral("농업생명과학대학 - 식물생산과학부(작물생명과학전공)")},
        {QStringLiteral("246data.txt"), QStringLiteral("525B"), QStringLiteral("농업생명과학대학 - 식품.동물생명공학부(동물생명공학전공)")},
        {QStringLiteral("247data.txt"), QStringLiteral("525A"), QStringLiteral("농업생명과학대학 - 식품.동물생명공학부(식품생명공학전공)")},
        {QStringLiteral("248data.txt"), QStringLiteral("519A"), QStringLiteral("농업생명과학대학 - 응용생물화학부(응용생명화학전공)")},
        {QStringLiteral("250data.txt"), QStringLiteral("527A"), QStringLiteral("농업생명과학대학 - 조경.지역시스템공학부(조경학전공)")},
        {QStringLiteral("251data.txt"), QStringLiteral("527B"), QStringLiteral("농업생명과학대학 - 조경.지역시스템공학부(지역시스템공학전공)")},
        {QStringLiteral("249data.txt"), QStringLiteral("519B"), QStringLiteral("농업생명과학대학 - 응용생물화학부(응용생물학전공)")},
        {QStringLiteral("264data.txt"), QStringLiteral("717A"), QStringLiteral("사범대학 - 과학교육과(물리전공)")},
        {QStringLiteral("265data.txt"), QStringLiteral("719A"), QStringLiteral("사범대학 - 과학교육과(생물전공)")},
        {QStringLiteral("266data.txt"), QStringLiteral("721A"), QStringLiteral("사범대학 - 과학교육과(지구과학전공)")},
        {QStringLiteral("267data.txt"), QStringLiteral("718A"), QStringLiteral("사범대학 - 과학교육과(화학전공)")},
        {QStringLiteral("275data.txt"), QStringLiteral("712A"), QStringLiteral("사범대학 - 사회교육과(역사전공)")},
        {QStringLiteral("276data.txt"), QStringLiteral("711A"), QStringLiteral("사범대학 - 사회교육과(일반사회전공)")},
        {QStringLiteral("277data.txt"), QStringLiteral("713A"), QStringLiteral("사범대학 - 사회교육과(지리전공)")},
        {QStringLiteral("282data.txt"), QStringLiteral("709A"), QStringLiteral("사범대학 - 외국어교육과(독어전공)")},
        {QStringLiteral("283data.txt"), QStringLiteral("708A"), QStringLiteral("사범대학 - 외국어교육과(불어전공)")},
        {QStringLiteral("284data.txt"), QStringLiteral("707A"), QStringLiteral("사범대학 - 외국어교육과(영어전공)")},
        {QStringLiteral("309data.txt"), QStringLiteral("3632"), QStringLiteral("생활과학대학 - 소비자아동학부(가족아동학전공)")},
        {QStringLiteral("310data.txt"), QStringLiteral("3631"), QStringLiteral("생활과학대학 - 소비자아동학부(소비자학전공)")},
        {QStringLiteral("322data.txt"), QStringLiteral("653C"), QStringLiteral("음악대학 - 기악과(관악전공)")},
        {QStringLiteral("323data.txt"), QStringLiteral("653A"), QStringLiteral("음악대학 - 기악과(피아노전공)")},
        {QStringLiteral("324data.txt"), QStringLiteral("653B"), QStringLiteral("음악대학 - 기악과(현악전공)")},
        {QStringLiteral("327data.txt"), QStringLiteral("652B"), QStringLiteral("음악대학 - 작곡과(이론전공)")},
        {QStringLiteral("328data.txt"), QStringLiteral("652A"), QStringLiteral("음악대학 - 작곡과(작곡전공)")},
        {QStringLiteral("335data.txt"), QStringLiteral("116A"), QStringLiteral("인문대학 - 고고미술사학과(고고학전공)")},
        {QStringLiteral("335-2data.txt"), QStringLiteral("116B"), QStringLiteral("인문대학 - 고고미술사학과(미술사학전공)")},
        {QStringLiteral("350-1data.txt"), QStringLiteral("113B"), QStringLiteral("인문대학 - 철학과(동양철학전공)")},
        {QStringLiteral("350-2data.txt"), QStringLiteral("113C"), QStringLiteral("인문대학 - 철학과(서양철학전공)")},
        {QStringLiteral("356data.txt"), QStringLiteral("3348A"), QStringLiteral("자연과학대학 - 물리.천문학부(물리학전공)")},
        {QStringLiteral("357data.txt"), QStringLiteral("3348B"), QStringLiteral("자연과학대학 - 물리.천문학부(천문학전공)")},
    };
    // The list is built on the first call and lives until the program ends, so the reference stays
    // valid and later calls rebuild nothing. If several threads make that first call together, one
    // builds the list and the others wait. It is const because all callers share the one list and
    // its order.
    return rows;
}

// The choice is made by position alone: without the graduate flag, the first graduateMajorExports
// rows are dropped and the rest keep their order. Nothing in a row marks it as belonging to that
// leading group, so the group has to stay together at the top of the table, and its size has to
// change with the constant. With a count of 2, for instance, the list would begin at the third
// row, "222-1data.txt"; a new row put above that one would push "213-1data.txt" into the result.
QList<MajorExport> majorExportsFor(bool graduate)
{
    // Both branches yield a list by value, so the caller may change its own without touching the
    // shared table; Qt copies the rows only when such a change happens. mid() without a length
    // runs to the end: a count of 0 would keep the whole table, and one at or past its size would
    // give an empty list.
    return graduate ? majorExports() : majorExports().mid(graduateMajorExports);
}

} // namespace catalogue
