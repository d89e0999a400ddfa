/*
 * Pushes a document through expat piece by piece and forwards elements and text to an XmlHandler.
 * A callback that has to end the parse records why in a member and stops expat; feed() looks at
 * those members once XML_Parse has returned and throws or reports false. Pieces have to arrive in
 * document order, with the final one marked as last.
 */
#include "platform/office/ExpatParser.h"

#include <expat.h>

#include <climits>
#include <new>

namespace office {

namespace {

XML_Parser parserOf(void* p) {
    return static_cast<XML_Parser>(p);
}

} // namespace

ExpatParser::ExpatParser(Handler& handler) : m_handler(handler), m_parser(XML_ParserCreate(nullptr)) {
    if (!m_parser)
        throw std::bad_alloc();
    XML_Parser p = parserOf(m_parser);
    // Expat hands this pointer back to the static callbacks, so the object has to stay at one
    // address.
    XML_SetUserData(p, this);
    XML_SetElementHandler(p, &ExpatParser::onStart, &ExpatParser::onEnd);
    XML_SetCharacterDataHandler(p, &ExpatParser::onText);
    XML_SetStartDoctypeDeclHandler(p, &ExpatParser::onDoctype);
}

ExpatParser::~ExpatParser() {
    XML_ParserFree(parserOf(m_parser));
}

void ExpatParser::stop() {
    // XML_FALSE makes the stop final: the parse cannot be resumed, and XML_Parse reports an error.
    XML_StopParser(parserOf(m_parser), XML_FALSE);
}

// Exceptions cannot pass through expat's C frames: they are kept, the parser
// is stopped, and feed() throws them again.
void ExpatParser::onStart(void* self, const char* name, const char** attributes) {
    auto* parser = static_cast<ExpatParser*>(self);
    // An element at exactly kMaxDepth still reaches the handler; one level deeper does not.
    if (++parser->m_depth > XmlHandler::kMaxDepth) {
        parser->m_tooDeep = true;
        parser->stop();
        return;
    }
    try {
        parser->m_handler.start(XmlHandler::localName(name), attributes);
    } catch (...) {
        parser->m_failure = std::current_exception();
        parser->stop();
    }
}

void ExpatParser::onEnd(void* self, const char* name) {
    auto* parser = static_cast<ExpatParser*>(self);
    --parser->m_depth;
    try {
        parser->m_handler.end(XmlHandler::localName(name));
    } catch (...) {
        parser->m_failure = std::current_exception();
        parser->stop();
    }
}

void ExpatParser::onText(void* self, const char* data, int size) {
    auto* parser = static_cast<ExpatParser*>(self);
    try {
        parser->m_handler.text(data, size);
    } catch (...) {
        parser->m_failure = std::current_exception();
        parser->stop();
    }
}

void ExpatParser::onDoctype(void* self, const char*, const char*, const char*, int) {
    auto* parser = static_cast<ExpatParser*>(self);
    // The doctype's start is reported before its internal declarations are read, so stopping here
    // comes ahead of any entity definition.
    parser->m_refused = true;
    parser->stop();
}

bool ExpatParser::feed(const char* data, std::size_t size, bool last) {
    XML_Parser p = parserOf(m_parser);
    bool ok = true;
    // An empty last piece still needs one call, since only then can expat tell that the document
    // is incomplete.
    while (ok && (size > 0 || last)) {
        // Expat takes an int length, so a larger piece is cut up, and only the final cut may carry
        // the end mark.
        const int piece = static_cast<int>(size > INT_MAX ? INT_MAX : size);
        const bool end = last && static_cast<std::size_t>(piece) == size;
        ok = XML_Parse(p, data, piece, end ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
        data += piece;
        size -= static_cast<std::size_t>(piece);
        if (end)
            break;
    }
    // Checked first, because stopping for a handler's exception also makes XML_Parse fail.
    if (m_failure)
        std::rethrow_exception(m_failure);
    // Running out of memory says nothing about the document, so it is not reported as malformed
    // XML.
    if (!ok && XML_GetErrorCode(p) == XML_ERROR_NO_MEMORY)
        throw std::bad_alloc();
    return ok && !m_refused && !m_tooDeep;
}

} // namespace office
