/*
 * Lets the person pick one of four terms and correct its first and last day before a calendar
 * export. Choosing an option fills six date boxes with a proposal and stores the term in the
 * caller's IcsTerm; the confirm button checks the boxes, stores the two dates there and accepts.
 * The window works on that IcsTerm by reference, so it must outlive the window. An empty icsterm
 * means that no term is chosen.
 */
#include "files/icsselect.h"

#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/Widgets.h"
#include "platform/core/Runtime.h"

#include <QLineEdit>
#include <QRadioButton>

namespace files {

namespace {

using platform::twipsRect;

const QString kTitle = QStringLiteral("Tavolin");

void warn(QWidget *owner, const QString &text)
{
    platform::dialogs().messageBox(owner, text, kTitle, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

} // namespace

icsselect::icsselect(IcsTerm &term, const QString &mainTitle, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_term(term)
{
    // Must come before an option is checked at the end of this constructor: that check runs
    // Option_Click, which sets the term again.
    m_term.icsterm.clear();
    setObjectName(QStringLiteral("icsselect"));
    setWindowTitle(QStringLiteral("Tavolin ICS 일정 변환"));
    setModal(true);
    setFixedSize(platform::twipsToPixels(3900), platform::twipsToPixels(3000));

    QRadioButton **options[] = {&Option1, &Option2, &Option3, &Option4};
    for (int i = 0; i < 4; ++i) {
        auto *o = new QRadioButton(termNames()[i], this);
        o->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        o->setGeometry(twipsRect(240, 180 + i * 300, 2400, 255));
        // toggled also fires for the button being switched off; without the test on `on`, its old
        // term could overwrite the new one.
        connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                Option_Click(i + 1);
        });
        *options[i] = o;
    }

    // Two rows of boxes: year, month and day of the first day, then of the last.
    const char *const rowEnds[] = {"일 시작", "일 종료"};
    for (int row = 0; row < 2; ++row) {
        const double y = 1500 + row * 420;
        const double x[] = {240, 1200, 1920};
        const double width[] = {720, 480, 480};
        const QString units[] = {QStringLiteral("년"), QStringLiteral("월"), QString::fromUtf8(rowEnds[row])};
        for (int i = 0; i < 3; ++i) {
            auto *box = new QLineEdit(this);
            // Row 0 fills Text[0] to Text[2] and row 1 fills Text[3] to Text[5], the order in
            // which Option_Click and ButtonPlus1_Click use them.
            const int n = row * 3 + i;
            box->setObjectName(QStringLiteral("Text%1").arg(n + 1));
            box->setGeometry(twipsRect(x[i], y, width[i], 315));
            Text[size_t(n)] = box;
            platform::makeLabel(this, QString(), units[i], twipsRect(x[i] + width[i] + 30, y + 45, i == 2 ? 900 : 210, 255));
        }
    }

    ButtonPlus1 = platform::makeButton(this, QStringLiteral("ButtonPlus1"), QStringLiteral("일정 변환 학기 선택"),
                                       twipsRect(240, 2400, 3420, 405));
    connect(ButtonPlus1, &platform::ButtonPlus::clicked, this, [this] { ButtonPlus1_Click(); });

    // The catalogue's term, as the title names it, is the first guess.
    if (const int option = termOption(mainTitle))
        (*options[option - 1])->setChecked(true);
}

void icsselect::Option_Click(int option)
{
    // The proposal replaces whatever was typed in the boxes, which must already exist when this
    // runs.
    const TermProposal p = termProposal(option, platform::now().date().year());
    const QString values[] = {p.startYear, p.startMonth, p.startDay, p.endYear, p.endMonth, p.endDay};
    for (int i = 0; i < 6; ++i)
        Text[size_t(i)]->setText(values[i]);
    m_term.icsterm = p.term;
}

void icsselect::ButtonPlus1_Click()
{
    if (m_term.icsterm.isEmpty()) {
        warn(this, QStringLiteral("학기를 선택하지 않으셨습니다. 학기를 선택해 주세요."));
        return;
    }
    // Months and days get two digits, so "3" becomes "03". The parts are joined without
    // separators, and unpadded "1" and "11" would read the same as "11" and "1". The padded text
    // stays in the boxes even when a check below fails.
    for (int i : {1, 2, 4, 5})
        if (Text[size_t(i)]->text().size() == 1)
            Text[size_t(i)]->setText(QLatin1Char('0') + Text[size_t(i)]->text());
    const QString start = Text[0]->text() + Text[1]->text() + Text[2]->text();
    const QString until = Text[3]->text() + Text[4]->text() + Text[5]->text();
    // A day that is no date would end the export without a file, or put a broken end into
    // every event: the person corrects it here instead.
    const QDate first = termDate(start);
    if (!first.isValid()) {
        warn(this, QStringLiteral("시작 날짜가 올바르지 않습니다."));
        return;
    }
    const QDate last = termDate(until);
    // An end equal to the start passes, so a term of one day is accepted.
    if (!last.isValid() || last < first) {
        warn(this, QStringLiteral("종료 날짜가 올바르지 않습니다."));
        return;
    }
    // Both dates are stored only after both checks pass; a refused press leaves the earlier values
    // in place.
    m_term.icsstart = start;
    m_term.icsuntil = until;
    accept();
}

void icsselect::reject()
{
    // Option_Click stores the term before anything is confirmed, so without this a dismissed
    // window would still leave one chosen.
    m_term.icsterm.clear();
    QDialog::reject();
}

} // namespace files
