#include "search/SearchPanel.h"

#include "common/CatalogueWarning.h"
#include "common/core/CatalogDb.h"
#include "lists/core/ListColumns.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "search/core/SearchSql.h"
#include "search/core/SearchTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QValidator>
#include <QVariant>

namespace search {

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kLogQuery = QStringLiteral("SELECT * FROM log");
const QString kInputError = QStringLiteral("입력 오류");
const QString kBadCatalogue = QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다.");
const QString kRetype = QString::fromUtf8(retypeTitle);
const QString kCRLF = QStringLiteral("\r\n");

using platform::warn;

const QString kTooManyConditions = QStringLiteral("검색 조건이 너무 많아 이 검색을 할 수 없습니다.");
const QString kTooManyConditionsHelp =
    QStringLiteral("[결과 내] 검색을 해제하거나 검색어를 줄여서 다시 검색해 주세요. 지금의 검색 결과는 그대로 남아 있습니다.");

QString tag(const QObject &o) { return o.property("Tag").toString(); }

// The keyword box's limit in characters. The box's own length limit counts UTF-16 units and
// cuts wherever the count ends, half a character included; this keeps whole characters, for
// every way text arrives: typed, pasted or set by the program.
class KeywordLimit : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        qsizetype cursor = pos;
        const QString kept = keywordWithinLimit(input, cursor);
        if (kept != input) {
            input = kept;
            pos = int(cursor);
        }
        return Acceptable;
    }
};

} // namespace

SearchPanel::SearchPanel(SearchHost host) : m_host(std::move(host))
{
    // A typed area is never added to the box's entries; the entries are the program's.
    m_host.Combo1.setInsertPolicy(QComboBox::NoInsert);
    // Typed, pasted or put there by a list menu, the keyword never outgrows what one statement
    // can hold. The box's own limit (in UTF-16 units) only spares the validator a huge text:
    // any kKeywordLimit characters fit in it.
    m_host.Area.setMaxLength(2 * kKeywordLimit);
    m_host.Area.setValidator(new KeywordLimit(&m_host.Area));
    connectBoxes();
}

// ---- the option boxes and the area box ----

void SearchPanel::connectBoxes()
{
    SearchHost &h = m_host;
    QObject::connect(&h.Check1, &QCheckBox::toggled, &h.Check1, [&h](bool on) {
        const QString a = h.Combo1.currentText();
        if (on && (a == QStringLiteral("검색어 입력 / 영역 선택") || a.isEmpty())) {
            warn(h.owner, QStringLiteral("조건이 선택되지 않았습니다."), kInputError);
            h.Check1.setChecked(false);
        }
    });
    QObject::connect(&h.Check2, &QCheckBox::toggled, &h.Check2, [&h](bool on) {
        if (on && !hasTimeCondition(h.state.timecondition)) {
            warn(h.owner, QStringLiteral("선택된 시간대가 없습니다."), kInputError);
            h.Check2.setChecked(false);
        }
    });
    // Ticking records the last query for the next search to search within; only a search's
    // own query qualifies, never the read of table log or a text of another command.
    QObject::connect(&h.Check7, &QCheckBox::toggled, &h.Check7, [&h](bool on) {
        if (on && withinAccepts(h.state.catsql)) {
            h.Check7.setProperty("Tag", h.state.catsql);
            return;
        }
        h.Check7.setProperty("Tag", QString());
        if (on)
            h.Check7.setChecked(false);
    });

    // Only what the person types or pastes is stripped; an entry the program selects (the
    // picker, the finder, a favourite) keeps its text, and the clauses escape it.
    if (QLineEdit *edit = h.Combo1.lineEdit()) {
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            QString t = text;
            if (t.contains(QLatin1Char('\''))) {
                t.remove(QLatin1Char('\''));
                edit->setText(t);
            }
            if (t.contains(QLatin1Char('['))) {
                t.remove(QLatin1Char('['));
                edit->setText(t);
            }
        });
        QObject::connect(edit, &QLineEdit::returnPressed, edit, [this, edit] {
            areaListing();
            m_host.Combo1.setFocus();
            edit->setSelection(0, int(edit->text().size()));
        });
    }
    QObject::connect(&h.Combo1, &QComboBox::activated, &h.Combo1, [&h](int) {
        for (const char *slot : {"영역선택 #1", "영역선택 #2", "영역선택 #3"})
            if (h.Combo1.currentText() == QString::fromUtf8(slot) && h.openAreaFinder)
                h.openAreaFinder();
    });
    QObject::connect(&h.Area, &QLineEdit::returnPressed, &h.Area, [this] { keywordSearch(); });
}

void SearchPanel::chooseKind(int k)
{
    const QString hint = kindHint(k);
    if (hint.isEmpty())
        return;
    m_host.Label1.setText(hint);
    m_host.Label1.setProperty("Tag", QString::number(k));
}

void SearchPanel::stopFill()
{
    if (m_host.statustext() == m_host.busyText())
        m_host.state.stopFill();
}

// ---- shared steps ----

// The busy rule: true when a fill is running, after the question (and, on Yes, the stop and
// the deferred re-run armed).
bool SearchPanel::askStop(int timer)
{
    if (m_host.statustext() != m_host.busyText())
        return false;
    const auto answer = platform::dialogs().messageBox(m_host.owner, stopQuestion(),
                                                       QString::fromUtf8(stopQuestionTitle), MsgButtons::YesNo,
                                                       MsgIcon::None);
    if (answer == platform::vbYes) {
        m_host.state.stopFill();
        m_host.armTimer(timer);
    }
    return true;
}

// The catalogue's year and term from the last row of table log. False: reported, stop.
bool SearchPanel::readTerm()
{
    common::MainState &s = m_host.state;
    if (!common::catalogExists()) {
        warn(m_host.owner, QStringLiteral("Tavolin 수강편람 파일이 없습니다! [수강편람 마법사]로 생성해주세요."),
             QStringLiteral("수강편람 생성 요청"));
        return false;
    }
    s.catpath = common::catalogPath();
    try {
        platform::Database db = common::openCatalog(s.catpath);
        s.catsql = kLogQuery;
        platform::RecordSet rs = db.openRecordset(s.catsql);
        if (rs.recordCount() == 0) {
            warn(m_host.owner, kBadCatalogue, QStringLiteral("파일 오류"));
            return false;
        }
        rs.moveLast();
        const QString log = rs.text(QStringLiteral("log"));
        QString term = log.mid(5, 1);
        if (term == QStringLiteral("여"))
            term = QStringLiteral("S");
        else if (term == QStringLiteral("겨"))
            term = QStringLiteral("W");
        s.catyear = log.left(4);
        s.catterm = term;
    } catch (const platform::DbError &e) {
        failed(e);
        return false;
    }
    return true;
}

// A catalogue that opens but cannot be read, one held by another program, or a query it
// refuses: each reported as what it is, and the window is left ready, never busy with its list
// frozen.
void SearchPanel::failed(const platform::DbError &e)
{
    m_host.state.catrs = nullptr;
    common::warnCatalogueError(m_host.owner, e, kBadCatalogue);
    m_host.grdThis.setRedraw(true);
    if (m_host.owner)
        m_host.owner->unsetCursor();
    m_host.setValue(0);
    m_host.setStatus(m_host.readyText());
}

void SearchPanel::timekakera()
{
    // The pumps keep the window alive while the cells are read; the board is read at once.
    platform::doevents();
    m_host.state.freecondition = freeCondition(m_host.state.board);
    platform::doevents();
}

namespace {

// Runs the query on a catalogue opened for it; the set is read whole, so the file is let go
// at once.
platform::RecordSet runQuery(const QString &sql)
{
    platform::Database db = common::openCatalog();
    return db.openRecordset(sql);
}

} // namespace

// ---- the keyword search ----

// The clause tail every search shares: the free-slot condition, the filter's condition and the
// within-results clause, then the order. The keyword search joins them with nothing between, the
// listing and the time-slot search with a blank.
QString SearchPanel::withTail(QString sql, const QString &join)
{
    SearchHost &h = m_host;
    common::MainState &s = h.state;
    m_taken.clear();
    if (h.Check3.isChecked()) {
        timekakera();
        sql += join + s.freecondition;
        // The board's cells name only what it shows; the meetings after 22:00, before 08:00
        // and on Sunday are compared as the fill reads each course.
        for (int r = 1; r <= h.grdthis12.rows(); ++r)
            for (const common::Meeting &m : common::meetingsOf(h.grdthis12.cellText(r, 8)))
                if (!m_taken.contains(m))
                    m_taken.append(m);
    }
    if (h.Check6.isChecked())
        sql += join + s.smartcondition;
    if (h.Check7.isChecked())
        sql += withinClause(tag(h.Check7));
    return withOrder(sql);
}

// Every statement a search runs stays within what the engine takes: searches within results
// add their conditions up, and past the engine's depth the search is refused here, before the
// query, with the list, its rows and the within-results tick as they were.
bool SearchPanel::fits(const QString &sql)
{
    if (withinEngineLimit(sql))
        return true;
    warn(m_host.owner, kTooManyConditions + kCRLF + kCRLF + kTooManyConditionsHelp, QStringLiteral("입력 불가"));
    return false;
}

// The search's statement is let through: the within-results option has served it.
bool SearchPanel::admit(const QString &sql)
{
    if (!fits(sql))
        return false;
    m_host.Check7.setChecked(false);
    return true;
}

void SearchPanel::keywordSearch()
{
    SearchHost &h = m_host;
    common::MainState &s = h.state;
    h.hidePreview();
    if (askStop(1))
        return;
    common::CommandGuard guard(s.running, common::Command::Fill);
    if (!guard)
        return;
    if (!readTerm())
        return;
    const QString box = h.Area.text();
    if (box.isEmpty()) {
        warn(h.owner, emptyKeywordText(), kRetype);
        h.Area.setFocus();
        return;
    }
    if (QString(box).remove(QLatin1Char(',')).isEmpty()) {
        warn(h.owner, QStringLiteral("AND 구분자(,) 외에 검색어를 입력하지 않으셨습니다. 검색어를 입력해 주세요."), kRetype);
        h.Area.setFocus();
        return;
    }
    h.tabTest.setCurrentIndex(0);
    h.tab1open();

    const int kind = tag(h.Label1).toInt();
    const QString keyword = cleanKeyword(box);
    const KeywordPattern pattern = keywordPattern(kind, keyword);
    const QString head = keywordHead(kind, pattern.pattern);

    QString area;
    if (h.Check1.isChecked()) {
        if (const auto refusal = areaCheck(h.Combo1.currentText(), false)) {
            warn(h.owner, refusal->message, refusal->title);
            return;
        }
        area = areaClause(h.Combo1.currentText());
    }
    QString sql = head;
    if (h.Check2.isChecked() && hasTimeCondition(s.timecondition))
        sql += QStringLiteral("AND ") + s.timecondition;
    sql += area;
    sql = withTail(sql, QString());
    if (!admit(sql))
        return;
    s.catsql = sql;

    platform::RecordSet rs;
    try {
        rs = runQuery(sql);
        // A name that finds nothing is tried once as an abbreviation; every clause built for
        // the first query stays.
        if (rs.recordCount() == 0 && kind == 1 && !pattern.split) {
            const QString retry = keywordHead(1, abbreviation(keyword)) + sql.mid(head.size());
            if (!fits(retry))
                return;
            rs.close();
            s.catsql = retry;
            rs = runQuery(s.catsql);
        }
    } catch (const platform::DbError &e) {
        failed(e);
        return;
    }
    if (rs.recordCount() > 0) {
        searchfill(rs, FillStyle::Keyword);
        return;
    }
    platform::dialogs().messageBox(h.owner, noResultText(box), QString::fromUtf8(noResultTitle), MsgButtons::OK,
                                   MsgIcon::Information);
    h.Area.setFocus();
    h.Area.setSelection(0, int(h.Area.text().size()));
}

// ---- the area listing ----

void SearchPanel::areaListing()
{
    SearchHost &h = m_host;
    common::MainState &s = h.state;
    h.hidePreview();
    if (askStop(2))
        return;
    common::CommandGuard guard(s.running, common::Command::Fill);
    if (!guard)
        return;
    if (!readTerm())
        return;
    const QString a = h.Combo1.currentText();
    if (const auto refusal = areaCheck(a, true)) {
        warn(h.owner, refusal->message, refusal->title);
        return;
    }
    QString sql = kSelectHead + listingAreaClause(a);
    if (h.Check2.isChecked() && hasTimeCondition(s.timecondition))
        sql += QStringLiteral(" AND ") + s.timecondition;
    sql = withTail(sql, QStringLiteral(" "));
    if (!admit(sql))
        return;
    s.catsql = sql;

    platform::RecordSet rs;
    try {
        rs = runQuery(sql);
        // The retry only shortens the area: it nests no deeper.
        if (rs.recordCount() == 0) {
            if (const auto retry = listingRetry(sql, a)) {
                rs.close();
                s.catsql = *retry;
                rs = runQuery(s.catsql);
            }
        }
    } catch (const platform::DbError &e) {
        failed(e);
        return;
    }
    if (rs.recordCount() > 0) {
        searchfill(rs, FillStyle::Others);
        return;
    }
    warn(h.owner,
         QStringLiteral("영역별 강의 보기 - 결과가 존재하지 않습니다.") + kCRLF + kCRLF
             + QStringLiteral("수강편람 마법사에서 특정 영역의 강의만 불러오게 설정하였기 때문에") + kCRLF
             + QStringLiteral("이 영역의 강의가 나타나지 않을 수도 있습니다."),
         QStringLiteral("검색 결과가 없습니다."));
}

// ---- the time-slot search ----

void SearchPanel::timesearch_Click()
{
    SearchHost &h = m_host;
    common::MainState &s = h.state;
    if (!hasTimeCondition(s.timecondition)) {
        warn(h.owner, QStringLiteral("선택하신 시간대가 없습니다."), kInputError);
        return;
    }
    if (askStop(3))
        return;
    common::CommandGuard guard(s.running, common::Command::Fill);
    if (!guard)
        return;
    if (!readTerm())
        return;
    QString sql = kSelectHead + s.timecondition;
    s.catsql = sql;
    if (h.Check1.isChecked()) {
        if (const auto refusal = areaCheck(h.Combo1.currentText(), false)) {
            warn(h.owner, refusal->message, refusal->title);
            return;
        }
        sql += u' ' + areaClause(h.Combo1.currentText());
    }
    sql = withTail(sql, QStringLiteral(" "));
    if (!admit(sql)) {
        s.catsql = kLogQuery;
        return;
    }
    s.catsql = sql;

    platform::RecordSet rs;
    try {
        rs = runQuery(sql);
    } catch (const platform::DbError &e) {
        failed(e);
        return;
    }
    if (rs.recordCount() == 0) {
        warn(h.owner, QStringLiteral("에러 발생 : 검색 결과가 존재하지 않습니다."), kInputError);
        return;
    }
    searchfill(rs, FillStyle::Others);
}

// ---- the fill ----

void SearchPanel::searchfill(platform::RecordSet &rs, FillStyle style)
{
    SearchHost &h = m_host;
    platform::Grid &g = h.grdThis;
    g.clear();
    if (style == FillStyle::Keyword)
        g.setRedraw(false);
    rs.moveLast();
    if (h.owner)
        h.owner->setCursor(Qt::WaitCursor);
    h.setMax(rs.recordCount());
    h.setStatus(h.busyText());
    rs.moveFirst();
    int n = 1;
    h.state.catrs = &rs;
    if (style == FillStyle::Others) {
        h.tabTest.setCurrentIndex(0);
        h.tab1open();
        g.setRedraw(false);
    }
    try {
        while (!rs.eof()) {
            // A stop moves the set to its last record here: that record is written as this
            // row and the loop ends after it.
            platform::pumpFrame();
            if (meetsInTaken(rs)) {
                rs.moveNext();
                continue;
            }
            writeRow(rs, n);
            h.setValue(n);
            ++n;
            rs.moveNext();
        }
    } catch (const platform::DbError &e) {
        failed(e);
        return;
    }
    h.state.catrs = nullptr;
    rs.close();
    g.setRedraw(true);
    if (h.owner)
        h.owner->unsetCursor();
    h.setValue(0);
    h.setStatus(h.readyText());
    if (style == FillStyle::Keyword) {
        h.Area.setFocus();
        h.Area.setSelection(0, int(h.Area.text().size()));
    }
}

bool SearchPanel::meetsInTaken(const platform::RecordSet &rs) const
{
    if (m_taken.isEmpty() || rs.isNull(QStringLiteral("fulltime")))
        return false;
    return common::firstShared(common::meetingsOf(rs.text(QStringLiteral("fulltime"))), m_taken).has_value();
}

void SearchPanel::writeRow(platform::RecordSet &rs, int n)
{
    platform::Grid &g = m_host.grdThis;
    constexpr int centre = platform::CellAlign::Centre;
    constexpr int left = platform::CellAlign::Left;
    const QString blank = QStringLiteral(" ");
    // A Null field shows a blank in the list's own alignment.
    auto cell = [&](int col, const char *field, int align) {
        const QString f = QString::fromLatin1(field);
        if (rs.isNull(f))
            g.setCellText(n, col, blank);
        else
            g.setCell(n, col, rs.text(f), align);
    };
    // Num, fulltime, wheredong and nouse3 are never Null in a catalogue the wizard wrote; one
    // from elsewhere shows an empty text rather than stopping the fill.
    g.setCell(n, 1, rs.text(QStringLiteral("Num")), centre);
    const QString sub = rs.text(QStringLiteral("subnum"));
    g.setCell(n, 2, sub.isEmpty() || sub == blank || sub == QLatin1String("   ") ? blank : sub, centre);
    cell(3, "Name", left);
    cell(4, "prof", centre);
    cell(5, "Year", centre);
    cell(6, "att", centre);
    if (rs.isNull(QStringLiteral("nouse1")))
        g.setCellText(n, 7, blank);
    else
        g.setCell(n, 7, lists::creditsCell(rs.text(QStringLiteral("nouse1"))), centre);
    g.setCell(n, 8, rs.text(QStringLiteral("fulltime")), centre);
    g.setCell(n, 9, rs.text(QStringLiteral("wheredong")), centre);
    g.setCell(n, 10, rs.text(QStringLiteral("nouse3")), centre);
    if (rs.isNull(QStringLiteral("jungwon"))) {
        // No count of seats is known: shown without a number, never as 0 (no seats).
        g.setCell(n, 11, blank, centre);
        g.setCellItem(n, 2, 0);
    } else {
        g.setCell(n, 11, lists::capacityCell(rs.text(QStringLiteral("jungwon")), rs.text(QStringLiteral("hyunwon"))),
                  centre);
        g.setCellItem(n, 2, rs.value(QStringLiteral("jungwon")).toInt());
    }
    cell(12, "infobigo", left);
    cell(13, "section", centre);
}

// ---- the area picker ----

void SearchPanel::areapicker()
{
    SearchHost &h = m_host;
    if (h.state.howloading == QLatin1String("Y"))
        return;
    h.Combo1.setCurrentIndex(-1);
    h.Combo1.setEditText(QString());
    platform::Grid *const lists[] = {&h.grdThis, &h.grdthis12, &h.grdthisi};
    const int tab = h.tabTest.currentIndex() + 1;
    if (tab < 1 || tab > 3)
        return;
    platform::Grid &list = *lists[tab - 1];
    // Without a selected row there is no area to show: the box stays empty.
    const int row = list.selectedRow();
    if (row < 1)
        return;
    const QString area = list.cellText(row, 10);
    if (h.Check1.isChecked() && area != h.Combo1.itemText(0))
        h.Check1.setChecked(false);
    if (h.Combo1.count() == 0)
        h.Combo1.addItem(area);
    else
        h.Combo1.setItemText(0, area);
    h.Combo1.setCurrentIndex(0);
}

} // namespace search
