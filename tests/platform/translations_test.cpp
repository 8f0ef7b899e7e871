/*
 * Installs the toolkit's translation on the running application, then checks that a message box's
 * standard buttons come up in Korean.
 */
#include "platform/Translations.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(Translations, ToolkitButtonsSpeakKorean)
{
    ASSERT_TRUE(platform::installToolkitTranslation(*qApp));
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Yes | QMessageBox::No);
    // Looks for the word within the text, since a button's label may also carry a mnemonic, as in
    // "예(&Y)".
    EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("예")))
        << box.button(QMessageBox::Yes)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QStringLiteral("아니요")))
        << box.button(QMessageBox::No)->text().toStdString();
}
