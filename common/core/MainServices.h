// Small services of the main window: the term digit, the catalogue caption, the Windows
// version text, and the helpers that nothing in the program calls yet.
#pragma once

#include "common/core/CatalogDb.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace common {

// The caption of the main window before any catalogue is known.
inline constexpr char designCaption[] = "Tavolin 1.6B";
// The title of the boxes that speak for the program as a whole.
inline constexpr char programTitle[] = "Tavolin";

// Term code to the digit of the year-and-term number: "1"->"1", "2"->"2", "S"->"3",
// "W"->"4"; anything else (lower case included) gives "".
QString valht2(const QString &term);

// The catalogue's year and term as the last `log` row names them.
struct CatalogTerm {
    QString year; // the first four characters of the log text
    QString code; // "1", "2", "S" (summer) or "W" (winter); otherwise the sixth character as is
    bool operator==(const CatalogTerm &) const = default;
};

// Reads a `log` text such as "2014 여름학기 수강편람".
CatalogTerm termFromLog(const QString &logText);

// "Tavolin 1.6B - [2014년 여름학기]".
QString catalogCaption(const CatalogTerm &term);

struct CatalogTitle {
    CatalogTerm term;
    QString caption;
};

// What the window's caption and its `catyear`/`catterm` become from the catalogue at path:
// nothing when the file is missing, `log` is empty or the database cannot be read (the
// window then keeps what it had).
std::optional<CatalogTitle> titlereloader(const QString &path = catalogPath());

// The Windows version text `osversion`. The registry is reached through a reader, so that a
// platform without one (this one) and tests can answer for it.
struct RegistryRead {
    bool keyOpened = false;
    // The stored string without its terminating zero; nullopt when the read itself failed.
    std::optional<QByteArray> value;
};
using RegistryReader = std::function<RegistryRead(const QString &key, const QString &valueName)>;
// An empty function restores the platform's reader, which finds no key here.
void setRegistryReader(RegistryReader reader);

// One value read into a buffer of 256 single-byte characters: "<Error>" when the read failed
// or the value with its terminating zero does not fit; the value otherwise.
QString regvalue(const std::optional<QByteArray> &stored);

// Stores the version in osversion; leaves it unchanged when the key cannot be opened.
void identifyOS(QString &osversion);

// Seconds since midnight, rounded half to even, plus seconds: the deadline of a wait loop.
int TimeToQuit(int seconds);

// Drops `log`, then `sugang`, from the catalogue at path. A missing table throws DbError.
void DBdropper(const QString &path = catalogPath());

} // namespace common
