// The zip container of every .docx and .xlsx the user loads (office::
// ZipReader), over any bytes: it opens or refuses, and every part it lists
// is read whole, streamed, or refused as damaged or too big, without reading
// out of bounds or past the fuzzer's time and memory limits.
#include "InputOnDisk.h"
#include "platform/office/Zip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzing::inputOnDisk(data, size, "input.zip");
    office::ZipReader zip;
    if (!zip.open(path))
        return 0;
    constexpr qint64 kMost = 4 << 20;
    for (const QString& name : zip.names()) {
        // Every part listed is found by its name, unless the name is no
        // UTF-8 (what a package's own references can never name).
        const bool plain = !name.contains(QChar::ReplacementCharacter) && !name.contains(QChar(0));
        if (plain && !zip.contains(name))
            std::abort();
        if (zip.unpackedSize(name) <= kMost) {
            bool ok = false;
            const QByteArray whole = zip.read(name, &ok);
            if (!ok && !whole.isEmpty())
                std::abort();
        }
        qint64 streamed = 0;
        const auto status = zip.stream(name, kMost, [&](const char*, qsizetype piece) {
            streamed += piece;
            return true;
        });
        if (streamed > kMost && status != office::ZipReader::Status::TooBig)
            std::abort();
    }
    return 0;
}
