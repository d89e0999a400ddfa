#include "platform/office/XmlHandler.h"

#include <cstring>

namespace office {

const char* XmlHandler::localName(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

const char* XmlHandler::attribute(const char** attributes, const char* name) {
    for (const char** a = attributes; *a; a += 2)
        if (std::strcmp(localName(*a), name) == 0)
            return a[1];
    return nullptr;
}

} // namespace office
