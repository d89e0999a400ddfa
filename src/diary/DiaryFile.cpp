#include "diary/DiaryFile.h"

#include "platform/office/DocumentText.h"
#include "platform/office/OfficeError.h"
#include "platform/system/NumberedError.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace diary {

namespace {

constexpr int kFileError = 75;

// Windows-1251, 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order.
const char16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

QString fromCp1251(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += QChar(b);
        else if (b < 0xC0)
            out += QChar(kCp1251High[b - 0x80]);
        else
            out += QChar(0x0410 + (b - 0xC0));
    }
    return out;
}

} // namespace

bool DiaryFile::isTextFile(const QString& path) {
    return path.right(3).toUpper() == QLatin1String("TXT");
}

QString DiaryFile::textOfBytes(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = fromCp1251(bytes);
    else if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.isEmpty())
        return {};
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // A line end after the last line closes it; it starts no empty line.
    if (lines.last().isEmpty())
        lines.removeLast();
    QString out;
    for (const QString& line : lines)
        out += line + QStringLiteral("\r\n");
    return out;
}

QString DiaryFile::read(const QString& path) {
    if (isTextFile(path)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw sys::NumberedError(
                kFileError, QStringLiteral("Не удалось открыть файл %1: %2").arg(path, file.errorString()));
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw sys::NumberedError(
                kFileError, QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, file.errorString()));
        return textOfBytes(bytes);
    }
    try {
        return office::documentText(path);
    } catch (const office::Error& e) {
        throw sys::NumberedError(kFileError, e.message());
    }
}

} // namespace diary
