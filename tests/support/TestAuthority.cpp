#include "TestAuthority.h"
#include "Waits.h"

#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TestAuthority::TestAuthority()
{
    // `openssl ca` keeps its records in files: a minimal configuration for them.
    QFile config(m_dir.filePath(QStringLiteral("ca.cnf")));
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write("[ca]\ndefault_ca = test_ca\n"
                 "[test_ca]\ndatabase = index.txt\nnew_certs_dir = .\nserial = serial\n"
                 "default_md = sha256\npolicy = any\ncopy_extensions = copy\nunique_subject = no\n"
                 "[any]\ncommonName = supplied\n");
    config.close();
    QFile(m_dir.filePath(QStringLiteral("index.txt"))).open(QIODevice::WriteOnly);
    QFile serial(m_dir.filePath(QStringLiteral("serial")));
    if (!serial.open(QIODevice::WriteOnly))
        return;
    serial.write("1000\n");
    serial.close();
    m_valid = makeAuthority(QStringLiteral("ca")) && makeAuthority(QStringLiteral("unknown"));
}

bool TestAuthority::makeAuthority(const QString &name)
{
    return openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                    name + ".key", "-out", name + ".pem", "-days", "30", "-subj", "/CN=Tavolin test authority " + name,
                    "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
}

bool TestAuthority::openssl(const QStringList &arguments)
{
    QProcess run;
    run.setWorkingDirectory(m_dir.path());
    run.start(QStringLiteral("openssl"), arguments);
    if (!run.waitForFinished(waits::kHangMs) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        ADD_FAILURE() << "openssl " << arguments.join(' ').toStdString() << ": "
                      << run.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

QSslConfiguration TestAuthority::sign(const QString &authority, const QString &names, bool expired)
{
    const QString leaf = QStringLiteral("leaf%1").arg(++m_issued);
    if (!m_valid
        || !openssl({"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                     leaf + ".key", "-out", leaf + ".csr", "-subj", "/CN=" + names.section(',', 0, 0).section(':', 1),
                     "-addext", "subjectAltName=" + names}))
        return {};
    QStringList arguments{"ca", "-batch", "-config", "ca.cnf", "-cert", authority + ".pem", "-keyfile",
                          authority + ".key", "-in", leaf + ".csr", "-out", leaf + ".pem", "-notext"};
    if (expired)
        arguments << "-startdate" << "20200101000000Z" << "-enddate" << "20201231000000Z";
    else
        arguments << "-days" << "30";
    if (!openssl(arguments))
        return {};
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(readAll(m_dir.filePath(leaf + ".pem"))));
    tls.setPrivateKey(QSslKey(readAll(m_dir.filePath(leaf + ".key")), QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

QSslConfiguration TestAuthority::server(const QString &names, bool expired)
{
    return sign(QStringLiteral("ca"), names, expired);
}

QSslConfiguration TestAuthority::fromUnknownAuthority(const QString &names)
{
    return sign(QStringLiteral("unknown"), names, false);
}
