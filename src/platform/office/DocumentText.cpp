#include "platform/office/DocumentText.h"

#include "platform/office/CompoundFile.h"
#include "platform/office/OfficeError.h"
#include "platform/office/XmlPartParser.h"
#include "platform/office/Zip.h"
#include "platform/system/InputFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace office {

namespace {

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

QString tooMuchText(const QString& path, qint64 most) {
    return QStringLiteral("Документ Word «%1» слишком велик для загрузки: в нём больше %2 знаков текста.")
        .arg(fileName(path))
        .arg(most);
}

QString notDocument(const QString& path) {
    return QStringLiteral("Файл «%1» не является документом Word или повреждён.").arg(fileName(path));
}

QString tooManyParts(const QString& path) {
    return QStringLiteral("Файл «%1» не является документом Word или повреждён: в нём больше %2 частей, а в "
                          "документе Word их столько не бывает.")
        .arg(fileName(path))
        .arg(ZipReader::kMaxEntries);
}

QString damaged(const QString& path) {
    return QStringLiteral("Документ Word «%1» повреждён и не может быть прочитан.").arg(fileName(path));
}

// Thrown by the text's collector when the text grows past its limit.
struct TooMuchText {};

// The elements the text is gathered from. A document has millions of
// elements, so each name is told by its first letter before it is compared.
enum class Kind { Other, Text, Tab, Tabs, Break, Paragraph, Outside };

Kind kindOf(const char* name) {
    const auto is = [name](const char* wanted) { return std::strcmp(name, wanted) == 0; };
    switch (name[0]) {
    case 't':
        return name[1] == '\0'     ? Kind::Text
               : is("tab")         ? Kind::Tab
               : is("tabs")        ? Kind::Tabs
               : is("txbxContent") ? Kind::Outside
                                   : Kind::Other;
    case 'p':
        return name[1] == '\0' ? Kind::Paragraph : Kind::Other;
    case 'b':
    case 'c':
        return name[1] == 'r' && name[2] == '\0' ? Kind::Break : Kind::Other;
    // Text boxes and the fallback copies of drawings are not part of the
    // document's main text; neither are deleted revisions and field codes.
    case 'F':
        return is("Fallback") ? Kind::Outside : Kind::Other;
    case 'd':
        return is("delText") ? Kind::Outside : Kind::Other;
    case 'i':
        return is("instrText") ? Kind::Outside : Kind::Other;
    default:
        return Kind::Other;
    }
}

// The main text of word/document.xml, gathered as UTF-8 while the part is
// parsed; its length is counted in UTF-16 units, as the page counts it.
class TextCollector : public XmlHandler {
public:
    TextCollector(qint64 maxCharacters, qint64 partBytes) : m_max(maxCharacters) {
        // Text is a fraction of the markup; growing by doubling would copy it again and again.
        m_text.reserve(static_cast<size_t>(std::clamp<qint64>(partBytes / 4, 0, maxCharacters * 3)));
    }

    void start(const char* name, const char**) override {
        const Kind kind = kindOf(name);
        if (kind == Kind::Outside) {
            ++m_skipped;
            return;
        }
        if (m_skipped)
            return;
        if (kind == Kind::Tabs)
            ++m_tabStops; // inside <w:tabs>, a <w:tab> is a tab stop, not a tab
        else if (kind == Kind::Text)
            m_inText = true;
        else if (kind == Kind::Tab && !m_tabStops)
            put("\t", 1);
        else if (kind == Kind::Break)
            put("\r", 1);
    }

    void end(const char* name) override {
        const Kind kind = kindOf(name);
        if (kind == Kind::Outside) {
            --m_skipped;
            return;
        }
        if (m_skipped)
            return;
        if (kind == Kind::Tabs)
            --m_tabStops;
        else if (kind == Kind::Text)
            m_inText = false;
        else if (kind == Kind::Paragraph)
            put("\r", 1);
    }

    void text(const char* data, int size) override {
        if (m_inText && !m_skipped)
            put(data, size);
    }

    QString result() const { return QString::fromUtf8(m_text.data(), static_cast<qsizetype>(m_text.size())); }

private:
    // The units are counted as the text will be decoded, not as it ought to
    // be: the part's bytes are not checked as UTF-8 while it is parsed, and a
    // byte that continues no character becomes a character of its own (U+FFFD).
    void put(const char* data, int size) {
        for (int i = 0; i < size; ++i) {
            const auto b = static_cast<unsigned char>(data[i]);
            if ((b & 0xC0) == 0x80 && m_continuing > 0) {
                --m_continuing;
                continue;
            }
            m_continuing = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
            m_units += b >= 0xF0 ? 2 : 1; // beyond U+FFFF a character takes two units
        }
        if (m_units > m_max)
            throw TooMuchText();
        m_text.append(data, static_cast<size_t>(size));
    }

    std::string m_text;
    qint64 m_units = 0;
    int m_continuing = 0;
    qint64 m_max;
    int m_skipped = 0;
    int m_tabStops = 0;
    bool m_inText = false;
};

QString docxText(const QString& path, const DocumentTextOptions& options) {
    ZipReader zip;
    if (!zip.open(path))
        throw Error(zip.tooManyEntries() ? tooManyParts(path) : notDocument(path));
    const QString part = QStringLiteral("word/document.xml");
    const qint64 total = qMax<qint64>(0, zip.unpackedSize(part));
    qint64 done = 0;
    TextCollector text(options.maxCharacters, qMin(total, options.maxPartBytes));
    XmlPartParser::Status status = XmlPartParser::Status::Read;
    try {
        status = XmlPartParser::parse(zip, part, options.maxPartBytes, text, [&](qint64 size) {
            done += size;
            if (options.progress)
                options.progress(done, qMax(total, done));
        });
    } catch (const TooMuchText&) {
        throw Error(tooMuchText(path, options.maxCharacters));
    }
    switch (status) {
    case XmlPartParser::Status::Read: {
        // Malformed sequences the count above could not foresee (an overlong
        // or surrogate form) are caught once the text is decoded.
        QString result = text.result();
        if (result.size() > options.maxCharacters)
            throw Error(tooMuchText(path, options.maxCharacters));
        return result;
    }
    case XmlPartParser::Status::Missing:
        throw Error(notDocument(path));
    case XmlPartParser::Status::TooBig:
        throw Error(
            QStringLiteral("Документ Word «%1» слишком велик для загрузки: его текст с разметкой занимает "
                           "больше %2 МБ.")
                .arg(fileName(path))
                .arg(options.maxPartBytes >> 20));
    case XmlPartParser::Status::TooDeep:
        throw Error(QStringLiteral("Документ Word «%1» повреждён: его разметка вложена глубже %2 уровней.")
                        .arg(fileName(path))
                        .arg(XmlHandler::kMaxDepth));
    case XmlPartParser::Status::Damaged:
        break;
    }
    throw Error(damaged(path));
}

// The output of a converter as paragraphs ending in "\r".
QString paragraphs(const QByteArray& output) {
    QString text = QString::fromUtf8(output);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    text.remove(QLatin1Char('\f'));
    return text.isEmpty() ? text : text + QLatin1Char('\r');
}

enum class Run { Done, Failed, TooMuch };

// Runs a converter, taking at most `maxOutput` bytes of what it writes;
// nothing is left running, whatever happens.
Run run(const QString& program, const QStringList& arguments, qint64 maxOutput, QByteArray& output) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(10000))
        return Run::Failed;
    const auto stop = [&process] {
        process.kill();
        process.waitForFinished(5000);
    };
    QElapsedTimer clock;
    clock.start();
    constexpr qint64 kMostMilliseconds = 120000;
    while (process.state() != QProcess::NotRunning) {
        if (clock.elapsed() > kMostMilliseconds) {
            stop();
            return Run::Failed;
        }
        process.waitForReadyRead(100);
        output += process.readAllStandardOutput();
        if (output.size() > maxOutput) {
            stop();
            return Run::TooMuch;
        }
    }
    output += process.readAllStandardOutput();
    if (output.size() > maxOutput)
        return Run::TooMuch;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? Run::Done : Run::Failed;
}

QString docText(const QString& path, const DocumentTextOptions& options) {
    const QString failed =
        QStringLiteral("Не удалось прочитать документ Word «%1»: возможно, он повреждён или защищён паролем.")
            .arg(fileName(path));
    QString program;
    QStringList arguments;
    std::unique_ptr<QTemporaryDir> profile;
    if (const QString antiword = QStandardPaths::findExecutable(QStringLiteral("antiword"));
        !antiword.isEmpty()) {
        program = antiword;
        arguments = {QStringLiteral("-m"), QStringLiteral("UTF-8.txt"), QStringLiteral("-w"),
                     QStringLiteral("0"), path};
    } else if (const QString catdoc = QStandardPaths::findExecutable(QStringLiteral("catdoc"));
               !catdoc.isEmpty()) {
        program = catdoc;
        arguments = {QStringLiteral("-d"), QStringLiteral("utf-8"), QStringLiteral("-w"), path};
    } else {
        QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (office.isEmpty())
            office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
        if (office.isEmpty())
            throw Error(
                QStringLiteral("Документ «%1» сохранён в старом формате Word (.doc), а на этом компьютере "
                               "нет программы, которая его читает (antiword, catdoc или LibreOffice). "
                               "Сохраните документ в формате .docx или .txt и загрузите его снова.")
                    .arg(fileName(path)));
        // A profile of its own, so that a LibreOffice the user has open is
        // neither disturbed nor asked to do the work.
        profile = std::make_unique<QTemporaryDir>();
        if (!profile->isValid())
            throw Error(failed);
        program = office;
        arguments = {
            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile->path()).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--cat"), path};
    }
    if (options.progress)
        options.progress(0, 0);
    QByteArray output;
    // A character takes at most four bytes of UTF-8, a line end two.
    switch (run(program, arguments, options.maxCharacters * 4 + 2, output)) {
    case Run::Failed:
        throw Error(failed);
    case Run::TooMuch:
        throw Error(tooMuchText(path, options.maxCharacters));
    case Run::Done:
        break;
    }
    QString text = paragraphs(output);
    if (text.size() > options.maxCharacters)
        throw Error(tooMuchText(path, options.maxCharacters));
    // A converter may stop at damage it does not understand and still say
    // it succeeded; the user is told, not given an empty page.
    if (text.trimmed().isEmpty())
        throw Error(QStringLiteral("Не удалось прочитать текст документа Word «%1»: возможно, он повреждён "
                                   "или пуст.")
                        .arg(fileName(path)));
    return text;
}

enum class WordBinary { Document, Protected, Other };

// What a compound file is, as far as its directory and the Word stream's
// header (the FIB) tell: a converter is given an old Word document only. A
// .docx that a password has encrypted is a compound file too, with a stream
// named EncryptedPackage; an old document encrypted with a password says so
// in its FIB.
WordBinary wordBinary(QFile& file) {
    const std::optional<CompoundFile> compound = CompoundFile::open(file);
    if (!compound)
        return WordBinary::Other;
    if (compound->hasStream("EncryptedPackage"))
        return WordBinary::Protected;
    const QByteArray fib = compound->head("WordDocument", 12);
    if (fib.size() < 12)
        return WordBinary::Other;
    const quint16 ident = qFromLittleEndian<quint16>(fib.constData());
    // Word 97 and later; Word 6 and 95, which the converters read too.
    if (ident != 0xA5EC && ident != 0xA5DC)
        return WordBinary::Other;
    constexpr quint16 kEncrypted = 0x0100;
    return qFromLittleEndian<quint16>(fib.constData() + 10) & kEncrypted ? WordBinary::Protected
                                                                         : WordBinary::Document;
}

} // namespace

QString documentText(const QString& path, const DocumentTextOptions& options) {
    QFile file;
    if (const auto refusal = sys::InputFile::open(file, path); refusal != sys::InputFile::Refusal::None)
        throw Error(sys::InputFile::message(refusal, path));
    const QByteArray head = file.read(8);
    if (head.startsWith("PK")) {
        file.close();
        return docxText(path, options);
    }
    if (head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"))) {
        const WordBinary kind = wordBinary(file);
        file.close();
        switch (kind) {
        case WordBinary::Document:
            return docText(path, options);
        case WordBinary::Protected:
            throw Error(QStringLiteral(
                            "Документ Word «%1» защищён паролем. Снимите пароль в Word, сохраните документ и "
                            "загрузите его снова.")
                            .arg(fileName(path)));
        case WordBinary::Other:
            break;
        }
    }
    throw Error(notDocument(path));
}

} // namespace office
