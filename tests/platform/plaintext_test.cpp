// Texts from outside shown as they are: the labels and tooltips of the controls the program makes
// never read a name, room or memo as markup.
#include "platform/ButtonPlus.h"
#include "platform/PlainToolTip.h"
#include "platform/Widgets.h"
#include "support/QStringPrinting.h"
#include "support/ShownText.h"

#include <QCheckBox>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Texts a catalogue, a file or a person could give, each one that the toolkit reads as markup.
const QString kTexts[] = {
    QStringLiteral("A<b>&C"),
    QStringLiteral("<i>&amp;"),
    QStringLiteral("<b>B</b><img src=\"file:///etc/hostname\">"),
    QStringLiteral("<p>통계학</p>  두 칸\n둘째 줄"),
};

} // namespace

TEST(PlainText, LabelsShowTheirTextExactly)
{
    QWidget window;
    for (const QString &text : kTexts) {
        SCOPED_TRACE(text.toStdString());
        QLabel *made = platform::makeLabel(&window, QStringLiteral("Labelname"), text, QRect(0, 0, 300, 40));
        EXPECT_EQ(shownText(*made), text);
        QLabel *later = platform::makeLabel(&window, QStringLiteral("Labelwhere"), QString());
        later->setText(text);
        EXPECT_EQ(shownText(*later), text);
    }
}

TEST(PlainText, TooltipsShowTheirTextAndNoPicture)
{
    QWidget window;
    window.resize(400, 300);
    QLabel *label = platform::makeLabel(&window, QStringLiteral("Labelname"), QStringLiteral("x"), QRect(0, 0, 100, 20));
    platform::ButtonPlus *button = platform::makeButton(&window, QStringLiteral("ButtonPlus1"), QStringLiteral("정보"),
                                                        QRect(0, 30, 100, 20));
    auto *block = new platform::ButtonPlus(&window); // the timetable's blocks are made so
    block->setGeometry(0, 60, 97, 38);
    QCheckBox *box = platform::makeCheckBox(&window, QStringLiteral("Checknavi"), QStringLiteral("Map"),
                                            QRect(0, 100, 100, 20));
    window.show();
    for (const QString &text : kTexts) {
        for (QWidget *w : std::initializer_list<QWidget *>{label, button, block, box}) {
            SCOPED_TRACE(text.toStdString() + " on " + w->metaObject()->className());
            w->setToolTip(text);
            bool picture = true;
            EXPECT_EQ(shownToolTip(*w, &picture), text);
            EXPECT_FALSE(picture);
            // The program reads back the text it set.
            EXPECT_EQ(w->toolTip(), text);
        }
    }
    // A widget without a tooltip shows none.
    label->setToolTip(QString());
    EXPECT_TRUE(shownToolTip(*label).isNull());
}

TEST(PlainText, TooltipTextEscapesMarkupAndKeepsBlanksAndBreaks)
{
    QTextDocument shown;
    shown.setHtml(platform::toolTipShowing(QStringLiteral("a  <b>b</b>\r\nc\rd")));
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("a  <b>b</b>\nc\nd"));
}
