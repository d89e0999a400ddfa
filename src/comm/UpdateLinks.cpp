/*
 * Builds the update check's addresses and key from the settings. The signature's default address
 * is derived from the server's, so the server is read and trimmed first.
 */
#include "comm/UpdateLinks.h"

#include "platform/system/SettingsStore.h"
#include "platform/system/SignedFile.h"

namespace comm {

QByteArray UpdateLinks::keyFromBase64(const QString& text) {
    // Strict decoding: a stray character inside the text spoils the whole key instead of being
    // skipped.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != sys::SignedFile::kPublicKeyBytes)
        return {};
    return decoded.decoded;
}

UpdateLinks UpdateLinks::read() {
    const sys::SettingsStore store;
    const QString section = QStringLiteral("Links");
    UpdateLinks links;
    links.UpdateServer =
        store.value(section, QStringLiteral("UpdateServer"), QStringLiteral("https://velkora.example.org"));
    while (links.UpdateServer.endsWith(u'/'))
        links.UpdateServer.chop(1);
    links.signatureUrl = store.value(section, QStringLiteral("UpdateSignature"),
                                     links.UpdateServer + QStringLiteral("/gallery/UpdateVKR.sig"));
    links.publicKey = keyFromBase64(store.value(section, QStringLiteral("UpdateKey"), builtInKey()));
    return links;
}

} // namespace comm
