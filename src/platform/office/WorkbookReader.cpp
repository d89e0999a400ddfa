#include "platform/office/WorkbookReader.h"

#include "platform/office/OfficeError.h"
#include "platform/office/WorkbookBuilder.h"
#include "platform/office/XlsProcess.h"
#include "platform/office/XlsProtocol.h"
#include "platform/office/XlsxReader.h"
#include "platform/system/InputFile.h"

#include <QFile>

#include <algorithm>
#include <new>

namespace office {

namespace {

bool cfbFile(const QByteArray& head) {
    return head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

const WorkbookContent::Sheet& sheetOf(const WorkbookContent* content, int index) {
    if (!content || index < 0 || index >= static_cast<int>(content->sheets.size()))
        throw Error(QStringLiteral("В книге Excel нет листа номер %1.").arg(index + 1));
    return content->sheets[static_cast<size_t>(index)];
}

std::unique_ptr<WorkbookContent> read(const QString& path, const WorkbookReader::Options& options) {
    // A FIFO or a folder is refused before it is opened: opening a FIFO waits for good.
    QFile file;
    if (const auto refusal = sys::InputFile::open(file, path); refusal != sys::InputFile::Refusal::None)
        throw Error(sys::InputFile::message(refusal, path));
    const QByteArray head = file.read(8);
    if (head.startsWith("PK")) {
        file.close();
        WorkbookBuilder builder(path, options, WorkbookReader::kMaxRows, WorkbookReader::kMaxColumns);
        XlsxReader::read(path, builder);
        return builder.finish();
    }
    if (cfbFile(head)) {
        // A compound file: an old .xls, or an Office Open XML file that a
        // password has encrypted (its streams are named EncryptedPackage
        // and EncryptionInfo in the directory, as UTF-16).
        const QByteArray content = file.read(4 * 1024 * 1024);
        static const QByteArray encrypted = [] {
            QByteArray utf16;
            for (char c : QByteArray("EncryptedPackage")) {
                utf16.append(c);
                utf16.append('\0');
            }
            return utf16;
        }();
        if (content.contains(encrypted))
            throw Error(WorkbookBuilder::passwordProtected(path));
        WorkbookBuilder builder(path, options, xls::kMaxRows, xls::kMaxColumns);
        XlsProcess::read(file.handle(), path, builder);
        return builder.finish();
    }
    throw Error(WorkbookBuilder::notWorkbook(path));
}

} // namespace

WorkbookReader::WorkbookReader() = default;
WorkbookReader::~WorkbookReader() = default;
WorkbookReader::WorkbookReader(WorkbookReader&&) noexcept = default;
WorkbookReader& WorkbookReader::operator=(WorkbookReader&&) noexcept = default;

WorkbookReader WorkbookReader::open(const QString& path) {
    return open(path, Options());
}

WorkbookReader WorkbookReader::open(const QString& path, const Options& options) {
    WorkbookReader reader;
    try {
        reader.m_content = read(path, options);
    } catch (const std::bad_alloc&) {
        // Whatever was built is freed on the way here, so the message can be made.
        throw Error(outOfMemory(path));
    }
    return reader;
}

QString WorkbookReader::outOfMemory(const QString& path) {
    return WorkbookBuilder::outOfMemory(path);
}

QStringList WorkbookReader::sheetNames() const {
    QStringList names;
    if (m_content)
        for (const auto& s : m_content->sheets)
            names << s.name;
    return names;
}

int WorkbookReader::sheetCount() const {
    return m_content ? static_cast<int>(m_content->sheets.size()) : 0;
}

int WorkbookReader::rowCount(int sheet) const {
    return sheetOf(m_content.get(), sheet).lastRow;
}

int WorkbookReader::columnCount(int sheet) const {
    return sheetOf(m_content.get(), sheet).lastColumn;
}

CellValue WorkbookReader::cell(int sheet, int row, int column) const {
    const auto& s = sheetOf(m_content.get(), sheet);
    if (row < 1 || row > s.lastRow || column < 1 || column > s.lastColumn)
        return {};
    const quint64 key = (quint64(row) << 16) | quint64(column);
    const auto it = std::lower_bound(s.cells.begin(), s.cells.end(), key,
                                     [](const WorkbookContent::Cell& c, quint64 k) { return c.key() < k; });
    if (it == s.cells.end() || it->key() != key)
        return {};
    CellValue value;
    value.type = static_cast<CellValue::Type>(it->type);
    if (value.type == CellValue::Type::Text || value.type == CellValue::Type::Error)
        value.text = m_content->texts[it->text];
    else
        value.number = it->number;
    return value;
}

} // namespace office
