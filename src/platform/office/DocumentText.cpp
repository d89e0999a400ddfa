#include "platform/office/DocumentText.h"

#include "platform/office/OfficeError.h"
#include "platform/office/Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

namespace office {

namespace {

QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

QString docxText(const QString& path) {
    ZipReader zip;
    if (!zip.open(path))
        throw Error(
            QStringLiteral("Файл «%1» не является документом Word или повреждён.").arg(fileName(path)));
    bool ok = false;
    const QByteArray xml = zip.read(QStringLiteral("word/document.xml"), &ok);
    if (!ok)
        throw Error(
            zip.contains(QStringLiteral("word/document.xml"))
                ? QStringLiteral("Документ Word «%1» повреждён и не может быть прочитан.").arg(fileName(path))
                : QStringLiteral("Файл «%1» не является документом Word или повреждён.").arg(fileName(path)));
    QString text;
    QXmlStreamReader reader(xml);
    // Text boxes and the fallback copies of drawings are not part of the
    // document's main text; neither are deleted revisions and field codes.
    int skipped = 0;
    int tabStops = 0; // inside <w:tabs>, a <w:tab> is a tab stop, not a tab
    while (!reader.atEnd()) {
        reader.readNext();
        const auto name = reader.name();
        if (reader.isStartElement()) {
            if (name == QLatin1String("txbxContent") || name == QLatin1String("Fallback") ||
                name == QLatin1String("delText") || name == QLatin1String("instrText")) {
                ++skipped;
                continue;
            }
            if (skipped)
                continue;
            if (name == QLatin1String("tabs"))
                ++tabStops;
            else if (name == QLatin1String("t"))
                text += reader.readElementText();
            else if (name == QLatin1String("tab") && !tabStops)
                text += QLatin1Char('\t');
            else if (name == QLatin1String("br") || name == QLatin1String("cr"))
                text += QLatin1Char('\r');
        } else if (reader.isEndElement()) {
            if (name == QLatin1String("txbxContent") || name == QLatin1String("Fallback") ||
                name == QLatin1String("delText") || name == QLatin1String("instrText")) {
                --skipped;
                continue;
            }
            if (!skipped && name == QLatin1String("tabs"))
                --tabStops;
            else if (!skipped && name == QLatin1String("p"))
                text += QLatin1Char('\r');
        }
    }
    if (reader.hasError())
        throw Error(
            QStringLiteral("Документ Word «%1» повреждён и не может быть прочитан.").arg(fileName(path)));
    return text;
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

// Runs a converter; nothing is left running, whatever happens.
bool run(const QString& program, const QStringList& arguments, QByteArray& output) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(10000))
        return false;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished(5000);
        return false;
    }
    output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString docText(const QString& path) {
    const QString failed =
        QStringLiteral("Не удалось прочитать документ Word «%1»: возможно, он повреждён или защищён паролем.")
            .arg(fileName(path));
    QByteArray output;
    const QString antiword = QStandardPaths::findExecutable(QStringLiteral("antiword"));
    if (!antiword.isEmpty()) {
        if (!run(antiword,
                 {QStringLiteral("-m"), QStringLiteral("UTF-8.txt"), QStringLiteral("-w"),
                  QStringLiteral("0"), path},
                 output))
            throw Error(failed);
        return paragraphs(output);
    }
    const QString catdoc = QStandardPaths::findExecutable(QStringLiteral("catdoc"));
    if (!catdoc.isEmpty()) {
        if (!run(catdoc, {QStringLiteral("-d"), QStringLiteral("utf-8"), QStringLiteral("-w"), path}, output))
            throw Error(failed);
        return paragraphs(output);
    }
    QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (!office.isEmpty()) {
        // A profile of its own, so that a LibreOffice the user has open is
        // neither disturbed nor asked to do the work.
        QTemporaryDir profile;
        if (!profile.isValid())
            throw Error(failed);
        if (!run(office,
                 {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                  QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--cat"), path},
                 output))
            throw Error(failed);
        return paragraphs(output);
    }
    throw Error(
        QStringLiteral(
            "Документ «%1» сохранён в старом формате Word (.doc), а на этом компьютере нет программы, "
            "которая его читает (antiword, catdoc или LibreOffice). Сохраните документ в формате .docx "
            "или .txt и загрузите его снова.")
            .arg(fileName(path)));
}

} // namespace

QString documentText(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw Error(QStringLiteral("Файл «%1» не найден.").arg(fileName(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("Не удалось открыть файл «%1»: %2.").arg(fileName(path), file.errorString()));
    const QByteArray head = file.read(8);
    file.close();
    if (head.startsWith("PK"))
        return docxText(path);
    if (head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"))) {
        // A .docx that a password has encrypted is a compound file too,
        // with a stream named EncryptedPackage (UTF-16 in the directory).
        file.open(QIODevice::ReadOnly);
        const QByteArray content = file.read(4 * 1024 * 1024);
        file.close();
        QByteArray encrypted;
        for (char c : QByteArray("EncryptedPackage")) {
            encrypted.append(c);
            encrypted.append('\0');
        }
        if (content.contains(encrypted))
            throw Error(QStringLiteral(
                            "Документ Word «%1» защищён паролем. Снимите пароль в Word, сохраните документ и "
                            "загрузите его снова.")
                            .arg(fileName(path)));
        return docText(path);
    }
    throw Error(QStringLiteral("Файл «%1» не является документом Word или повреждён.").arg(fileName(path)));
}

} // namespace office
