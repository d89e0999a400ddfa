// What the program takes back from the .xls helper (office::XlsRecords), over
// any bytes in pieces of any size: freexl runs apart because it has read past
// its buffers, so the helper may write anything, and the program must end
// with cells within an .xls sheet or a refusal, never a fault of its own.
#include "platform/office/OfficeError.h"
#include "platform/office/WorkbookBuilder.h"
#include "platform/office/XlsProtocol.h"
#include "platform/office/XlsRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    office::WorkbookReader::Options options;
    options.limits.cells = 200000;
    office::WorkbookBuilder builder(QStringLiteral("input.xls"), options, office::xls::kMaxRows,
                                    office::xls::kMaxColumns);
    office::XlsRecords records(builder);
    // The first byte sets the size of the pieces the output comes in.
    const std::size_t piece = size > 0 ? 1 + data[0] % 64 : 1;
    try {
        for (std::size_t at = size > 0 ? 1 : 0; at < size; at += piece) {
            const std::size_t take = std::min(piece, size - at);
            records.feed(QByteArray(reinterpret_cast<const char*>(data + at), static_cast<qsizetype>(take)));
        }
        if (!records.ended())
            return 0;
        const auto content = builder.finish();
        (void)content;
    } catch (const office::Error& error) {
        if (!error.message().contains(QStringLiteral("input.xls")))
            std::abort();
    }
    return 0;
}
