// The about window: the build, the disclaimer, the read-me button and the maker's page.
#pragma once

#include <QDialog>

class QLabel;
namespace platform {
class ButtonPlus;
struct OpenerFailure;
}

namespace app {

class show2 : public QDialog {
    Q_OBJECT
public:
    // programFolder: where "readme.txt" lies; empty means the running program's folder.
    explicit show2(QWidget *parent = nullptr, const QString &programFolder = {});

    // The read-me file beside the program.
    QString readmePath() const;
    // READ ME: the read-me in the desktop's text editor, or a message saying why it cannot be.
    void openReadme();

    QLabel *Image1 = nullptr, *Image2 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr;
    platform::ButtonPlus *down1 = nullptr;       // the maker's page
    platform::ButtonPlus *ButtonPlus1 = nullptr; // "READ ME"
    platform::ButtonPlus *ButtonPlus2 = nullptr; // "닫기"

private:
    QString m_programFolder;
};

// The About window's boxes for a read-me that is not there and one no program opened.
QString readmeMissingText(const QString &path);
QString readmeNotOpenedText(const QString &path);
// The read-me handed to the desktop's opener, which then ended with an error (or crashed).
QString readmeOpenerFailedText(const QString &path, const platform::OpenerFailure &failure);

} // namespace app
