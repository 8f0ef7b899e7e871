// The area finder "Tavolin 수강편람 영역 찾기": every area of the catalogue under its group, found by
// typing part of its name, put into the main window's area box or kept as a favourite area.
#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace platform {
class ButtonPlus;
}

namespace search {

// The finder's box: an edit field over a list that is always shown. Typing leaves no entry
// selected; choosing an entry puts its whole text into the field.
class AreaBox : public QWidget
{
    Q_OBJECT
public:
    explicit AreaBox(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);
    void addItems(const QStringList &items);
    int count() const;
    QString itemText(int i) const;
    int currentIndex() const; // -1: none selected
    void setCurrentIndex(int i);

    QLineEdit *edit = nullptr;
    QListWidget *list = nullptr;
};

class sugangareadirect : public QDialog
{
    Q_OBJECT
public:
    // Builds the window and runs its Load: the list from the catalogue, or the box disabled
    // with the reason said.
    explicit sugangareadirect(QComboBox &mainAreaBox, QWidget *parent = nullptr);

    QGroupBox *FramePlus1 = nullptr;
    QLabel *Label1 = nullptr, *Label4 = nullptr;
    AreaBox *Combo1 = nullptr;
    platform::ButtonPlus *ButtonPlus1 = nullptr; // "즐겨찾는 영역 넣기"
    platform::ButtonPlus *ButtonPlus2 = nullptr; // "확인"
    platform::ButtonPlus *ButtonPlus3 = nullptr; // "취소"

    void ButtonPlus1_Click();
    void ButtonPlus2_Click();
    void ButtonPlus3_Click();
    // Enter in the box.
    void enterKey();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void Load();
    void warn(const QString &text, const QString &title);

    QComboBox &m_main;
};

} // namespace search
