/*
 * Turns a file into the text of a diary page along two paths: plain text is read in pieces,
 * decoded and given uniform line ends, while any other path goes through the office reader. Both
 * open the file first, keep to the same character limit and report their failures as numbered
 * errors. The decoding works on bytes already in memory and needs no file.
 */
#include "diary/DiaryFile.h"

#include "platform/office/DocumentText.h"
#include "platform/office/OfficeError.h"
#include "platform/system/InputFile.h"
#include "platform/system/NumberedError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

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

// Each byte gives exactly one character, so the buffer is sized once and wholly overwritten. Byte
// 0xE0, for example, becomes 0x0410 + 0x20 = 0x0430, "а".
QString fromCp1251(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (const char ch : bytes) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for ASCII without
        // this cast.
        const auto b = static_cast<unsigned char>(ch);
        *to++ = b < 0x80 ? QChar(b) : b < 0xC0 ? QChar(kCp1251High[b - 0x80]) : QChar(0x0410 + (b - 0xC0));
    }
    return out;
}

QString tooMuchText(const QString& path) {
    return QStringLiteral("Текстовый файл «%1» слишком велик для загрузки: в нём больше %2 знаков текста.")
        .arg(QFileInfo(path).fileName())
        .arg(DiaryFile::kMostCharacters);
}

QString readTextFile(const QString& path, const DiaryFile::Progress& progress) {
    QFile file;
    sys::InputFile::openOrThrow(file, path);
    const qint64 size = file.size();
    // The message rounds the size up, so a file one byte over 20 MB is reported as 21 MB and not
    // as the limit itself.
    if (size > DiaryFile::kMostTextFileBytes)
        throw sys::NumberedError(
            kFileError,
            QStringLiteral("Текстовый файл «%1» слишком велик для загрузки: %2 МБ, а загрузить можно "
                           "не больше %3 МБ.")
                .arg(QFileInfo(path).fileName())
                .arg((size + (1 << 20) - 1) >> 20)
                .arg(DiaryFile::kMostTextFileBytes >> 20));
    // One byte past the limit tells a file that grew meanwhile.
    QByteArray bytes(std::min(size, DiaryFile::kMostTextFileBytes) + 1, Qt::Uninitialized);
    qint64 got = 0;
    constexpr qint64 kPiece = 1 << 20;
    for (qint64 n = 0; got < bytes.size(); got += n) {
        n = file.read(bytes.data() + got, std::min(kPiece, bytes.size() - got));
        if (n < 0)
            throw sys::NumberedError(
                kFileError,
                QStringLiteral("Не удалось прочитать файл «%1».").arg(QFileInfo(path).fileName()));
        // The buffer is a byte longer than the file was, so an unchanged file ends the loop here
        // with a read of nothing.
        if (n == 0)
            break;
        if (progress)
            progress(got + n, size);
    }
    if (got > DiaryFile::kMostTextFileBytes)
        throw sys::NumberedError(kFileError, tooMuchText(path));
    bytes.truncate(got);
    QString text = DiaryFile::textOfBytes(bytes);
    // Checked again after decoding because line ends can lengthen the text: 2,500,001 bare "\n"
    // become 5,000,002 characters.
    if (text.size() > DiaryFile::kMostCharacters)
        throw sys::NumberedError(kFileError, tooMuchText(path));
    return text;
}

} // namespace

bool DiaryFile::isTextFile(const QString& path) {
    return path.right(3).toUpper() == QLatin1String("TXT");
}

QString DiaryFile::textOfBytes(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // One invalid sequence is enough to decode all the bytes again as Windows-1251; the two
    // encodings are never mixed in one text.
    if (utf8.hasError())
        text = fromCp1251(bytes);
    else if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.isEmpty())
        return {};
    // Every line end ("\r\n", "\r" or "\n") becomes "\r\n"; one after the
    // last line closes it and starts no empty line.
    QString out;
    out.reserve(text.size() + text.size() / 16 + 2);
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    const QChar* line = begin;
    for (const QChar* p = begin; p < end; ++p) {
        const char16_t c = p->unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        out.append(line, p - line);
        out.append(QStringLiteral("\r\n"));
        // Steps over the second half of a "\r\n" pair, which would otherwise add an empty line.
        if (c == u'\r' && p + 1 < end && p[1] == u'\n')
            ++p;
        line = p + 1;
    }
    // Just a last line without a line end is left here: "a\nb" still owes "b", while "a\n" owes
    // nothing.
    if (line < end) {
        out.append(line, end - line);
        out.append(QStringLiteral("\r\n"));
    }
    return out;
}

QString DiaryFile::read(const QString& path, const Progress& progress) {
    if (isTextFile(path))
        return readTextFile(path, progress);
    {
        // Refused here with its number, like a text file.
        QFile file;
        // The block closes this handle before the office reader opens the path itself.
        sys::InputFile::openOrThrow(file, path);
    }
    try {
        office::DocumentTextOptions options;
        options.maxCharacters = kMostCharacters;
        options.progress = progress;
        return office::documentText(path, options);
    } catch (const office::Error& e) {
        // Callers have one error type to catch; the reader's own sentence is kept.
        throw sys::NumberedError(kFileError, e.message());
    }
}

} // namespace diary
