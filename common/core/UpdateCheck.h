// The update check's judgement: from the first bytes of the update page to the message to show.
// Reading the page and showing the box are the window's business; this part decides.
#pragma once

#include <QString>

#include <optional>

namespace common {

// The build this program is.
inline constexpr int runningbuild = 1628;
// How much of the update page is read: its first line, at most this many bytes of it. An
// address of any length a person would publish fits; a page that never ends its line does not
// hold the program.
inline constexpr int updatepagebytes = 1024;

// The status text while the start-up checks for a newer build.
QString updatecheckstatus();

// The update page's address: "version.html" in the maker's web space.
QString updatepageurl();

// The update page as the check reads it: its first line, without the line break, and whether
// that line was read to its end (a line break or the end of the page came within the bytes read)
// rather than cut at updatepagebytes. Nothing read (no network, an error status): empty, and the
// page-not-recognised message then gives the web layer's reason on a line of its own.
struct UpdatePage {
    QString line;
    bool whole = false;
    QString reason; // why nothing could be read, as the web layer tells it; empty when it tells none
};

// The first line of an update page announcing build at address, in the layout the check reads:
// the build, the product word and the address, single blanks between them, and a line break.
QString updatepagetext(int build, const QString &address);

enum class UpdateVariant {
    StartUp,  // at every start: quiet when the build is current
    HelpMenu, // "업데이트 확인" in the Help menu: always answers
};

struct UpdateNotice {
    enum class Icon { None, Information, Warning };
    enum class Buttons { Ok, YesNo };

    QString title;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // For the Yes/No offer only: the download address to open on Yes, after which the program
    // closes. Empty for every other notice.
    QString address;

    bool operator==(const UpdateNotice &) const = default;
};

// The product word "Tavolin" (case-sensitive), first occurring at character 5 or later.
bool updatepagerecognised(const QString &page);
// The number at the start of the first four characters; 0 when there is none.
double updatepagebuild(const QString &page);
// The third blank-separated token (two blanks in a row make an empty token), up to the end of
// the line; empty when the page has fewer tokens.
QString updatepageaddress(const QString &page);
// Whether that address was read whole: something follows it on the line, or the line itself was
// read to its end. An address the bound cut off is never opened.
bool updatepageaddresswhole(const UpdatePage &page);

// Only an http or https address with a host is opened for an update.
bool isWebAddress(const QString &address);

// What to show for the page as read, or nothing (a current build at start-up).
std::optional<UpdateNotice> updatenotice(const UpdatePage &page, UpdateVariant variant,
                                         int running = runningbuild);

} // namespace common
