#include "platform/office/XmlHandler.h"

#include <cstring>

namespace office {

// Called for every element and attribute of a sheet, on names of one to a
// few letters: a plain loop costs less than strchr's set-up.
const char* XmlHandler::localName(const char* name) {
    for (const char* p = name; *p; ++p)
        if (*p == ':')
            return p + 1;
    return name;
}

const char* XmlHandler::attribute(const char** attributes, const char* name) {
    for (const char** a = attributes; *a; a += 2)
        if (std::strcmp(localName(*a), name) == 0)
            return a[1];
    return nullptr;
}

} // namespace office
