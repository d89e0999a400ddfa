// The text of a Word document the user loads (office::documentText), over
// any bytes of a .docx: text or a refusal the user can read, never a crash,
// a read out of bounds, or more text than the limit allows. Old .doc files
// go to a converter program and are left to fuzz_compound's check.
#include "InputOnDisk.h"
#include "platform/office/DocumentText.h"
#include "platform/office/OfficeError.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 4 && std::memcmp(data, "\xD0\xCF\x11\xE0", 4) == 0)
        return 0;
    const QString path = fuzzing::inputOnDisk(data, size, "input.docx");
    office::DocumentTextOptions options;
    options.maxCharacters = 100000;
    options.maxPartBytes = 8 << 20;
    try {
        const QString text = office::documentText(path, options);
        if (text.size() > options.maxCharacters)
            std::abort();
    } catch (const office::Error& error) {
        if (!error.message().contains(QStringLiteral("input.docx")))
            std::abort(); // every refusal names the file
    }
    return 0;
}
