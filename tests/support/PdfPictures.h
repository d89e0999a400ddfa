#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Where pictures print: a page of a PDF is drawn by pdftoppm, one pixel a
// point, and a picture of the tests' fixtures is found by its own colour.
// With the words' boxes of libreoffice::pdfWords this tells whether a picture
// prints whole within its page and whether any word stands on it.
namespace pdfpictures {

class PdfPage {
public:
    // Page `page` (from 1) of `pdf`; a null page when it cannot be drawn.
    static PdfPage render(const QString& pdf, int page);

    bool isNull() const { return m_image.isNull(); }
    QSizeF size() const { return m_image.size(); } // points
    // The box, in points, of every pixel within `tolerance` of `colour` on
    // each of red, green and blue; an empty box when there is none.
    QRectF boxOf(const QColor& colour, int tolerance = 24) const;
    // Something dark is drawn within `box` (points): a word whose box holds
    // no ink is in the PDF but cut from sight (text past its cell's edge).
    bool inked(const QRectF& box) const;

private:
    QImage m_image;
};

} // namespace pdfpictures
