/*
 * Checks a detached Ed25519 signature over bytes in memory or over a whole file. Both public forms
 * end in one helper, which answers false for a bad signature and for a failure inside OpenSSL
 * alike, so a caller cannot tell the two apart.
 */
#include "platform/system/SignedFile.h"

#include <QFile>

#include <openssl/evp.h>

namespace sys {
namespace {

bool verifyBytes(const unsigned char* data, size_t size, const QByteArray& signature,
                 const QByteArray& publicKey) {
    // Both lengths are settled before OpenSSL sees the pointers, so an empty or cut-off key or
    // signature is simply a failed check.
    if (signature.size() != SignedFile::kSignatureBytes || publicKey.size() != SignedFile::kPublicKeyBytes)
        return false;
    EVP_PKEY* key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char*>(publicKey.constData()),
                                                static_cast<size_t>(publicKey.size()));
    if (!key)
        return false;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // Ed25519 signs the message itself, in one pass: no digest is named.
    const bool ok = ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1 &&
                    EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(signature.constData()),
                                     static_cast<size_t>(signature.size()), data, size) == 1;
    // Reached on success and failure alike; the context may be null here, which the free call
    // accepts.
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok;
}

} // namespace

bool SignedFile::verify(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey) {
    return verifyBytes(reinterpret_cast<const unsigned char*>(data.constData()),
                       static_cast<size_t>(data.size()), signature, publicKey);
}

bool SignedFile::verify(const QString& path, const QByteArray& signature, const QByteArray& publicKey) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A mapping of zero length cannot be made, so an empty file is checked as an empty message,
    // which can have a valid signature of its own.
    if (file.size() == 0)
        return verifyBytes(reinterpret_cast<const unsigned char*>(""), 0, signature, publicKey);
    // Mapped, not read: an updater is checked without a second copy of it in memory.
    const uchar* bytes = file.map(0, file.size());
    if (!bytes)
        return false;
    const bool ok = verifyBytes(bytes, static_cast<size_t>(file.size()), signature, publicKey);
    // The mapped bytes are gone after this, so the result is computed first.
    file.unmap(const_cast<uchar*>(bytes));
    return ok;
}

} // namespace sys
