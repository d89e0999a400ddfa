/*
 * Inflates and parses a part in a single pass: ZipReader::stream() pushes each unpacked piece into
 * feed(), and a false from there stops the inflating. The outcome of both sides is then folded
 * into one Status.
 */
#include "platform/office/XmlPartParser.h"

#include "platform/office/Zip.h"

namespace office {

bool XmlPartParser::feed(const char* data, std::size_t size, bool last) {
    // Decided once, on the first piece; all later pieces must go to the same parser, which holds
    // the state.
    if (!m_scanner && !m_expat) {
        if (XmlScanner::understands(data, size))
            m_scanner.emplace(m_handler);
        else
            m_expat.emplace(m_handler);
    }
    return m_scanner ? m_scanner->feed(data, size, last) : m_expat->feed(data, size, last);
}

bool XmlPartParser::tooDeep() const {
    return m_scanner ? m_scanner->tooDeep() : m_expat && m_expat->tooDeep();
}

XmlPartParser::Status XmlPartParser::parse(const ZipReader& zip, const QString& part, qint64 maxBytes,
                                           XmlHandler& handler, const std::function<void(qint64)>& inflated) {
    XmlPartParser parser(handler);
    const auto status = zip.stream(part, maxBytes, [&](const char* data, qsizetype size) {
        if (inflated)
            inflated(size);
        return parser.feed(data, static_cast<std::size_t>(size), false);
    });
    switch (status) {
    case ZipReader::Status::Missing:
        return Status::Missing;
    case ZipReader::Status::TooBig:
        return Status::TooBig;
    case ZipReader::Status::Damaged:
        return Status::Damaged;
    case ZipReader::Status::Stopped:
        return parser.tooDeep() ? Status::TooDeep : Status::Damaged;
    case ZipReader::Status::Read:
        break;
    }
    // The closing call with no data lets the parser refuse a document that was inflated without
    // error but ends too early.
    if (!parser.feed(nullptr, 0, true))
        return parser.tooDeep() ? Status::TooDeep : Status::Damaged;
    return Status::Read;
}

} // namespace office
