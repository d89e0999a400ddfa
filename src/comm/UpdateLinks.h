#pragma once

#include <QByteArray>
#include <QString>

namespace comm {

// Where the update check looks and whom it trusts: the maker's web server
// (`UpdateServer`, https) and, on it, the program page, the updater and the
// updater's detached signature, and the maker's public key that the
// signature must answer to. Settings of section "Links", read and never
// written; the key's default is the one the program carries.
struct UpdateLinks {
    QString UpdateServer; // scheme and host, no "/" at the end
    QString signatureUrl; // the updater's Ed25519 signature: 64 bytes, or their base64
    QByteArray publicKey; // the maker's Ed25519 public key, 32 bytes; empty when the setting is none

    QString pageUrl() const { return UpdateServer + QStringLiteral("/progs/"); }
    QString updaterUrl() const { return UpdateServer + QStringLiteral("/gallery/UpdateVKR.txt"); }

    static UpdateLinks read();
    // The maker's key as the program carries it, in base64.
    static QString builtInKey() { return QStringLiteral("0fFOVNGqPHnABth0DtR3j5NwDAvpBK2cdrEbQtZ72gY="); }
    // 32 bytes from their base64; empty for anything else.
    static QByteArray keyFromBase64(const QString& text);
};

} // namespace comm
