// What the program takes back from the picture helper (ui::PictureProcess::
// Answer), over any bytes in pieces of any size: a helper that misbehaves may
// write anything, and the program must end with a picture that is as large
// as it said, or a refusal, and never read or write out of bounds.
#include "platform/ui/PictureProcess.h"

#include <algorithm>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ui::BoundedImageReader::Options options;
    options.shownSize = [](const QSize& own) { return own.scaled(QSize(100, 100), Qt::KeepAspectRatio); };
    ui::PictureProcess::Answer answer(options);
    // The first byte sets the size of the pieces the output comes in.
    const std::size_t piece = size > 0 ? 1 + data[0] % 64 : 1;
    bool wellFormed = true;
    for (std::size_t at = size > 0 ? 1 : 0; at < size && wellFormed; at += piece) {
        const std::size_t take = std::min(piece, size - at);
        wellFormed =
            answer.feed(QByteArray(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(take)));
        (void)answer.takeReply();
    }
    if (wellFormed && answer.done()) {
        const auto& result = answer.result();
        using Failure = ui::BoundedImageReader::Failure;
        const bool sound =
            result.failure == Failure::None
                ? !result.picture.isNull()
                : result.picture.isNull() && (result.number != 0 || result.failure == Failure::TooLarge);
        if (!sound)
            std::abort();
    }
    return 0;
}
