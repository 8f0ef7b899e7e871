// The grade sheet's columns and its colour marks: what every window, file and export of the
// calculator agrees on about the sheet.
#pragma once

#include <QtGlobal>

#include <array>

namespace calculator {

// Columns, numbered from 1 in display order.
enum Column : int {
    When = 1, // semester of a course row; the kind word of a virtual row
    Fullnum,  // course number
    Subnum,   // never written; its background is the row's plain colour
    Name,     // course title
    Att,      // category word
    Att2,     // major field, major courses only
    Hak1,     // credits
    Hak2,     // grade
    Hak3,     // grade points
    Re1,      // retake field
    Re2,      // semester of the earlier attempt
};
constexpr int kColumnCount = 11;

struct SheetColumn {
    const char *key;
    const char *header; // UTF-8
    int width;          // pixels
};
inline constexpr std::array<SheetColumn, kColumnCount> kSheetColumns{{
    {"when", "이수학기", 110},
    {"fullnum", "교과목", 70},
    {"subnum", "부제", 40},
    {"name", "과목명", 180},
    {"att", "분류", 40},
    {"att2", "전공", 60},
    {"hak1", "학점", 40},
    {"hak2", "성적", 40},
    {"hak3", "평점", 40},
    {"re1", "재수강", 60},
    {"re2", "기이수학기", 90},
}};

// Colour numbers, red in the lowest byte; they are compared for equality and kept in files.
constexpr qint32 kRetakeMark = 8421631; // RGB(255,128,128) on the points cell: may be retaken
constexpr qint32 kChangeMark = 8454016; // RGB(128,255,128): a what-if grade or category
constexpr qint32 kIgnoreMark = 8438015; // RGB(255,192,128) on the title cell: left out
constexpr qint32 kChangeText = 192;     // RGB(192,0,0): the title of a row with a what-if grade

// A row whose first cell begins with this character is a virtual row.
inline constexpr char16_t kVirtualRowMark = u'가';

} // namespace calculator
