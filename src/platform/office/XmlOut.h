#pragma once

#include <QByteArray>
#include <QString>

namespace office {

// A fast append-only XML text builder for the document writers.
class XmlOut {
public:
    XmlOut() { m_out.reserve(1 << 16); }
    XmlOut& raw(const char* text) {
        m_out.append(text);
        return *this;
    }
    XmlOut& raw(const QByteArray& text) {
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
    const QByteArray& bytes() const { return m_out; }

private:
    QByteArray m_out;
};

} // namespace office
