// Runs statements written in the old engine's SQL dialect on SQLCipher: the rewrite of the
// few forms SQLite does not share. The program keeps, shows and compares the old text;
// only the engine sees the rewritten one.
#pragma once

#include <QList>
#include <QString>

namespace platform {

// Another keyed file named in brackets inside a statement, "[<path>;PWD=<password>].table"
// or "[;database=<path>;pwd=<password>].table": it is attached under alias for the one
// statement and detached again.
struct Attachment {
    QString path;
    QString password;
    QString alias;
    bool operator==(const Attachment &) const = default;
};

// The collation that compares texts case-blind, folding every character as LIKE does.
inline constexpr char kFoldCollation[] = "tvfold";

struct TranslatedSql {
    QString sql;
    QList<Attachment> attachments;
};

// Rewrites, outside string literals only:
//  - double-quoted texts become apostrophe literals;
//  - a bracketed connect string becomes the alias of an attached file;
//  - "update (select ... from A as a inner join B as b on <cond>) set a.x = <expr>, ..."
//    becomes a correlated UPDATE of A (SQLite has no UPDATE ... FROM);
//  - left, right, mid, len become the engine's functions of the same meaning
//    (tv_left, tv_right, tv_mid, tv_len);
//  - "&" and "+" become tv_cat and tv_plus, keeping the old operator precedence
//    (* / over + - over &).
//  - every text comparison (=, <>, <, >, <=, >=) and every ORDER BY term of a SELECT, UPDATE
//    or DELETE names the collation kFoldCollation, which the database layer registers.
// A statement that needs none of this comes back unchanged.
TranslatedSql translateSql(const QString &sql);

} // namespace platform
