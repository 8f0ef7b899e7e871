// Small services of the main window.
#include "common/core/MainServices.h"

#include "platform/core/Runtime.h"

#include <QFile>

#include <cmath>

namespace common {

QString valht2(const QString &term)
{
    if (term == u"1")
        return QStringLiteral("1");
    if (term == u"2")
        return QStringLiteral("2");
    if (term == u"S")
        return QStringLiteral("3");
    if (term == u"W")
        return QStringLiteral("4");
    return QString();
}

CatalogTerm termFromLog(const QString &logText)
{
    CatalogTerm t;
    t.year = logText.left(4);
    t.code = logText.mid(5, 1);
    if (t.code == u"여")
        t.code = QStringLiteral("S");
    else if (t.code == u"겨")
        t.code = QStringLiteral("W");
    return t;
}

QString catalogCaption(const CatalogTerm &term)
{
    QString word = term.code;
    if (word == u"S")
        word = QStringLiteral("여름");
    else if (word == u"W")
        word = QStringLiteral("겨울");
    return QString::fromLatin1(designCaption) + QStringLiteral(" - [") + term.year + QStringLiteral("년 ") + word
           + QStringLiteral("학기]");
}

std::optional<CatalogTitle> titlereloader(const QString &path)
{
    if (!QFile::exists(path))
        return std::nullopt;
    try {
        platform::Database catdb = openCatalog(path);
        platform::RecordSet catrs = catdb.openRecordset(QStringLiteral("SELECT * FROM log"));
        if (catrs.bof() && catrs.eof())
            return std::nullopt;
        catrs.moveLast();
        // A Null log text names no term: the caption and the members stay as they were,
        // rather than becoming "Tavolin 1.6B - [년 학기]".
        if (catrs.isNull(QStringLiteral("log")))
            return std::nullopt;
        CatalogTitle title;
        title.term = termFromLog(catrs.text(QStringLiteral("log")));
        title.caption = catalogCaption(title.term);
        return title;
    } catch (const platform::DbError &) {
        return std::nullopt; // an unreadable catalogue leaves the caption as it was
    }
}

namespace {
RegistryReader &registryReader()
{
    static RegistryReader reader;
    return reader;
}
} // namespace

void setRegistryReader(RegistryReader reader) { registryReader() = std::move(reader); }

QString regvalue(const std::optional<QByteArray> &stored)
{
    constexpr int bufferSize = 256;
    if (!stored || stored->size() + 1 > bufferSize)
        return QStringLiteral("<Error>");
    return QString::fromLocal8Bit(*stored);
}

void identifyOS(QString &osversion)
{
    const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
    const QString name = QStringLiteral("CurrentVersion");
    // Without a registry the key cannot be opened, and the text stays as it was.
    const RegistryRead read = registryReader() ? registryReader()(key, name) : RegistryRead{};
    if (!read.keyOpened)
        return;
    osversion = regvalue(read.value);
}

int TimeToQuit(int seconds)
{
    const double now = platform::now().time().msecsSinceStartOfDay() / 1000.0;
    // nearbyint rounds halves to the even number in the default rounding mode.
    return static_cast<int>(std::nearbyint(now)) + seconds;
}

void DBdropper(const QString &path)
{
    platform::Database db = openCatalog(path);
    db.execute(QStringLiteral("DROP TABLE log"));
    db.execute(QStringLiteral("DROP TABLE sugang"));
}

} // namespace common
