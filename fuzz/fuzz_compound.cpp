// The check of an old Word document or a password-protected Office file
// (office::CompoundFile, libgsf) before anything else is given it, over any
// bytes: a directory or nothing, and the head of a stream no longer than
// asked, without a crash or a read out of bounds.
#include "InputOnDisk.h"
#include "platform/office/CompoundFile.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

// libgsf leaks about a hundred bytes of a damaged directory it gives up on
// (inside gsf_infile_msole_new); in this driver only libgsf allocates through
// GLib, whose frames are all the fast unwinder sees of it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\n";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path = fuzzing::inputOnDisk(data, size, "input.doc");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const std::optional<office::CompoundFile> compound = office::CompoundFile::open(file);
    if (!compound)
        return 0;
    (void)compound->hasStream("EncryptedPackage");
    for (const char* stream : {"WordDocument", "Workbook", "Book"}) {
        const QByteArray head = compound->head(stream, 12);
        if (!head.isEmpty() && head.size() != 12)
            std::abort();
    }
    return 0;
}
