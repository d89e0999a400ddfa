/*
 * Parses the helper's byte stream into sheets and cells as it arrives, in pieces that may break
 * anywhere. Bytes gather in a pending buffer; each complete record is taken off its front and
 * passed to the builder at once, and an incomplete one waits for the next piece. The header line
 * must come first, a sheet before its cells, and nothing after the end record. Any breach of the
 * format throws, naming the workbook as damaged.
 */
#include "platform/office/XlsRecords.h"

#include "platform/office/OfficeError.h"
#include "platform/office/WorkbookBuilder.h"
#include "platform/office/XlsProtocol.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <charconv>

namespace office {

namespace {

// A sheet name has at most 31 characters, a cell's text 32,767.
constexpr qsizetype kMaxPayload = 256 * 1024;
constexpr qsizetype kMaxLine = 128;

} // namespace

void XlsRecords::fail() const {
    throw Error(WorkbookBuilder::damaged(m_builder.path()));
}

void XlsRecords::feed(const QByteArray& data) {
    m_pending.append(data);
    qsizetype at = 0;
    while (!m_ended) {
        const qsizetype used = record(at);
        if (used == 0)
            break;
        at += used;
    }
    // Bytes behind the E record are refused, also when they come in a later call; an empty last
    // piece passes.
    if (m_ended && at < m_pending.size())
        fail();
    // Removed once for all the records taken, since the views made in record() point into this
    // buffer.
    m_pending.remove(0, at);
    if (m_pending.size() > kMaxLine + kMaxPayload)
        fail();
}

// The whole field must be a number that fits: an empty field, "12x", "+5" and an overflow give
// false. "-3" passes, so callers check the range.
bool XlsRecords::number(QByteArrayView text, qint64& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.isEmpty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Returns the bytes the record takes, or 0 while it is incomplete. Nothing has reached the builder
// at a 0, so the record can be parsed again from its start. In "T 2 3 5\nHello" at position 0 the
// line ends at 7, and 7 + 1 + 5 = 13 bytes are used.
qsizetype XlsRecords::record(qsizetype at) {
    const qsizetype eol = m_pending.indexOf('\n', at);
    if (eol < 0) {
        // A line without an end may not grow for ever while more data is awaited.
        if (m_pending.size() - at > kMaxLine)
            fail();
        return 0;
    }
    const QByteArrayView line(m_pending.constData() + at, eol - at);
    if (!m_header) {
        if (line != QByteArrayView(xls::kHeader))
            fail();
        m_header = true;
        return eol - at + 1;
    }
    const QList<QByteArrayView> fields = splitLine(line);
    if (fields.isEmpty() || fields[0].size() != 1)
        fail();
    const char tag = fields[0][0];
    if (tag == 'E') {
        if (fields.size() != 1)
            fail();
        m_ended = true;
        return eol - at + 1;
    }
    // The payload, when the record has one, follows the line.
    qint64 length = 0;
    const bool hasPayload = tag == 'S' || tag == 'T' || tag == 'D';
    // The length is always the last field and counts bytes, not characters. A negative one would
    // put the record's end before its payload.
    if (hasPayload && (!number(fields.back(), length) || length < 0 || length > kMaxPayload))
        fail();
    const qsizetype end = eol + 1 + static_cast<qsizetype>(length);
    if (end > m_pending.size())
        return 0;
    const QString payload =
        QString::fromUtf8(m_pending.constData() + eol + 1, static_cast<qsizetype>(length));
    if (tag == 'S') {
        if (fields.size() != 2)
            fail();
        m_builder.beginSheet(payload);
        m_inSheet = true;
        return end - at;
    }
    qint64 row = 0;
    qint64 column = 0;
    // Four fields are the least a cell record has, which makes fields[3] below valid for every
    // tag.
    if (!m_inSheet || fields.size() < 4 || !number(fields[1], row) || !number(fields[2], column))
        fail();
    m_builder.checkRow(row);
    m_builder.checkColumn(column);
    // A column that is not wanted is still skipped with its payload, so that the next record
    // starts at the right byte.
    if (!m_builder.wanted(column))
        return end - at;
    const int r = static_cast<int>(row);
    const int c = static_cast<int>(column);
    switch (tag) {
    case 'N': {
        double value = 0;
        const QByteArrayView text = fields[3];
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (fields.size() != 4 || result.ec != std::errc() || result.ptr != text.data() + text.size())
            fail();
        m_builder.addNumber(r, c, value, CellValue::Type::Number);
        break;
    }
    case 'T':
        if (fields.size() != 4)
            fail();
        m_builder.addTextCell(r, c, m_builder.addText(payload));
        break;
    case 'D':
        if (fields.size() != 5 || fields[3].size() != 1)
            fail();
        date(r, c, fields[3][0], payload);
        break;
    default:
        fail();
    }
    return end - at;
}

// Empty pieces are kept: two blanks in a row give an empty field, which number() then refuses, and
// an empty line gives one empty field.
QList<QByteArrayView> XlsRecords::splitLine(QByteArrayView line) {
    QList<QByteArrayView> out;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i == line.size() || line[i] == ' ') {
            out.append(line.sliced(from, i - from));
            from = i + 1;
        }
    }
    return out;
}

void XlsRecords::date(int row, int column, char kind, const QString& text) {
    QDateTime moment;
    if (kind == 'd')
        moment = QDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    else if (kind == 't')
        moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    else if (kind == 'h')
        moment = QDateTime(QDate(1899, 12, 30), QTime::fromString(text, QStringLiteral("HH:mm:ss")));
    else
        fail();
    // A date that does not exist in Qt's calendar, such as 1900-02-29, is kept as the text it came
    // as.
    if (!moment.isValid()) {
        m_builder.addTextCell(row, column, m_builder.addText(text));
        return;
    }
    // Day 0 is 30 December 1899, which makes 1 March 1900 day 61. Earlier dates count from a day
    // later: 1 January 1900 is 1 and 28 February 59. A bare time stays on day 0, where the shift
    // would make it -1.
    qint64 days = QDate(1899, 12, 30).daysTo(moment.date());
    // Excel's days 1 to 60 count from 31 December 1899 (it holds a 29 February 1900).
    if (moment.date() < QDate(1900, 3, 1) && kind != 'h')
        days = QDate(1899, 12, 31).daysTo(moment.date());
    // The time is the fraction of the day: 2024-01-01 18:00:00 becomes 45292 + 0.75.
    m_builder.addNumber(row, column,
                        static_cast<double>(days) + moment.time().msecsSinceStartOfDay() / 86400000.0,
                        CellValue::Type::Date);
}

} // namespace office
