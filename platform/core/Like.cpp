// The old engine's LIKE pattern rules.
#include "platform/core/Like.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// One compiled pattern element.
struct Element {
    enum Kind { Literal, AnyRun, AnyOne, Digit, Set, Nothing } kind;
    QChar ch;                                   // Literal (already case-folded)
    bool negated = false;                       // Set
    std::vector<std::pair<QChar, QChar>> ranges{}; // Set, case-folded bounds
};

QChar fold(QChar c) { return foldChar(c); }

std::vector<Element> compile(const QString &p)
{
    std::vector<Element> out;
    const int n = p.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = p[i];
        if (c == u'*') {
            // Runs of stars are one star: keeps the matcher's backtracking small.
            if (out.empty() || out.back().kind != Element::AnyRun)
                out.push_back({Element::AnyRun, {}});
        } else if (c == u'?') {
            out.push_back({Element::AnyOne, {}});
        } else if (c == u'#') {
            out.push_back({Element::Digit, {}});
        } else if (c == u'[') {
            const int close = p.indexOf(u']', i + 1);
            if (close < 0) { // an unclosed bracket is the character itself
                out.push_back({Element::Literal, fold(c)});
                continue;
            }
            QString body = p.mid(i + 1, close - i - 1);
            i = close;
            if (body.isEmpty()) {
                out.push_back({Element::Nothing, {}});
                continue;
            }
            Element e{Element::Set, {}};
            int k = 0;
            if (body[0] == u'!' && body.size() > 1) {
                e.negated = true;
                k = 1;
            }
            while (k < body.size()) {
                const QChar lo = body[k];
                if (k + 2 < body.size() && body[k + 1] == u'-') {
                    const QChar hi = fold(body[k + 2]);
                    if (fold(lo) <= hi)
                        e.ranges.push_back({fold(lo), hi});
                    k += 3;
                } else {
                    e.ranges.push_back({fold(lo), fold(lo)});
                    ++k;
                }
            }
            out.push_back(std::move(e));
        } else {
            out.push_back({Element::Literal, fold(c)});
        }
    }
    return out;
}

bool inSet(const Element &e, QChar c)
{
    // Bounds are folded, so the folded character alone decides: A-Z and a-z are one range.
    const QChar a = fold(c);
    for (const auto &[lo, hi] : e.ranges) {
        if (a >= lo && a <= hi)
            return true;
    }
    return false;
}

bool matchOne(const Element &e, QChar c)
{
    switch (e.kind) {
    case Element::Literal: return fold(c) == e.ch;
    case Element::AnyOne: return true;
    case Element::Digit: return c >= u'0' && c <= u'9';
    case Element::Set: return inSet(e, c) != e.negated;
    default: return false;
    }
}

} // namespace

int foldCompare(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = fold(a[i]).unicode(), y = fold(b[i]).unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

bool matchCompiled(const std::vector<Element> &els, const QString &text)
{
    // Iterative matcher with one backtrack point for the last star: linear in practice.
    size_t pi = 0;
    qsizetype ti = 0;
    size_t starP = SIZE_MAX;
    qsizetype starT = 0;
    const qsizetype n = text.size();
    while (true) {
        if (pi < els.size() && els[pi].kind == Element::Nothing) {
            ++pi; // consumes nothing
            continue;
        }
        if (pi < els.size() && els[pi].kind == Element::AnyRun) {
            starP = pi++;
            starT = ti;
            continue;
        }
        if (ti < n && pi < els.size() && matchOne(els[pi], text[ti])) {
            ++pi;
            ++ti;
            continue;
        }
        if (ti == n && pi == els.size())
            return true;
        if (starP == SIZE_MAX || starT >= n)
            return false;
        pi = starP + 1;
        ti = ++starT;
    }
}

} // namespace

struct LikePattern::Compiled {
    std::vector<Element> elements;
};

LikePattern::LikePattern(const QString &pattern) : m_compiled(new Compiled{compile(pattern)}) {}

LikePattern::~LikePattern() = default;

bool LikePattern::matches(const QString &text) const { return matchCompiled(m_compiled->elements, text); }

bool likeMatch(const QString &text, const QString &pattern) { return matchCompiled(compile(pattern), text); }

} // namespace platform
