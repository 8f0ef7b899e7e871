#include "platform/core/KoreanText.h"

#include <QStringDecoder>

#include <cctype>
#include <iconv.h>

namespace platform {
namespace {

QByteArray charsetOf(const QByteArray &text)
{
    const QByteArray lower = text.toLower();
    qsizetype at = lower.indexOf("charset");
    while (at >= 0) {
        qsizetype i = at + 7;
        while (i < lower.size() && (lower[i] == ' ' || lower[i] == '\t'))
            ++i;
        if (i < lower.size() && lower[i] == '=') {
            ++i;
            while (i < lower.size() && (lower[i] == ' ' || lower[i] == '"' || lower[i] == '\''))
                ++i;
            qsizetype end = i;
            while (end < lower.size()
                   && (std::isalnum(static_cast<unsigned char>(lower[end])) || lower[end] == '-'
                       || lower[end] == '_' || lower[end] == '.'))
                ++end;
            if (end > i)
                return lower.mid(i, end - i);
        }
        at = lower.indexOf("charset", at + 7);
    }
    return {};
}

bool isKoreanLegacy(const QByteArray &charset)
{
    static const char *const names[] = {"euc-kr", "euc_kr", "euckr", "cp949", "ms949",
                                        "windows-949", "x-windows-949", "uhc", "ks_c_5601-1987",
                                        "ks_c_5601", "ksc5601", "ksc_5601", "korean"};
    for (const char *name : names)
        if (charset == name)
            return true;
    return false;
}

} // namespace

// CP949 text, character by character. Its single bytes are ASCII; any other byte leads a
// pair. Each pair goes to the converter on its own, so that what the converter does with a bad
// one (glibc's takes some bad pairs whole, writes a character for them and still says
// "illegal") can never move the reading off the page or swallow the character after it.
QString decodeCp949(const QByteArray &bytes)
{
    iconv_t cd = iconv_open("UTF-16LE", "CP949");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            text += QChar(lead);
            ++i;
            continue;
        }
        if (lead == 0x80 || lead == 0xFF) {
            text += QChar::ReplacementCharacter; // never the start of a character
            ++i;
            continue;
        }
        if (i + 1 == n)
            break; // a character cut off at the end of the read: dropped, not garbled
        char pair[2] = {bytes[i], bytes[i + 1]};
        char *in = pair;
        size_t inLeft = 2;
        unsigned char unit[8];
        char *to = reinterpret_cast<char *>(unit);
        size_t outLeft = sizeof unit;
        const bool converted = iconv(cd, &in, &inLeft, &to, &outLeft) != static_cast<size_t>(-1)
                               && inLeft == 0 && outLeft == sizeof unit - 2;
        if (converted) {
            text += QChar(char16_t(unit[0] | unit[1] << 8));
            i += 2;
            continue;
        }
        iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        text += QChar::ReplacementCharacter;
        // A bad pair whose second byte is ASCII stands for a lone bad byte and then that
        // character, which is shown; otherwise the pair is one bad character.
        i += static_cast<unsigned char>(pair[1]) < 0x80 ? 1 : 2;
    }
    iconv_close(cd);
    return text;
}


namespace {

const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// Whether valid UTF-8 text may still be code page 949 bytes: every letter is ASCII or of the
// two-byte range U+0080-U+07FF, and at least one is not ASCII. The pairs of 345 syllables of the
// code page (천, 체, 책, 회, 화, ...) are also two-byte UTF-8 letters, so a short Korean-Windows
// file can read as Latin or Greek letters; our own files are UTF-8, where a Hangul syllable
// takes three bytes, so text with one of those is never this.
bool twoByteLettersOnly(const QString &text)
{
    bool twoByte = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x800)
            return false;
        twoByte = twoByte || u >= 0x80;
    }
    return twoByte;
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// An accented letter of the Latin alphabets of Europe: Latin-1's letters and Latin Extended-A.
bool isAccentedLatin(QChar c)
{
    return c >= u'\u00C0' && c <= u'\u017F' && c != u'\u00D7' && c != u'\u00F7';
}

// Whether UTF-8 text holds an accented Latin word: such a letter beside an ASCII letter ("Café",
// "Müller", "Zoë", "Français"). Read as the code page, its pair would be a syllable glued to a
// Latin word ("Caf챕"), which Korean text does not have. The two-byte letters that the rest of
// those 345 syllables spell (symbols, "ȸ", "ȭ" ...) are no sign of a Latin word, so "회화A"
// stays Korean.
bool holdsAccentedLatinWord(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isAccentedLatin(text[i])
            && ((i > 0 && isAsciiLetter(text[i - 1])) || (i + 1 < text.size() && isAsciiLetter(text[i + 1]))))
            return true;
    return false;
}

bool isHangulSyllable(QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; }

// Whether every character beyond ASCII of the code page's reading is a Hangul syllable, as a
// Korean Windows writes its files: Cyrillic, Greek or Arabic letters read as the code page
// give Chinese characters, and bytes that are no code page text give replacement characters.
bool hangulOnly(const QString &korean)
{
    for (const QChar c : korean)
        if (c.unicode() >= 0x80 && !isHangulSyllable(c))
            return false;
    return true;
}

// What ends a field of these files (a line, a record's quotes or comma, the "=" of hosts.ini)
// or a word inside one (white space, a slash as in "미술/음악" or a path, brackets, quotes).
// Every other ASCII character glues what stands beside it: letters, digits and signs.
bool separates(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'\t': case u'\r': case u'\n': case u'"': case u'\'': case u',': case u'=':
    case u'/': case u'(': case u')': case u'[': case u']': case u'{': case u'}': case u'<': case u'>':
        return true;
    default:
        return false;
    }
}

bool glues(QChar c) { return c.unicode() < 0x80 && !separates(c); }

bool endsField(QChar c)
{
    return c == u'\r' || c == u'\n' || c == u'"' || c == u',' || c == u'=';
}

// Whether the UTF-8 reading holds a C1 control character (U+0080-U+009F), which no text field
// holds: where it does, the code page's syllables are the plausible reading.
bool holdsControlBeyondAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
            return true;
    return false;
}

// Whether the code page's reading holds a syllable that Korean text does not have: one alone
// between Latin letters, digits or signs ("25째C" for "25°C", "A쨌B" for "A·B"), where the
// UTF-8 reading is a character of Latin text (Latin-1's signs and letters, Latin Extended-A).
// Korean glues a word to a digit or a letter on one side ("3층", "A형", "회화A"), never a lone
// syllable on both. The rarer letters of Latin Extended-B ("ȸ", "ǿ") make no more sense
// there than a syllable does, and the code page keeps them as before.
bool holdsGluedLoneSyllable(const QString &text, const QString &korean)
{
    for (qsizetype i = 1; i + 1 < korean.size(); ++i)
        if (isHangulSyllable(korean[i]) && glues(korean[i - 1]) && glues(korean[i + 1])
            && text[i].unicode() >= 0xA0 && text[i].unicode() <= 0x17F)
            return true;
    return false;
}

bool isAsciiWordOf(QStringView word, qsizetype *letters)
{
    *letters = 0;
    for (const QChar c : word) {
        if (isAsciiLetter(c))
            ++*letters;
        else if (!(c >= u'0' && c <= u'9'))
            return false;
    }
    return true;
}

// Whether a field of the UTF-8 reading is a Latin phrase with an accented letter as a word of
// its own ("à la carte"): that letter, and only words of ASCII letters and digits beside it,
// one of them two letters long or more. The code page reads a one-syllable Korean word among
// English ones ("횪 la carte"), which a Korean field does not hold.
bool holdsLatinPhraseWithAccentedWord(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !endsField(text[end]))
            ++end;
        bool accentedWord = false;
        bool otherWordsLatin = true;
        bool longLatinWord = false;
        qsizetype w = start;
        while (w < end) {
            while (w < end && separates(text[w]))
                ++w;
            qsizetype e = w;
            while (e < end && !separates(text[e]))
                ++e;
            if (e > w) {
                const QStringView word = QStringView(text).mid(w, e - w);
                qsizetype letters = 0;
                if (word.size() == 1 && isAccentedLatin(word[0]))
                    accentedWord = true;
                else if (isAsciiWordOf(word, &letters))
                    longLatinWord = longLatinWord || letters >= 2;
                else
                    otherWordsLatin = false;
            }
            w = e;
        }
        if (accentedWord && otherWordsLatin && longLatinWord)
            return true;
        start = end + 1;
    }
    return false;
}

// Of two readings of the same bytes, both possible, whether the code page's is the plausible
// one: all of its letters beyond ASCII are Hangul syllables, the UTF-8 reading holds no
// accented Latin word, and neither shows a sign of the other kind of text. Each two-byte UTF-8
// letter is one pair of the code page, so the two readings stand character for character
// (checked before either is looked at by place).
bool koreanIsPlausible(const QString &text, const QString &korean)
{
    if (!hangulOnly(korean) || holdsAccentedLatinWord(text))
        return false;
    if (korean.size() != text.size() || holdsControlBeyondAscii(text))
        return true;
    return !holdsGluedLoneSyllable(text, korean) && !holdsLatinPhraseWithAccentedWord(text);
}

} // namespace

QString decodeUtf8OrCp949(const QByteArray &raw)
{
    const bool marked = raw.startsWith(kUtf8Mark);
    const QByteArray bytes = marked ? raw.mid(kUtf8Mark.size()) : raw;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decodeCp949(bytes);
    // The mark says UTF-8: nothing to guess.
    if (marked || !twoByteLettersOnly(text))
        return text;
    const QString korean = decodeCp949(bytes);
    return koreanIsPlausible(text, korean) ? korean : text;
}

QByteArray utf8ThatReadsBack(const QByteArray &utf8)
{
    QStringDecoder written(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decodeUtf8OrCp949(utf8) == written.decode(utf8) ? utf8 : kUtf8Mark + utf8;
}

QString decodePageText(const QByteArray &bytes, const QByteArray &contentType)
{
    QByteArray declared = charsetOf(contentType);
    if (declared.isEmpty())
        declared = charsetOf(bytes.left(2048));
    if (isKoreanLegacy(declared))
        return decodeCp949(bytes);
    // Stateful decoding keeps a character cut off at the end in its state instead of
    // reporting it, so a peek that stops mid-character still counts as valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decodeCp949(bytes);
    return text;
}


} // namespace platform
