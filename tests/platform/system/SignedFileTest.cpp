/*
 * Signs a block of bytes with one key pair and checks it through both forms of verify, by file
 * path and by bytes in memory. Starting from a call that passes, it then varies the data, the
 * signature or the key, and ends with a missing and an empty file.
 */
#include "platform/system/SignedFile.h"
#include "support/TestSigner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using sys::SignedFile;
using testenv::TestSigner;

namespace {

TEST(SignedFile, OnlyTheSignersSignatureOfExactlyTheseBytesPasses) {
    const TestSigner maker;
    const TestSigner stranger;
    ASSERT_TRUE(maker.ok() && stranger.ok());
    const QByteArray data = QByteArray("MZ") + QByteArray(100000, 'u');
    const QByteArray signature = maker.sign(data);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("UpdateVKR.exe"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    // Closing writes out what is buffered, so verify finds the whole data under the path.
    file.close();
    EXPECT_TRUE(SignedFile::verify(path, signature, maker.publicKey()));
    EXPECT_TRUE(SignedFile::verify(data, signature, maker.publicKey()));

    QByteArray flipped = data;
    // Position 50000 falls inside the run of 'u', so 'v' is a real change.
    flipped[50000] = 'v';
    QByteArray badSignature = signature;
    badSignature[10] = static_cast<char>(badSignature[10] ^ 1);
    struct Case {
        const char* what;
        QByteArray data;
        QByteArray signature;
        QByteArray key;
    };
    // Each row differs from the passing call in one argument only, so a refusal can be put down to
    // that argument.
    const Case refused[] = {
        {"one byte changed", flipped, signature, maker.publicKey()},
        {"one byte longer", data + "x", signature, maker.publicKey()},
        {"another key", data, signature, stranger.publicKey()},
        {"another signer", data, stranger.sign(data), maker.publicKey()},
        {"signature altered", data, badSignature, maker.publicKey()},
        {"signature cut", data, signature.left(63), maker.publicKey()},
        {"no key", data, signature, QByteArray()},
        {"no signature", data, QByteArray(), maker.publicKey()},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(SignedFile::verify(c.data, c.signature, c.key)) << c.what;
    EXPECT_FALSE(
        SignedFile::verify(folder.filePath(QStringLiteral("missing")), signature, maker.publicKey()));
    // An empty file is a message like any other.
    const QString empty = folder.filePath(QStringLiteral("empty"));
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    // The signature made over no bytes passes, while the one made over the full data fails below:
    // being empty neither passes nor fails a file by itself.
    EXPECT_TRUE(SignedFile::verify(empty, maker.sign({}), maker.publicKey()));
    EXPECT_FALSE(SignedFile::verify(empty, signature, maker.publicKey()));
}

} // namespace
