/*
 * Prints office documents to PDF through LibreOffice and measures how they came out: page count,
 * smallest text and words broken over two lines. The files are first shared among batches and run
 * by several threads, and the PDFs must exist before anything is measured. Measuring joins the
 * PDF's touching words, then goes by the document's suffix. A Word document is judged by its runs'
 * own sizes, while a workbook's fonts and cells are resolved from its XML and scaled by a zoom
 * found by matching its words with the PDF's. The threads share just a counter and a log.
 */
#include "support/PaperMeasures.h"

#include "support/OfficeFiles.h"
#include "support/PdfPictures.h"
#include "support/PrintedWords.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QProcess>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <tuple>

namespace paper {

using namespace Qt::StringLiterals;

double smallestTableText(const QString& docx) {
    // The largest double stands for "nothing found yet" and becomes 0 on return. Runs of blanks,
    // or with no size above 0, are passed over, and sizes are stored in half points: 17 is 8.5 pt.
    double smallest = std::numeric_limits<double>::max();
    const officefiles::Docx read = officefiles::readDocx(docx);
    for (const officefiles::DocxTable* table : read.tables())
        for (const officefiles::DocxRow& row : table->rows)
            for (const officefiles::DocxCell& cell : row.cells)
                for (const officefiles::DocxParagraph& paragraph : cell.paragraphs)
                    for (const officefiles::DocxRun& run : paragraph.runs)
                        if (run.halfPoints > 0 && !run.text.trimmed().isEmpty())
                            smallest = std::min(smallest, run.halfPoints / 2.0);
    return smallest == std::numeric_limits<double>::max() ? 0 : smallest;
}

namespace {

// "AB12" as its row and column.
std::pair<int, int> cellAt(const QString& reference) {
    // Letters count in base 26 with A as 1, not 0: in "AB12", A gives 1, B gives 1 * 26 + 2 = 28,
    // and the digits left give row 12.
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    return {reference.mid(i).toInt(), column};
}

// The text of a string item: its own <t>, or its runs' joined.
QString stringItem(const officefiles::XmlNode& item) {
    QString text;
    for (const officefiles::XmlNode* t : item.all(u"t"_s))
        text += t->text;
    return text;
}

} // namespace

std::vector<SheetCell> printedCells(const QString& xlsx) {
    QStringList shared;
    const officefiles::XmlNode strings =
        officefiles::parseXml(officefiles::zipPart(xlsx, u"xl/sharedStrings.xml"_s));
    // Cells name a shared string by its position, so even an empty item must take its place in the
    // list, or every later index would shift.
    for (const officefiles::XmlNode* si : strings.all(u"si"_s))
        shared << stringItem(*si);
    const officefiles::XmlNode styles = officefiles::parseXml(officefiles::zipPart(xlsx, u"xl/styles.xml"_s));
    struct Font {
        double size = 11;
        QString name = u"Calibri"_s;
        bool bold = false;
    };
    std::vector<Font> fonts;
    for (const officefiles::XmlNode* list : styles.all(u"fonts"_s))
        for (const officefiles::XmlNode& font : list->children) {
            // A font that names no size or no family keeps the defaults of Font. Its position in
            // the list is the fontId looked up below, so one entry is added per font.
            Font f;
            if (const officefiles::XmlNode* sz = font.child(u"sz"_s))
                f.size = sz->attr(u"val"_s).toDouble();
            if (const officefiles::XmlNode* name = font.child(u"name"_s))
                f.name = name->attr(u"val"_s);
            f.bold = font.child(u"b"_s) != nullptr;
            fonts.push_back(f);
        }
    // At least one font must stand here, since the fallbacks below take fonts.front().
    if (fonts.empty())
        fonts.emplace_back();
    std::vector<Font> formats;
    for (const officefiles::XmlNode* list : styles.all(u"cellXfs"_s))
        for (const officefiles::XmlNode& xf : list->children) {
            // A missing fontId reads as 0, the first font; an index past the list falls back to
            // the first font too.
            const size_t font = xf.attr(u"fontId"_s).toUInt();
            formats.push_back(font < fonts.size() ? fonts[font] : fonts.front());
        }
    std::vector<SheetCell> cells;
    const officefiles::XmlNode sheet = officefiles::xlsxSheet(xlsx);
    for (const officefiles::XmlNode* row : sheet.all(u"row"_s)) {
        // XML writes a true boolean as "1" or "true", so both are tested.
        if (row->attr(u"hidden"_s) == u"1"_s || row->attr(u"hidden"_s) == u"true"_s)
            continue;
        for (const officefiles::XmlNode& c : row->children) {
            if (c.name != u"c"_s)
                continue;
            SheetCell cell;
            std::tie(cell.row, cell.column) = cellAt(c.attr(u"r"_s));
            // A cell's style is an index into cellXfs, and a cell without one reads as 0, the
            // first format.
            const size_t style = c.attr(u"s"_s).toUInt();
            const Font& font = style < formats.size() ? formats[style] : fonts.front();
            cell.fontSize = font.size;
            cell.font = font.name;
            cell.bold = font.bold;
            const QString type = c.attr(u"t"_s);
            const officefiles::XmlNode* v = c.child(u"v"_s);
            const bool isText = type == u"s"_s || type == u"inlineStr"_s || type == u"str"_s;
            if (type == u"s"_s && v) {
                // value() gives an empty string for an index out of range, and the test below then
                // drops the cell.
                cell.text = shared.value(v->text.toInt());
            } else if (type == u"inlineStr"_s) {
                if (const officefiles::XmlNode* is = c.child(u"is"_s))
                    cell.text = stringItem(*is);
            } else if (type == u"str"_s && v) {
                cell.text = v->text;
            }
            // A cell of format alone, or of an empty text, prints nothing.
            if (isText ? cell.text.isEmpty() : !v)
                continue;
            // A number is kept with its text empty: it has no words to match, but its font size
            // still counts in smallestCellText.
            cells.push_back(cell);
        }
    }
    return cells;
}

namespace {

// The width of `text` in that font at full size, in points.
double advance(const QString& text, const QString& family, bool bold, double points) {
    // A device of 72 dots an inch: its pixels are points.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 2835 dots a metre times 0.0254 is 72.009 dots an inch.
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    QFont font(family);
    font.setBold(bold);
    // Measured at 100 pt and scaled down: a word 250 wide here is 27.5 pt wide at 11 pt. This
    // needs widths that grow in proportion to the size, hence no hinting, which would fit the
    // glyphs to the pixels of one size.
    font.setPointSizeF(100);
    font.setHintingPreference(QFont::PreferNoHinting);
    return QFontMetricsF(font, &device).horizontalAdvance(text) * points / 100;
}

// The width the table's ink takes on the first page against the width of
// its columns at full size.
double inkZoom(const officefiles::XmlNode& sheet, const QString& pdf) {
    double characters = 0;
    // One col element may stand for several columns: width 10 with min 3 and max 5 adds 30.
    for (const officefiles::XmlNode* col : sheet.all(u"col"_s))
        characters += col->attr(u"width"_s).toDouble() *
                      (col->attr(u"max"_s).toInt() - col->attr(u"min"_s).toInt() + 1);
    const QRectF ink = pdfpictures::PdfPage::render(pdf, 1).boxOf(Qt::black, 140);
    if (characters <= 0 || ink.isEmpty())
        return 1.0;
    // Columns of 100 characters are 556.45 pt wide at full size, so ink 445.16 wide gives 0.8. Ink
    // wider than the columns still gives no more than 1.
    return std::min(1.0, ink.width() / (characters * 5.5645));
}

// The middle of the ratios of the printed width of the sheet's words to
// their width at full size; 0 when too few are found.
double wordZoom(const std::vector<SheetCell>& cells, const std::vector<libreoffice::PdfWord>& words) {
    struct Style {
        double size;
        QString font;
        bool bold;
        bool mixed;
    };
    // Keyed by the text alone, as a printed word does not tell which cell it came from. A piece
    // found in two different fonts has no single full width, so it is marked mixed for good and
    // gives no ratio.
    QHash<QString, Style> pieces;
    for (const SheetCell& cell : cells)
        for (const QString& piece : printed::unbreakablePieces(cell.text)) {
            if (piece.size() < 3)
                continue;
            const auto found = pieces.find(piece);
            if (found == pieces.end())
                pieces.insert(piece, {cell.fontSize, cell.font, cell.bold, false});
            else if (found->size != cell.fontSize || found->font != cell.font || found->bold != cell.bold)
                found->mixed = true;
        }
    std::vector<double> ratios;
    for (const libreoffice::PdfWord& w : words) {
        const auto found = pieces.constFind(w.text);
        if (found == pieces.constEnd() || found->mixed)
            continue;
        const double full = advance(w.text, found->font, found->bold, found->size);
        if (full > 0)
            ratios.push_back((w.right - w.left) / full);
        // Enough for a steady middle value; a long sheet need not be measured to its end.
        if (ratios.size() >= 400)
            break;
    }
    // Zero tells printedZoom to fall back on inkZoom.
    if (ratios.size() < 3)
        return 0;
    // Only the middle element needs its sorted place. With 5 ratios it is the third, with 4 the
    // upper of the middle two; a few odd ratios hardly move it, as they would an average.
    std::nth_element(ratios.begin(), ratios.begin() + static_cast<qsizetype>(ratios.size() / 2),
                     ratios.end());
    return ratios[ratios.size() / 2];
}

} // namespace

double printedZoom(const QString& xlsx, const QString& pdf, const std::vector<libreoffice::PdfWord>& words) {
    const officefiles::XmlNode sheet = officefiles::xlsxSheet(xlsx);
    bool fitted = false;
    for (const officefiles::XmlNode* p : sheet.all(u"pageSetUpPr"_s))
        fitted = fitted || p->attr(u"fitToPage"_s) == u"1"_s;
    const std::vector<const officefiles::XmlNode*> setups = sheet.all(u"pageSetup"_s);
    // A sheet not fitted to the page prints at the scale it names, so the PDF is not consulted:
    // "85" gives 0.85, no scale gives 1.
    if (!fitted) {
        const QString scale = setups.empty() ? QString() : setups.front()->attr(u"scale"_s);
        return scale.isEmpty() ? 1.0 : scale.toDouble() / 100;
    }
    // A measure of 0.987 is returned as 1, 0.843 as 0.84, and 1.04 is held to 1.
    const double measured = wordZoom(printedCells(xlsx), words);
    if (measured <= 0)
        return inkZoom(sheet, pdf);
    // Within the measure's own spread of full size, it is full size; else
    // to a hundredth.
    return std::abs(measured - 1) < 0.015 ? 1.0 : std::round(std::min(measured, 1.0) * 100) / 100;
}

double smallestCellText(const QString& xlsx, const QString& pdf,
                        const std::vector<libreoffice::PdfWord>& words) {
    double smallest = std::numeric_limits<double>::max();
    for (const SheetCell& cell : printedCells(xlsx))
        smallest = std::min(smallest, cell.fontSize);
    if (smallest == std::numeric_limits<double>::max())
        return 0;
    // One zoom holds for the whole sheet, so the smallest font stays the smallest on paper: 9 pt
    // at 0.8 is 7.2 pt.
    return smallest * printedZoom(xlsx, pdf, words);
}

QStringList splitWords(const QStringList& written, const std::vector<libreoffice::PdfWord>& words) {
    QStringList split;
    // These are only candidates: a text cut off on paper is missing as well, so each must also be
    // found across a line's end below.
    const QStringList fewer = printed::brokenWords(written, words);
    for (const QString& piece : fewer) {
        if (piece.size() < 3)
            continue;
        // Written as i + 1 < size() because size() - 1 would wrap round for an empty list.
        for (size_t i = 0; i + 1 < words.size(); ++i) {
            const libreoffice::PdfWord& a = words[i];
            const libreoffice::PdfWord& b = words[i + 1];
            if (a.page != b.page || a.line == b.line || a.text.isEmpty() || b.text.isEmpty())
                continue;
            // The line's last word ends with the piece's beginning, the next
            // line's first begins with its end.
            const QString joined = a.text + b.text;
            // The piece must span the joint: "Mathe" and "matics" join to "Mathematics", which
            // starts at 0, before 5, and ends at 11, after 5. A piece that ends at 5 or starts
            // there lies whole on one line and does not count.
            const qsizetype at = joined.indexOf(piece);
            if (at >= 0 && at < a.text.size() && at + piece.size() > a.text.size()) {
                split << piece;
                break;
            }
        }
    }
    return split;
}

std::vector<Batch> batchesOf(const QStringList& files, const QString& outDir, int most) {
    if (files.isEmpty())
        return {};
    // A dozen files a batch, rounded up: 25 files give (25 + 11) / 12 = 3. The limit is raised to
    // at least 1, since clamp needs its upper bound no lower than its lower one.
    const int count = std::clamp(static_cast<int>(files.size() + 11) / 12, 1, std::max(most, 1));
    QStringList bySize = files;
    // Largest first, each to the batch lightest so far, keeps the batches even: after files of 8,
    // 5, 4 and 3, two batches stand at 11 and 9. Small files last fill the gaps.
    std::sort(bySize.begin(), bySize.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).size() > QFileInfo(b).size(); });
    std::vector<Batch> batches(static_cast<size_t>(count), Batch{outDir, {}});
    std::vector<qint64> bytes(static_cast<size_t>(count), 0);
    for (const QString& file : bySize) {
        const size_t least =
            static_cast<size_t>(std::min_element(bytes.begin(), bytes.end()) - bytes.begin());
        batches[least].files << file;
        bytes[least] += QFileInfo(file).size();
    }
    return batches;
}

QString printBatches(const std::vector<Batch>& batches, int jobs, const QString& profiles) {
    // The next batch not yet taken. Each runner claims an index in one atomic step, so no batch is
    // printed twice and a runner with short batches goes on to take more.
    std::atomic<size_t> next{0};
    QMutex guard;
    QString log;
    std::vector<std::thread> runners;
    // At least one runner starts even for jobs of 0. The lambda copies k, because the loop changes
    // it while the threads run, and k names the runner's profile folder.
    for (int k = 0; k < std::max(jobs, 1); ++k)
        runners.emplace_back([&, k] {
            const QString profile =
                QUrl::fromLocalFile(QDir(profiles).filePath(QString::number(k))).toString();
            for (size_t i = next++; i < batches.size(); i = next++) {
                const Batch& batch = batches[i];
                QDir().mkpath(batch.outDir);
                QProcess soffice;
                soffice.setProcessChannelMode(QProcess::MergedChannels);
                soffice.start(libreoffice::sofficePath(),
                              QStringList{u"-env:UserInstallation="_s + profile, u"--headless"_s,
                                          u"--norestore"_s, u"--convert-to"_s, u"pdf"_s, u"--outdir"_s,
                                          batch.outDir} +
                                  batch.files);
                // However long a batch takes: a machine kept busy prints
                // slowly, and a hanging run is ended by its caller's limit.
                soffice.waitForFinished(-1);
                const QString printed = QString::fromLocal8Bit(soffice.readAll());
                // Held just while the log grows, not while LibreOffice runs. The output therefore
                // stands in the order the batches finish, not in their own order.
                const QMutexLocker lock(&guard);
                log += printed;
            }
        });
    // The runners use this function's locals by reference, so all must end before it returns;
    // after that the log is read without the lock.
    for (std::thread& t : runners)
        t.join();
    return log;
}

std::vector<libreoffice::PdfWord> joinTouching(const std::vector<libreoffice::PdfWord>& words) {
    std::vector<libreoffice::PdfWord> joined;
    for (const libreoffice::PdfWord& w : words) {
        if (!joined.empty()) {
            libreoffice::PdfWord& last = joined.back();
            // Compared with the joined word so far, whose right edge moves with each part, so a
            // chain of parts grows into one. If it ends at 100.0, a part starting at 100.3 joins
            // it and one starting at 103 begins a new word.
            if (last.page == w.page && last.line == w.line && std::abs(w.left - last.right) < 0.5) {
                last.text += w.text;
                last.right = w.right;
                continue;
            }
        }
        joined.push_back(w);
    }
    return joined;
}

Measure measure(const QString& document, const QString& pdf, const std::vector<libreoffice::PdfWord>& read) {
    // Joined before anything else, since the words are matched by their text and a word left in
    // parts would look broken or go unfound.
    const std::vector<libreoffice::PdfWord> words = joinTouching(read);
    Measure m;
    // Needs the PDF alone; with a suffix other than docx or xlsx the other fields keep their
    // defaults.
    m.pages = libreoffice::pdfPageCount(pdf);
    const QString suffix = QFileInfo(document).suffix().toLower();
    if (suffix == u"docx"_s) {
        m.smallest = smallestTableText(document);
        m.broken = printed::brokenWords(officefiles::readDocx(document), words);
    } else if (suffix == u"xlsx"_s) {
        m.smallest = smallestCellText(document, pdf, words);
        QStringList texts;
        for (const SheetCell& cell : printedCells(document))
            if (!cell.text.isEmpty())
                texts << cell.text;
        m.broken = splitWords(texts, words);
    }
    return m;
}

} // namespace paper
