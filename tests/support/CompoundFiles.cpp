// libgsf (GLib) first: Qt's keyword macros must not reach GLib's headers.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include "support/CompoundFiles.h"

#include <QtEndian>

#include <stdexcept>

namespace testenv {

QByteArray compoundFile(const QList<std::pair<QByteArray, QByteArray>>& streams) {
    gsf_init();
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* outfile = gsf_outfile_msole_new(memory);
    if (!outfile)
        throw std::runtime_error("libgsf made no compound file");
    for (const auto& [name, data] : streams) {
        GsfOutput* stream = gsf_outfile_new_child(outfile, name.constData(), FALSE);
        gsf_output_write(stream, static_cast<size_t>(data.size()),
                         reinterpret_cast<const guint8*>(data.constData()));
        gsf_output_close(stream);
        g_object_unref(stream);
    }
    // Closing the compound file closes the memory it was written to as well.
    gsf_output_close(GSF_OUTPUT(outfile));
    g_object_unref(outfile);
    const QByteArray bytes(
        reinterpret_cast<const char*>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory))),
        static_cast<qsizetype>(gsf_output_size(memory)));
    g_object_unref(memory);
    return bytes;
}

QByteArray wordBinary(quint16 flags) {
    QByteArray fib(4096, '\0');
    // wIdent, nFib (Word 97), unused, lid (Russian), pnNext, the flags.
    const quint16 head[] = {0xA5EC, 0x00C1, 0x0000, 0x0419, 0x0000, flags};
    for (int i = 0; i < 6; ++i)
        qToLittleEndian(head[i], fib.data() + 2 * i);
    return compoundFile({{"WordDocument", fib}, {"1Table", QByteArray(4096, '\0')}});
}

} // namespace testenv
