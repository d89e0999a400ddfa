// libgsf (GLib) first: Qt's keyword macros must not reach GLib's headers.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include "platform/office/CompoundFile.h"

#include <QFile>

#include <mutex>

namespace office {

namespace {

// Lets a unique_ptr own one GObject reference and drop it on destruction.
struct Unref {
    void operator()(gpointer object) const {
        if (object)
            g_object_unref(object);
    }
};
template <typename T> using GObjectPtr = std::unique_ptr<T, Unref>;

// Has to run before other libgsf calls; call_once makes concurrent first callers wait until the
// set-up is complete.
void initialise() {
    static std::once_flag once;
    std::call_once(once, [] {
        gsf_init();
        // A damaged file is told by the result; libgsf's own warnings about
        // it would only reach the terminal the program was started from.
        const GLogFunc quiet = [](const gchar*, GLogLevelFlags, const gchar*, gpointer) {};
        // The error level is left out of the mask, so GLib's fatal messages are still reported.
        for (const char* domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(domain, static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK & ~G_LOG_LEVEL_ERROR),
                              quiet, nullptr);
    });
}

} // namespace

// Members are destroyed in reverse order, so the directory is released before the input it was
// opened on.
struct CompoundFile::Parts {
    GObjectPtr<GsfInput> input;
    GObjectPtr<GsfInfile> directory;
};

CompoundFile::CompoundFile(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}
// Defaulted here and not in the header, because unique_ptr needs the complete Parts type to delete
// it.
CompoundFile::~CompoundFile() = default;
CompoundFile::CompoundFile(CompoundFile&&) noexcept = default;
CompoundFile& CompoundFile::operator=(CompoundFile&&) noexcept = default;

std::optional<CompoundFile> CompoundFile::open(QFile& file) {
    initialise();
    const qint64 size = file.size();
    // The file is mapped, not read: libgsf reads only the sectors it needs.
    const uchar* bytes = size > 0 ? file.map(0, size) : nullptr;
    if (!bytes)
        return std::nullopt;
    auto parts = std::make_unique<Parts>();
    // FALSE tells libgsf not to free the bytes: the mapping belongs to the QFile, which therefore
    // has to outlive this object.
    parts->input.reset(gsf_input_memory_new(bytes, size, FALSE));
    if (!parts->input)
        return std::nullopt;
    // Only success or failure matters to the caller, so the error's details are freed unread.
    GError* error = nullptr;
    parts->directory.reset(gsf_infile_msole_new(parts->input.get(), &error));
    if (error)
        g_error_free(error);
    if (!parts->directory)
        return std::nullopt;
    return CompoundFile(std::move(parts));
}

bool CompoundFile::hasStream(const char* name) const {
    const GObjectPtr<GsfInput> stream(gsf_infile_child_by_name(m_parts->directory.get(), name));
    return stream != nullptr;
}

QByteArray CompoundFile::head(const char* name, qint64 bytes) const {
    const GObjectPtr<GsfInput> stream(gsf_infile_child_by_name(m_parts->directory.get(), name));
    // Checking the size first means the read below asks for no more than the stream holds.
    if (!stream || bytes <= 0 || gsf_input_size(stream.get()) < bytes)
        return {};
    // With no buffer given, libgsf returns a pointer into memory of its own, so the bytes are
    // copied before the stream is released.
    const guint8* data = gsf_input_read(stream.get(), static_cast<size_t>(bytes), nullptr);
    return data ? QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(bytes))
                : QByteArray();
}

} // namespace office
