// The rewrite of the old SQL dialect for SQLCipher.
#include "platform/core/SqlDialect.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace platform {

namespace {

TranslatedSql translateDialect(const QString &sql);

// A piece of the statement. The text is as written, except that a closed double-quoted string is
// stored as an apostrophe literal, so joining the texts gives the statement back. Blanks are
// tokens too, to keep the spacing.
struct Tok {
    enum Kind { Space, String, Bracket, Number, Ident, Punct } kind;
    QString text;
};

bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

QString apostropheLiteral(const QString &body)
{
    QString s = body;
    s.replace(u'\'', QStringLiteral("''"));
    return u'\'' + s + u'\'';
}

// Cuts the statement into tokens and drops nothing. converted is set when a double-quoted literal
// was turned into an apostrophe one, which tells the caller that the tokens no longer spell the
// original: "it's" becomes 'it''s', and "a""b" becomes 'a"b'.
QList<Tok> tokenize(const QString &sql, bool *converted = nullptr)
{
    QList<Tok> out;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            int j = i;
            while (j < n && sql[j].isSpace())
                ++j;
            out.push_back({Tok::Space, sql.mid(i, j - i)});
            i = j;
        } else if (c == u'\'' || c == u'"') {
            // A literal runs to its closing quote; a doubled quote stands for one.
            QString body;
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        body += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                body += sql[j++];
            }
            const bool closed = j < n;
            if (c == u'"' && closed) {
                out.push_back({Tok::String, apostropheLiteral(body)});
                if (converted)
                    *converted = true;
            }
            else
                out.push_back({Tok::String, sql.mid(i, (closed ? j + 1 : n) - i)});
            i = closed ? j + 1 : n;
        } else if (c == u'[') {
            int j = sql.indexOf(u']', i + 1);
            j = j < 0 ? n : j + 1;
            out.push_back({Tok::Bracket, sql.mid(i, j - i)});
            i = j;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            int j = i;
            while (j < n && (sql[j].isDigit() || sql[j] == u'.'))
                ++j;
            // The exponent belongs to the number only when a digit follows, with or without a
            // sign: 1e+5 is one token, so its "+" is not taken for an operator, while 12e is the
            // number 12 and the word e.
            if (j < n && (sql[j] == u'e' || sql[j] == u'E')) {
                int k = j + 1;
                if (k < n && (sql[k] == u'+' || sql[k] == u'-'))
                    ++k;
                if (k < n && sql[k].isDigit()) {
                    j = k;
                    while (j < n && sql[j].isDigit())
                        ++j;
                }
            }
            out.push_back({Tok::Number, sql.mid(i, j - i)});
            i = j;
        } else if (identStart(c)) {
            int j = i;
            while (j < n && identPart(sql[j]))
                ++j;
            out.push_back({Tok::Ident, sql.mid(i, j - i)});
            i = j;
        } else {
            static const QStringList twoChar = {"<>", "<=", ">=", "!=", "||", "=="};
            const QString two = sql.mid(i, 2);
            if (twoChar.contains(two)) {
                out.push_back({Tok::Punct, two});
                i += 2;
            } else {
                out.push_back({Tok::Punct, QString(c)});
                ++i;
            }
        }
    }
    return out;
}

QString join(const QList<Tok> &toks, qsizetype from = 0, qsizetype to = -1)
{
    if (to < 0)
        to = toks.size();
    QString s;
    for (qsizetype i = from; i < to; ++i)
        s += toks[i].text;
    return s;
}

// The tokens without blanks, for the structural rewrites.
QList<Tok> solid(const QList<Tok> &toks)
{
    QList<Tok> out;
    for (const Tok &t : toks)
        if (t.kind != Tok::Space)
            out.push_back(t);
    return out;
}

bool isWord(const Tok &t, const char *w)
{
    return t.kind == Tok::Ident && t.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
}
bool isPunct(const Tok &t, const char *p) { return t.kind == Tok::Punct && t.text == QLatin1String(p); }

// Index of the ")" that closes the "(" at open, or -1.
qsizetype closingParen(const QList<Tok> &t, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (isPunct(t[i], "("))
            ++depth;
        else if (isPunct(t[i], ")") && --depth == 0)
            return i;
    }
    return -1;
}

// ---- bracketed connect strings -------------------------------------------------------------

bool attachFiles(QList<Tok> &toks, QList<Attachment> &atts)
{
    bool changed = false;
    for (Tok &t : toks) {
        // A bracket with a ";" in it is a connect string, any other a plain name.
        // [;database=C:\a.mdb;pwd=x=1] gives the path C:\a.mdb and the password x=1: only the
        // first "=" of a part divides it, and the password keeps its blanks.
        if (t.kind != Tok::Bracket || !t.text.contains(u';'))
            continue;
        const QString body = t.text.mid(1, t.text.size() - 2);
        Attachment a;
        for (const QString &part : body.split(u';')) {
            const int eq = part.indexOf(u'=');
            if (eq < 0) {
                // A part without "=" serves as the path only while none is known; a database= part
                // after it takes its place.
                if (!part.trimmed().isEmpty() && a.path.isEmpty())
                    a.path = part.trimmed();
                continue;
            }
            const QString key = part.left(eq).trimmed().toLower();
            const QString value = part.mid(eq + 1);
            if (key == QLatin1String("database"))
                a.path = value.trimmed();
            else if (key == QLatin1String("pwd"))
                a.password = value;
        }
        // Numbered from the attachments already in the list, so the names stay distinct within a
        // statement even when one file is named twice. As an Ident the alias joins with a
        // following ".score" into tvext1.score, which tableName reads.
        a.alias = QStringLiteral("tvext%1").arg(atts.size() + 1);
        atts.push_back(a);
        t = {Tok::Ident, a.alias};
        changed = true;
    }
    return changed;
}

// ---- UPDATE over a join ----------------------------------------------------------------------

// A table name, possibly qualified ("tvext1.score"), starting at i; returns the index after it.
qsizetype tableName(const QList<Tok> &t, qsizetype i, QString &name)
{
    if (i >= t.size() || (t[i].kind != Tok::Ident && t[i].kind != Tok::Bracket))
        return -1;
    name = t[i].text;
    ++i;
    while (i + 1 < t.size() && isPunct(t[i], ".") && t[i + 1].kind == Tok::Ident) {
        name += u'.' + t[i + 1].text;
        i += 2;
    }
    return i;
}

qsizetype aliasAt(const QList<Tok> &t, qsizetype i, QString &alias)
{
    if (i < t.size() && isWord(t[i], "as"))
        ++i;
    if (i >= t.size() || t[i].kind != Tok::Ident)
        return -1;
    alias = t[i].text;
    return i + 1;
}

// Text of t[from, to) with every "alias." qualifier replaced by "table.".
QString requalify(const QList<Tok> &t, qsizetype from, qsizetype to, const QString &alias,
                  const QString &table)
{
    QString s;
    for (qsizetype i = from; i < to; ++i) {
        // A word counts as the alias only before a "." and not after one, so the a in "x.a.y" is
        // left alone; literals are single tokens and stay untouched. With alias a and table score,
        // "a.id = b.id" becomes "score . id = b . id".
        const bool qualifier = t[i].kind == Tok::Ident && i + 1 < to && isPunct(t[i + 1], ".")
                               && t[i].text.compare(alias, Qt::CaseInsensitive) == 0
                               && (i == from || !isPunct(t[i - 1], "."));
        s += qualifier ? table : t[i].text;
        s += u' ';
    }
    return s.trimmed();
}

// "update (select ... from A as a inner join B as b on C) set a.x = E, ... [where W]"
bool rewriteJoinUpdate(QList<Tok> &toks)
{
    // Returns false at the first thing that does not fit, before toks is changed. Worked: update
    // (select * from score as a inner join pay as b on a.id = b.id) set a.x = b.y gives UPDATE
    // score SET x = (SELECT b . y FROM pay AS b WHERE score . id = b . id LIMIT 1) WHERE EXISTS
    // (SELECT 1 FROM pay AS b WHERE score . id = b . id).
    const QList<Tok> t = solid(toks);
    if (t.size() < 4 || !isWord(t[0], "update") || !isPunct(t[1], "("))
        return false;
    const qsizetype close = closingParen(t, 1);
    if (close < 0)
        return false;
    qsizetype from = -1;
    for (qsizetype i = 2; i < close; ++i)
        if (isWord(t[i], "from")) {
            from = i;
            break;
        }
    if (from < 0)
        return false;
    QString tableA, aliasA, tableB, aliasB;
    qsizetype i = tableName(t, from + 1, tableA);
    if (i < 0 || (i = aliasAt(t, i, aliasA)) < 0)
        return false;
    if (i < close && isWord(t[i], "inner"))
        ++i;
    if (i >= close || !isWord(t[i], "join"))
        return false;
    if ((i = tableName(t, i + 1, tableB)) < 0 || (i = aliasAt(t, i, aliasB)) < 0)
        return false;
    if (i >= close || !isWord(t[i], "on"))
        return false;
    const qsizetype condFrom = i + 1, condTo = close;
    if (close + 1 >= t.size() || !isWord(t[close + 1], "set"))
        return false;

    // The assignments up to a WHERE at the top level.
    qsizetype end = t.size();
    QList<std::pair<qsizetype, qsizetype>> assigns;
    qsizetype start = close + 2;
    int depth = 0;
    // k runs one past the last token so that the end of the statement closes the last assignment
    // too; stop is then true and keeps t[k] from being read. Counting depth keeps the comma in
    // left(b.n, 3) from splitting an assignment.
    for (qsizetype k = start; k <= t.size(); ++k) {
        if (k < t.size()) {
            if (isPunct(t[k], "("))
                ++depth;
            else if (isPunct(t[k], ")"))
                --depth;
        }
        const bool stop = k == t.size() || (depth == 0 && isWord(t[k], "where"));
        if (stop || (depth == 0 && isPunct(t[k], ","))) {
            assigns.push_back({start, k});
            start = k + 1;
        }
        if (stop) {
            end = k;
            break;
        }
    }

    // The rewritten UPDATE gives the table no alias, so its columns are qualified by the last part
    // of its name: score for tvext1.score.
    const QString outer = tableA.section(u'.', -1);
    const QString cond = requalify(t, condFrom, condTo, aliasA, outer);
    const QString source = tableB + QStringLiteral(" AS ") + aliasB;
    QStringList sets;
    for (const auto &[a, b] : assigns) {
        // target: [alias .] column = expression
        qsizetype k = a;
        if (k + 1 < b && isPunct(t[k + 1], "."))
            k += 2;
        if (k + 1 >= b || !isPunct(t[k + 1], "="))
            return false;
        const QString column = t[k].text;
        const QString expr = requalify(t, k + 2, b, aliasA, outer);
        sets << column + QStringLiteral(" = (SELECT ") + expr + QStringLiteral(" FROM ") + source
                    + QStringLiteral(" WHERE ") + cond + QStringLiteral(" LIMIT 1)");
    }
    // The EXISTS limits the update to rows that have a partner in the join; without it the
    // subquery of a row with none would give NULL and wipe the column.
    QString sql = QStringLiteral("UPDATE ") + tableA + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                  + QStringLiteral(" WHERE EXISTS (SELECT 1 FROM ") + source + QStringLiteral(" WHERE ")
                  + cond + u')';
    // The parentheses keep an OR in the old condition from getting round the EXISTS.
    if (end < t.size())
        sql += QStringLiteral(" AND (") + requalify(t, end + 1, t.size(), aliasA, outer) + u')';
    toks = tokenize(sql);
    return true;
}

// ---- functions ---------------------------------------------------------------------------

bool renameFunctions(QList<Tok> &toks)
{
    static const QSet<QString> names = {"left", "right", "mid", "len"};
    bool changed = false;
    for (qsizetype i = 0; i < toks.size(); ++i) {
        if (toks[i].kind != Tok::Ident || !names.contains(toks[i].text.toLower()))
            continue;
        // A name is a function only before "(" and not after a ".", so the LEFT of a LEFT JOIN and
        // a column such as t.len stay as they are.
        if (i > 0 && isPunct(toks[i - 1], "."))
            continue;
        qsizetype j = i + 1;
        while (j < toks.size() && toks[j].kind == Tok::Space)
            ++j;
        if (j < toks.size() && isPunct(toks[j], "(")) {
            toks[i].text = QStringLiteral("tv_") + toks[i].text.toLower();
            changed = true;
        }
    }
    return changed;
}

// ---- & and + -----------------------------------------------------------------------------

bool isBoundaryWord(const Tok &t)
{
    // Words that end a run of terms and operators. "left" and "right" are here as join words; the
    // functions of those names have become tv_left and tv_right by then, because renameFunctions
    // runs earlier, and so are read as calls.
    static const QSet<QString> words = {
        "select", "from",   "where", "and",   "or",     "not",    "like",   "is",     "in",
        "between", "set",   "on",    "as",    "order",  "by",     "group",  "having", "values",
        "into",   "update", "insert", "delete", "join", "inner",  "left",   "right",  "outer",
        "asc",    "desc",   "distinct", "top", "union", "all",    "case",   "when",   "then",
        "else",   "end",    "escape", "limit", "exists", "xor",   "eqv",    "imp"};
    return t.kind == Tok::Ident && words.contains(t.text.toLower());
}

bool isArith(const Tok &t)
{
    return t.kind == Tok::Punct
           && (t.text == u"+" || t.text == u"-" || t.text == u"*" || t.text == u"/" || t.text == u"&");
}

QString rewriteOperators(const QList<Tok> &t, qsizetype from, qsizetype to);

// Items of one level: terms, operators and boundaries, in order.
struct Item {
    enum Kind { Term, Op, Boundary } kind;
    QString text;
};

// Takes tokens without blanks, since whatever is neither punctuation nor a boundary word starts a
// term. A parenthesis or a call becomes one finished term, its inside already rewritten by
// rewriteOperators, so the caller sees a single level.
QList<Item> items(const QList<Tok> &t, qsizetype from, qsizetype to)
{
    QList<Item> out;
    qsizetype i = from;
    while (i < to) {
        const Tok &k = t[i];
        if (isPunct(k, "(")) {
            // A "(" without its end takes all that is left of the range, and no ")" is added.
            qsizetype c = closingParen(t, i);
            if (c < 0 || c >= to)
                c = to;
            out.push_back({Item::Term, u'(' + rewriteOperators(t, i + 1, c) + (c < to ? QStringLiteral(")") : QString())});
            i = c + 1;
        } else if (isArith(k)) {
            out.push_back({Item::Op, k.text});
            ++i;
        } else if (k.kind == Tok::Punct || isBoundaryWord(k)) {
            out.push_back({Item::Boundary, k.text});
            ++i;
        } else {
            // A literal, a (qualified) name or a function call.
            QString term = k.text;
            ++i;
            while (i + 1 < to && isPunct(t[i], ".")
                   && (t[i + 1].kind == Tok::Ident || t[i + 1].kind == Tok::Bracket || isPunct(t[i + 1], "*"))) {
                term += u'.' + t[i + 1].text;
                i += 2;
            }
            if (k.kind == Tok::Ident && i < to && isPunct(t[i], "(")) {
                qsizetype c = closingParen(t, i);
                if (c < 0 || c >= to)
                    c = to;
                term += u'(' + rewriteOperators(t, i + 1, c) + (c < to ? QStringLiteral(")") : QString());
                i = c + 1;
            }
            out.push_back({Item::Term, term});
        }
    }
    return out;
}

// One run of terms and operators that holds "+" or "&": rebuilt with the old precedence.
QString buildRun(const QList<Item> &run)
{
    // Fold unary signs into their terms.
    QList<Item> seq;
    // A sign where a term is expected is unary: it is held back and wrapped with the next term, so
    // a & -b keeps the minus with b and gives tv_cat(a, (-b)).
    bool expectTerm = true;
    QString pendingSign;
    for (const Item &it : run) {
        if (it.kind == Item::Op && expectTerm) {
            pendingSign += it.text;
            continue;
        }
        if (it.kind == Item::Term) {
            seq.push_back({Item::Term, pendingSign.isEmpty() ? it.text : u'(' + pendingSign + it.text + u')'});
            pendingSign.clear();
            expectTerm = false;
        } else {
            seq.push_back(it);
            expectTerm = true;
        }
    }
    // seq: term (op term)*
    QString concat, additive, multiplicative;
    QString addOp; // the operator waiting to join `multiplicative` onto `additive`
    auto flushMul = [&] {
        // Joining onto what is already there groups from the left: a - b + c becomes tv_plus((a -
        // b), c).
        if (addOp.isEmpty())
            additive = multiplicative;
        else if (addOp == u"+")
            additive = QStringLiteral("tv_plus(") + additive + QStringLiteral(", ") + multiplicative + u')';
        else
            additive = u'(' + additive + QStringLiteral(" - ") + multiplicative + u')';
        multiplicative.clear();
    };
    auto flushAdd = [&] {
        concat = concat.isNull() ? additive
                                 : QStringLiteral("tv_cat(") + concat + QStringLiteral(", ") + additive + u')';
        additive.clear();
        addOp.clear();
    };
    // Three levels, tightest first: * and / gather in multiplicative, + and - join it onto
    // additive, & joins that onto concat. For a & b + c * 2, concat is a after the &, additive is
    // b after the +, and the end makes tv_plus(b, c * 2) and then tv_cat(a, tv_plus(b, c * 2)).
    for (qsizetype i = 0; i < seq.size(); ++i) {
        const Item &it = seq[i];
        if (it.kind == Item::Term) {
            multiplicative += it.text;
        } else if (it.text == u"*" || it.text == u"/") {
            multiplicative += u' ' + it.text + u' ';
        } else if (it.text == u"+" || it.text == u"-") {
            flushMul();
            addOp = it.text;
        } else { // &
            flushMul();
            flushAdd();
        }
    }
    flushMul();
    flushAdd();
    return concat + pendingSign;
}

QString rewriteOperators(const QList<Tok> &t, qsizetype from, qsizetype to)
{
    const QList<Item> its = items(t, from, to);
    QStringList parts;
    QList<Item> run;
    auto flush = [&] {
        if (run.isEmpty())
            return;
        // Only + and & are turned into tv_plus and tv_cat calls; a run of just -, * and / is
        // written out as it was, and so is the * of select * or count(*).
        bool special = false;
        for (const Item &it : run)
            special = special || (it.kind == Item::Op && (it.text == u"+" || it.text == u"&"));
        if (special) {
            parts << buildRun(run);
        } else {
            for (const Item &it : run)
                parts << it.text;
        }
        run.clear();
    };
    for (const Item &it : its) {
        if (it.kind == Item::Boundary) {
            flush();
            parts << it.text;
        } else if (it.kind == Item::Term && !run.isEmpty() && run.back().kind == Item::Term) {
            flush(); // two terms side by side: a name and its alias, say
            run.push_back(it);
        } else {
            run.push_back(it);
        }
    }
    flush();
    return parts.join(u' ');
}

bool hasOperator(const QList<Tok> &toks)
{
    for (const Tok &t : toks)
        if (t.kind == Tok::Punct && (t.text == u"+" || t.text == u"&"))
            return true;
    return false;
}

// ---- case-blind text comparisons ------------------------------------------------------------

// The old engine compared every text case-blind, whatever the expression; the columns' own
// collation folds ASCII only and reaches no computed text. Every comparison and every ORDER BY
// term therefore names the registered collation that folds as LIKE does. Numbers ignore it.
const QString kCollate = QStringLiteral(" COLLATE ") + QLatin1String(kFoldCollation);

bool isComparison(const Tok &t)
{
    static const QSet<QString> ops = {"=", "<>", "<", ">", "<=", ">=", "!=", "=="};
    return t.kind == Tok::Punct && ops.contains(t.text);
}

// Index after the primary that starts at or after i (blanks and signs skipped), or -1.
qsizetype primaryEnd(const QList<Tok> &t, qsizetype i)
{
    while (i < t.size() && (t[i].kind == Tok::Space || isPunct(t[i], "-") || isPunct(t[i], "+")))
        ++i;
    if (i >= t.size())
        return -1;
    if (isPunct(t[i], "(")) {
        const qsizetype c = closingParen(t, i);
        return c < 0 ? -1 : c + 1;
    }
    if (t[i].kind == Tok::Punct)
        return -1;
    auto skipSpace = [&t](qsizetype k) {
        while (k < t.size() && t[k].kind == Tok::Space)
            ++k;
        return k;
    };
    // A qualified name, written with or without blanks around its dots.
    qsizetype j = i + 1;
    // Blanks are skipped on both sides of a dot because requalify writes "b . id"; the collation
    // must come after id, not after b.
    for (;;) {
        const qsizetype dot = skipSpace(j);
        if (dot >= t.size() || !isPunct(t[dot], "."))
            break;
        const qsizetype name = skipSpace(dot + 1);
        if (name >= t.size() || !(t[name].kind == Tok::Ident || t[name].kind == Tok::Bracket))
            break;
        j = name + 1;
    }
    // A word followed by "(" is a call, which ends at its closing parenthesis; otherwise j is
    // returned, which leaves out the blanks after the name.
    if (t[i].kind == Tok::Ident) {
        qsizetype k = j;
        while (k < t.size() && t[k].kind == Tok::Space)
            ++k;
        if (k < t.size() && isPunct(t[k], "(")) {
            const qsizetype c = closingParen(t, k);
            return c < 0 ? -1 : c + 1;
        }
    }
    return j;
}

bool foldComparisons(QList<Tok> &toks)
{
    const QList<Tok> firstWord = solid(toks);
    if (firstWord.isEmpty()
        || !(isWord(firstWord[0], "select") || isWord(firstWord[0], "update") || isWord(firstWord[0], "delete")))
        return false;
    QList<qsizetype> after; // token indexes after which the collation goes
    for (qsizetype i = 0; i < toks.size(); ++i) {
        if (isComparison(toks[i])) {
            // The collation goes on the right operand alone: in SQLite an explicit COLLATE on
            // either side decides the comparison. The "=" of a SET is caught too, where the
            // collation does not alter the value stored.
            const qsizetype end = primaryEnd(toks, i + 1);
            if (end > 0)
                after << end - 1;
            continue;
        }
        if (!isWord(toks[i], "order"))
            continue;
        qsizetype k = i + 1;
        while (k < toks.size() && toks[k].kind == Tok::Space)
            ++k;
        if (k >= toks.size() || !isWord(toks[k], "by"))
            continue;
        // Each term ends at a comma, a direction, a LIMIT or the end of its level.
        int depth = 0;
        qsizetype last = -1;
        bool collated = false;
        for (k = k + 1; k <= toks.size(); ++k) {
            const bool atEnd = k == toks.size();
            if (!atEnd && isPunct(toks[k], "("))
                ++depth;
            // Asked before the depth is lowered: a ")" at depth 0 ends the subquery the ORDER BY
            // stands in, while the one in f(a) only closes the call and stays part of the term.
            const bool closes = !atEnd && isPunct(toks[k], ")") && depth == 0;
            if (!atEnd && isPunct(toks[k], ")") && depth > 0)
                --depth;
            const bool ends = atEnd || closes
                              || (depth == 0 && (isPunct(toks[k], ",") || isWord(toks[k], "asc") || isWord(toks[k], "desc")
                                                 || isWord(toks[k], "limit")));
            if (ends) {
                // last is the term's last token that is no blank, so in "a desc, b" the collation
                // lands between a and desc, and again after b. After desc, last is -1 and the
                // comma adds nothing. A term with a COLLATE of its own keeps it.
                if (last >= 0 && !collated)
                    after << last;
                last = -1;
                collated = false;
                if (atEnd || closes || isWord(toks[k], "limit"))
                    break;
                continue;
            }
            if (isWord(toks[k], "collate"))
                collated = true;
            if (toks[k].kind != Tok::Space)
                last = k;
        }
        // The outer loop goes on at the token that ended the list, so what follows a subquery is
        // still scanned.
        i = k - 1;
    }
    if (after.isEmpty())
        return false;
    // Sorted, then inserted from the back, so that the positions still to be used stay right. They
    // can be noted out of order: for a = (select ... where b = c) the outer ")" comes before the
    // inner c.
    std::sort(after.begin(), after.end());
    for (qsizetype n = after.size() - 1; n >= 0; --n)
        toks.insert(after[n] + 1, Tok{Tok::Space, kCollate});
    return true;
}

} // namespace

// Collations are added last, on the finished text cut up anew: by then + and & have become tv_plus
// and tv_cat calls, which primaryEnd takes whole, so the collation follows the full operand and
// not its first part.
TranslatedSql translateSql(const QString &sql)
{
    TranslatedSql out = translateDialect(sql);
    QList<Tok> toks = tokenize(out.sql);
    if (foldComparisons(toks))
        out.sql = join(toks);
    return out;
}

namespace {

TranslatedSql translateDialect(const QString &sql)
{
    TranslatedSql out;
    bool changed = false;
    QList<Tok> toks = tokenize(sql, &changed);
    // The order matters: attachFiles comes first, so that the join rewrite sees tvext1.score
    // instead of a connect string, and renameFunctions comes before the operators, so that the
    // function left is not taken for a join word.
    changed |= attachFiles(toks, out.attachments);
    changed |= rewriteJoinUpdate(toks);
    changed |= renameFunctions(toks);
    if (hasOperator(toks)) {
        // Blanks have to go first, since items() would take each one for a term.
        const QList<Tok> s = solid(toks);
        out.sql = rewriteOperators(s, 0, s.size());
        return out;
    }
    // A statement that no step changed goes back exactly as given, its spacing included.
    out.sql = changed ? join(toks) : sql;
    return out;
}

} // namespace

} // namespace platform
