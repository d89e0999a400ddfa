#pragma once

#include <QByteArray>
#include <QString>

namespace sys {

// A file checked against its maker's detached Ed25519 signature (RFC 8032,
// through OpenSSL): only the holder of the private key could have made a
// signature that the public key accepts for exactly these bytes.
class SignedFile {
public:
    static constexpr int kPublicKeyBytes = 32;
    static constexpr int kSignatureBytes = 64;

    // True when `signature` (64 bytes) is a signature of the whole file at
    // `path` under `publicKey` (32 bytes, the raw key). False for anything
    // else: a file that cannot be read, a key or signature of the wrong size.
    static bool verify(const QString& path, const QByteArray& signature, const QByteArray& publicKey);
    static bool verify(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);
};

} // namespace sys
