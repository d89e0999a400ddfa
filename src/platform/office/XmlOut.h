#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>

namespace office {

// A fast append-only XML text builder for the document writers.
class XmlOut {
public:
    // Takes what is written, a piece at a time.
    using Sink = std::function<void(const QByteArray&)>;

    XmlOut() { m_out.reserve(1 << 16); }
    // What is written goes on to `sink` in pieces of about kPiece bytes:
    // a part of tens of megabytes, held whole, would be written to and read
    // back from memory far slower than a piece that stays in the cache.
    explicit XmlOut(Sink sink) : m_sink(std::move(sink)) { m_out.reserve(kPiece + (1 << 16)); }
    XmlOut& raw(const char* text) {
        handOn();
        m_out.append(text);
        return *this;
    }
    XmlOut& raw(const QByteArray& text) {
        handOn();
        m_out.append(text);
        return *this;
    }
    XmlOut& num(long long value) {
        m_out.append(QByteArray::number(value));
        return *this;
    }
    // Escapes markup and drops characters XML 1.0 does not allow.
    XmlOut& text(const QString& value) {
        const QByteArray utf8 = value.toUtf8();
        for (char c : utf8) {
            switch (c) {
            case '&':
                m_out.append("&amp;");
                break;
            case '<':
                m_out.append("&lt;");
                break;
            case '>':
                m_out.append("&gt;");
                break;
            case '"':
                m_out.append("&quot;");
                break;
            default:
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                    m_out.append(c);
            }
        }
        return *this;
    }
    // What is written; with a sink, what it has not been given yet.
    const QByteArray& bytes() const { return m_out; }
    // Gives the sink what is left.
    void flush() {
        if (m_sink && !m_out.isEmpty()) {
            m_sink(m_out);
            m_out.resize(0);
        }
    }

private:
    static constexpr qsizetype kPiece = 1 << 18;
    void handOn() {
        if (m_sink && m_out.size() >= kPiece) {
            m_sink(m_out);
            m_out.resize(0); // its room kept for the next piece
        }
    }

    Sink m_sink;
    QByteArray m_out;
};

} // namespace office
