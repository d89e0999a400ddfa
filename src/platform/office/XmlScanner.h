#pragma once

#include "platform/office/XmlHandler.h"

#include <cstddef>
#include <string>
#include <vector>

namespace office {

// A pull parser for the parts of a workbook, over the raw UTF-8 bytes: a
// sheet of a million cells is millions of tiny elements, and a general parser
// spends most of its time per element. It works in its own buffer: names and
// attribute values are ended in place and entities decoded in place, so the
// handler gets pointers, never copies.
//
// It checks what a damaged or crafted part would get wrong: every tag closed
// and closed in order, attributes quoted, entities known (the five of XML and
// character references), one root, text only inside it. A DTD is refused, as
// are constructs longer than any workbook writes (a tag, a comment over
// kMaxConstruct) and elements nested deeper than XmlHandler::kMaxDepth, so the
// buffer and the list of open elements stay small whatever the file. Line ends in
// text become "\n", as XML wants. Only UTF-8 documents: understands() says
// whether a part's first bytes promise one (else ExpatParser reads it).
class XmlScanner {
public:
    static constexpr std::size_t kMaxConstruct = 4 << 20;

    explicit XmlScanner(XmlHandler& handler);

    static bool understands(const char* data, std::size_t size);

    // Feeds the next piece of the document (`last` for the end). False once
    // the document proves not well-formed. The handler's exceptions pass.
    bool feed(const char* data, std::size_t size, bool last);
    // Whether feed() failed because elements nested deeper than kMaxDepth.
    bool tooDeep() const { return m_tooDeep; }

private:
    bool run(bool last);
    bool markup(std::size_t& at, bool last);
    bool startTag(char* begin, char* end);
    bool endTag(char* begin, char* end);
    bool text(char* begin, char* end);
    bool cdata(char* begin, char* end);

    XmlHandler& m_handler;
    std::vector<char> m_buffer;
    std::size_t m_at = 0;
    std::string m_open; // names of the open elements, each ended by '\0'
    std::vector<std::size_t> m_openAt;
    std::vector<const char*> m_attributes;
    bool m_root = false;
    bool m_failed = false;
    bool m_started = false;
    bool m_tooDeep = false;
};

} // namespace office
