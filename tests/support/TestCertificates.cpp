/*
 * Makes a self-signed authority and a server certificate signed with its key, then writes both
 * certificates and the server's key as PEM files. The constructor does this in a fixed order, as
 * the server's extensions draw on the finished authority. A checked step that fails ends the work
 * with m_ok still false, so ok() is to be asked before the files are used. The authority's own key
 * is not written and goes when the constructor returns.
 */
#include "support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace testenv {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

// OpenSSL builds the extension from its configuration text. "hash" reads the public key of cert
// and "keyid:always" the key identifier of issuer, so both must be in place before the call.
// X509_add_ext stores a copy, hence the free whether it worked or not.
bool addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_nconf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return added;
}

// A null issuer makes the certificate name itself as its issuer. The result is still unsigned: the
// caller adds the extensions first, because the signature covers them.
Cert makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, long serial) {
    Cert cert(X509_new());
    // Versions count from zero, so 2 means X.509 v3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), issuer ? X509_get_subject_name(issuer) : name);
    return cert;
}

bool writeKey(const QString& path, EVP_PKEY* key) {
    BIO* bio = BIO_new_file(path.toLocal8Bit().constData(), "w");
    if (!bio)
        return false;
    // No cipher and no passphrase: the key is written unencrypted, readable without a prompt.
    const bool ok = PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    BIO_free(bio);
    return ok;
}

bool writeCert(const QString& path, X509* cert) {
    BIO* bio = BIO_new_file(path.toLocal8Bit().constData(), "w");
    if (!bio)
        return false;
    const bool ok = PEM_write_bio_X509(bio, cert) == 1;
    BIO_free(bio);
    return ok;
}

} // namespace

TestCertificates::TestCertificates(const QString& folder, const QStringList& names)
    : m_ca(folder + QStringLiteral("/test-ca.pem")), m_certificate(folder + QStringLiteral("/server.pem")),
      m_key(folder + QStringLiteral("/server-key.pem")) {
    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey)
        return;
    Cert ca = makeCertificate(caKey.get(), "Velkora Test Authority", nullptr, 1);
    if (!addExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !addExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !addExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
        X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0)
        return;
    Cert server = makeCertificate(serverKey.get(), "localhost", ca.get(), 2);
    const QByteArray altNames = names.join(u',').toLatin1();
    if (!addExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !addExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth") ||
        !addExtension(server.get(), ca.get(), NID_subject_alt_name, altNames.constData()) ||
        !addExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always") ||
        X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0)
        return;
    m_ok = writeCert(m_ca, ca.get()) && writeCert(m_certificate, server.get()) &&
           writeKey(m_key, serverKey.get());
}

} // namespace testenv
