#include "platform/office/TextWidth.h"

#include "platform/office/LineBreaks.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace office {
namespace {

// Fonts are measured this many times as large: the font engine sizes a font
// in whole dots, and at one dot a point a 9.5 pt font would measure as 10 pt.
constexpr double kScale = 20;
// The screen a spreadsheet lays its cells out on: dots an inch.
constexpr double kScreenDots = 96;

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

TextWidth::Face& TextWidth::face(const CharFormat& f, Grid grid) {
    // A document asks for a few fonts many times over, a cell's screen
    // measure and its print one after the other: those are known without
    // building their key, unless the hash is shared with a copy (copied at
    // the next find, what was remembered of it may be the copy's).
    const bool own = m_faces.isDetached();
    for (Last& last : m_recent) {
        if (!own)
            last.face = nullptr;
        else if (last.face && grid == last.grid && f.halfPoints == last.format.halfPoints &&
                 f.bold == last.format.bold && f.italic == last.format.italic && f.name == last.format.name)
            return *last.face;
    }
    const QString key = f.name + QLatin1Char('/') + QString::number(f.halfPoints) +
                        QLatin1Char(f.bold ? 'b' : '-') + QLatin1Char(f.italic ? 'i' : '-') +
                        QLatin1Char(grid == Grid::ScreenPixels ? 'p' : '-');
    const auto remember = [&](Face* face) {
        Last& last = m_recent[m_nextRecent++ % m_recent.size()];
        last.format = f;
        last.grid = grid;
        last.face = face;
        return face;
    };
    auto found = m_faces.find(key);
    if (found != m_faces.end())
        return *remember(&*found);
    Face face;
    face.size = f.size();
    face.bold = f.bold;
    if (grid == Grid::ScreenPixels)
        face.pixels = std::round(f.size() * kScreenDots / 72);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QFont font(f.name);
        font.setPointSizeF(f.size() * kScale);
        font.setBold(f.bold);
        font.setItalic(f.italic);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        face.metrics = std::make_shared<QFontMetricsF>(font, &pointDevice());
    }
    // Adding may move every face the hash holds.
    for (Last& last : m_recent)
        last.face = nullptr;
    return *remember(&*m_faces.insert(key, std::move(face)));
}

double TextWidth::advance(Face& face, QChar c) {
    // Not every font draws the non-breaking hyphen: the office program prints a hyphen.
    if (c == QChar(0x2011))
        c = QLatin1Char('-');
    // Latin and Cyrillic stand in a table: most of a school's text.
    const bool listed = c.unicode() < kListed;
    if (listed && !face.listed.empty() && face.listed[c.unicode()] >= 0)
        return face.listed[c.unicode()];
    auto found = face.advances.constFind(c.unicode());
    if (found == face.advances.constEnd()) {
        double own = face.metrics->horizontalAdvance(c);
        if (face.pixels > 0) // whole pixels, back at kScale
            own = std::round(own / kScale * face.pixels / face.size) * face.size / face.pixels * kScale;
        found = face.advances.insert(c.unicode(), own);
    }
    if (listed) {
        if (face.listed.empty())
            face.listed.assign(kListed, -1);
        face.listed[c.unicode()] = *found;
    }
    return *found;
}

double TextWidth::measureNow(Face& face, QStringView text) {
    if (text.isEmpty())
        return 0;
    if (!face.metrics)
        return text.size() * face.size * (face.bold ? 0.6 : 0.55);
    // Each character's advance, without kerning, as the office program
    // lays out a document's text.
    double sum = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size()) {
            sum += face.metrics->horizontalAdvance(text.mid(i, 2).toString());
            ++i;
            continue;
        }
        sum += advance(face, c);
    }
    return widthOf(face, sum);
}

double TextWidth::widthOf(const Face& face, double advances) {
    double width = advances / kScale;
    if (face.pixels > 0) // a pixel prints as 72/96 of a point
        width *= face.pixels * 72 / kScreenDots / face.size;
    return width;
}

double TextWidth::measure(Face& face, const QString& text) {
    if (text.isEmpty())
        return 0;
    const auto known = face.widths.constFind(text);
    if (known != face.widths.constEnd())
        return *known;
    const double width = measureNow(face, text);
    // Names and words come back row after row; a paragraph of a note does not.
    if (text.size() <= 64)
        face.widths.insert(text, width);
    return width;
}

double TextWidth::of(const CharFormat& f, const QString& text, Grid grid) {
    return measure(face(f, grid), text);
}

double TextWidth::once(const CharFormat& f, QStringView text, Grid grid) {
    return measureNow(face(f, grid), text);
}

double TextWidth::lineHeight(const CharFormat& f, bool withGap) {
    Face& found = face(f);
    if (!found.metrics)
        return f.size() * (withGap ? 1.15 : 1.1);
    knowLines(found, f);
    return found.ascent + found.descent + (withGap ? found.gap : 0);
}

double TextWidth::screenLineHeight(const CharFormat& f) {
    Face& found = face(f, Grid::ScreenPixels);
    if (!found.metrics)
        return f.size() * 1.1;
    knowLines(found, f);
    const double perPoint = found.pixels / found.size;
    return (std::round(found.ascent * perPoint) + std::round(found.descent * perPoint)) * 72 / kScreenDots;
}

void TextWidth::knowLines(Face& found, const CharFormat& f) {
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
}

std::vector<std::pair<qsizetype, qsizetype>> links(const QString& text) {
    std::vector<std::pair<qsizetype, qsizetype>> out;
    // Most texts hold no link: one look at each character settles them.
    const auto linkAt = [&](qsizetype i) {
        const QChar c = text[i];
        if (c == QLatin1Char(':'))
            return i + 2 < text.size() && text[i + 1] == QLatin1Char('/') && text[i + 2] == QLatin1Char('/');
        if (c != QLatin1Char('w') && c != QLatin1Char('W'))
            return false;
        return QStringView(text).mid(i, 4).compare(QLatin1String("www."), Qt::CaseInsensitive) == 0;
    };
    qsizetype first = 0;
    while (first < text.size() && !linkAt(first))
        ++first;
    if (first == text.size())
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

namespace {

bool isDash(QChar c) {
    return c == QLatin1Char('-') || c == QChar(0x2013) || c == QChar(0x2011);
}

} // namespace

std::vector<TextPiece> TextWidth::pieces(const CharFormat& font, const QString& text, Grid grid) {
    Face& f = face(font, grid);
    std::vector<TextPiece> out;
    // A piece and its characters: about as many entries as characters.
    out.reserve(static_cast<std::size_t>(text.size() + text.size() / 4 + 4));
    // Each piece's text; `at`: its entry.
    struct Word {
        size_t at;
        qsizetype from, to;
        bool blank;
    };
    std::vector<Word> words;
    const auto inLinks = links(text);
    const auto isLink = [&](qsizetype at) {
        for (const auto& [from, to] : inLinks)
            if (at >= from && at < to)
                return true;
        return false;
    };
    std::vector<double>& each = m_each;         // the characters' widths of a piece
    std::vector<double>& advances = m_advances; // of its characters, where it holds no surrogate
    qsizetype paragraphStart = 0;
    std::vector<std::pair<qsizetype, size_t>> paragraphPieces; // where each of its pieces starts
    // One paragraph, or a part of one between tabs.
    const auto run = [&](qsizetype from, qsizetype to, const std::vector<bool>& breaks, qsizetype offset) {
        if (to <= from)
            return;
        const QStringView part = QStringView(text).mid(from, to - from);
        qsizetype start = 0;
        while (start < part.size()) {
            qsizetype end = start + 1;
            while (end < part.size() && !breaks[static_cast<size_t>(end + offset)])
                ++end;
            qsizetype core = end;
            while (core > start && isBlank(part[core - 1]))
                --core;
            TextPiece piece;
            piece.start = static_cast<std::int32_t>(from + start);
            const QStringView word = part.mid(start, core - start);
            // The office program ends no line right after a tab, but before it.
            piece.glued = start == 0 && offset > 0;
            piece.bound = piece.glued && !breaks[static_cast<size_t>(offset)];
            piece.pasted = (!inLinks.empty() && isLink(from + start)) || joined(word);
            // Each character measured once, where none is half of a pair:
            // the piece's width and its characters' as measureNow gives them.
            const bool single =
                f.metrics && std::none_of(word.begin(), word.end(), [](QChar c) { return c.isSurrogate(); });
            if (single) {
                advances.resize(static_cast<size_t>(word.size()));
                double sum = 0;
                for (qsizetype k = 0; k < word.size(); ++k) {
                    advances[static_cast<size_t>(k)] = advance(f, word[k]);
                    sum += advances[static_cast<size_t>(k)];
                }
                piece.width = static_cast<float>(widthOf(f, sum));
            } else {
                piece.width = static_cast<float>(measureNow(f, word));
            }
            if (core < end)
                piece.blank = static_cast<float>(measureNow(f, part.mid(core, end - core)));
            // Blanks alone (at a line's start) take their room on the line;
            // a line may end after two or more of them (the last hanging as
            // after a word), not after one.
            if (core == start) {
                const auto count = static_cast<float>(end - core);
                const float blanks = piece.blank;
                piece.width = count > 1 ? blanks * (count - 1) / count : blanks;
                piece.blank = count > 1 ? blanks / count : 0;
            }
            words.push_back({out.size(), from + start, from + core, core < end});
            // After a "/" LibreOffice ends a line after the nearest blank
            // within 66 characters before it, where there is one.
            const qsizetype at = from + start;
            piece.afterSlash = at > paragraphStart && text[at - 1] == QLatin1Char('/');
            if (piece.afterSlash) {
                for (qsizetype k = at - 1; k > paragraphStart && at - k < LineBreaks::kSlashReach;) {
                    --k;
                    if (text[k] == QLatin1Char(' ') || text[k] == QLatin1Char('\t') ||
                        text[k] == QChar(0x3000)) {
                        const auto found = std::lower_bound(
                            paragraphPieces.begin(), paragraphPieces.end(), k + 1,
                            [](const std::pair<qsizetype, size_t>& e, qsizetype v) { return e.first < v; });
                        if (found != paragraphPieces.end() && found->first == k + 1)
                            piece.instead = static_cast<std::int32_t>(found->second);
                        break;
                    }
                }
            }
            paragraphPieces.emplace_back(at, out.size());
            // Each of its characters, where a piece wider than its line is cut:
            // their widths in proportion to the whole.
            each.assign(static_cast<size_t>(word.size()), 0.0);
            double sum = 0;
            int characters = 0;
            for (qsizetype k = 0; k < word.size() && word.size() > 1; ++k) {
                // A surrogate pair is one character: its width stands on its first half.
                if (word[k].isLowSurrogate() && k > 0 && word[k - 1].isHighSurrogate())
                    continue;
                const qsizetype length = word[k].isHighSurrogate() && k + 1 < word.size() ? 2 : 1;
                each[static_cast<size_t>(k)] = single ? widthOf(f, advances[static_cast<size_t>(k)])
                                                      : measureNow(f, word.mid(k, length));
                sum += each[static_cast<size_t>(k)];
                ++characters;
            }
            if (characters > 1 && characters <= 0xFFFF)
                piece.parts = static_cast<std::uint16_t>(characters);
            out.push_back(piece);
            if (piece.parts > 0) {
                const double scale = sum > 0 ? piece.width / sum : 0;
                for (qsizetype k = 0; k < word.size(); ++k) {
                    if (k > 0 && word[k].isLowSurrogate() && word[k - 1].isHighSurrogate())
                        continue;
                    TextPiece character;
                    character.kind = TextPiece::Kind::Part;
                    character.pasted = piece.pasted;
                    character.start = static_cast<std::int32_t>(from + start + k);
                    character.width = static_cast<float>(each[static_cast<size_t>(k)] * scale);
                    // A no-break space where the piece is cut hangs at the line's end, as a blank does.
                    if (word[k] == QChar(0x00A0))
                        std::swap(character.width, character.blank);
                    out.push_back(character);
                }
            }
            start = end;
        }
    };
    const auto paragraph = [&](qsizetype from, qsizetype to) {
        paragraphStart = from;
        paragraphPieces.clear();
        if (to <= from)
            return;
        const std::vector<bool> breaks = LineBreaks::of(QStringView(text).mid(from, to - from));
        qsizetype start = from;
        for (qsizetype i = from; i < to; ++i) {
            if (text[i] != QLatin1Char('\t'))
                continue;
            run(start, i, breaks, start - from);
            TextPiece mark;
            mark.kind = TextPiece::Kind::Tab;
            mark.start = static_cast<std::int32_t>(i);
            out.push_back(mark);
            start = i + 1;
        }
        run(start, to, breaks, start - from);
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!endsLine(c))
            continue;
        paragraph(start, i);
        TextPiece mark;
        mark.kind = TextPiece::Kind::LineEnd;
        mark.start = static_cast<std::int32_t>(i);
        out.push_back(mark);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    paragraph(start, text.size());
    // Numbers joined by a dash are held whole: "2008-2009", "345-67-89",
    // "125-к", and a dash between blanks between two numbers.
    // Two pieces one after the other, no tab or line end between.
    const auto adjacent = [&](size_t k) {
        return words[k].at + 1 + out[words[k].at].parts == words[k + 1].at;
    };
    for (size_t k = 0; k + 1 < words.size(); ++k) {
        const Word& w = words[k];
        const QStringView word = QStringView(text).mid(w.from, w.to - w.from);
        if (!adjacent(k) || word.isEmpty())
            continue;
        const QChar next = text[words[k + 1].from];
        if (!w.blank && isDash(word.back()) &&
            ((word.size() >= 2 && word[word.size() - 2].isDigit()) || next.isDigit()))
            out[w.at].holdsNext = true;
        if (w.blank && word.back().isDigit() && k + 2 < words.size() && adjacent(k + 1) &&
            words[k + 1].blank && words[k + 1].to - words[k + 1].from == 1 && isDash(next) &&
            text[words[k + 2].from].isDigit())
            out[w.at].holdsNext = out[words[k + 1].at].holdsNext = true;
    }
    return out;
}

double TextWidth::widestPiece(const CharFormat& font, const QString& text) {
    double widest = 0;
    for (const HeldPiece& p : heldPieces(pieces(font, text)))
        widest = std::max(widest, p.width);
    return widest;
}

} // namespace office
