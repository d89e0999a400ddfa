/*
 * Reads an Excel package into a WorkbookBuilder. read() takes the parts in a fixed order: the
 * package relationships lead to the workbook part, the workbook gives the sheet names and the date
 * system, its own relationships give each sheet's part, and then come shared strings, styles and
 * at last the worksheets. Each kind of part has an XmlHandler, which Package::parse drives while
 * the part is being inflated. The sheets depend on what the earlier parts left: the count of
 * shared texts, the table of date styles and the 1904 flag. A damaged or oversized part ends the
 * whole run with an Error.
 */
#include "platform/office/XlsxReader.h"

#include "platform/office/OfficeError.h"
#include "platform/office/WorkbookBuilder.h"
#include "platform/office/XmlPartParser.h"
#include "platform/office/Zip.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace office {

namespace {

bool is(const char* a, const char* b) {
    return std::strcmp(a, b) == 0;
}

// Number formats that show a date or a time: Excel's built-in ones by id,
// and any format whose code has day, month, year, hour or second letters
// outside quotes and brackets ([Red] is a colour, [h] elapsed hours).
bool builtInDate(int id) {
    // Asked only for ids that the styles part does not define itself: 14 is a date, while 0 to 13
    // and 23 to 26 are not.
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// Walks the code once and stops at the first sign of a date: "yyyy-mm-dd" answers at its first
// "y", "[h]:mm" at the closing bracket, while "[Red]0.00" runs to the end and gives false.
bool dateCode(const QString& code) {
    bool quoted = false;
    bool bracket = false;
    QString inBracket;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // Tested before quotes and brackets, so that an escaped quote or bracket opens nothing.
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
            // A bracket counts only when it holds one time unit and nothing else, in either case;
            // after a colour or a locale such as "[$-409]" the walk goes on.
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
        // Reached only outside quotes and brackets, so a ";" in a quoted text does not end the
        // section.
        if (c == QLatin1Char(';'))
            break; // the first section decides
        if (QStringLiteral("dDmMyYhHsS").contains(c))
            return true;
    }
    return false;
}

// Turns a relationship's target into a part name with no leading slash. With the base "xl",
// "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml" and "../docProps/app.xml" gives
// "docProps/app.xml"; "/xl/styles.xml" ignores the base. A ".." above the root is dropped.
QString resolveTarget(const QString& base, const QString& target) {
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QStringList parts = base.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& piece : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (piece != QLatin1String(".")) {
            parts << piece;
        }
    }
    return parts.join(QLatin1Char('/'));
}

// An absent attribute becomes an empty text, so the result of attribute() can be passed straight
// in.
QString utf8(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

// Blanks around a number are allowed, as a "+" in front of it.
std::pair<const char*, const char*> trimmed(const std::string& s) {
    // Needed because std::from_chars takes neither leading blanks nor a "+". The pointers lead
    // into s and hold only as long as it does; a blank text gives two equal ones, which
    // parseNumber() and parseIndex() refuse.
    const char* first = s.data();
    const char* last = first + s.size();
    while (first < last && (*first == ' ' || *first == '\t' || *first == '\r' || *first == '\n'))
        ++first;
    while (last > first && (last[-1] == ' ' || last[-1] == '\t' || last[-1] == '\r' || last[-1] == '\n'))
        --last;
    if (first < last && *first == '+')
        ++first;
    return {first, last};
}

// The whole text must be the number: "1.5E3" gives 1500, while "12abc" is refused because reading
// stops before its end. The decimal sign is a point whatever the locale.
bool parseNumber(const std::string& s, double& out) {
    const auto [first, last] = trimmed(s);
    if (first == last)
        return false;
    const auto result = std::from_chars(first, last, out);
    return result.ec == std::errc() && result.ptr == last;
}

// With an unsigned target from_chars refuses a "-" and anything past 32 bits, so no bad index can
// wrap round to a valid one.
bool parseIndex(const std::string& s, quint32& out) {
    const auto [first, last] = trimmed(s);
    const auto result = std::from_chars(first, last, out);
    return first != last && result.ec == std::errc() && result.ptr == last;
}

// A lenient reading for format and style ids: an absent, non-numeric or too large text gives 0,
// and whatever follows the digits is ignored.
int toInt(const char* text) {
    int n = 0;
    if (text)
        std::from_chars(text, text + std::strlen(text), n);
    return n;
}

// A whole number of at most 15 digits; more digits read as the largest such.
bool parseWhole(const char* text, qint64& out) {
    // Refused here, as the loop below would let an empty text pass as 0.
    if (!*text)
        return false;
    qint64 n = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        // Once n has reached 10^15 it stops growing, so qint64 can't overflow, but the remaining
        // characters are still checked to be digits.
        if (n < 1'000'000'000'000'000)
            n = n * 10 + (*p - '0');
    }
    out = n;
    return true;
}

// A cell reference such as "AB12": letters, then digits; the numbers may lie
// beyond any sheet (the builder says so). False when it is no reference.
bool cellReference(const char* ref, qint64& row, qint64& column) {
    // Columns count from A = 1 in base 26: "AB12" gives column 1 * 26 + 2 = 28 and row 12. Both
    // results are written only when the whole reference is well formed; otherwise the caller's
    // values stay.
    const char* p = ref;
    qint64 c = 0;
    for (; (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'); ++p)
        if (c < 1'000'000'000)
            c = c * 26 + ((*p | 0x20) - 'a' + 1);
    if (p == ref)
        return false;
    qint64 r = 0;
    if (!parseWhole(p, r))
        return false;
    row = r;
    column = c;
    return true;
}

// The parts of the package, parsed as they are inflated.
class Package {
public:
    // Either leaves the archive open or throws, so contains() and parse() need no check of their
    // own.
    Package(const QString& path, WorkbookBuilder& builder) : m_builder(builder) {
        if (m_zip.open(path))
            return;
        if (!m_zip.tooManyEntries())
            throw Error(WorkbookBuilder::notWorkbook(path));
        throw Error(
            QStringLiteral("Файл «%1» не является книгой Excel (xls, xlsx, xlsm) или повреждён: в нём "
                           "больше %2 частей, а в книге Excel их столько не бывает.")
                .arg(QFileInfo(path).fileName())
                .arg(ZipReader::kMaxEntries));
    }

    bool contains(const QString& part) const { return m_zip.contains(part); }

    // False when the part is missing; throws when it is damaged or too big.
    bool parse(const QString& part, XmlHandler& handler, const QString& what) {
        // partBytes limits this part alone, while consumed() reports the pieces of every part to
        // the same builder.
        const auto status = XmlPartParser::parse(m_zip, part, m_builder.options().limits.partBytes, handler,
                                                 [this](qint64 size) { m_builder.consumed(size); });
        const QString& path = m_builder.path();
        switch (status) {
        case XmlPartParser::Status::Missing:
            return false;
        // The shift by 20 turns bytes into the megabytes of the message.
        case XmlPartParser::Status::TooBig:
            throw Error(WorkbookBuilder::tooBig(path, QStringLiteral("%1 занимает больше %2 МБ")
                                                          .arg(what)
                                                          .arg(m_builder.options().limits.partBytes >> 20)));
        case XmlPartParser::Status::TooDeep:
        case XmlPartParser::Status::Damaged:
            throw Error(WorkbookBuilder::damaged(path));
        case XmlPartParser::Status::Read:
            break;
        }
        return true;
    }

private:
    WorkbookBuilder& m_builder;
    ZipReader m_zip;
};

// A relationships part: id -> (type, target).
class RelationshipsHandler : public XmlHandler {
public:
    explicit RelationshipsHandler(const QString& base) : m_base(base) {}
    struct Relationship {
        QString type;
        QString target;
    };
    QHash<QString, Relationship> relationships;

    void start(const char* name, const char** a) override {
        if (!is(name, "Relationship"))
            return;
        // The target is resolved at once, so read() can use it as a part name without knowing the
        // base. A later relationship with the same id replaces the earlier one.
        relationships.insert(utf8(XmlHandler::attribute(a, "Id")),
                             {utf8(XmlHandler::attribute(a, "Type")),
                              resolveTarget(m_base, utf8(XmlHandler::attribute(a, "Target")))});
    }
    void end(const char*) override {}
    void text(const char*, int) override {}

private:
    QString m_base;
};

// The date system and the sheets in the order the workbook lists them, each tied to its part by a
// relationship id.
class WorkbookPartHandler : public XmlHandler {
public:
    bool date1904 = false;
    QList<std::pair<QString, QString>> sheets; // name, relationship id

    void start(const char* name, const char** a) override {
        if (is(name, "workbookPr")) {
            const char* v = XmlHandler::attribute(a, "date1904");
            date1904 = v && (is(v, "1") || is(v, "true"));
        } else if (is(name, "sheet")) {
            // attribute() ignores prefixes, so "id" finds "r:id"; "sheetId" is a different name
            // and does not match.
            sheets.append({utf8(XmlHandler::attribute(a, "name")), utf8(XmlHandler::attribute(a, "id"))});
        }
    }
    void end(const char*) override {}
    void text(const char*, int) override {}
};

// The whole text of an <si>: its runs joined, phonetic guides left out.
class SharedStringsHandler : public XmlHandler {
public:
    explicit SharedStringsHandler(WorkbookBuilder& builder) : m_builder(builder) {}

    void start(const char* name, const char** a) override {
        if (is(name, "sst")) {
            // The table says how many texts follow: room for them at once
            // (up to a point, whatever a file claims).
            qint64 count = 0;
            if (const char* n = XmlHandler::attribute(a, "uniqueCount"); n && parseWhole(n, count))
                m_builder.reserveTexts(std::min<qint64>(count, 1 << 18));
        } else if (is(name, "si")) {
            m_inItem = true;
            m_text.clear();
        } else if (m_inItem && is(name, "rPh")) {
            ++m_phonetic;
        } else if (m_inItem && m_phonetic == 0 && is(name, "t")) {
            // m_text is cleared at <si> and not here, so the runs "Ab" and "c" of one item join to
            // "Abc".
            m_collect = true;
        }
    }
    void end(const char* name) override {
        if (is(name, "t")) {
            m_collect = false;
        } else if (is(name, "rPh")) {
            --m_phonetic;
        } else if (is(name, "si")) {
            // Adds one text for each <si>, even an empty one: cells name a shared text by its
            // place in the table, and leaving one out would shift all those after it.
            m_builder.addText(QString::fromUtf8(m_text.data(), static_cast<qsizetype>(m_text.size())));
            m_inItem = false;
        }
    }
    void text(const char* data, int size) override {
        if (m_collect)
            m_text.append(data, static_cast<size_t>(size));
    }

private:
    WorkbookBuilder& m_builder;
    // Kept as bytes because a piece of text may end inside a multi-byte character; it is decoded
    // once it is whole.
    std::string m_text;
    bool m_inItem = false;
    bool m_collect = false;
    int m_phonetic = 0;
};

// Which cell formats show dates.
class StylesHandler : public XmlHandler {
public:
    std::vector<bool> dateStyle;

    void start(const char* name, const char** a) override {
        if (is(name, "numFmt")) {
            // An <xf> looks its format up as soon as it is seen, so the <numFmt> elements must
            // come before <cellXfs>, as they do in a styles part.
            m_customDate.insert(toInt(XmlHandler::attribute(a, "numFmtId")),
                                dateCode(utf8(XmlHandler::attribute(a, "formatCode"))));
        } else if (is(name, "cellXfs")) {
            // <cellStyleXfs> has <xf> elements too; counting them would shift the places in
            // dateStyle.
            m_inCellXfs = true;
        } else if (m_inCellXfs && is(name, "xf")) {
            const int id = toInt(XmlHandler::attribute(a, "numFmtId"));
            // One entry for each <xf>, so that dateStyle[n] belongs to the cells with s="n". The
            // file's own definition of an id wins over the built-in meaning.
            dateStyle.push_back(m_customDate.contains(id) ? m_customDate.value(id) : builtInDate(id));
        }
    }
    void end(const char* name) override {
        if (is(name, "cellXfs"))
            m_inCellXfs = false;
    }
    void text(const char*, int) override {}

private:
    QHash<int, bool> m_customDate;
    bool m_inCellXfs = false;
};

// The cells of one worksheet. Called for every element of a sheet that may
// hold a million cells: names are compared as C strings and values collected
// into reused buffers; a cell of a column that is not wanted is checked
// against the sheet's size and left.
class SheetHandler : public XmlHandler {
public:
    SheetHandler(WorkbookBuilder& builder, const std::vector<bool>& dateStyle, bool date1904, quint32 shared)
        : m_builder(builder), m_dateStyle(dateStyle), m_date1904(date1904), m_shared(shared) {}

    // Text is collected only inside a <v>, or a <t> of an <is>. A formula's <f> is passed over, so
    // a formula cell gives the value stored beside it.
    void start(const char* name, const char** a) override {
        switch (name[0]) {
        case 'c':
            if (name[1] == '\0')
                startCell(a);
            break;
        case 'v':
            // For a cell of an unwanted column m_keep is false, so its value is not even copied.
            // Clearing the string keeps its room for the next cell.
            if (name[1] == '\0' && m_inCell && m_keep) {
                m_value.clear();
                m_hasValue = true;
                m_collect = true;
            }
            break;
        case 'd':
            if (is(name, "dimension"))
                reserve(XmlHandler::attribute(a, "ref"));
            break;
        case 'r':
            if (is(name, "row"))
                startRow(a);
            else if (m_inInline && is(name, "rPh"))
                ++m_phonetic;
            break;
        case 'i':
            if (name[1] == 's' && name[2] == '\0' && m_inCell && m_keep) {
                m_inInline = true;
                m_hasInline = true;
                m_inline.clear();
            }
            break;
        case 't':
            if (name[1] == '\0' && m_inInline && m_phonetic == 0)
                m_collectInline = true;
            break;
        default:
            break;
        }
    }

    void end(const char* name) override {
        switch (name[0]) {
        case 'c':
            if (name[1] == '\0' && m_inCell) {
                if (m_keep)
                    finishCell();
                m_inCell = false;
            }
            break;
        case 'v':
            if (name[1] == '\0')
                m_collect = false;
            break;
        case 't':
            if (name[1] == '\0')
                m_collectInline = false;
            break;
        case 'r':
            if (m_inInline && is(name, "rPh"))
                --m_phonetic;
            break;
        case 'i':
            if (name[1] == 's' && name[2] == '\0')
                m_inInline = false;
            break;
        default:
            break;
        }
    }

    void text(const char* data, int size) override {
        if (m_collect)
            m_value.append(data, static_cast<size_t>(size));
        else if (m_collectInline)
            m_inline.append(data, static_cast<size_t>(size));
    }

private:
    // The sheet's extent as the file states it ("A1:AN10001"), before its
    // cells: room for them at once, so that the cells are never moved. A
    // claim past the wanted columns or past a million cells reserves less.
    void reserve(const char* ref) {
        const char* colon = ref ? std::strchr(ref, ':') : nullptr;
        qint64 firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
        // The first half is copied because cellReference() reads up to the terminating zero and
        // would refuse the colon. A single reference such as "A1" reserves nothing.
        if (!colon || !cellReference(std::string(ref, colon).c_str(), firstRow, firstColumn) ||
            !cellReference(colon + 1, lastRow, lastColumn))
            return;
        lastColumn = std::min<qint64>(lastColumn, m_builder.options().lastColumn);
        if (lastRow < firstRow || lastColumn < firstColumn)
            return;
        // For "A1:AN10001", with 40 or more wanted columns, this is 10001 rows by 40 columns, room
        // for 400040 cells. The rows are cut before the multiplication, which therefore stays
        // within qint64.
        const qint64 rows = std::min<qint64>(lastRow - firstRow + 1, 1 << 20);
        m_builder.reserveCells(std::min<qint64>(rows * (lastColumn - firstColumn + 1), 1 << 20));
    }

    void startRow(const char** a) {
        const char* r = XmlHandler::attribute(a, "r");
        // A row without a number follows the one before it.
        qint64 number = m_row + 1;
        if (r && *r && !parseWhole(r, number))
            throw Error(WorkbookBuilder::damaged(m_builder.path()));
        m_builder.checkRow(number, r && *r ? r : nullptr);
        m_row = number;
        // Cells without a reference count from the first column of the new row.
        m_column = 0;
    }

    void startCell(const char** a) {
        const char* ref = nullptr;
        const char* type = nullptr;
        const char* style = nullptr;
        // One pass over the attributes in place of three searches. The three that matter have
        // names of one letter, so a second character rules a name out.
        for (const char** p = a; *p; p += 2) {
            const char* n = XmlHandler::localName(*p);
            if (n[1] != '\0')
                continue;
            if (n[0] == 'r')
                ref = p[1];
            else if (n[0] == 't')
                type = p[1];
            else if (n[0] == 's')
                style = p[1];
        }
        // The place of a cell without a reference: the column after the previous cell, in the
        // current row, or in row 1 when no row has begun. After "C5" that is column 4.
        qint64 row = m_row < 1 ? 1 : m_row;
        qint64 column = m_column + 1;
        if (ref && *ref) {
            if (!cellReference(ref, row, column))
                throw Error(WorkbookBuilder::damaged(m_builder.path()));
        }
        // Both checks come before the casts, because a reference can carry numbers that do not fit
        // an int. They also cover the cells that are not kept.
        m_builder.checkRow(row);
        m_builder.checkColumn(column);
        // Stored before an unwanted cell is left, so that a following cell without a reference
        // still gets the right column.
        m_column = column;
        m_cellRow = static_cast<int>(row);
        m_cellColumn = static_cast<int>(column);
        m_inCell = true;
        m_keep = m_builder.wanted(column);
        // The buffers keep an earlier cell's text until the next <v> or <is>, so these flags, not
        // the buffers, tell whether this cell has content.
        m_hasValue = false;
        m_hasInline = false;
        if (!m_keep)
            return;
        // Stays so when the type is absent, "n" or unknown.
        m_type = Type::Number;
        if (type) {
            if (is(type, "s"))
                m_type = Type::Shared;
            else if (is(type, "str"))
                m_type = Type::String;
            else if (is(type, "inlineStr"))
                m_type = Type::Inline;
            else if (is(type, "b"))
                m_type = Type::Boolean;
            else if (is(type, "e"))
                m_type = Type::Error;
            else if (is(type, "d"))
                m_type = Type::Date;
        }
        m_style = toInt(style);
    }

    void finishCell() {
        using T = CellValue::Type;
        const int row = m_cellRow;
        const int column = m_cellColumn;
        // Handled before the test of m_hasValue, since the text of such a cell comes in its <is>
        // and not in a <v>.
        if (m_type == Type::Inline) {
            if (m_hasInline)
                m_builder.addTextCell(row, column, m_builder.addText(fromUtf8(m_inline)));
            return;
        }
        if (!m_hasValue)
            return; // a formatted cell without a value is empty
        switch (m_type) {
        case Type::Shared: {
            quint32 index = 0;
            // The limit is m_shared and not the builder's present count of texts: those added by
            // String, Inline and Error cells lie beyond it, and a shared index must not reach
            // them.
            if (!parseIndex(m_value, index) || index >= m_shared)
                throw Error(WorkbookBuilder::damaged(m_builder.path()));
            m_builder.addTextCell(row, column, index);
            break;
        }
        case Type::String:
            m_builder.addTextCell(row, column, m_builder.addText(fromUtf8(m_value)));
            break;
        case Type::Boolean: {
            const auto [first, last] = trimmed(m_value);
            m_builder.addNumber(row, column, last - first == 1 && *first == '1' ? 1 : 0, T::Boolean);
            break;
        }
        case Type::Error:
            m_builder.addTextCell(row, column, m_builder.addText(fromUtf8(m_value)), T::Error);
            break;
        case Type::Date: {
            const QString raw = fromUtf8(m_value);
            const QDateTime moment = QDateTime::fromString(raw, Qt::ISODate);
            // "2024-01-15T12:00:00" is 45306 days after 30 December 1899 plus half a day, so
            // 45306.5. The 1904 flag plays no part, as the text names the day itself. What is no
            // valid date is kept as a text.
            if (moment.isValid())
                m_builder.addNumber(row, column,
                                    QDate(1899, 12, 30).daysTo(moment.date()) +
                                        moment.time().msecsSinceStartOfDay() / 86400000.0,
                                    T::Date);
            else
                m_builder.addTextCell(row, column, m_builder.addText(raw));
            break;
        }
        default: {
            double number = 0;
            if (!parseNumber(m_value, number))
                throw Error(WorkbookBuilder::damaged(m_builder.path()));
            // The table is empty when the package has no styles part; a style outside it makes the
            // cell a plain number.
            const bool date = m_style >= 0 && m_style < static_cast<int>(m_dateStyle.size()) &&
                              m_dateStyle[static_cast<size_t>(m_style)];
            // Day 0 of the 1904 system is 1 January 1904, which is day 1462 of the 1900 system.
            // Numbers that are not dates are not shifted.
            m_builder.addNumber(row, column, date && m_date1904 ? number + 1462 : number,
                                date ? T::Date : T::Number);
            break;
        }
        }
    }

    static QString fromUtf8(const std::string& s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }

    // How the file writes the value, from the cell's "t" attribute; finishCell() maps it to
    // CellValue::Type, there called T.
    enum class Type { Number, Shared, String, Inline, Boolean, Error, Date };

    WorkbookBuilder& m_builder;
    // Refers to the caller's table, which must outlive the handler.
    const std::vector<bool>& m_dateStyle;
    bool m_date1904;
    // How many texts the shared table gave; a valid shared index lies below it.
    quint32 m_shared;

    qint64 m_row = 0;
    // The last column taken in the current row, 0 before its first cell.
    qint64 m_column = 0;
    int m_cellRow = 0;
    int m_cellColumn = 0;
    bool m_inCell = false;
    bool m_keep = false;
    Type m_type = Type::Number;
    int m_style = 0;
    bool m_hasValue = false;
    bool m_collect = false;
    std::string m_value;
    bool m_inInline = false;
    bool m_hasInline = false;
    bool m_collectInline = false;
    int m_phonetic = 0;
    std::string m_inline;
};

} // namespace

void XlsxReader::read(const QString& path, WorkbookBuilder& builder) {
    Package package(path, builder);

    // Stays in use when the package relationships are missing or name no office document.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    {
        RelationshipsHandler rels{QString()};
        if (package.parse(QStringLiteral("_rels/.rels"), rels, QStringLiteral("описание книги")))
            for (const auto& r : std::as_const(rels.relationships))
                if (r.type.endsWith(QLatin1String("/officeDocument")))
                    workbookPart = r.target;
    }
    WorkbookPartHandler workbook;
    // With no workbook part the file is taken for something else than a workbook; once that part
    // was found, missing relationships mean damage.
    if (!package.parse(workbookPart, workbook, QStringLiteral("описание книги")))
        throw Error(WorkbookBuilder::notWorkbook(path));
    // "xl/workbook.xml" gives the base "xl" and the relationships part
    // "xl/_rels/workbook.xml.rels".
    const QString base = workbookPart.section(QLatin1Char('/'), 0, -2);
    RelationshipsHandler targets(base);
    if (!package.parse(base + QStringLiteral("/_rels/") + workbookPart.section(QLatin1Char('/'), -1) +
                           QStringLiteral(".rels"),
                       targets, QStringLiteral("описание книги")))
        throw Error(WorkbookBuilder::damaged(path));

    // Shared strings first: they take the first places of the text table.
    QString sharedPart = base + QStringLiteral("/sharedStrings.xml");
    // The usual name is replaced when the relationships place the table elsewhere.
    for (const auto& r : std::as_const(targets.relationships))
        if (r.target.endsWith(QLatin1String("sharedStrings.xml")))
            sharedPart = r.target;
    // The result of parse() is ignored here and for the styles: a workbook may lack either part. A
    // damaged one still throws.
    SharedStringsHandler shared(builder);
    package.parse(sharedPart, shared, QStringLiteral("таблица её текстов"));
    // Taken before the first sheet, because sheets add texts of their own to the same table.
    const quint32 sharedCount = builder.textCount();

    StylesHandler styles;
    package.parse(base + QStringLiteral("/styles.xml"), styles, QStringLiteral("таблица её форматов"));

    for (const auto& [name, id] : std::as_const(workbook.sheets)) {
        const QString part = targets.relationships.value(id).target;
        // An id with no relationship gives an empty target and is passed over too.
        if (!part.contains(QLatin1String("worksheets/")))
            continue; // a chart sheet
        // Cells are added by row and column alone, so their sheet must be begun before its part is
        // parsed.
        builder.beginSheet(name);
        // A new handler for each sheet, so that the row and column counts start from 0 again.
        SheetHandler sheet(builder, styles.dateStyle, workbook.date1904, sharedCount);
        if (!package.parse(part, sheet, QStringLiteral("лист «%1»").arg(name)))
            throw Error(WorkbookBuilder::damaged(path));
    }
}

} // namespace office
