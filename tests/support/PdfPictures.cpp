/*
 * Draws a single PDF page to an image with pdftoppm and searches its pixels by colour or by
 * darkness. The two searches read the image that render loaded; after a failed render it is null,
 * and they then give an empty box and false.
 */
#include "support/PdfPictures.h"
#include "support/LibreOffice.h"

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace pdfpictures {

PdfPage PdfPage::render(const QString& pdf, int page) {
    PdfPage drawn;
    QTemporaryDir dir;
    if (!dir.isValid())
        return drawn;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess process;
    // 72 dots an inch: a pixel is a point, as the words' boxes are measured.
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                   QString::number(page), QStringLiteral("-l"), QString::number(page),
                   QStringLiteral("-singlefile"), pdf, base});
    // False also when the program cannot be started or runs longer than kToolWait.
    if (!process.waitForFinished(libreoffice::kToolWait) || process.exitCode() != 0)
        return drawn;
    // With -singlefile the name has no page number. The image is read before `dir` goes and takes
    // the file with it.
    drawn.m_image.load(base + QStringLiteral(".png"));
    return drawn;
}

QRectF PdfPage::boxOf(const QColor& colour, int tolerance) const {
    const QImage image = m_image.convertToFormat(QImage::Format_RGB32);
    // The box starts inside out, so the first match sets all four sides; `right` still at -1 means
    // no match.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if (std::abs(qRed(p) - colour.red()) > tolerance ||
                std::abs(qGreen(p) - colour.green()) > tolerance ||
                std::abs(qBlue(p) - colour.blue()) > tolerance)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    // One is added to reach the far edge of the last pixel: columns 10 to 19 give 10 to 20.
    return QRectF(QPointF(left, top), QPointF(right + 1, bottom + 1));
}

bool PdfPage::inked(const QRectF& box) const {
    const QImage image = m_image.convertToFormat(QImage::Format_RGB32);
    // Widened to whole pixels, then cut to the page.
    const QRect pixels = box.toAlignedRect().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (qGray(line[x]) < 160)
                return true;
    }
    return false;
}

} // namespace pdfpictures
