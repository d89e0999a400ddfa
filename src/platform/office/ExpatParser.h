#pragma once

#include "platform/office/XmlHandler.h"

#include <cstddef>
#include <exception>

namespace office {

// A streaming XML parser over expat, for the parts of a workbook that
// XmlScanner leaves (any encoding but UTF-8). A document with a DTD is
// refused: Office Open XML has none, and entity declarations are the way to
// make a small file expand into a huge one. So is a document whose elements
// nest deeper than XmlHandler::kMaxDepth.
class ExpatParser {
public:
    using Handler = XmlHandler;

    explicit ExpatParser(Handler& handler);
    ~ExpatParser();
    ExpatParser(const ExpatParser&) = delete;
    ExpatParser& operator=(const ExpatParser&) = delete;

    // Feeds the next piece of the document (`last` for the end). False when
    // the document is not well-formed or has a DTD. An exception thrown by
    // the handler stops the parser and comes out of feed().
    bool feed(const char* data, std::size_t size, bool last);
    bool tooDeep() const { return m_tooDeep; }

private:
    static void onStart(void* self, const char* name, const char** attributes);
    static void onEnd(void* self, const char* name);
    static void onText(void* self, const char* data, int size);
    static void onDoctype(void* self, const char*, const char*, const char*, int);
    void stop();

    Handler& m_handler;
    void* m_parser;
    std::exception_ptr m_failure;
    bool m_refused = false;
    bool m_tooDeep = false;
    int m_depth = 0;
};

} // namespace office
