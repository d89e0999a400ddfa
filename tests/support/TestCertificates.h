#pragma once

#include <QString>
#include <QStringList>

namespace testenv {

// A certificate authority of the test's own and a server certificate it
// issued, written as PEM files into `folder`: the server is named by
// `names` ("DNS:localhost", "IP:127.0.0.1"). A client trusts the authority
// only when told to (its CA file); otherwise the certificate is an unknown
// one, as a forged server's would be.
class TestCertificates {
public:
    explicit TestCertificates(const QString& folder,
                              const QStringList& names = {QStringLiteral("DNS:localhost"),
                                                          QStringLiteral("IP:127.0.0.1")});
    bool ok() const { return m_ok; }
    QString caFile() const { return m_ca; }
    QString certificateFile() const { return m_certificate; }
    QString keyFile() const { return m_key; }

private:
    bool m_ok = false;
    QString m_ca;
    QString m_certificate;
    QString m_key;
};

} // namespace testenv
