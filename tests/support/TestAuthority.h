// A certificate authority made at test time with the openssl command, and server certificates
// it signs, for https servers on 127.0.0.1: a trusted one, one for another name, an expired one,
// and one from an authority nobody trusts. Every key is an elliptic-curve key (P-256): made in a
// moment, where an RSA key of the same strength takes long on a busy machine.
#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

class TestAuthority
{
public:
    TestAuthority();

    // Whether the authority was made (the openssl command ran).
    bool isValid() const { return m_valid; }
    // The authority's certificate (PEM), for platform::setWebAuthorityFileForTests.
    QString authorityFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }

    // A server's certificate and key for the names in subjectAltName form
    // ("DNS:localhost,IP:127.0.0.1"), signed by this authority; valid now unless expired (then
    // it was valid through 2020 only). An empty configuration when openssl failed.
    QSslConfiguration server(const QString &names, bool expired = false);
    // The same signed by another authority, made here and trusted by no one.
    QSslConfiguration fromUnknownAuthority(const QString &names);

private:
    bool makeAuthority(const QString &name);
    bool openssl(const QStringList &arguments);
    QSslConfiguration sign(const QString &authority, const QString &names, bool expired);

    QTemporaryDir m_dir;
    bool m_valid = false;
    int m_issued = 0;
};
