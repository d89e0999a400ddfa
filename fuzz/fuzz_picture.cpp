// The decoding of every picture from a file or from the data file
// (ui::PictureDecoder, which the picture helper runs, and the program for the
// plain bitmaps it stores), over any bytes: it must give a picture or a
// refusal, and never crash, read out of bounds, take more than the fuzzer's
// memory limit or run past its time limit.
#include "platform/ui/PictureDecoder.h"

#include <QBuffer>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The decoders' complaints about damaged data would fill the screen.
    qInstallMessageHandler(quiet);
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ui::BoundedImageReader::Options options;
    options.autoTransform = true;
    // As the card and the element editor read, at the size of a box; or, for
    // inputs of an even length, at the picture's own size, as the documents
    // read a small picture.
    if (size % 2)
        options.shownSize = [](const QSize& own) { return own.scaled(QSize(100, 100), Qt::KeepAspectRatio); };
    const ui::BoundedImageReader::Result read = ui::PictureDecoder::decode(buffer, options);
    // A picture given is a picture; a refusal says what the user is told:
    // an error number, or the size of a picture too large.
    using Failure = ui::BoundedImageReader::Failure;
    const bool sound = read.failure == Failure::None
                           ? !read.picture.isNull()
                           : read.picture.isNull() && (read.number != 0 || read.failure == Failure::TooLarge);
    if (!sound)
        std::abort();
    return 0;
}
