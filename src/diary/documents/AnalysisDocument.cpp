/*
 * Writes the competition analysis into a Word document from top to bottom, each step typing at the
 * place where the last one ended. run starts an office job that needs a non-empty calendar and
 * hands its progress to write, which can also be called directly and copes with an empty calendar.
 * The calendar rows are used twice, first as lines of the overview table and then each as a
 * section with its own table of kinds. Charts come from callbacks called while their place in the
 * document is being written.
 */
#include "diary/documents/AnalysisDocument.h"

#include "diary/AnalysisCalendar.h"
#include "diary/DiaryDate.h"
#include "diary/documents/DiaryHead.h"
#include "platform/office/WordDocument.h"

namespace diary {

namespace {
using C = AnalysisCalendar;

// The document fits a chart wider than the text to its line.
void chartPicture(office::WordDocument& document, const office::Picture& picture) {
    // A null picture inserts nothing; the heading typed before it stays.
    if (!picture.isNull())
        document.insertPicture(picture);
}
} // namespace

// Returns kind numbers, not positions: names in kinds 1 and 3 with a blank second give {1, 3}, and
// the numbers then lead to the matching score, error and reason columns. QStringList::value yields
// an empty string past the end, so a short row simply has fewer kinds.
std::vector<int> AnalysisDocument::presentKinds(const QStringList& row) {
    std::vector<int> kinds;
    for (int k = 1; k <= C::kKinds; ++k)
        if (!row.value(C::kindColumn(k)).trimmed().isEmpty())
            kinds.push_back(k);
    return kinds;
}

void AnalysisDocument::write(office::WordDocument& document, const AnalysisValues& values,
                             const std::function<void(int)>& progress) {
    // An empty callback is allowed, and calling an empty std::function would throw, hence the
    // test.
    const auto step = [&progress](int value) {
        if (progress)
            progress(value);
    };
    const QString from = DiaryDate::text(values.from);
    const QString to = DiaryDate::text(values.to);
    const int n = static_cast<int>(values.calendar.size());
    DiaryHead::write(document, values.athlete, values.section);
    // This is a reference to the document's own font, so each change holds for the text typed
    // after it until it is changed back.
    office::CharFormat& font = document.font();
    document.typeText(QStringLiteral("Календарь - анализ соревнований"));
    document.typeParagraph();
    document.typeText(QStringLiteral("Период: ") + from + QStringLiteral(" - ") + to);
    document.typeParagraphs(2);

    document.paragraph().alignment = office::Align::Left;
    font.setSize(12);
    font.bold = true;
    document.typeText(QStringLiteral("Календарь соревнований"));
    font.bold = false;
    font.setSize(10);

    const QColor shade = office::wordColor(DiaryHead::kHeaderShade);
    // One row more than there are competitions, for the headers; competition i therefore stands in
    // row i + 1.
    office::WordTable& calendar = document.addTable(n + 1, 8);
    calendar.setKeepWithHeading(true);
    calendar.setBorders(true);
    const double widths[] = {150, 60, 60, 60, 60, 60, 40, 40};
    for (int c = 1; c <= 8; ++c)
        calendar.setColumnWidth(c, widths[c - 1]);
    calendar.range(1, 1, 1, 8).setShading(shade).setAlignment(office::Align::Center);
    // With no competitions the range would run from row 2 back to row 1. Centring starts at column
    // 2, so the names keep their left alignment.
    if (n > 0)
        calendar.range(2, 2, n + 1, 8).setAlignment(office::Align::Center);
    calendar.range(1, 1, n + 1, 8).setVerticalAlignment(office::VerticalAlign::Center);
    const char* const headers[] = {"Название", "Дата с", "Дата по", "Город",
                                   "Уровень",  "Группа", "Баллы",   "Место"};
    for (int c = 1; c <= 8; ++c)
        calendar.cell(1, c).setText(QString::fromUtf8(headers[c - 1]));
    calendar.row(1).allowBreakAcrossPages = false;
    calendar.row(1).heading = true;
    step(1);
    for (int i = 1; i <= n; ++i) {
        const QStringList& row = values.calendar.at(static_cast<size_t>(i - 1));
        calendar.cell(i + 1, 1).setText(row.value(C::Name));
        // Table columns count from 1 and row fields from 0: column 2 takes field 1 and column 8
        // takes field 7. The fields must therefore keep the order of the headers above.
        for (int c = 2; c <= 8; ++c)
            calendar.cell(i + 1, c).setText(row.value(c - 1));
    }
    document.typeParagraph();

    if (values.charts) {
        font.bold = true;
        font.setSize(12);
        // A chart's heading stays on the page of its chart.
        document.paragraph().keepWithNext = true;
        document.typeText(QStringLiteral("График-анализ за период ") + from + QStringLiteral("-") + to);
        font.bold = false;
        document.typeParagraph();
        // Turned off once the heading's paragraph has ended, so that only the heading is tied to
        // what follows.
        document.paragraph().keepWithNext = false;
        if (values.periodChart)
            chartPicture(document, values.periodChart());
        document.typeParagraph();
    }
    font.bold = true;
    font.setSize(12);
    document.typeText(QStringLiteral("Анализ соревнований"));
    font.bold = false;
    document.typeParagraphs(2);
    step(2);

    for (int i = 1; i <= n; ++i) {
        const QStringList& row = values.calendar.at(static_cast<size_t>(i - 1));
        // The name and date go in through one two-argument arg call, which does not search
        // inserted text again, so a name containing "%3" stays as written.
        QString title = QStringLiteral("%1. %2, %3").arg(i).arg(row.value(C::Name), row.value(C::DateFrom));
        // A competition of one day shows a single date; the end date is added only when its text
        // differs from the start.
        if (row.value(C::DateFrom) != row.value(C::DateTo))
            title += QStringLiteral("-") + row.value(C::DateTo);
        document.typeText(title);
        const std::vector<int> kinds = presentKinds(row);
        // Three kinds make 4 rows, and none still make 2, because the table keeps one row under
        // its header. The ranges from row 2 below rely on that.
        const int rows = std::max(static_cast<int>(kinds.size()), 1) + 1;
        office::WordTable& t = document.addTable(rows, 4);
        // The title stays on the page of its table's first row.
        t.setKeepWithHeading(true);
        t.setBorders(true);
        const double kindWidths[] = {90, 60, 190, 190};
        for (int c = 1; c <= 4; ++c)
            t.setColumnWidth(c, kindWidths[c - 1]);
        t.range(1, 1, 1, 4).setShading(shade).setAlignment(office::Align::Center);
        t.range(2, 2, rows, 2).setAlignment(office::Align::Center);
        t.range(1, 1, rows, 4).setVerticalAlignment(office::VerticalAlign::Center);
        const char* const kindHeaders[] = {"Вид", "Баллы", "Ошибки", "Причины"};
        for (int c = 1; c <= 4; ++c)
            t.cell(1, c).setText(QString::fromUtf8(kindHeaders[c - 1]));
        t.row(1).allowBreakAcrossPages = false;
        t.row(1).heading = true;
        // The rows are filled without gaps, whatever the kind numbers are: kinds 1 and 3 go to
        // rows 2 and 3.
        int next = 2;
        for (int k : kinds) {
            t.cell(next, 1).setText(row.value(C::kindColumn(k)));
            t.cell(next, 2).setText(row.value(C::scoreColumn(k)));
            t.cell(next, 3).setText(row.value(C::errorsColumn(k)));
            t.cell(next, 4).setText(row.value(C::reasonsColumn(k)));
            ++next;
        }
        // Without kinds the spare row shows the competition's own score under "Баллы", and its
        // other cells stay empty.
        if (kinds.empty())
            t.cell(2, 2).setText(row.value(C::Ball));
        document.typeParagraph();
        if (values.charts) {
            font.setSize(12);
            document.paragraph().keepWithNext = true;
            document.typeText(QStringLiteral("График по видам"));
            document.typeParagraph();
            document.paragraph().keepWithNext = false;
            if (values.kindChart)
                chartPicture(document, values.kindChart(row));
            // Ends the picture's paragraph, so that the next title begins on a line of its own.
            document.typeParagraph();
        }
        step(i + 2);
    }
}

// The lambdas hold values by reference, which works because the job is run within this call.
core::OfficeJob::Result AnalysisDocument::run(const AnalysisValues& values) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Word;
    spec.documentName = QStringLiteral("Анализ соревнований");
    spec.precondition = [&values] { return !values.calendar.empty(); };
    return core::OfficeJob(std::move(spec))
        .runWord([&values](office::WordDocument& document, core::OfficeJob& job) {
            // The maximum matches the last report of write: 3 competitions give 5, reached by the
            // steps 1, 2, 3, 4, 5.
            job.setProgressMax(static_cast<double>(values.calendar.size()) + 2);
            job.setProgressValue(0);
            write(document, values, [&job](int value) { job.setProgressValue(value); });
        });
}

} // namespace diary
