// A small record-set database layer over SQLCipher: keyed files, statements in the old
// engine's dialect, record sets read whole at open.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class StartHold;

// What kind of failure a DbError is, so that every caller tells a person the same thing:
// Damaged: the file is damaged, is not a database of ours (a wrong password reads so, and so
// do an empty file and a file without the tables or fields a statement names), or cannot be
// opened; Busy: another program holds the file's lock past the wait; Statement: any other
// failure of a statement.
enum class DbFailure { Damaged, Busy, Statement };

// Every failure of the engine: a file that will not open, a wrong password, a refused
// statement, an unknown field. The message is the engine's own, the code the engine's result
// code (an ordinary error where the layer itself refuses). The message never holds the text of
// the statement that failed, so that whoever shows it to a person shows no statement (one can
// run to thousands of characters); the statement is kept apart for whoever looks into it.
class DbError : public std::runtime_error {
public:
    explicit DbError(const std::string &what, int code = 1);
    explicit DbError(const char *what, int code = 1) : DbError(std::string(what), code) {}
    DbError(const std::string &what, int code, DbFailure failure, const QString &statement = QString());
    int code() const { return m_code; }
    DbFailure failure() const { return m_failure; }
    // The statement that failed; empty where no statement was run (opening, the key, a field).
    const QString &statement() const { return m_statement; }
    // A statement failure that lies in the statement itself (its form, its size, a rule of the
    // table) rather than in reading or writing the file: running it again fails the same way.
    bool refusedStatement() const;
    // The kind of an engine result code (its primary part decides).
    static DbFailure classify(int code);
    // Why it failed, as a person is told it: a Korean reason for every failure of the file, the
    // disk or the machine (a full disk, a read or write error, a read-only file, a file that
    // will not open or is damaged, a file without the tables or fields a statement names, too
    // little memory, a file in use); the engine's own words for a statement it refused as it
    // stands.
    QString reason() const;

private:
    int m_code;
    DbFailure m_failure;
    QString m_statement;
};

enum class FieldType { Text, Integer, Double };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 255; // text only; the engine keeps longer texts whole
    bool operator==(const FieldDef &) const = default;
};

// The rows of one SELECT, read whole when it was opened, with a current-row cursor.
// Nothing holds the file while a caller walks it, so a walk may pump messages for as long
// as it likes; a handler that moves the set to its last row ends such a walk after that row.
class RecordSet {
public:
    RecordSet() = default;

    bool isOpen() const { return m_open; }
    void close();

    // Before the first row / after the last. Both at once: the set is empty (or closed).
    bool bof() const { return !m_open || m_rowCount == 0 || m_pos < 0; }
    bool eof() const { return !m_open || m_rowCount == 0 || m_pos >= m_rowCount; }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();

    // All rows: the set was read whole at open.
    int recordCount() const { return m_open ? rowCount() : 0; }

    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int i) const { return m_names.value(i); }
    // Field of the current row by name, case-blind. Null is an invalid QVariant, an empty
    // text a valid empty QString. An unknown name or no current row throws DbError.
    QVariant value(const QString &field) const;
    QVariant value(int field) const;
    bool isNull(const QString &field) const { return !value(field).isValid(); }
    // The field as text: numbers in their shortest form ("30", "3.5"), Null as "".
    QString text(const QString &field) const;

private:
    friend class Database;
    // One field value; texts live in m_texts, so a large set costs two allocations, not one
    // per field.
    struct Cell {
        enum Type : unsigned char { Null, Integer, Real, Text } type = Null;
        union {
            qint64 i;
            double d;
            struct {
                qint32 offset, length;
            } t;
        };
    };
    int rowCount() const { return m_rowCount; }
    int column(const QString &field) const;
    QVariant cellValue(int field) const;

    bool m_open = false;
    QStringList m_names;
    std::vector<Cell> m_cells; // row by row
    QString m_texts;
    int m_rowCount = 0;
    int m_pos = 0;
};

// One open keyed file. Move-only; closes itself when destroyed.
class Database {
public:
    Database() = default;
    ~Database();
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // A new encrypted file keyed with password; an existing file is an error.
    static Database create(const QString &path, const QString &password);
    // Opens an existing file shared and writable; a missing file, an empty one (which the
    // engine would take for a new database) or a wrong password throws, the file untouched.
    static Database open(const QString &path, const QString &password);

    bool isOpen() const { return m_db != nullptr; }
    void close();

    // Runs one statement of the old dialect; throws DbError when the engine refuses it.
    void execute(const QString &sql);
    // Rows changed by the last execute.
    int rowsAffected() const { return m_changes; }
    // Opens a SELECT of the old dialect and reads it whole.
    RecordSet openRecordset(const QString &sql);
    // The engine's plan for a statement of the old dialect, translated as execute and
    // openRecordset translate it, one step a line ("SEARCH TABLE sugang USING INDEX ...").
    // Nothing is run. Tests hold the hot statements to their indexes with it.
    QStringList queryPlan(const QString &sql);
    // Compiles a statement the program builds itself and never shows, to be run many times with
    // its values bound. Its text is the engine's own: no old-dialect translation.
    class PreparedStatement prepare(const QString &sql);

    // A table of the given fields, in order; no key, index or constraint.
    void createTable(const QString &table, const QList<FieldDef> &fields);
    // The fields of a table as created (case as stored), in order.
    QList<FieldDef> fields(const QString &table);
    QStringList tables();

    // Makes another keyed file reachable as alias.table until detach or close; a missing or
    // empty file throws as open does.
    void attach(const QString &path, const QString &password, const QString &alias);
    void detach(const QString &alias);

private:
    friend class Transaction;
    explicit Database(sqlite3 *db) : m_db(db) {}
    void run(const QString &sql, RecordSet *into);
    // A statement of the old dialect translated, prefix put before it, run with the files it
    // names attached for its length.
    void runTranslated(const QString &sql, const QString &prefix, RecordSet *into);

    sqlite3 *m_db = nullptr;
    int m_changes = 0;
};

// A compiled statement of one open database (Database::prepare), which must outlive it.
class PreparedStatement {
public:
    ~PreparedStatement();
    PreparedStatement(PreparedStatement &&other) noexcept;
    PreparedStatement &operator=(PreparedStatement &&) = delete;
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    // Binds the text to the parameter at index (from 1); kept until the next run.
    void bindText(int index, const QString &value);
    // Runs it once with the bound values, then clears them; throws DbError when refused.
    void run();

private:
    friend class Database;
    PreparedStatement(sqlite3 *db, sqlite3_stmt *stmt, const QString &sql) : m_db(db), m_stmt(stmt), m_sql(sql) {}
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
};

// One transaction on an open database, for the length of a scope: begun when made, kept by
// commit(). A scope left without commit, because a statement threw on the way, undoes every
// statement since the begin, so no half-written batch stays behind. The database must outlive
// it and stay where it is.
class Transaction {
public:
    // Throws DbError when the engine will not begin (a transaction is already open, say).
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Keeps the statements; one disk sync for all of them. Throws DbError when the engine
    // refuses, and the transaction is then still open: commit may be tried again, and the end
    // of the scope undoes it otherwise. After a commit that succeeded it does nothing.
    void commit();

private:
    Database &m_db;
    bool m_open = false;
};

// Doubles every apostrophe, for a text going between apostrophes in a statement.
QString sqlLiteralText(const QString &s);

// The raw-key text for a password and a file's 16-byte salt ("x'<key hex><salt hex>'"),
// derived once per process for each pair; empty when the file has no salt yet.
QByteArray rawKeyFor(const QString &path, const QString &password);

// Derives the raw key of the file at path on a thread of its own, so that the derivation runs
// beside whatever the caller does next; an open of the file meanwhile waits for its result
// instead of deriving it again, and a file replaced since (another salt) gets its own. Nothing
// is derived for a file that is missing or has no salt yet. The key stays in this process's
// memory, as every derived key does. The destructor waits for the thread.
// The thread makes no object of the toolkit (it reads the salt with the system's own calls), so
// that it may run before the application object exists; hold, when given, holds it once the
// salt is read.
class KeyAhead
{
public:
    KeyAhead(const QString &path, const QString &password, StartHold *hold = nullptr);
    ~KeyAhead();
    KeyAhead(const KeyAhead &) = delete;
    KeyAhead &operator=(const KeyAhead &) = delete;

private:
    std::thread m_thread;
};

} // namespace platform
