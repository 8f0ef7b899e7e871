// A small record-set database layer over SQLCipher.
#include "platform/core/Db.h"

#include "platform/core/Like.h"
#include "platform/core/SqlDialect.h"
#include "platform/core/StartHold.h"
#include "platform/core/WholeFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QStringDecoder>

// The key functions are declared only for a codec build.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>

#include <nettle/pbkdf2.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// SQLCipher 3's key derivation: PBKDF2-HMAC-SHA1 over the file's 16-byte salt.
constexpr int kdfIterations = 64000;
constexpr int keyBytes = 32;
constexpr int saltBytes = 16;

QString numberText(double d)
{
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(static_cast<long long>(d));
    return QString::number(d, 'g', 15);
}

// A text handed to one of our functions, every character kept: QString::fromUtf8 drops a byte
// order mark at the start of its input, and LIKE would then take "\uFEFF*" for "*" and never
// find the mark that begins a stored text. Only such a text takes the slower decoder that keeps it.
QString argumentText(const char *text, int length)
{
    if (length < 3 || std::memcmp(text, "\xEF\xBB\xBF", 3) != 0)
        return QString::fromUtf8(text, length);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(QByteArrayView(text, length));
}

QString valueText(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return numberText(sqlite3_value_double(v));
    case SQLITE_NULL: return QString();
    default:
        return argumentText(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(ctx, u.constData(), u.size(), SQLITE_TRANSIENT);
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

// A LIKE pattern as a statement keeps it: compiled, and, for "*piece*" where the piece has no
// wildcard and no character that case folding could match another way, the piece's bytes.
struct KeptLike {
    explicit KeptLike(const QString &text) : pattern(text)
    {
        if (text.size() < 3 || !text.startsWith(u'*') || !text.endsWith(u'*'))
            return;
        const QStringView inner = QStringView(text).mid(1, text.size() - 2);
        for (QChar c : inner) {
            if (c == u'*' || c == u'?' || c == u'#' || c == u'[' || c.isSurrogate() || !foldsAlone(c))
                return;
        }
        piece = inner.toUtf8();
        plain = true;
    }
    LikePattern pattern;
    QByteArray piece;
    bool plain = false;
};

// The patterns one connection has compiled. A search of the time slots runs one LIKE per cell of
// the board (168 of them) on every row, each with its own literal pattern, which the engine hands
// over in the same argument cell on every row. So each call finds its pattern in one slot chosen
// by that cell's address, and takes it when the slot's text is the pattern's (any other text is
// compiled and takes the slot). Kept as the statement's auxiliary data instead, each call walked
// the engine's list of all the statement's patterns (168 nodes, on every row of every term): the
// bare query took twice as long, and longer still when the allocator had scattered those nodes
// over a heap that earlier work (a catalogue run, an import) had left full of holes.
class LikeCache {
public:
    const KeptLike &pattern(sqlite3_value *argument, const char *text, int length)
    {
        Slot &slot = m_slots[(reinterpret_cast<std::uintptr_t>(argument) >> 3) % kSlots];
        if (!slot.kept || slot.text.size() != length || std::memcmp(slot.text.constData(), text, size_t(length)) != 0) {
            slot.text = QByteArray(text, length);
            slot.kept = std::make_unique<const KeptLike>(argumentText(text, length));
        }
        return *slot.kept;
    }

private:
    struct Slot {
        QByteArray text;
        std::unique_ptr<const KeptLike> kept;
    };
    // A prime: the argument cells of neighbouring calls lie a fixed stride apart and fall in
    // different slots.
    static constexpr std::size_t kSlots = 1021;
    std::array<Slot, kSlots> m_slots;
};

// x LIKE p arrives as like(p, x). Null on either side never matches (the result is Null,
// so NOT LIKE leaves the row out as well).
void fnLike(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // The pattern is compiled once per connection, not once per row; a number as the pattern
    // (never written by the program) is compiled each time.
    std::optional<KeptLike> once;
    const KeptLike *kept;
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
        const char *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
        kept = &static_cast<LikeCache *>(sqlite3_user_data(ctx))->pattern(argv[0], text ? text : "",
                                                                        sqlite3_value_bytes(argv[0]));
    } else {
        kept = &once.emplace(valueText(argv[0]));
    }
    bool match;
    if (kept->plain) {
        // "*piece*" of characters that no other character folds to (the cell tokens "(3,2)",
        // room numbers): a search of the stored bytes, without a text made per row.
        const char *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
        const int length = sqlite3_value_bytes(argv[1]);
        match = std::string_view(text ? text : "", size_t(length)).find(
                    std::string_view(kept->piece.constData(), size_t(kept->piece.size())))
                != std::string_view::npos;
    } else {
        match = kept->pattern.matches(valueText(argv[1]));
    }
    sqlite3_result_int(ctx, match ? 1 : 0);
}

// left(x, n) and right(x, n): Null with a Null argument, an error for a negative count.
template <bool FromLeft>
void fnEnd(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const long long n = sqlite3_value_int64(argv[1]);
    if (n < 0) {
        sqlite3_result_error(ctx, "Invalid procedure call", -1);
        return;
    }
    const QString text = valueText(argv[0]);
    resultText(ctx, FromLeft ? text.left(n) : text.right(n));
}

void fnMid(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const long long start = sqlite3_value_int64(argv[1]);
    const long long len = argc > 2 ? sqlite3_value_int64(argv[2]) : -1;
    if (start < 1 || (argc > 2 && len < 0)) {
        sqlite3_result_error(ctx, "Invalid procedure call", -1);
        return;
    }
    resultText(ctx, valueText(argv[0]).mid(start - 1, len));
}

void fnLen(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, valueText(argv[0]).size());
}

// "&": texts joined, a Null counting as empty; Null only when both sides are Null.
void fnCat(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL && sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, valueText(argv[0]) + valueText(argv[1]));
}

bool numeric(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_INTEGER || sqlite3_value_type(v) == SQLITE_FLOAT; }

// "+": Null with anything is Null; two texts are joined; numbers are added, a text that
// reads as a number counting as that number.
void fnPlus(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool na = numeric(argv[0]), nb = numeric(argv[1]);
    if (!na && !nb) {
        resultText(ctx, valueText(argv[0]) + valueText(argv[1]));
        return;
    }
    if (na && nb && sqlite3_value_type(argv[0]) == SQLITE_INTEGER && sqlite3_value_type(argv[1]) == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) + sqlite3_value_int64(argv[1]));
        return;
    }
    double sum = 0;
    for (int i = 0; i < 2; ++i) {
        if (numeric(argv[i])) {
            sum += sqlite3_value_double(argv[i]);
            continue;
        }
        bool ok = false;
        const double d = valueText(argv[i]).trimmed().toDouble(&ok);
        if (!ok) {
            sqlite3_result_error(ctx, "Type mismatch", -1);
            return;
        }
        sum += d;
    }
    sqlite3_result_double(ctx, sum);
}

// The UTF-16 units of a UTF-8 text one by one, without making a text: the collation below
// compares as foldCompare compares the decoded texts. A byte that starts no character counts
// as one U+FFFD.
class Utf16Units
{
public:
    Utf16Units(const unsigned char *p, int n) : m_p(p), m_end(p + n) {}
    bool next(char16_t &unit)
    {
        if (m_low) {
            unit = m_low;
            m_low = 0;
            return true;
        }
        if (m_p == m_end)
            return false;
        const unsigned char b = *m_p++;
        int more = 0;
        char32_t c = 0;
        if (b < 0x80) {
            unit = b;
            return true;
        } else if ((b & 0xE0) == 0xC0) {
            more = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            more = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            more = 3;
            c = b & 0x07;
        } else {
            unit = 0xFFFD;
            return true;
        }
        for (; more > 0; --more) {
            if (m_p == m_end || (*m_p & 0xC0) != 0x80) {
                unit = 0xFFFD;
                return true;
            }
            c = (c << 6) | (*m_p++ & 0x3F);
        }
        if (c >= 0x10000) {
            unit = char16_t(0xD800 + ((c - 0x10000) >> 10));
            m_low = char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit = char16_t(c);
        }
        return true;
    }

private:
    const unsigned char *m_p, *m_end;
    char16_t m_low = 0;
};

// The old engine's text order: case-blind for every letter, folding as LIKE does. Texts of
// ASCII alone (most course numbers and codes) are compared without decoding, the others a
// character at a time, without making texts: index searches compare often. Catalogues keep
// indexes in this order (the course index, the popularity table's): an order that changed would
// leave them unsorted, so a change here must rebuild them (REINDEX) where they are opened.
int foldCollation(void *, int na, const void *a, int nb, const void *b)
{
    const auto *pa = static_cast<const unsigned char *>(a), *pb = static_cast<const unsigned char *>(b);
    const int n = std::min(na, nb);
    int i = 0;
    for (; i < n; ++i) {
        if (pa[i] >= 0x80 || pb[i] >= 0x80)
            break;
        const int x = std::tolower(pa[i]), y = std::tolower(pb[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (i == n)
        return na == nb ? 0 : (na < nb ? -1 : 1);
    // Back to the start of the character where the texts stopped being ASCII, then decode.
    while (i > 0 && (pa[i] & 0xC0) == 0x80)
        --i;
    Utf16Units ua(pa + i, na - i), ub(pb + i, nb - i);
    for (;;) {
        char16_t x, y;
        const bool hasA = ua.next(x), hasB = ub.next(y);
        if (!hasA || !hasB)
            return hasA == hasB ? 0 : (hasA ? 1 : -1);
        const char16_t fx = foldChar(QChar(x)).unicode(), fy = foldChar(QChar(y)).unicode();
        if (fx != fy)
            return fx < fy ? -1 : 1;
    }
}

void registerFunctions(sqlite3 *db)
{
    struct Fn {
        const char *name;
        int args;
        void (*fn)(sqlite3_context *, int, sqlite3_value **);
    };
    static const Fn fns[] = {{"tv_left", 2, fnEnd<true>}, {"tv_right", 2, fnEnd<false>},
                             {"tv_mid", 2, fnMid},  {"tv_mid", 3, fnMid},   {"tv_len", 1, fnLen},
                             {"tv_cat", 2, fnCat},  {"tv_plus", 2, fnPlus}};
    // The connection owns its patterns: the engine destroys them when it closes.
    sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, new LikeCache, fnLike, nullptr,
                               nullptr, [](void *p) { delete static_cast<LikeCache *>(p); });
    for (const Fn &f : fns)
        sqlite3_create_function(db, f.name, f.args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.fn,
                                nullptr, nullptr);
    sqlite3_create_collation_v2(db, kFoldCollation, SQLITE_UTF8, nullptr, foldCollation, nullptr);
}

QString quoteIdent(const QString &name)
{
    QString s = name;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// The engine's failure on db. context names what was being done when it is no statement
// ("open <path>", "key"); a failed statement is given as statement and stays out of the message.
[[noreturn]] void fail(sqlite3 *db, const QString &context, const QString &statement = QString())
{
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    DbFailure failure = DbError::classify(code);
    // The program's statements name only the tables and fields of its own files: a file without
    // them is not one of them, however readable it is.
    if (failure == DbFailure::Statement
        && (msg.startsWith(QLatin1String("no such table")) || msg.startsWith(QLatin1String("no such column"))))
        failure = DbFailure::Damaged;
    const QString what = context.isEmpty() ? msg : context + QStringLiteral(": ") + msg;
    throw DbError(what.toStdString(), code, failure, statement);
}

[[noreturn]] void failStatement(sqlite3 *db, const QString &sql) { fail(db, QString(), sql); }

// The file an open or an attach names must be there and hold something: the engine takes an
// empty file for a new database and would write one into it, so that a catalogue cut short to
// nothing (a full disk, a copy broken off) would quietly become an empty catalogue. Such a file
// is damaged, as a file of bytes that are no database is, and is left as it is.
void requireDatabaseFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        throw DbError(("Could not find file: " + path).toStdString(), SQLITE_CANTOPEN);
    if (file.isFile() && file.size() == 0)
        throw DbError(("file is not a database (it is empty): " + path).toStdString(), SQLITE_NOTADB);
}

// Opens with the cached raw key when the file has a salt, else with the password itself.
void applyKey(sqlite3 *db, const QString &path, const QString &password)
{
    const QByteArray raw = rawKeyFor(path, password);
    const QByteArray key = raw.isEmpty() ? password.toUtf8() : raw;
    if (sqlite3_key(db, key.constData(), key.size()) != SQLITE_OK)
        fail(db, QStringLiteral("key"));
}

} // namespace

DbError::DbError(const std::string &what, int code) : DbError(what, code, classify(code)) {}

DbError::DbError(const std::string &what, int code, DbFailure failure, const QString &statement)
    : std::runtime_error(what), m_code(code), m_failure(failure), m_statement(statement)
{
}

bool DbError::refusedStatement() const
{
    if (m_failure != DbFailure::Statement)
        return false;
    switch (m_code & 0xff) {
    case SQLITE_ERROR:
    case SQLITE_TOOBIG:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_RANGE:
    case SQLITE_MISUSE:
        return true;
    default:
        return false;
    }
}

DbFailure DbError::classify(int code)
{
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
        return DbFailure::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbFailure::Busy;
    default:
        return DbFailure::Statement;
    }
}

QString DbError::reason() const
{
    // The one table of the engine's codes a person can be told in Korean; the disk's reasons are
    // the very words a failed save of any other file gives.
    switch (m_code & 0xff) {
    case SQLITE_FULL:
        return writeCauseText(ENOSPC);
    case SQLITE_NOLFS:
        return writeCauseText(EFBIG);
    case SQLITE_IOERR:
        return QStringLiteral("디스크에서 파일을 읽거나 쓰는 도중 오류가 발생했습니다.");
    case SQLITE_READONLY:
        return QStringLiteral("파일이 읽기 전용이거나 읽기 전용 디스크에 있어 쓸 수 없습니다.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return writeCauseText(EACCES);
    case SQLITE_CANTOPEN:
        return QStringLiteral("파일을 열 수 없습니다.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        break;
    case SQLITE_NOMEM:
        return QStringLiteral("메모리가 부족합니다.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return QStringLiteral("다른 프로그램이 파일을 사용하고 있습니다.");
    default:
        // A file without the tables or fields the program's statements name is no file of
        // ours either, whatever the engine's words for it ("no such table: sugang").
        if (m_failure != DbFailure::Damaged)
            return QString::fromUtf8(what());
        break;
    }
    return QStringLiteral("파일이 손상되었거나 이 프로그램의 파일이 아닙니다.");
}

QString sqlLiteralText(const QString &s)
{
    QString out = s;
    out.replace(u'\'', QStringLiteral("''"));
    return out;
}

namespace {

std::mutex keyLock;

// The raw-key text for a password and a salt, derived once per process for each pair. A caller
// that finds the pair's derivation under way (another thread's, e.g. the start's ahead of the
// first open) waits for its result rather than deriving it a second time.
QByteArray rawKey(const QByteArray &pw, const QByteArray &salt)
{
    static QHash<QByteArray, std::shared_future<QByteArray>> cache;
    const QByteArray id = QCryptographicHash::hash(pw, QCryptographicHash::Sha256) + salt;
    std::promise<QByteArray> derivation;
    std::shared_future<QByteArray> known;
    {
        std::lock_guard<std::mutex> g(keyLock);
        const auto it = cache.constFind(id);
        if (it != cache.constEnd())
            known = *it;
        else
            cache.insert(id, derivation.get_future().share());
    }
    if (known.valid())
        return known.get();
    // Nettle's derivation gives the key SQLCipher's own (OpenSSL's) gives, in about half
    // OpenSSL's time: it keeps the HMAC's inner and outer states and copies no context a round.
    // This derivation is the longest piece of the start and two of a catalogue run's longest
    // pauses.
    QByteArray key(keyBytes, Qt::Uninitialized);
    pbkdf2_hmac_sha1(size_t(pw.size()), reinterpret_cast<const uint8_t *>(pw.constData()), kdfIterations,
                     size_t(salt.size()), reinterpret_cast<const uint8_t *>(salt.constData()), keyBytes,
                     reinterpret_cast<uint8_t *>(key.data()));
    const QByteArray raw = "x'" + key.toHex().toUpper() + salt.toHex().toUpper() + "'";
    derivation.set_value(raw);
    return raw;
}

// The salt of the files this process creates with a password: one derivation then serves every
// new catalogue of a run and every later open of it.
QByteArray creationSalt(const QByteArray &pw)
{
    static QHash<QByteArray, QByteArray> salts;
    const QByteArray id = QCryptographicHash::hash(pw, QCryptographicHash::Sha256);
    std::lock_guard<std::mutex> g(keyLock);
    auto it = salts.find(id);
    if (it == salts.end()) {
        QByteArray salt(saltBytes, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), saltBytes / 4);
        it = salts.insert(id, salt);
    }
    return *it;
}

// The salt of the file at nativePath (its first bytes), read with the system's own calls and no
// object of the toolkit's (a QFile is one): the start reads it on a thread made before the
// application object, and the toolkit takes the first thread that makes such an object for its
// main thread. Empty when the file is missing or shorter than a salt.
QByteArray saltOf(const QByteArray &nativePath)
{
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray salt(saltBytes, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < saltBytes) {
        const ssize_t n = ::read(fd, salt.data() + got, size_t(saltBytes - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    return got == saltBytes ? salt : QByteArray();
}

} // namespace

QByteArray rawKeyFor(const QString &path, const QString &password)
{
    const QByteArray salt = saltOf(QFile::encodeName(path));
    return salt.isEmpty() ? QByteArray() : rawKey(password.toUtf8(), salt);
}

KeyAhead::KeyAhead(const QString &path, const QString &password, StartHold *hold)
{
    // Made bytes here, on the caller's thread: the thread itself touches nothing of the toolkit's
    // but byte arrays and the derivations' table (docs/architecture.md, "The start on threads").
    const QByteArray nativePath = QFile::encodeName(path);
    const QByteArray pw = password.toUtf8();
    try {
        m_thread = std::thread([nativePath, pw, hold] {
            const QByteArray salt = saltOf(nativePath);
            if (hold)
                hold->arrive();
            if (!salt.isEmpty())
                rawKey(pw, salt);
        });
    } catch (const std::system_error &) {
        // No thread to be had (a process limit): the first open derives the key, as it would.
        if (hold)
            hold->arriveWithoutThread();
    }
}

KeyAhead::~KeyAhead()
{
    if (m_thread.joinable())
        m_thread.join();
}

// ---- RecordSet -------------------------------------------------------------------------------

void RecordSet::close()
{
    m_open = false;
    m_cells.clear();
    m_texts.clear();
    m_rowCount = 0;
    m_names.clear();
    m_pos = 0;
}

void RecordSet::moveFirst()
{
    if (recordCount() > 0)
        m_pos = 0;
}

void RecordSet::moveLast()
{
    if (recordCount() > 0)
        m_pos = rowCount() - 1;
}

void RecordSet::moveNext()
{
    if (recordCount() > 0 && m_pos < rowCount())
        ++m_pos;
}

void RecordSet::movePrevious()
{
    if (recordCount() > 0 && m_pos >= 0)
        --m_pos;
}

int RecordSet::column(const QString &field) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    throw DbError(("Item not found in this collection: " + field).toStdString());
}

QVariant RecordSet::cellValue(int field) const
{
    if (bof() || eof())
        throw DbError("No current record.");
    const Cell &c = m_cells[size_t(m_pos) * size_t(m_names.size()) + size_t(field)];
    switch (c.type) {
    case Cell::Integer: return QVariant(qlonglong(c.i));
    case Cell::Real: return QVariant(c.d);
    case Cell::Text: return QVariant(m_texts.mid(c.t.offset, c.t.length));
    default: return QVariant();
    }
}

QVariant RecordSet::value(const QString &field) const { return cellValue(column(field)); }

QVariant RecordSet::value(int field) const
{
    if (field < 0 || field >= fieldCount())
        throw DbError("Item not found in this collection.");
    return cellValue(field);
}

QString RecordSet::text(const QString &field) const
{
    const QVariant v = value(field);
    if (!v.isValid())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return numberText(v.toDouble());
    return v.toString();
}

// ---- Database --------------------------------------------------------------------------------

Database::~Database() { close(); }

Database::Database(Database &&other) noexcept : m_db(other.m_db), m_changes(other.m_changes)
{
    other.m_db = nullptr;
}

Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        close();
        m_db = other.m_db;
        m_changes = other.m_changes;
        other.m_db = nullptr;
    }
    return *this;
}

void Database::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

Database Database::create(const QString &path, const QString &password)
{
    if (QFile::exists(path))
        throw DbError(("Database already exists: " + path).toStdString());
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK)
        fail(raw, QStringLiteral("create ") + path);
    const QByteArray pw = password.toUtf8();
    const QByteArray derived = rawKey(pw, creationSalt(pw));
    const QByteArray key = derived.isEmpty() ? pw : derived;
    if (sqlite3_key(raw, key.constData(), key.size()) != SQLITE_OK)
        fail(raw, QStringLiteral("key"));
    sqlite3_busy_timeout(raw, 5000);
    registerFunctions(raw);
    // Writes the first page, so that the file carries its salt from now on.
    db.run(QStringLiteral("PRAGMA user_version = 1"), nullptr);
    return db;
}

Database Database::open(const QString &path, const QString &password)
{
    requireDatabaseFile(path);
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK)
        fail(raw, QStringLiteral("open ") + path);
    applyKey(raw, path, password);
    sqlite3_busy_timeout(raw, 5000);
    // A wrong password shows only when the first page is read.
    if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(raw, QStringLiteral("open ") + path);
    registerFunctions(raw);
    // The disk is synced at each commit, so a power cut never leaves a damaged catalogue.
    // Bulk writers (the importers, the grade calculator's write-back) group their statements
    // in one transaction each, so this costs a sync per export, not per row.
    db.run(QStringLiteral("PRAGMA synchronous = NORMAL"), nullptr);
    // Encrypted pages are decrypted again on every read that misses the cache; the catalogue's
    // updates scan the whole table per statement, so keep all of it (about 20 MB at most).
    db.run(QStringLiteral("PRAGMA cache_size = 20000"), nullptr);
    return db;
}

void Database::run(const QString &sql, RecordSet *into)
{
    if (!m_db)
        throw DbError("Database is closed.");
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), text.size(), &stmt, &tail) != SQLITE_OK || !stmt) {
        if (stmt)
            sqlite3_finalize(stmt);
        failStatement(m_db, sql);
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> guard(stmt, sqlite3_finalize);
    for (const char *p = tail; p && *p; ++p)
        if (*p != ';' && !std::isspace(static_cast<unsigned char>(*p)))
            throw DbError("Characters found after end of SQL statement.", 1, DbFailure::Statement, sql);

    RecordSet rs;
    const int cols = sqlite3_column_count(stmt);
    for (int c = 0; c < cols; ++c)
        rs.m_names << QString::fromUtf8(sqlite3_column_name(stmt, c));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (!into)
            continue;
        for (int c = 0; c < cols; ++c) {
            RecordSet::Cell cell;
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL: break;
            case SQLITE_INTEGER:
                cell.type = RecordSet::Cell::Integer;
                cell.i = sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                cell.type = RecordSet::Cell::Real;
                cell.d = sqlite3_column_double(stmt, c);
                break;
            default: {
                const char *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                const int n = sqlite3_column_bytes(stmt, c);
                cell.type = RecordSet::Cell::Text;
                cell.t.offset = qint32(rs.m_texts.size());
                bool ascii = true;
                for (int k = 0; k < n && ascii; ++k)
                    ascii = static_cast<unsigned char>(p[k]) < 0x80;
                if (ascii)
                    rs.m_texts.append(QLatin1StringView(p, n));
                else
                    rs.m_texts.append(QString::fromUtf8(p, n));
                cell.t.length = qint32(rs.m_texts.size()) - cell.t.offset;
            }
            }
            rs.m_cells.push_back(cell);
        }
        ++rs.m_rowCount;
    }
    if (rc != SQLITE_DONE)
        failStatement(m_db, sql);
    m_changes = sqlite3_changes(m_db);
    if (into) {
        rs.m_open = true;
        *into = std::move(rs);
    }
}

Transaction::Transaction(Database &db) : m_db(db)
{
    m_db.execute(QStringLiteral("BEGIN"));
    m_open = true;
}

Transaction::~Transaction()
{
    // Straight to the engine: an undo changes no rows a caller counts, and a destructor must not
    // throw. A commit the engine refused may have ended the transaction already.
    if (m_open && m_db.m_db && !sqlite3_get_autocommit(m_db.m_db))
        sqlite3_exec(m_db.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    if (!m_open)
        return;
    m_db.execute(QStringLiteral("COMMIT"));
    m_open = false;
}

namespace {
// Attaches the files a statement names for the length of the statement.
struct Attached {
    Database &db;
    QList<Attachment> done;
    ~Attached()
    {
        for (const Attachment &a : done) {
            try {
                db.detach(a.alias);
            } catch (const DbError &) {
            }
        }
    }
};
} // namespace

void Database::runTranslated(const QString &sql, const QString &prefix, RecordSet *into)
{
    const TranslatedSql t = translateSql(sql);
    Attached att{*this, {}};
    for (const Attachment &a : t.attachments) {
        attach(a.path, a.password, a.alias);
        att.done << a;
    }
    run(prefix + t.sql, into);
}

void Database::execute(const QString &sql) { runTranslated(sql, QString(), nullptr); }

PreparedStatement Database::prepare(const QString &sql)
{
    if (!m_db)
        throw DbError("Database is closed.");
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), text.size(), &stmt, nullptr) != SQLITE_OK || !stmt) {
        if (stmt)
            sqlite3_finalize(stmt);
        failStatement(m_db, sql);
    }
    return PreparedStatement(m_db, stmt, sql);
}

PreparedStatement::~PreparedStatement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

PreparedStatement::PreparedStatement(PreparedStatement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_sql(std::move(other.m_sql))
{
}

void PreparedStatement::bindText(int index, const QString &value)
{
    const QByteArray text = value.toUtf8();
    if (sqlite3_bind_text(m_stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        failStatement(m_db, m_sql);
}

void PreparedStatement::run()
{
    const int rc = sqlite3_step(m_stmt);
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        failStatement(m_db, m_sql);
}

RecordSet Database::openRecordset(const QString &sql)
{
    RecordSet rs;
    runTranslated(sql, QString(), &rs);
    return rs;
}

QStringList Database::queryPlan(const QString &sql)
{
    RecordSet rs;
    runTranslated(sql, QStringLiteral("EXPLAIN QUERY PLAN "), &rs);
    QStringList steps;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        steps << rs.text(QStringLiteral("detail"));
    return steps;
}

void Database::createTable(const QString &table, const QList<FieldDef> &fields)
{
    QStringList cols, numbers;
    for (const FieldDef &f : fields) {
        switch (f.type) {
        case FieldType::Text:
            cols << quoteIdent(f.name) + QStringLiteral(" TEXT(%1) COLLATE NOCASE").arg(f.size);
            break;
        case FieldType::Integer:
            cols << quoteIdent(f.name) + QStringLiteral(" SMALLINT");
            numbers << f.name;
            break;
        case FieldType::Double:
            cols << quoteIdent(f.name) + QStringLiteral(" DOUBLE");
            numbers << f.name;
            break;
        }
    }
    run(QStringLiteral("CREATE TABLE ") + quoteIdent(table) + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + u')',
        nullptr);
    if (numbers.isEmpty())
        return;
    // The old engine stores a text that is no number (an empty text above all) in a number
    // field as Null; SQLite would keep the text. These triggers put the Null back.
    QStringList when, set, names;
    for (const QString &n : numbers) {
        const QString q = quoteIdent(n);
        when << QStringLiteral("typeof(NEW.%1) = 'text'").arg(q);
        set << QStringLiteral("%1 = CASE WHEN typeof(%1) = 'text' THEN NULL ELSE %1 END").arg(q);
        names << q;
    }
    const QString body = QStringLiteral(" ON ") + quoteIdent(table) + QStringLiteral(" WHEN ") + when.join(QStringLiteral(" OR "))
                         + QStringLiteral(" BEGIN UPDATE ") + quoteIdent(table) + QStringLiteral(" SET ")
                         + set.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = NEW.rowid; END");
    run(QStringLiteral("CREATE TRIGGER ") + quoteIdent(QStringLiteral("tv_%1_insert").arg(table)) + QStringLiteral(" AFTER INSERT")
            + body,
        nullptr);
    run(QStringLiteral("CREATE TRIGGER ") + quoteIdent(QStringLiteral("tv_%1_update").arg(table)) + QStringLiteral(" AFTER UPDATE OF ")
            + names.join(QStringLiteral(", ")) + body,
        nullptr);
}

QList<FieldDef> Database::fields(const QString &table)
{
    RecordSet rs;
    run(QStringLiteral("PRAGMA table_info(") + quoteIdent(table) + u')', &rs);
    QList<FieldDef> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        FieldDef f;
        f.name = rs.text(QStringLiteral("name"));
        const QString type = rs.text(QStringLiteral("type")).toUpper();
        if (type.startsWith(QLatin1String("SMALLINT"))) {
            f.type = FieldType::Integer;
        } else if (type.startsWith(QLatin1String("DOUBLE"))) {
            f.type = FieldType::Double;
        } else {
            f.type = FieldType::Text;
            const int open = type.indexOf(u'(');
            f.size = open < 0 ? 255 : type.mid(open + 1, type.indexOf(u')') - open - 1).toInt();
        }
        out << f;
    }
    return out;
}

QStringList Database::tables()
{
    RecordSet rs = openRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << rs.text(QStringLiteral("name"));
    return out;
}

void Database::attach(const QString &path, const QString &password, const QString &alias)
{
    // ATTACH would quietly create a missing file, and take an empty one for a new database.
    requireDatabaseFile(path);
    QByteArray key = rawKeyFor(path, password);
    if (key.isEmpty())
        key = password.toUtf8();
    run(QStringLiteral("ATTACH DATABASE '") + sqlLiteralText(path) + QStringLiteral("' AS ") + quoteIdent(alias)
            + QStringLiteral(" KEY '") + sqlLiteralText(QString::fromUtf8(key)) + u'\'',
        nullptr);
    try {
        run(QStringLiteral("SELECT count(*) FROM ") + quoteIdent(alias) + QStringLiteral(".sqlite_master"), nullptr);
    } catch (const DbError &) {
        detach(alias);
        throw;
    }
}

void Database::detach(const QString &alias)
{
    run(QStringLiteral("DETACH DATABASE ") + quoteIdent(alias), nullptr);
}

} // namespace platform
