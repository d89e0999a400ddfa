/*
 * Holds one Ed25519 key pair for the object's life and signs with it through OpenSSL. When the key
 * could not be made, m_key is null, and publicKey() and sign() return an empty array, as they do
 * when an OpenSSL call fails.
 */
#include "support/TestSigner.h"

#include <openssl/evp.h>

namespace testenv {

TestSigner::TestSigner() : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}

TestSigner::~TestSigner() {
    EVP_PKEY_free(m_key);
}

QByteArray TestSigner::publicKey() const {
    QByteArray key(32, '\0');
    size_t size = static_cast<size_t>(key.size());
    if (!m_key ||
        EVP_PKEY_get_raw_public_key(m_key, reinterpret_cast<unsigned char*>(key.data()), &size) != 1)
        return {};
    return key;
}

QByteArray TestSigner::sign(const QByteArray& data) const {
    QByteArray signature(64, '\0');
    size_t size = static_cast<size_t>(signature.size());
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // The digest stays null because Ed25519 does its own hashing, and the data must go in whole,
    // in one call.
    const bool ok = ctx && m_key && EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key) == 1 &&
                    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &size,
                                   reinterpret_cast<const unsigned char*>(data.constData()),
                                   static_cast<size_t>(data.size())) == 1;
    EVP_MD_CTX_free(ctx);
    return ok ? signature : QByteArray();
}

} // namespace testenv
