/*
 * Turns a text into a printable sealed string and back, under a key read from its file on each
 * call. Sealing may create that key; opening only looks for it, since a new key could open nothing
 * sealed earlier. Both directions share one byte layout, nonce, sealed text, tag, and must change
 * together. The purpose is authenticated but not stored, so a caller has to give the same bytes
 * both times.
 */
#include "platform/system/ProtectedData.h"

#include "platform/system/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace sys {
namespace {

constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
const QLatin1String kPrefix("v1:");

// Frees the context on every early return. The constructor call may yield null, so users test ctx
// before the first EVP call; freeing null does nothing.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<QByteArray> readKey(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte more than a key has, so a longer file yields 33 bytes and is refused just
    // as a shorter one is.
    QByteArray key = file.read(kKeyBytes + 1);
    if (key.size() != kKeyBytes)
        return std::nullopt;
    // A key file that others may read is taken back to the user alone.
    const QFileDevice::Permissions others =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    if (file.permissions() & others)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return key;
}

// The key, made on first use. Two programs making it at once agree on the
// one that was written first.
std::optional<QByteArray> key(bool create) {
    const QString path = ProtectedData::keyFilePath();
    if (auto existing = readKey(path))
        return existing;
    // A key file that exists but could not be used is left alone: writing a new key over it would
    // make everything sealed under the old one impossible to open.
    if (!create || QFileInfo::exists(path))
        return std::nullopt;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QByteArray fresh(kKeyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(fresh.data()), kKeyBytes) != 1)
        return std::nullopt;
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL makes the open fail if the file has appeared since the check above; the fresh bytes
    // are then dropped and the key is taken from the file.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return readKey(path);
    // A short write counts as failure, and fsync comes before the key is used, so that no value is
    // handed out sealed under a key that never reached the disk.
    const bool written = ::write(fd, fresh.constData(), kKeyBytes) == kKeyBytes && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        // A partial file left here would fail the size check in readKey and, because it exists,
        // also stop a new key from being made.
        QFile::remove(path);
        return std::nullopt;
    }
    return fresh;
}

} // namespace

QString ProtectedData::keyFilePath() {
    return userFolder() + QStringLiteral("/velkora.key");
}

std::optional<QString> ProtectedData::protect(const QString& plain, const QByteArray& purpose) {
    const std::optional<QByteArray> k = key(true);
    if (!k)
        return std::nullopt;
    const QByteArray text = plain.toUtf8();
    QByteArray nonce(kNonceBytes, '\0');
    // GCM must not see the same nonce twice under one key, so each call draws a new one; the same
    // text therefore seals differently each time.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceBytes) != 1)
        return std::nullopt;
    CipherContext c;
    QByteArray sealed(text.size() + kTagBytes, '\0');
    int len = 0;
    int total = 0;
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    // The order matters: cipher, nonce length, then key and nonce. The update with a null output
    // feeds in the purpose as associated data, which has to come before the text.
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(k->constData()),
                           reinterpret_cast<const unsigned char*>(nonce.constData())) != 1 ||
        EVP_EncryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(purpose.constData()),
                          static_cast<int>(purpose.size())) != 1 ||
        EVP_EncryptUpdate(c.ctx, out, &len, reinterpret_cast<const unsigned char*>(text.constData()),
                          static_cast<int>(text.size())) != 1)
        return std::nullopt;
    total = len;
    if (EVP_EncryptFinal_ex(c.ctx, out + total, &len) != 1)
        return std::nullopt;
    total += len;
    if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, out + total) != 1)
        return std::nullopt;
    // A text of 5 bytes gives 5 + 16 = 21 bytes here, 33 with the nonce, 44 characters in base64
    // and 47 with the prefix.
    sealed.resize(total + kTagBytes);
    return kPrefix + QString::fromLatin1((nonce + sealed).toBase64());
}

std::optional<QString> ProtectedData::unprotect(const QString& stored, const QByteArray& purpose) {
    if (!stored.startsWith(kPrefix))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // An empty text seals to exactly 12 + 16 = 28 bytes, so that length is still accepted.
    if (!decoded || decoded.decoded.size() < kNonceBytes + kTagBytes)
        return std::nullopt;
    const std::optional<QByteArray> k = key(false);
    if (!k)
        return std::nullopt;
    const QByteArray& blob = decoded.decoded;
    const QByteArray nonce = blob.left(kNonceBytes);
    const QByteArray tag = blob.right(kTagBytes);
    // What lies between nonce and tag: of a 33-byte blob, the 5 bytes starting at offset 12.
    const QByteArray sealed = blob.mid(kNonceBytes, blob.size() - kNonceBytes - kTagBytes);
    CipherContext c;
    QByteArray text(sealed.size() + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(text.data());
    int len = 0;
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) != 1 ||
        EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(k->constData()),
                           reinterpret_cast<const unsigned char*>(nonce.constData())) != 1 ||
        EVP_DecryptUpdate(c.ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(purpose.constData()),
                          static_cast<int>(purpose.size())) != 1 ||
        EVP_DecryptUpdate(c.ctx, out, &len, reinterpret_cast<const unsigned char*>(sealed.constData()),
                          static_cast<int>(sealed.size())) != 1)
        return std::nullopt;
    int total = len;
    QByteArray tagCopy = tag;
    // The tag is compared only in the final call. Until that succeeds the decrypted bytes are
    // unproven, so nothing of them is returned on failure.
    if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tagCopy.data()) != 1 ||
        EVP_DecryptFinal_ex(c.ctx, out + total, &len) != 1)
        return std::nullopt;
    total += len;
    text.resize(total);
    return QString::fromUtf8(text);
}

} // namespace sys
