#pragma once

#include "platform/office/TextLines.h"
#include "platform/office/WordFormat.h"

#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace office {

// How wide text comes out in a document, in points, measured with the font
// the document names (or the one the system stands in for it with, as the
// office program does). Without a GUI application the width is estimated
// from the font size. One measurer keeps the metrics of the fonts it has met
// and the widths of the pieces it has measured.
class TextWidth {
public:
    double of(const CharFormat& font, const QString& text);
    // The height of one line of single-spaced text in `font`, as the word
    // processor sets it (`withGap`), or as a sheet's cell does.
    double lineHeight(const CharFormat& font, bool withGap = true);

    // The text as pieces a line cannot break, with the places between them
    // where the office programs may end a line, as Unicode's line breaking
    // finds them (QTextBoundaryFinder): after a blank, after a hyphen inside
    // a word, after the "/" and "?" of a link, never inside a number joined
    // by a hyphen or a no-break space (U+00A0) or a non-breaking hyphen
    // (U+2011). A tab moves to the next tab stop; "\v", "\r", "\n" and "\r\n"
    // end a line.
    std::vector<TextPiece> pieces(const CharFormat& font, const QString& text);
    // The widest of those pieces.
    double widestPiece(const CharFormat& font, const QString& text);

private:
    struct Face {
        std::shared_ptr<QFontMetricsF> metrics; // none: estimated
        double size = 0;
        bool bold = false;
        double ascent = 0, descent = 0, gap = 0; // once known
        QHash<QString, double> widths;
    };
    Face& face(const CharFormat& font);
    static double measure(Face& face, const QString& text);
    QHash<QString, Face> m_faces;
};

// `text` as a document prints it: a link (a run of characters with "://"
// in it, or one that begins with "www.") carries a no-width optional break
// (U+200B) where a line may break within it, after its "/" above all, and
// after a dot, an underscore, "=" and "&" before the next name, as
// typesetters break an address; and a word joiner (U+2060) after a hyphen
// before a digit. The word processor breaks a link only at its "-" and "?"
// otherwise, and the spreadsheet after any hyphen: a long link would break
// inside a piece, or set its table smaller.
QString withLinkBreaks(const QString& text);
// Where the links stand in `text`: from where, to where.
std::vector<std::pair<qsizetype, qsizetype>> links(const QString& text);

} // namespace office
