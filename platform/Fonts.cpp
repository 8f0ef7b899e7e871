#include "platform/Fonts.h"

#include "platform/core/StartHold.h"

#include <QApplication>
#include <QFont>

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace platform {

QString interfaceFamily() { return QStringLiteral("NanumGothic"); }

void installInterfaceFonts()
{
    // The names the windows were designed with; none of them is installed here, and left to the
    // desktop's matching they fall to a Latin font with Korean taken from wherever it finds it,
    // each text in two fonts of other widths.
    static const char *const designed[] = {"굴림", "돋움", "맑은 고딕", "Tahoma", "Arial"};
    for (const char *name : designed)
        QFont::insertSubstitution(QString::fromUtf8(name), interfaceFamily());
    // Korean 9 points: the size of the dialogs' own captions, and the height their rows allow.
    // Stems on whole pixels, as the old platform drew its text: crisp, and a little narrower.
    QFont font(interfaceFamily(), 9);
    font.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(font);
}

FontConfigAhead::FontConfigAhead(StartHold *hold)
{
    try {
        // The default configuration, the one the toolkit's font database asks for (and finds
        // made, once the thread is done).
        m_thread = std::thread([hold] {
            FcInit();
            if (hold)
                hold->arrive();
        });
    } catch (const std::system_error &) {
        // No thread to be had: the toolkit reads the configuration itself, as it would.
        if (hold)
            hold->arriveWithoutThread();
    }
}

void FontConfigAhead::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace platform
