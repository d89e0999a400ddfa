/*
 * Types an order document from top to bottom at the cursor of a Word document. A short-lived
 * Writer does the work: the heading, then one of three heads, then the paragraphs and tables of
 * each order, and last the signature. The cursor's paragraph and character formats are shared
 * state that carries over from one step to the next, so each step sets what it needs and the order
 * of the calls matters. The same rule for the printed number serves the number line and the file
 * name.
 */
#include "orders/documents/OrderDocument.h"

#include "core/DateText.h"
#include "core/OfficeJob.h"
#include "orders/TrimSpaces.h"
#include "orders/documents/CombinedOrders.h"
#include "platform/office/Picture.h"
#include "platform/office/WordDocument.h"

#include <stdexcept>

namespace orders {
namespace {

using Source = OrderDocumentValues::Source;
using FontSet = OrderKindTemplate::FontSet;

// A stored letterhead of this size or less is taken for none.
constexpr qsizetype kNoLetterhead = 20;
// Used as the page margin under a text header and as the paragraph indent in both forms. With a
// letterhead the margins are 0 and the indent alone keeps the text 1.5 cm from the edge; with a
// text header the two add up to 3 cm.
constexpr double kSideIndent = office::cm(1.5);
constexpr double kLetterheadTop = -25; // points: the picture reaches into the top margin
const QString kNoNumber = QStringLiteral("б/н");

// The athletes point into the row vector given to paragraphsOf, which must outlive this list and
// stay unchanged meanwhile.
struct Paragraph {
    QString text;
    std::vector<const core::SavedOrderRow*> athletes;
};

// Each paragraph row with the athlete rows that follow it, counted as they
// stand (a paragraph may have none). Rows above the first paragraph row
// belong to no paragraph and are not printed.
std::vector<Paragraph> paragraphsOf(const std::vector<core::SavedOrderRow>& rows) {
    std::vector<Paragraph> out;
    for (const core::SavedOrderRow& row : rows) {
        if (row.isParagraph())
            out.push_back({row.text, {}});
        else if (!out.empty())
            out.back().athletes.push_back(&row);
    }
    return out;
}

int athleteCount(const std::vector<core::SavedOrderRow>& rows) {
    int n = 0;
    for (const core::SavedOrderRow& row : rows)
        n += row.isParagraph() ? 0 : 1;
    return n;
}

// This range and the next cover kinds 0 to 7 without overlap; a kind in neither gets no table.
bool fourColumnKind(int kind) {
    return kind >= 0 && kind <= 3;
}
bool threeColumnKind(int kind) {
    return kind >= 4 && kind <= 7;
}

// The number as the number line prints it, or nothing for the blank form.
QString printedNumber(const SavedOrderHeader& header, Source source) {
    // The editor's " 12 " prints as "12", and a box of spaces gives the blank form.
    if (source == Source::Editor)
        return trimSpaces(header.number);
    // The register lists an order without a number as "б/н".
    if (header.number == kNoNumber || trimSpaces(header.number).isEmpty())
        return {};
    // Trimming above only tests for a blank; the saved number itself is printed as stored.
    return header.number;
}

// Holds references to the document and the values, so both must outlive it. It is meant for one
// run; the job may be null.
class Writer {
public:
    Writer(office::WordDocument& document, const OrderDocumentValues& values, core::OfficeJob* job)
        : m_doc(document), m_values(values), m_job(job) {}

    void run() {
        const OrderValues& head = m_values.orders.at(m_values.head);
        heading(head);
        // Tested before the source, since a combined document has a head of its own whoever asks
        // for it.
        if (m_values.combined())
            combinedHead();
        else if (m_values.source == Source::Register)
            registerHead(head);
        else
            editorHead(head);
        // Counts from 1: it is the printed section number, and it equals the number of orders at
        // the last one, which the signature follows.
        int k = 1;
        for (const OrderValues& order : m_values.orders) {
            // section() starts the progress itself, so each order starts it once on either branch.
            if (m_values.combined())
                section(k, order);
            else
                startProgress(order);
            paragraphs(k, order, k == static_cast<int>(m_values.orders.size()));
            ++k;
        }
        // An order without paragraphs keeps its head's last lines with the signature.
        paragraph().keepWithNext = true;
        // The signature comes from the last order, while the title and number come from the head
        // order; the two may differ.
        signature(m_values.orders.back());
        // The pasted letterhead floats, so that it may reach into the top margin.
        if (m_doc.inlinePictureCount() > 0)
            m_doc.floatInlinePicture(1, {std::nullopt, kLetterheadTop});
    }

private:
    // The format at the cursor. Fetch it again after typing rather than keep the reference,
    // because the cursor has moved on.
    office::ParagraphFormat& paragraph() { return m_doc.paragraph(); }
    office::CharFormat& font() { return m_doc.font(); }

    // Also clears an italic left by a template's font set; the font name and the underline stay as
    // they are.
    void setFont(double size, bool bold) {
        font().setSize(size);
        font().bold = bold;
        font().italic = false;
    }
    void setSideIndents(double points) {
        paragraph().leftIndent = points;
        paragraph().rightIndent = points;
    }

    // A font set of the template: size, name, bold, italic. A set without a
    // size or a name leaves the one in force.
    void applyFont(const OrderKindTemplate::Font& set) {
        if (set.size > 0)
            font().setSize(set.size);
        if (!set.name.isEmpty())
            font().name = set.name;
        font().bold = set.bold;
        font().italic = set.italic;
    }
    void applyFontName(const OrderKindTemplate::Font& set) {
        if (!set.name.isEmpty())
            font().name = set.name;
    }
    // Alignment codes: 0 left, 2 centred; any other leaves the paragraph as it is.
    void applyAlignment(const std::optional<int>& code) {
        if (code == OrderKindTemplate::kAlignLeft)
            paragraph().alignment = office::Align::Left;
        else if (code == OrderKindTemplate::kAlignCentre)
            paragraph().alignment = office::Align::Center;
    }

    // Letterhead or text header, title and number line.
    void heading(const OrderValues& head) {
        office::ParagraphFormat& first = paragraph();
        first.alignment = office::Align::Center;
        first.spaceBefore = 0;
        first.spaceAfter = 0;
        // Word's automatic spacing would take the place of the zero set above.
        first.spaceBeforeAuto = false;

        const OrderKindTemplate& t = head.kindTemplate;
        // Decided once, because the margins, the header itself and the gap below it must all
        // agree.
        const bool letterhead = OrderDocument::usesLetterhead(m_values);
        office::PageSetup& page = m_doc.pageSetup();
        if (letterhead) {
            // Without side margins the picture can use the full page width. The text below then
            // relies on the side indents alone.
            page.leftMargin = 0;
            page.rightMargin = 0;
            page.topMargin = office::cm(1);
            m_doc.insertPicture(office::Picture::fromData(m_values.clubHeader));
        } else {
            page.leftMargin = kSideIndent;
            page.rightMargin = kSideIndent;
            applyFont(t.font(FontSet::T1));
            m_doc.typeText(t.caption);
        }
        paragraph().alignment = office::Align::Center;
        // run() finally floats the picture out of its line, so more paragraph ends are needed to
        // keep the title below it than under a text header.
        m_doc.typeParagraphs(letterhead ? 7 : 3);
        // Set only after the header's own lines, so the picture or caption keeps its full width.
        setSideIndents(kSideIndent);

        // The title takes only the name from T1; its size and weight are fixed. With a letterhead
        // this is the first use of T1.
        applyFontName(t.font(FontSet::T1));
        setFont(18, true);
        m_doc.typeText(OrderDocument::title(head.header.documentKind));
        m_doc.typeParagraphs(2);

        font().setSize(12);
        font().bold = false;
        const QString number = printedNumber(head.header, m_values.source);
        if (number.isEmpty()) {
            m_doc.typeText(OrderDocument::blankNumberLine());
        } else {
            // Only a filled number line is underlined, as the blank form brings its own
            // underscores.
            font().underline = office::Underline::Single;
            m_doc.typeText(QStringLiteral("от ") + core::DateText::toDisplay(head.header.date) +
                           QStringLiteral(" № ") + number);
        }
        // Left on, the underline would run into everything typed next.
        font().underline = office::Underline::None;
        // Together with the two paragraph ends before a subject in registerHead or combinedHead
        // this makes three, the same gap as in editorHead.
        if (m_values.source == Source::Register)
            m_doc.typeParagraph();
    }

    void orderWords() {
        setFont(16, true);
        paragraph().alignment = office::Align::Center;
        m_doc.typeText(OrderDocument::orderWords());
        m_doc.typeParagraph();
    }

    // A subject or basis is printed when the order has one and the kind's
    // template has one too (an empty template switches it off).
    static bool printed(const QString& text, const QString& templateText, Source source) {
        // For the editor a text of spaces alone counts as none; for the register it still counts
        // as a text. The template is trimmed for both.
        const QString shown = source == Source::Editor ? trimSpaces(text) : text;
        return !shown.isEmpty() && !trimSpaces(templateText).isEmpty();
    }

    // In each block the font is set before the paragraph ends, so the blank lines take its height,
    // and the alignment after them, so it does not touch the line above.
    void editorHead(const OrderValues& order) {
        const SavedOrderHeader& h = order.header;
        const OrderKindTemplate& t = order.kindTemplate;
        if (printed(h.subject, t.subject, Source::Editor)) {
            applyFont(t.font(FontSet::T5));
            m_doc.typeParagraphs(3);
            applyAlignment(t.subjectAlignment);
            // Typed as entered; the trimmed copy served only for the test.
            m_doc.typeText(h.subject);
        }
        if (printed(h.basis, t.basis, Source::Editor)) {
            applyFont(t.font(FontSet::T3));
            m_doc.typeParagraphs(3);
            applyAlignment(t.basisAlignment);
            m_doc.typeText(h.basis);
        }
        m_doc.typeParagraphs(2);
        // The order words belong to document kind 0 alone; other kinds leave just the blank lines.
        if (h.documentKind == 0)
            orderWords();
        m_doc.typeParagraphs(2);
    }

    void registerHead(const OrderValues& order) {
        const SavedOrderHeader& h = order.header;
        const OrderKindTemplate& t = order.kindTemplate;
        if (printed(h.subject, t.subject, Source::Register)) {
            applyFont(t.font(FontSet::T5));
            m_doc.typeParagraphs(2);
            applyAlignment(t.subjectAlignment);
            m_doc.typeText(h.subject);
        }
        if (printed(h.basis, t.basis, Source::Register)) {
            applyFont(t.font(FontSet::T3));
            m_doc.typeParagraphs(2);
            applyAlignment(t.basisAlignment);
            m_doc.typeText(h.basis);
            // With the paragraph end that follows, two stand after a basis, as in editorHead.
            // Without a basis there is only that one.
            m_doc.typeParagraph();
        }
        m_doc.typeParagraph();
        if (h.documentKind == 0)
            orderWords();
        m_doc.typeParagraphs(2);
    }

    // Takes nothing from the kinds' templates: subject and basis come from CombinedOrders in fixed
    // fonts, and no order words are printed. The kinds are gathered in document order, which sets
    // the order of the phrases.
    void combinedHead() {
        std::vector<int> kinds;
        for (const OrderValues& order : m_values.orders)
            kinds.push_back(order.header.kind);
        setFont(12, true);
        m_doc.typeParagraphs(2);
        paragraph().alignment = office::Align::Left;
        m_doc.typeText(CombinedOrders::subject(kinds));

        setFont(12, false);
        paragraph().alignment = office::Align::Left;
        m_doc.typeParagraphs(3);
        m_doc.typeText(CombinedOrders::basis());
        m_doc.typeParagraphs(2);
    }

    // A kind without a heading still gets its numbered line, such as "3. ".
    void section(int k, const OrderValues& order) {
        // A table of the section before has left the indents at 0.
        setSideIndents(kSideIndent);
        setFont(12, true);
        paragraph().alignment = office::Align::Left;
        m_doc.typeParagraph();
        m_doc.typeText(QString::number(k) + QStringLiteral(". ") +
                       CombinedOrders::heading(order.header.kind));
        m_doc.typeParagraph();
        startProgress(order);
    }

    void startProgress(const OrderValues& order) {
        if (!m_job)
            return;
        // An order without athletes keeps the previous maximum, so the bar is never given a
        // maximum of 0.
        const int athletes = athleteCount(order.rows);
        if (athletes > 0)
            m_job->setProgressMax(athletes);
        m_progress = 0;
        m_job->setProgressValue(0);
    }
    void stepProgress() {
        if (m_job)
            m_job->setProgressValue(++m_progress);
    }

    // `lastOrder`: the signature follows this order's last paragraph, and
    // keeps it company on its page: from that paragraph's line (or its
    // table's last row) down to the signature, the lines keep together.
    void paragraphs(int k, const OrderValues& order, bool lastOrder) {
        const OrderKindTemplate& t = order.kindTemplate;
        const int kind = order.header.kind;
        // The first paragraph of the second order prints as "2.1. " in a combined document; a
        // single order prints "1. ".
        const QString prefix = m_values.combined() ? QString::number(k) + QLatin1Char('.') : QString();
        const std::vector<Paragraph> all = paragraphsOf(order.rows);
        int m = 1;
        for (const Paragraph& p : all) {
            if (lastOrder && m == static_cast<int>(all.size()))
                paragraph().keepWithNext = true;
            applyFont(t.font(FontSet::T4));
            // Unlike applyAlignment, every code but centre goes left here. This also undoes the
            // centring that the previous paragraph left for its table.
            paragraph().alignment = t.paragraphAlignment == OrderKindTemplate::kAlignCentre
                                        ? office::Align::Center
                                        : office::Align::Left;
            m_doc.typeText(prefix + QString::number(m) + QStringLiteral(". ") + p.text);
            // Indents belong to the whole paragraph, so they still cover the line just typed, even
            // where the table before had set them to 0.
            setSideIndents(kSideIndent);
            applyFontName(t.font(FontSet::T4));
            // The typed line keeps its T4 font; the list below is set in plain 12 points with the
            // T4 name.
            setFont(12, false);
            m_doc.typeParagraph();
            paragraph().alignment = office::Align::Center;
            // Counted before the early exits below, so paragraphs without a table are numbered
            // too.
            ++m;
            if (!fourColumnKind(kind) && !threeColumnKind(kind))
                continue;
            if (p.athletes.empty()) {
                // Word makes no table without rows: a blank line stands in its place.
                m_doc.typeParagraph();
                continue;
            }
            office::WordTable& table = fourColumnKind(kind) ? fourColumnTable(p) : threeColumnTable(p);
            // A paragraph's line stays with its list's first row; the last list with the signature.
            table.setKeepWithHeading(true);
            // The flag at the cursor is true only from the last paragraph of the last order on, so
            // earlier lists may part from what follows them.
            table.setKeepWithNext(paragraph().keepWithNext);
            m_doc.typeParagraph();
        }
    }

    // Number, name, grade, year of birth; bordered, indented like the text.
    office::WordTable& fourColumnTable(const Paragraph& p) {
        m_doc.typeParagraph();
        // The table is moved in as a whole by its own indent. Cell text that kept the side indent
        // as well would lose about 42.5 points, more than the 35 of the first column.
        setSideIndents(0);
        const int n = static_cast<int>(p.athletes.size());
        office::WordTable& table = m_doc.addTable(n, 4);
        table.setIndent(kSideIndent);
        table.setAllowBreakAcrossPages(false);
        const double widths[] = {35, 250, 70, 70};
        for (int c = 1; c <= 4; ++c)
            table.setColumnWidth(c, widths[c - 1]);
        table.range(1, 1, n, 4)
            .setAlignment(office::Align::Center)
            .setVerticalAlignment(office::VerticalAlign::Center);
        // Must follow the centring of the whole table, which would otherwise take in the names.
        table.range(1, 2, n, 2).setAlignment(office::Align::Left);
        for (int r = 1; r <= n; ++r) {
            // Table rows count from 1, the athletes from 0.
            const core::SavedOrderRow& a = *p.athletes[static_cast<size_t>(r - 1)];
            table.cell(r, 1).setText(a.column(1) + QLatin1Char('.'));
            table.cell(r, 2).setText(a.text);
            table.cell(r, 3).setText(a.column(7));
            // The last four characters, so "15.03.2010" prints as "2010 г.р."; a shorter text is
            // printed whole.
            table.cell(r, 4).setText(a.column(4).right(4) + QStringLiteral(" г.р."));
            stepProgress();
        }
        return table;
    }

    // Number, name, year of birth; no borders, centred on the page.
    office::WordTable& threeColumnTable(const Paragraph& p) {
        // Cleared before the paragraph end, so neither the blank line nor the cells carry the side
        // indent; the table is placed by centring, not by an indent.
        setSideIndents(0);
        m_doc.typeParagraph();
        const int n = static_cast<int>(p.athletes.size());
        office::WordTable& table = m_doc.addTable(n, 3);
        table.setBorders(false);
        table.row(1).height = 20;
        const double widths[] = {30, 230, 70};
        for (int c = 1; c <= 3; ++c)
            table.setColumnWidth(c, widths[c - 1]);
        table.setCentered();
        table.range(1, 1, n, 3)
            .setAlignment(office::Align::Left)
            .setVerticalAlignment(office::VerticalAlign::Center);
        // The rows at the cursor: the first.
        table.row(1).allowBreakAcrossPages = false;
        for (int r = 1; r <= n; ++r) {
            const core::SavedOrderRow& a = *p.athletes[static_cast<size_t>(r - 1)];
            table.cell(r, 1).setText(a.column(1) + QLatin1Char('.'));
            table.cell(r, 2).setText(a.text);
            // Column 3 is printed whole here, while the four-column table cuts the year from
            // column 4.
            table.cell(r, 3).setText(a.column(3) + QStringLiteral(" г.р."));
            stepProgress();
        }
        return table;
    }

    // The signature spans the text's lines, between the side indents, and the
    // signatory's name keeps to one line: its column takes what the
    // position's column can spare.
    void signature(const OrderValues& order) {
        // Needed after a table, which leaves the indents at 0.
        setSideIndents(kSideIndent);
        m_doc.typeParagraphs(3);
        applyFont(order.kindTemplate.font(FontSet::T2));
        office::WordTable& table = m_doc.addTable(1, 2);
        table.setBorders(false);
        // With a text width of 595 points this is 595 - 2 × 42.5 = 510, so each column starts with
        // 255.
        const double width = m_doc.pageSetup().textWidth() - 2 * kSideIndent;
        table.setColumnWidth(1, width / 2);
        table.setColumnWidth(2, width / 2);
        table.cell(1, 1).setAlignment(office::Align::Left).setText(order.header.signPosition);
        table.cell(1, 2)
            .setAlignment(office::Align::Right)
            .setKeepLinesWhole(true)
            .setText(order.header.signName);
        table.setCentered();
        // Ends the chain of lines kept together that began at the last paragraph; the signature is
        // its last member.
        paragraph().keepWithNext = false;
    }

    office::WordDocument& m_doc;
    const OrderDocumentValues& m_values;
    core::OfficeJob* m_job;
    // Athletes written so far in the current order; startProgress sets it back to 0.
    int m_progress = 0;
};

} // namespace

QString OrderDocument::title(int documentKind) {
    return documentKind == 0 ? QStringLiteral("П Р И К А З") : QStringLiteral("Р А С П О Р Я Ж Е Н И Е");
}

QString OrderDocument::orderWords() {
    return QStringLiteral("П Р И К А З Ы В А Ю");
}

QString OrderDocument::blankNumberLine() {
    return QStringLiteral("от __________ № __________");
}

// A picture of exactly 20 bytes counts as none, one of 21 is printed. A head outside the orders
// throws std::out_of_range.
bool OrderDocument::usesLetterhead(const OrderDocumentValues& values) {
    return values.orders.at(values.head).header.letterhead && values.clubHeader.size() > kNoLetterhead;
}

void OrderDocument::build(office::WordDocument& document, const OrderDocumentValues& values,
                          core::OfficeJob* job) {
    // Checked before anything is typed, so wrong values leave the document untouched. The Writer
    // relies on it when it takes the head and the last order.
    if (values.orders.empty() || values.head >= values.orders.size())
        throw std::invalid_argument("an order document needs its orders and its head");
    Writer(document, values, job).run();
}

// Number and date are each left out when empty, so an order with neither is named just "Приказ" or
// "Распоряжение".
QString OrderDocument::documentName(const OrderDocumentValues& values) {
    const SavedOrderHeader& h = values.orders.at(values.head).header;
    QString name = h.documentKind == 0 ? QStringLiteral("Приказ") : QStringLiteral("Распоряжение");
    const QString number = printedNumber(h, values.source);
    if (!number.isEmpty())
        name += QStringLiteral(" № ") + number;
    const QString date = core::DateText::toDisplay(h.date);
    if (!date.isEmpty())
        name += QStringLiteral(" от ") + date;
    return name;
}

} // namespace orders
