// The fonts of both programs: one Korean family for every text, at the sizes the windows were
// laid out for.
#pragma once

#include <QString>

#include <thread>

namespace platform {

class StartHold;

// The family every window shows its texts in (from fonts-nanum).
QString interfaceFamily();

// Makes the interface family the application's font at 9 points, and the family that the
// windows' designed font names ("굴림", "돋움", "Tahoma", "Arial", ...) resolve to, so that every
// text is measured and drawn with the metrics the layouts are made for, whatever the desktop's
// own font. Call once after the application object exists.
void installInterfaceFonts();

// Reads the desktop's font configuration (fontconfig's files and caches, which the toolkit reads
// at the first text it measures) on a thread of its own, beside the toolkit's start; the toolkit
// then finds it read, once wait() has returned. Made before the application object, and waited
// for before the application object goes, as the toolkit's font database gives the
// configuration back then. The thread calls fontconfig alone, nothing of the toolkit's; hold,
// when given, holds it once the configuration is read.
class FontConfigAhead
{
public:
    explicit FontConfigAhead(StartHold *hold = nullptr);
    ~FontConfigAhead() { wait(); }
    void wait();
    FontConfigAhead(const FontConfigAhead &) = delete;
    FontConfigAhead &operator=(const FontConfigAhead &) = delete;

private:
    std::thread m_thread;
};

} // namespace platform
