#include "platform/office/TextWidth.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QRawFont>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace office {
namespace {

// Fonts are measured this many times as large: the font engine sizes a font
// in whole dots, and at one dot a point a 9.5 pt font would measure as 10 pt.
constexpr double kScale = 20;

// A device of 72 dots per inch: one dot is one point.
const QImage& pointDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = static_cast<int>(72 / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

bool endsLine(QChar c) {
    return c == QLatin1Char('\v') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QChar(0x3000) || (c.isSpace() && c != QChar(0x00A0));
}

} // namespace

TextWidth::Face& TextWidth::face(const CharFormat& f) {
    const QString key = f.name + QLatin1Char('/') + QString::number(f.halfPoints) +
                        QLatin1Char(f.bold ? 'b' : '-') + QLatin1Char(f.italic ? 'i' : '-');
    auto found = m_faces.find(key);
    if (found != m_faces.end())
        return *found;
    Face face;
    face.size = f.size();
    face.bold = f.bold;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont font(f.name);
        font.setPointSizeF(f.size() * kScale);
        font.setBold(f.bold);
        font.setItalic(f.italic);
        font.setHintingPreference(QFont::PreferNoHinting);
        face.metrics = std::make_shared<QFontMetricsF>(font, &pointDevice());
    }
    return *m_faces.insert(key, std::move(face));
}

double TextWidth::measure(Face& face, const QString& text) {
    if (text.isEmpty())
        return 0;
    const auto known = face.widths.constFind(text);
    if (known != face.widths.constEnd())
        return *known;
    double width = 0;
    if (!face.metrics) {
        width = text.size() * face.size * (face.bold ? 0.6 : 0.55);
    } else {
        // Not every font draws the non-breaking hyphen: the office program prints a hyphen.
        QString shown = text;
        shown.replace(QChar(0x2011), QLatin1Char('-'));
        width = face.metrics->horizontalAdvance(shown) / kScale;
    }
    // Names and words come back row after row; a paragraph of a note does not.
    if (text.size() <= 64)
        face.widths.insert(text, width);
    return width;
}

double TextWidth::of(const CharFormat& f, const QString& text) {
    return measure(face(f), text);
}

double TextWidth::lineHeight(const CharFormat& f, bool withGap) {
    Face& found = face(f);
    if (!found.metrics)
        return f.size() * (withGap ? 1.15 : 1.1);
    if (found.ascent <= 0) {
        // The office programs set a font's lines by its horizontal header
        // (hhea): its ascender and descender, and the word processor adds
        // its line gap. Qt's own ascent may come from other tables.
        found.ascent = found.metrics->ascent() / kScale;
        found.descent = found.metrics->descent() / kScale;
        found.gap = found.metrics->leading() / kScale;
        QFont font(f.name);
        font.setPointSizeF(f.size() * kScale);
        font.setBold(f.bold);
        font.setItalic(f.italic);
        const QRawFont raw = QRawFont::fromFont(font);
        const QByteArray hhea = raw.fontTable("hhea");
        const QByteArray head = raw.fontTable("head");
        const auto i16 = [](const QByteArray& table, int at) {
            return static_cast<qint16>((static_cast<quint8>(table[at]) << 8) |
                                       static_cast<quint8>(table[at + 1]));
        };
        if (hhea.size() >= 10 && head.size() >= 20) {
            const double units = static_cast<quint16>(i16(head, 18));
            if (units > 0 && i16(hhea, 4) - i16(hhea, 6) > 0) {
                found.ascent = i16(hhea, 4) * f.size() / units;
                found.descent = -i16(hhea, 6) * f.size() / units;
                found.gap = std::max(0, static_cast<int>(i16(hhea, 8))) * f.size() / units;
            }
        }
    }
    return found.ascent + found.descent + (withGap ? found.gap : 0);
}

std::vector<std::pair<qsizetype, qsizetype>> links(const QString& text) {
    std::vector<std::pair<qsizetype, qsizetype>> out;
    if (!text.contains(QLatin1String("://")) && !text.contains(QLatin1String("www."), Qt::CaseInsensitive))
        return out;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i].isSpace()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        const QStringView token = QStringView(text).mid(i, end - i);
        if (token.contains(QLatin1String("://")) ||
            token.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            out.emplace_back(i, end);
        i = end;
    }
    return out;
}

namespace {

// Words joined by punctuation without a blank: a mark between two letters,
// or between a letter and a digit (not a number's own dot or comma).
bool joined(QStringView piece) {
    for (qsizetype i = 1; i + 1 < piece.size(); ++i) {
        const QChar c = piece[i];
        if (c == QLatin1Char('-') || c == QChar(0x2011) || c == QLatin1Char('\'') || c == QChar(0x2019) ||
            c.isLetterOrNumber() || c.isSpace())
            continue;
        const QChar before = piece[i - 1];
        const QChar after = piece[i + 1];
        if (before.isLetterOrNumber() && after.isLetterOrNumber() && (before.isLetter() || after.isLetter()))
            return true;
    }
    return false;
}

} // namespace

std::vector<TextPiece> TextWidth::pieces(const CharFormat& font, const QString& text) {
    Face& f = face(font);
    std::vector<TextPiece> out;
    const auto inLinks = links(text);
    const auto isLink = [&](qsizetype at) {
        for (const auto& [from, to] : inLinks)
            if (at >= from && at < to)
                return true;
        return false;
    };
    const auto run = [&](qsizetype from, qsizetype to) {
        if (to <= from)
            return;
        const QString part = text.mid(from, to - from);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, part);
        qsizetype start = 0;
        qsizetype next = -1;
        while (next != -2) {
            if (next < 0)
                next = finder.toNextBoundary() < 0 ? -2 : finder.position();
            if (next == -2)
                break;
            // Qt's finder keeps numbers apart by blanks together ("2013 24.250"):
            // the office programs break a line after any blank.
            qsizetype end = next;
            for (qsizetype k = start; k + 1 < next; ++k)
                if (isBlank(part[k]) && !isBlank(part[k + 1])) {
                    end = k + 1;
                    break;
                }
            if (end == next)
                next = -1;
            if (end <= start)
                continue;
            qsizetype core = end;
            while (core > start && isBlank(part[core - 1]))
                --core;
            TextPiece piece;
            piece.start = static_cast<std::int32_t>(from + start);
            piece.pasted = (!inLinks.empty() && isLink(from + start)) ||
                           joined(QStringView(part).mid(start, core - start));
            piece.width = static_cast<float>(measure(f, part.mid(start, core - start)));
            if (core < end)
                piece.blank = static_cast<float>(measure(f, part.mid(core, end - core)));
            // Blanks alone (at a line's start) take their room on the line.
            if (core == start) {
                piece.width = piece.blank;
                piece.blank = 0;
            }
            out.push_back(piece);
            start = end;
        }
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\t') && !endsLine(c))
            continue;
        run(start, i);
        TextPiece mark;
        mark.kind = c == QLatin1Char('\t') ? TextPiece::Kind::Tab : TextPiece::Kind::LineEnd;
        mark.start = static_cast<std::int32_t>(i);
        out.push_back(mark);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    run(start, text.size());
    return out;
}

double TextWidth::widestPiece(const CharFormat& font, const QString& text) {
    double widest = 0;
    for (const TextPiece& p : pieces(font, text))
        if (p.kind == TextPiece::Kind::Text)
            widest = std::max(widest, static_cast<double>(p.width));
    return widest;
}

QString withLinkBreaks(const QString& text) {
    const auto found = links(text);
    if (found.empty())
        return text;
    QString out;
    out.reserve(text.size() + 32);
    qsizetype done = 0;
    for (const auto& [from, to] : found) {
        out += QStringView(text).mid(done, from - done);
        const QString token = text.mid(from, to - from);
        // Where a line may break in it: where the line-break finder says
        // (after "/" and "?"), and where typesetters break an address: after
        // a dot, an underscore, "=" and "&" before the next name.
        std::vector<bool> breakAfter(static_cast<size_t>(token.size()), false);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, token);
        while (finder.toNextBoundary() != -1)
            if (finder.position() > 0 && finder.position() < token.size())
                breakAfter[static_cast<size_t>(finder.position() - 1)] = true;
        for (qsizetype i = 0; i + 1 < token.size(); ++i) {
            const QChar c = token[i];
            if ((c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('=') ||
                 c == QLatin1Char('&')) &&
                token[i + 1].isLetterOrNumber())
                breakAfter[static_cast<size_t>(i)] = true;
        }
        for (qsizetype i = 0; i < token.size(); ++i) {
            const QChar c = token[i];
            out += c;
            if (i + 1 >= token.size())
                continue;
            // The spreadsheet breaks a line after a hyphen before a digit:
            // a word joiner keeps the two together.
            if (c == QLatin1Char('-') && token[i + 1].isDigit())
                out += QChar(0x2060);
            else if (breakAfter[static_cast<size_t>(i)] && c != QLatin1Char('-') && c != QLatin1Char('?') &&
                     c != QChar(0x200B) && token[i + 1] != QChar(0x200B))
                out += QChar(0x200B);
        }
        done = to;
    }
    out += QStringView(text).mid(done);
    return out;
}

} // namespace office
