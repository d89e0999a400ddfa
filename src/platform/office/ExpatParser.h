#pragma once

#include <cstddef>
#include <exception>

namespace office {

// A streaming XML parser over expat for the parts of a workbook: the handler
// sees element names without their namespace prefix ("x:row" is "row") and
// the attributes as expat gives them, with no copy. A document with a DTD is
// refused: Office Open XML has none, and entity declarations are the way to
// make a small file expand into a huge one.
class ExpatParser {
public:
    class Handler {
    public:
        virtual ~Handler() = default;
        // `attributes`: name, value, name, value, ..., nullptr.
        virtual void start(const char* name, const char** attributes) = 0;
        virtual void end(const char* name) = 0;
        virtual void text(const char* data, int size) = 0;
    };

    explicit ExpatParser(Handler& handler);
    ~ExpatParser();
    ExpatParser(const ExpatParser&) = delete;
    ExpatParser& operator=(const ExpatParser&) = delete;

    // Feeds the next piece of the document (`last` for the end). False when
    // the document is not well-formed or has a DTD. An exception thrown by
    // the handler stops the parser and comes out of feed().
    bool feed(const char* data, std::size_t size, bool last);

    // The value of the attribute whose name, without its prefix, is `name`.
    static const char* attribute(const char** attributes, const char* name);
    static const char* localName(const char* name);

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
};

} // namespace office
