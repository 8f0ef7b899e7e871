// The old engine's LIKE pattern rules.
#include "platform/core/Like.h"

#include <algorithm>
#include <bitset>
#include <string>
#include <vector>

namespace platform {

namespace {

// One compiled pattern element. Patterns and texts are compared by characters (code points),
// not by UTF-16 units, so that "?" takes a character outside the basic plane whole.
struct Element {
    enum Kind { Literal, AnyRun, AnyOne, Digit, Set, Nothing } kind;
    char32_t ch = 0;                                    // Literal (already case-folded)
    bool negated = false;                               // Set
    std::vector<std::pair<char32_t, char32_t>> ranges{}; // Set, case-folded bounds
};

char32_t fold(char32_t c) { return QChar::toCaseFolded(c); }

// The character that starts at i and how many units it takes: a surrogate pair is one
// character, a lone surrogate stands for itself.
char32_t charAt(QStringView s, qsizetype i, qsizetype *units)
{
    const QChar c = s[i];
    if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, s[i + 1]);
    }
    *units = 1;
    return c.unicode();
}

std::u32string characters(QStringView s)
{
    std::u32string out;
    out.reserve(size_t(s.size()));
    qsizetype units = 1;
    for (qsizetype i = 0; i < s.size(); i += units)
        out.push_back(charAt(s, i, &units));
    return out;
}

std::vector<Element> compile(const QString &pattern)
{
    std::vector<Element> out;
    const std::u32string p = characters(pattern);
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const char32_t c = p[i];
        if (c == u'*') {
            // Runs of stars are one star: keeps the matcher's backtracking small.
            if (out.empty() || out.back().kind != Element::AnyRun)
                out.push_back({Element::AnyRun, {}});
        } else if (c == u'?') {
            out.push_back({Element::AnyOne, {}});
        } else if (c == u'#') {
            out.push_back({Element::Digit, {}});
        } else if (c == u'[') {
            const size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos) { // an unclosed bracket is the character itself
                out.push_back({Element::Literal, fold(c)});
                continue;
            }
            const std::u32string body = p.substr(i + 1, close - i - 1);
            i = close;
            if (body.empty()) {
                out.push_back({Element::Nothing, {}});
                continue;
            }
            // "[!]" is the character "!" itself: a "!" negates only a list that follows it.
            Element e{Element::Set, {}};
            size_t k = 0;
            if (body[0] == U'!' && body.size() > 1) {
                e.negated = true;
                k = 1;
            }
            while (k < body.size()) {
                const char32_t lo = body[k];
                if (k + 2 < body.size() && body[k + 1] == U'-') {
                    const char32_t hi = fold(body[k + 2]);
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

bool inSet(const Element &e, char32_t c)
{
    // Bounds are folded, so the folded character alone decides: A-Z and a-z are one range.
    const char32_t a = fold(c);
    for (const auto &[lo, hi] : e.ranges) {
        if (a >= lo && a <= hi)
            return true;
    }
    return false;
}

bool matchOne(const Element &e, char32_t c)
{
    switch (e.kind) {
    case Element::Literal: return fold(c) == e.ch;
    case Element::AnyOne: return true;
    case Element::Digit: return c >= U'0' && c <= U'9';
    case Element::Set: return inSet(e, c) != e.negated;
    default: return false;
    }
}

} // namespace

bool foldsAlone(QChar c)
{
    // Every character of the basic plane that folding changes or that it changes another one
    // into, from one pass of the fold over all of Unicode (a few milliseconds, once).
    static const std::bitset<0x10000> cased = [] {
        std::bitset<0x10000> out;
        for (char32_t x = 0; x <= QChar::LastValidCodePoint; ++x) {
            const char32_t f = fold(x);
            if (f == x)
                continue;
            if (x < out.size())
                out.set(x);
            if (f < out.size())
                out.set(f);
        }
        return out;
    }();
    return !cased.test(c.unicode());
}

int foldCompare(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = foldChar(a[i]).unicode(), y = foldChar(b[i]).unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

bool matchCompiled(const std::vector<Element> &els, QStringView text)
{
    // Iterative matcher with one backtrack point for the last star: linear in practice. The
    // text is walked a character at a time; a star's retry moves on by one character too.
    size_t pi = 0;
    qsizetype ti = 0;
    size_t starP = SIZE_MAX;
    qsizetype starT = 0;
    const qsizetype n = text.size();
    qsizetype units = 1;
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
        if (ti < n && pi < els.size() && matchOne(els[pi], charAt(text, ti, &units))) {
            ++pi;
            ti += units;
            continue;
        }
        if (ti == n && pi == els.size())
            return true;
        if (starP == SIZE_MAX || starT >= n)
            return false;
        pi = starP + 1;
        charAt(text, starT, &units);
        starT += units;
        ti = starT;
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
