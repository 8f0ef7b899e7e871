// The calendar export's term window: four terms, the first and last day of the chosen one
// proposed from the clock's year and open to correction, and the button that confirms them.
#pragma once

#include "files/core/Exports.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QRadioButton;

namespace platform {
class ButtonPlus;
}

namespace files {

class icsselect : public QDialog
{
    Q_OBJECT
public:
    // term: the values that outlive the window; its term is emptied at once. mainTitle: the
    // main window's title, whose term is chosen first.
    icsselect(IcsTerm &term, const QString &mainTitle, QWidget *parent = nullptr);

    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr, *Option4 = nullptr;
    std::array<QLineEdit *, 6> Text{}; // Text1 … Text6: start year, month, day; end year, month, day
    platform::ButtonPlus *ButtonPlus1 = nullptr;

    // An option chosen: its term and the dates proposed for the clock's year.
    void Option_Click(int option);
    // Confirms a term with real dates, the end not before the start; otherwise says what is
    // wrong and stays open.
    void ButtonPlus1_Click();

    // The close box (or Escape): no term.
    void reject() override;

private:
    IcsTerm &m_term;
};

} // namespace files
