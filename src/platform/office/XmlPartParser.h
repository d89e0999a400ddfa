#pragma once

#include "platform/office/ExpatParser.h"
#include "platform/office/XmlScanner.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace office {

class ZipReader;

// The parser of one part of an Office package: XmlScanner for UTF-8 (what
// every Office program writes), expat for the rest, chosen by the part's
// first bytes.
class XmlPartParser {
public:
    explicit XmlPartParser(XmlHandler& handler) : m_handler(handler) {}

    bool feed(const char* data, std::size_t size, bool last);
    bool tooDeep() const;

    enum class Status { Read, Missing, TooBig, TooDeep, Damaged };
    // Inflates `part` piece by piece and parses each piece as it comes, so no
    // part is ever held whole: at most `maxBytes` unpacked (TooBig beyond).
    // `inflated` hears of each piece (its size) before it is parsed. The
    // handler's exceptions pass.
    static Status parse(const ZipReader& zip, const QString& part, qint64 maxBytes, XmlHandler& handler,
                        const std::function<void(qint64 size)>& inflated = {});

private:
    XmlHandler& m_handler;
    std::optional<XmlScanner> m_scanner;
    std::optional<ExpatParser> m_expat;
};

} // namespace office
