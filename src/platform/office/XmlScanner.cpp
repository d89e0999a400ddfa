/*
 * Scans UTF-8 XML piece by piece and reports it to an XmlHandler. feed() drops what was consumed,
 * appends the new piece and calls run(), which gives character data to text() and whatever starts
 * with "<" to markup(); that one tells comments, CDATA, start tags and end tags apart. Names and
 * values are decoded and zero-terminated inside the buffer itself, so the pointers a handler
 * receives hold only during its call. A construct cut by the end of a piece waits in the buffer
 * for the next one. Once feed() has failed, it goes on returning false.
 */
#include "platform/office/XmlScanner.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace office {

namespace {

bool space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Writes the UTF-8 of `code` at `out` (an XML character; else false).
bool putUtf8(char*& out, unsigned long code) {
    // Leaves out most control characters, the surrogates D800 to DFFF, and FFFE and FFFF.
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    if (!allowed)
        return false;
    // For example 0x41F takes two bytes: 0xC0 | 0x10 = 0xD0, then 0x80 | 0x1F = 0x9F.
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
}

// The entity at `in` ("&...;"), written at `out`; `in` moves past it. Every
// entity is longer than what it stands for, so this works in place.
bool entity(char*& out, char*& in, char* end) {
    // The longest entity accepted is "&#x", seven digits and ";", 11 bytes in all, so a search of
    // 12 is enough. run() looks back by the same 12 when a piece ends.
    char* semi =
        static_cast<char*>(std::memchr(in, ';', static_cast<size_t>(std::min<ptrdiff_t>(end - in, 12))));
    if (!semi)
        return false;
    // The name still lies in the buffer that out writes to, so it must be read in full before
    // anything is written.
    const std::string_view name(in + 1, static_cast<size_t>(semi - in - 1));
    in = semi + 1;
    if (name == "lt")
        *out++ = '<';
    else if (name == "gt")
        *out++ = '>';
    else if (name == "amp")
        *out++ = '&';
    else if (name == "quot")
        *out++ = '"';
    else if (name == "apos")
        *out++ = '\'';
    else if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        unsigned long code = 0;
        const std::string_view digits = name.substr(hex ? 2 : 1);
        // Seven digits are enough for the last character, 0x10FFFF or 1114111, and can't overflow
        // code; putUtf8() refuses what is still too large.
        if (digits.empty() || digits.size() > 7)
            return false;
        for (const char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            if (d < 0)
                return false;
            code = code * (hex ? 16 : 10) + static_cast<unsigned long>(d);
        }
        return putUtf8(out, code);
    } else {
        return false;
    }
    return true;
}

// Decodes entities and line ends of [begin, end) in place; the new end, or
// nullptr for an unknown entity. In a text "\r\n" and "\r" become "\n"; in an
// attribute value every line end and tab becomes a blank, as XML says.
char* decode(char* begin, char* end, bool inText) {
    char* in = begin;
    // Up to the first character that needs a change nothing has to move, so a plain text is only
    // read.
    while (in < end && *in != '&' && *in != '\r' && (inText || (*in != '\n' && *in != '\t')))
        ++in;
    char* out = in;
    while (in < end) {
        const char c = *in;
        if (c == '&') {
            if (!entity(out, in, end))
                return nullptr;
        } else if (c == '\r') {
            *out++ = inText ? '\n' : ' ';
            ++in;
            if (in < end && *in == '\n')
                ++in;
        } else if (!inText && (c == '\n' || c == '\t')) {
            *out++ = ' ';
            ++in;
        } else {
            *out++ = *in++;
        }
    }
    return out;
}

// Gives size, not npos, when nothing is found, which markup() compares with the end of its buffer.
size_t find(const char* data, size_t from, size_t size, std::string_view what) {
    const size_t at = std::string_view(data, size).find(what, from);
    return at == std::string_view::npos ? size : at;
}

} // namespace

XmlScanner::XmlScanner(XmlHandler& handler) : m_handler(handler) {}

bool XmlScanner::understands(const char* data, size_t size) {
    const std::string_view head(data, std::min<size_t>(size, 512));
    // A zero among the first two bytes shows UTF-16 without a byte order mark, where "<" itself
    // takes two bytes.
    if (head.size() >= 2 && ((head[0] == '\xFF' && head[1] == '\xFE') ||
                             (head[0] == '\xFE' && head[1] == '\xFF') || head[0] == '\0' || head[1] == '\0'))
        return false; // UTF-16 (or UTF-32)
    std::string_view rest = head.substr(head.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0);
    if (rest.substr(0, 5) != "<?xml")
        return true; // no declaration: UTF-8
    const size_t close = rest.find("?>");
    // The search ends where the declaration closes, so the word "encoding" further on does not
    // count.
    const size_t at = rest.substr(0, close).find("encoding");
    if (at == std::string_view::npos)
        return true;
    size_t q = rest.find_first_of("\"'", at);
    if (q == std::string_view::npos)
        return false;
    const size_t qEnd = rest.find(rest[q], q + 1);
    if (qEnd == std::string_view::npos)
        return false;
    std::string name(rest.substr(q + 1, qEnd - q - 1));
    // Setting bit 0x20 lowers ASCII letters and leaves digits and "-" as they are: "UTF-8" becomes
    // "utf-8".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return static_cast<char>(c | 0x20); });
    return name == "utf-8" || name == "utf8";
}

bool XmlScanner::feed(const char* data, size_t size, bool last) {
    if (m_failed)
        return false;
    if (m_at > 0) {
        m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<ptrdiff_t>(m_at));
        m_at = 0;
    }
    m_buffer.insert(m_buffer.end(), data, data + size);
    if (!m_started) {
        // A byte order mark has three bytes and may itself be cut, so nothing is scanned before
        // they are there or the input ends.
        if (m_buffer.size() < 3 && !last)
            return true;
        m_started = true;
        if (m_buffer.size() >= 3 && std::memcmp(m_buffer.data(), "\xEF\xBB\xBF", 3) == 0)
            m_at = 3;
    }
    m_failed = !run(last);
    return !m_failed;
}

bool XmlScanner::run(bool last) {
    // Holds for the whole run, since only feed() changes the size of the buffer; a handler must
    // not feed the same scanner from within a call.
    char* b = m_buffer.data();
    const size_t n = m_buffer.size();
    size_t at = m_at;
    while (at < n) {
        if (b[at] == '<') {
            const size_t was = at;
            if (!markup(at, last))
                return false;
            if (at == was)
                break; // the rest comes with the next piece
            continue;
        }
        const void* lt = std::memchr(b + at, '<', n - at);
        const size_t end = lt ? static_cast<size_t>(static_cast<const char*>(lt) - b) : n;
        if (!lt && !last) {
            // The text goes on in the next piece: hand over what is whole,
            // keeping back an entity or a "\r\n" that may be cut.
            size_t whole = end;
            // A piece that ends in "a &am" hands over "a " and keeps "&am"; an "&" whose ";" has
            // already come needs no waiting.
            for (size_t i = end; i > at && i + 12 > end; --i)
                if (b[i - 1] == '&') {
                    if (!std::memchr(b + i, ';', end - i))
                        whole = i - 1;
                    break;
                }
            // If the "\n" of a pair came with the next piece, handing over the "\r" now would make
            // two line ends of one.
            if (whole > at && b[whole - 1] == '\r')
                --whole;
            if (whole > at) {
                if (!text(b + at, b + whole))
                    return false;
                at = whole;
            }
            break;
        }
        if (!text(b + at, b + end))
            return false;
        at = end;
    }
    m_at = at;
    // At the end nothing may be left over: a cut tag, a missing root or an element still open
    // makes the document damaged.
    if (last)
        return at == n && m_root && m_openAt.empty();
    // Bounds what the buffer may hold back for a construct that does not close.
    return n - at <= kMaxConstruct;
}

// True with `at` unmoved asks for more input, true with `at` moved means one construct is done,
// and false means the document is refused.
bool XmlScanner::markup(size_t& at, bool last) {
    char* b = m_buffer.data();
    const size_t n = m_buffer.size();
    const auto needMore = [&] { return !last && n - at <= kMaxConstruct; };
    if (n - at < 2)
        return needMore();
    const char c = b[at + 1];
    if (c == '?' || c == '!') {
        // "<![CDATA[" has nine characters; with fewer it is too early to tell the kinds apart.
        if (n - at < 9 && !last)
            return needMore();
        std::string_view closing;
        size_t from = at + 2;
        bool data = false;
        if (c == '?') {
            closing = "?>";
        } else if (std::memcmp(b + at, "<!--", std::min<size_t>(4, n - at)) == 0 && n - at >= 4) {
            closing = "-->";
            from = at + 4;
        } else if (n - at >= 9 && std::memcmp(b + at, "<![CDATA[", 9) == 0) {
            closing = "]]>";
            from = at + 9;
            data = true;
        } else {
            return false; // a DTD, or a declaration no workbook has
        }
        // Searched from behind the opening, so that the dashes of "<!-->" do not serve as the
        // closing ones too.
        const size_t close = find(b, from, n, closing);
        if (close == n)
            return needMore();
        if (data && !cdata(b + from, b + close))
            return false;
        at = close + closing.size();
        return true;
    }
    // The tag's end: the first '>' outside a quoted value.
    char quote = 0;
    // A ">" may stand in a quoted value, so quotes have to be followed; a "<" is allowed neither
    // there nor elsewhere in a tag.
    size_t q = at + 1;
    for (; q < n; ++q) {
        const char ch = b[q];
        if (quote) {
            if (ch == quote)
                quote = 0;
            else if (ch == '<')
                return false;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == '>') {
            break;
        } else if (ch == '<') {
            return false;
        }
    }
    if (q == n)
        return needMore();
    if (!(c == '/' ? endTag(b + at + 2, b + q) : startTag(b + at + 1, b + q)))
        return false;
    at = q + 1;
    return true;
}

bool XmlScanner::startTag(char* begin, char* end) {
    if (m_openAt.empty() && m_root)
        return false; // a second root
    // The "/" of "<c/>" is cut off first, so that it is not read as part of a name or an
    // attribute.
    const bool empty = end > begin && end[-1] == '/';
    char* stop = empty ? end - 1 : end;
    char* p = begin;
    while (p < stop && !space(*p))
        ++p;
    char* nameEnd = p;
    if (nameEnd == begin)
        return false;
    m_attributes.clear();
    for (;;) {
        while (p < stop && space(*p))
            ++p;
        if (p >= stop)
            break;
        char* name = p;
        while (p < stop && *p != '=' && !space(*p))
            ++p;
        char* nameStop = p;
        while (p < stop && space(*p))
            ++p;
        if (nameStop == name || p >= stop || *p != '=')
            return false;
        ++p;
        while (p < stop && space(*p))
            ++p;
        if (p >= stop || (*p != '"' && *p != '\''))
            return false;
        const char quote = *p++;
        char* value = p;
        char* valueEnd = static_cast<char*>(std::memchr(p, quote, static_cast<size_t>(stop - p)));
        if (!valueEnd)
            return false;
        // Decoding never lengthens a value, so its zero falls on the closing quote or before it.
        // The zeros are written only now, when the "=" and both quotes they may overwrite have
        // been found.
        char* decoded = decode(value, valueEnd, false);
        if (!decoded)
            return false;
        *decoded = '\0';
        *nameStop = '\0';
        m_attributes.push_back(name);
        m_attributes.push_back(value);
        p = valueEnd + 1;
    }
    // The null pointer ends the list for the handlers. The element's name is terminated last
    // because the loop above starts at that very byte and must still see a blank there.
    m_attributes.push_back(nullptr);
    *nameEnd = '\0';
    m_root = true;
    const char* local = XmlHandler::localName(begin);
    // Such an element never stays open, so it needs no entry in m_open and does not count towards
    // the depth.
    if (empty) {
        m_handler.start(local, m_attributes.data());
        m_handler.end(local);
        return true;
    }
    // The flag lets the caller tell this refusal from a damaged document.
    if (m_openAt.size() >= static_cast<std::size_t>(XmlHandler::kMaxDepth)) {
        m_tooDeep = true;
        return false;
    }
    // m_openAt holds where each open name starts in m_open: "a" and then "bc" give the offsets 0
    // and 2. The names are copied, prefix included, because the buffer moves on before their end
    // tags come.
    m_openAt.push_back(m_open.size());
    m_open.append(begin, static_cast<size_t>(nameEnd - begin));
    m_open.push_back('\0');
    m_handler.start(local, m_attributes.data());
    return true;
}

bool XmlScanner::endTag(char* begin, char* end) {
    // Blanks may follow the name, as in "</c >".
    while (end > begin && space(end[-1]))
        --end;
    if (m_openAt.empty())
        return false;
    const size_t at = m_openAt.back();
    // One less for the zero behind the name. Comparing with the innermost open element refuses
    // tags that overlap.
    const std::string_view open(m_open.data() + at, m_open.size() - at - 1);
    if (open != std::string_view(begin, static_cast<size_t>(end - begin)))
        return false;
    m_openAt.pop_back();
    m_open.resize(at);
    *end = '\0';
    m_handler.end(XmlHandler::localName(begin));
    return true;
}

bool XmlScanner::text(char* begin, char* end) {
    if (m_openAt.empty()) {
        // Outside the root only blanks.
        return std::all_of(begin, end, space);
    }
    char* decoded = decode(begin, end, true);
    if (!decoded)
        return false;
    // The length is passed along, as the text is not zero-terminated; a terminator could overwrite
    // the "<" that run() reads next.
    if (decoded > begin)
        m_handler.text(begin, static_cast<int>(decoded - begin));
    return true;
}

bool XmlScanner::cdata(char* begin, char* end) {
    if (m_openAt.empty())
        return false;
    // No entities in a CDATA section, but line ends as in any text.
    char* out = begin;
    // Works in place, as the output is never longer than the input.
    for (char* in = begin; in < end;) {
        if (*in == '\r') {
            *out++ = '\n';
            ++in;
            if (in < end && *in == '\n')
                ++in;
        } else {
            *out++ = *in++;
        }
    }
    if (out > begin)
        m_handler.text(begin, static_cast<int>(out - begin));
    return true;
}

} // namespace office
