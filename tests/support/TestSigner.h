#pragma once

#include <QByteArray>

typedef struct evp_pkey_st EVP_PKEY;

namespace testenv {

// An Ed25519 key pair of the test's own, made fresh for each signer: it
// signs what the test serves as the maker's files, and its public key is
// the one the test tells the program to trust.
class TestSigner {
public:
    TestSigner();
    ~TestSigner();
    TestSigner(const TestSigner&) = delete;
    TestSigner& operator=(const TestSigner&) = delete;

    bool ok() const { return m_key != nullptr; }
    QByteArray publicKey() const;                  // the raw 32 bytes
    QByteArray sign(const QByteArray& data) const; // the raw 64 bytes

private:
    EVP_PKEY* m_key = nullptr;
};

} // namespace testenv
