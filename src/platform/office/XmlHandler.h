#pragma once

namespace office {

// What a streaming XML parser of a workbook's parts (XmlScanner, ExpatParser)
// reports: element names without their namespace prefix ("x:row" is "row")
// and the attributes as the parser holds them, with no copy.
class XmlHandler {
public:
    // How deep elements may nest in a part. Office files nest a few dozen
    // levels (tables in tables); a crafted one nests millions, and every open
    // level costs the parser memory.
    static constexpr int kMaxDepth = 512;

    virtual ~XmlHandler() = default;
    // `attributes`: name, value, name, value, ..., nullptr.
    virtual void start(const char* name, const char** attributes) = 0;
    virtual void end(const char* name) = 0;
    // A piece of an element's text; one text may come in several pieces.
    virtual void text(const char* data, int size) = 0;

    // The value of the attribute whose name, without its prefix, is `name`.
    static const char* attribute(const char** attributes, const char* name);
    static const char* localName(const char* name);
};

} // namespace office
