#include "platform/office/WorkbookReader.h"

#include "platform/office/Formula.h"
#include "platform/office/OfficeError.h"
#include "platform/office/Zip.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <freexl.h>

#include <cmath>

namespace office {

namespace {

const char* kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

QString notWorkbook(const QString& path) {
    return QStringLiteral("Файл «%1» не является книгой Excel (xls, xlsx, xlsm) или повреждён.")
        .arg(QFileInfo(path).fileName());
}

QString passwordProtected(const QString& path) {
    return QStringLiteral("Книга Excel «%1» защищена паролем. Снимите пароль в Excel, сохраните книгу и "
                          "загрузите её снова.")
        .arg(QFileInfo(path).fileName());
}

QString damaged(const QString& path) {
    return QStringLiteral("Книга Excel «%1» повреждена и не может быть прочитана.")
        .arg(QFileInfo(path).fileName());
}

// Number formats that show a date or a time: Excel's built-in ones by id,
// and any format whose code has day, month, year, hour or second letters
// outside quotes and brackets ([Red] is a colour, [h] elapsed hours).
bool builtInDate(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

bool dateCode(const QString& code) {
    bool quoted = false;
    bool bracket = false;
    QString inBracket;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i; // the next character is shown as it stands
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('[')) {
            bracket = true;
            inBracket.clear();
            continue;
        }
        if (c == QLatin1Char(']')) {
            bracket = false;
            const QString b = inBracket.toLower();
            if (b == QLatin1String("h") || b == QLatin1String("hh") || b == QLatin1String("m") ||
                b == QLatin1String("mm") || b == QLatin1String("s") || b == QLatin1String("ss"))
                return true;
            continue;
        }
        if (bracket) {
            inBracket += c;
            continue;
        }
        if (c == QLatin1Char(';'))
            break; // the first section decides
        if (QStringLiteral("dDmMyYhHsS").contains(c))
            return true;
    }
    return false;
}

QString resolveTarget(const QString& base, const QString& target) {
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList parts = base.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& piece : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String(".."))
            parts.removeLast();
        else if (piece != QLatin1String("."))
            parts << piece;
    }
    return parts.join(QLatin1Char('/'));
}

// Id -> target of a relationships part.
QHash<QString, QString> relationships(const QByteArray& xml, const QString& base) {
    QHash<QString, QString> out;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Relationship")) {
            const auto a = reader.attributes();
            out.insert(a.value(QLatin1String("Id")).toString(),
                       resolveTarget(base, a.value(QLatin1String("Target")).toString()));
        }
    }
    return out;
}

// The whole text of an <si> or <is> element (its runs joined; phonetic
// guides left out). The reader stands on the element's start.
QString richText(QXmlStreamReader& reader) {
    const QString end = reader.name().toString();
    QString text;
    int phonetic = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (reader.name() == QLatin1String("t") && phonetic == 0)
                text += reader.readElementText();
        } else if (reader.isEndElement()) {
            if (reader.name() == QLatin1String("rPh"))
                --phonetic;
            else if (reader.name() == end)
                break;
        }
    }
    return text;
}

// "AB12" without a regular expression: the reader meets one per cell.
bool cellReference(QStringView ref, int& row, int& column) {
    int c = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref[i].isLetter() && i < 3) {
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    int r = 0;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit() || r > 1048576)
            return false;
        r = r * 10 + (ref[i].unicode() - u'0');
    }
    if (c < 1 || c > 16384 || r < 1 || r > 1048576)
        return false;
    row = r;
    column = c;
    return true;
}

bool cfbFile(const QByteArray& head) {
    return head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

void readXlsx(const QString& path, std::vector<WorkbookReader::Sheet>& sheets) {
    ZipReader zip;
    if (!zip.open(path))
        throw Error(notWorkbook(path));
    bool ok = false;
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    const QByteArray packageRels = zip.read(QStringLiteral("_rels/.rels"), &ok);
    if (ok) {
        QXmlStreamReader reader(packageRels);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("Relationship") &&
                reader.attributes().value(QLatin1String("Type")).endsWith(QLatin1String("/officeDocument")))
                workbookPart =
                    resolveTarget(QString(), reader.attributes().value(QLatin1String("Target")).toString());
        }
    }
    const QByteArray workbookXml = zip.read(workbookPart, &ok);
    if (!ok)
        throw Error(zip.contains(workbookPart) ? damaged(path) : notWorkbook(path));
    const QString base = workbookPart.section(QLatin1Char('/'), 0, -2);
    const QString relsPart = base + QStringLiteral("/_rels/") + workbookPart.section(QLatin1Char('/'), -1) +
                             QStringLiteral(".rels");
    const QByteArray relsXml = zip.read(relsPart, &ok);
    if (!ok)
        throw Error(damaged(path));
    const QHash<QString, QString> targets = relationships(relsXml, base);

    // The workbook: date system and sheets in order.
    bool date1904 = false;
    QList<std::pair<QString, QString>> order; // name, part
    {
        QXmlStreamReader reader(workbookXml);
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            const auto a = reader.attributes();
            if (reader.name() == QLatin1String("workbookPr")) {
                const auto v = a.value(QLatin1String("date1904"));
                date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (reader.name() == QLatin1String("sheet")) {
                const QString id = a.value(QLatin1String(kRelationships), QLatin1String("id")).toString();
                const QString part = targets.value(id);
                if (part.contains(QLatin1String("worksheets/")))
                    order.append({a.value(QLatin1String("name")).toString(), part});
            }
        }
        if (reader.hasError())
            throw Error(damaged(path));
    }

    // Shared strings.
    QStringList shared;
    QString sharedPart = base + QStringLiteral("/sharedStrings.xml");
    for (auto it = targets.cbegin(); it != targets.cend(); ++it)
        if (it.value().endsWith(QLatin1String("sharedStrings.xml")))
            sharedPart = it.value();
    if (zip.contains(sharedPart)) {
        const QByteArray xml = zip.read(sharedPart, &ok);
        if (!ok)
            throw Error(damaged(path));
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QLatin1String("si"))
                shared << richText(reader);
        }
        if (reader.hasError())
            throw Error(damaged(path));
    }

    // Styles: which cell formats show dates.
    std::vector<bool> dateStyle;
    QString stylesPart = base + QStringLiteral("/styles.xml");
    if (zip.contains(stylesPart)) {
        const QByteArray xml = zip.read(stylesPart, &ok);
        if (!ok)
            throw Error(damaged(path));
        QHash<int, bool> customDate;
        QXmlStreamReader reader(xml);
        bool inCellXfs = false;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                const auto a = reader.attributes();
                if (reader.name() == QLatin1String("numFmt"))
                    customDate.insert(a.value(QLatin1String("numFmtId")).toInt(),
                                      dateCode(a.value(QLatin1String("formatCode")).toString()));
                else if (reader.name() == QLatin1String("cellXfs"))
                    inCellXfs = true;
                else if (inCellXfs && reader.name() == QLatin1String("xf")) {
                    const int id = a.value(QLatin1String("numFmtId")).toInt();
                    dateStyle.push_back(customDate.contains(id) ? customDate.value(id) : builtInDate(id));
                }
            } else if (reader.isEndElement() && reader.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
        if (reader.hasError())
            throw Error(damaged(path));
    }

    for (const auto& [name, part] : order) {
        WorkbookReader::Sheet sheet;
        sheet.name = name;
        const QByteArray xml = zip.read(part, &ok);
        if (!ok)
            throw Error(damaged(path));
        QXmlStreamReader reader(xml);
        int rowNumber = 0;
        int columnNumber = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            if (reader.name() == QLatin1String("row")) {
                const auto r = reader.attributes().value(QLatin1String("r"));
                rowNumber = r.isEmpty() ? rowNumber + 1 : r.toInt();
                columnNumber = 0;
                continue;
            }
            if (reader.name() != QLatin1String("c"))
                continue;
            const auto a = reader.attributes();
            const QStringView ref = a.value(QLatin1String("r"));
            int row = rowNumber;
            int column = columnNumber + 1;
            if (!ref.isEmpty() && !cellReference(ref, row, column))
                throw Error(damaged(path));
            if (row < 1)
                row = 1;
            columnNumber = column;
            const QString type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            QString raw;
            bool hasValue = false;
            QString inlineText;
            bool hasInline = false;
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.isStartElement()) {
                    if (reader.name() == QLatin1String("v")) {
                        raw = reader.readElementText();
                        hasValue = true;
                    } else if (reader.name() == QLatin1String("is")) {
                        inlineText = richText(reader);
                        hasInline = true;
                    } else {
                        reader.skipCurrentElement();
                    }
                } else if (reader.isEndElement() && reader.name() == QLatin1String("c")) {
                    break;
                }
            }
            CellValue value;
            if (type == QLatin1String("inlineStr")) {
                if (hasInline) {
                    value.type = CellValue::Type::Text;
                    value.text = inlineText;
                }
            } else if (!hasValue) {
                // A formatted cell without a value is empty.
            } else if (type == QLatin1String("s")) {
                bool okIndex = false;
                const int index = raw.toInt(&okIndex);
                if (!okIndex || index < 0 || index >= shared.size())
                    throw Error(damaged(path));
                value.type = CellValue::Type::Text;
                value.text = shared[index];
            } else if (type == QLatin1String("str")) {
                value.type = CellValue::Type::Text;
                value.text = raw;
            } else if (type == QLatin1String("b")) {
                value.type = CellValue::Type::Boolean;
                value.number = raw.trimmed() == QLatin1String("1") ? 1 : 0;
            } else if (type == QLatin1String("e")) {
                value.type = CellValue::Type::Error;
                value.text = raw;
            } else if (type == QLatin1String("d")) {
                const QDateTime moment = QDateTime::fromString(raw, Qt::ISODate);
                if (moment.isValid()) {
                    value.type = CellValue::Type::Date;
                    value.number = QDate(1899, 12, 30).daysTo(moment.date()) +
                                   moment.time().msecsSinceStartOfDay() / 86400000.0;
                } else {
                    value.type = CellValue::Type::Text;
                    value.text = raw;
                }
            } else {
                bool okNumber = false;
                const double number = raw.toDouble(&okNumber);
                if (!okNumber)
                    throw Error(damaged(path));
                const bool date = style >= 0 && style < static_cast<int>(dateStyle.size()) &&
                                  dateStyle[static_cast<size_t>(style)];
                value.type = date ? CellValue::Type::Date : CellValue::Type::Number;
                value.number = date && date1904 ? number + 1462 : number;
            }
            if (value.type == CellValue::Type::Empty)
                continue;
            if (static_cast<int>(sheet.rows.size()) < row)
                sheet.rows.resize(static_cast<size_t>(row));
            auto& cells = sheet.rows[static_cast<size_t>(row - 1)];
            if (static_cast<int>(cells.size()) < column)
                cells.resize(static_cast<size_t>(column));
            cells[static_cast<size_t>(column - 1)] = std::move(value);
            sheet.columns = std::max(sheet.columns, column);
        }
        if (reader.hasError())
            throw Error(damaged(path));
        sheets.push_back(std::move(sheet));
    }
}

void readXls(const QString& path, std::vector<WorkbookReader::Sheet>& sheets) {
    const void* handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    struct Closer {
        const void* h;
        ~Closer() {
            if (h)
                freexl_close(h);
        }
    } closer{handle};
    if (opened != FREEXL_OK) {
        if (opened == FREEXL_CRAFTED_FILE || opened == FREEXL_CFBF_READ_ERROR ||
            opened == FREEXL_CFBF_SEEK_ERROR || opened == FREEXL_CFBF_EMPTY_FAT_CHAIN ||
            opened == FREEXL_CFBF_ILLEGAL_FAT_ENTRY)
            throw Error(damaged(path));
        throw Error(notWorkbook(path));
    }
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        throw Error(passwordProtected(path));
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        throw Error(damaged(path));
    for (unsigned short index = 0; index < count; ++index) {
        WorkbookReader::Sheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle, index) != FREEXL_OK)
            throw Error(damaged(path));
        sheet.name = QString::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            throw Error(damaged(path));
        for (unsigned int r = 0; r < rows; ++r) {
            std::vector<CellValue> line;
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue raw;
                if (freexl_get_cell_value(handle, r, c, &raw) != FREEXL_OK)
                    throw Error(damaged(path));
                CellValue value;
                switch (raw.type) {
                case FREEXL_CELL_INT:
                    value.type = CellValue::Type::Number;
                    value.number = raw.value.int_value;
                    break;
                case FREEXL_CELL_DOUBLE:
                    value.type = CellValue::Type::Number;
                    value.number = raw.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    value.type = CellValue::Type::Text;
                    value.text = QString::fromUtf8(raw.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: {
                    const QString text = QString::fromUtf8(raw.value.text_value);
                    QDateTime moment;
                    if (raw.type == FREEXL_CELL_DATE)
                        moment =
                            QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
                    else if (raw.type == FREEXL_CELL_DATETIME)
                        moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    else
                        moment = QDateTime(QDate(1899, 12, 30),
                                           QTime::fromString(text, QStringLiteral("HH:mm:ss")));
                    if (!moment.isValid()) {
                        value.type = CellValue::Type::Text;
                        value.text = text;
                        break;
                    }
                    value.type = CellValue::Type::Date;
                    qint64 days = QDate(1899, 12, 30).daysTo(moment.date());
                    if (moment.date() < QDate(1900, 3, 1) && raw.type != FREEXL_CELL_TIME)
                        days = QDate(1899, 12, 31).daysTo(moment.date());
                    value.number =
                        static_cast<double>(days) + moment.time().msecsSinceStartOfDay() / 86400000.0;
                    break;
                }
                default:
                    break;
                }
                if (value.type != CellValue::Type::Empty)
                    sheet.columns = std::max(sheet.columns, static_cast<int>(c) + 1);
                line.push_back(std::move(value));
            }
            sheet.rows.push_back(std::move(line));
        }
        sheets.push_back(std::move(sheet));
    }
}

} // namespace

WorkbookReader::WorkbookReader() = default;
WorkbookReader::~WorkbookReader() = default;
WorkbookReader::WorkbookReader(WorkbookReader&&) noexcept = default;
WorkbookReader& WorkbookReader::operator=(WorkbookReader&&) noexcept = default;

WorkbookReader WorkbookReader::open(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw Error(QStringLiteral("Файл «%1» не найден.").arg(QFileInfo(path).fileName()));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Не удалось открыть файл «%1»: %2.")
                        .arg(QFileInfo(path).fileName(), file.errorString()));
    const QByteArray head = file.read(8);
    WorkbookReader reader;
    if (head.startsWith("PK")) {
        file.close();
        readXlsx(path, reader.m_sheets);
    } else if (cfbFile(head)) {
        // A compound file: an old .xls, or an Office Open XML file that a
        // password has encrypted (its streams are named EncryptedPackage
        // and EncryptionInfo in the directory, as UTF-16).
        const QByteArray content = file.read(4 * 1024 * 1024);
        file.close();
        static const QByteArray encrypted = QStringLiteral("EncryptedPackage").toUtf8();
        QByteArray utf16;
        for (char c : encrypted) {
            utf16.append(c);
            utf16.append('\0');
        }
        if (content.contains(utf16))
            throw Error(passwordProtected(path));
        readXls(path, reader.m_sheets);
    } else {
        throw Error(notWorkbook(path));
    }
    return reader;
}

QStringList WorkbookReader::sheetNames() const {
    QStringList names;
    for (const Sheet& s : m_sheets)
        names << s.name;
    return names;
}

int WorkbookReader::sheetCount() const {
    return static_cast<int>(m_sheets.size());
}

const WorkbookReader::Sheet& WorkbookReader::sheetAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_sheets.size()))
        throw Error(QStringLiteral("В книге Excel нет листа номер %1.").arg(index + 1));
    return m_sheets[static_cast<size_t>(index)];
}

int WorkbookReader::rowCount(int sheet) const {
    return static_cast<int>(sheetAt(sheet).rows.size());
}

int WorkbookReader::columnCount(int sheet) const {
    return sheetAt(sheet).columns;
}

CellValue WorkbookReader::cell(int sheet, int row, int column) const {
    const Sheet& s = sheetAt(sheet);
    if (row < 1 || row > static_cast<int>(s.rows.size()) || column < 1)
        return {};
    const auto& cells = s.rows[static_cast<size_t>(row - 1)];
    if (column > static_cast<int>(cells.size()))
        return {};
    return cells[static_cast<size_t>(column - 1)];
}

} // namespace office
