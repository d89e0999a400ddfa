/*
 * Builds one Word document and one workbook in memory, and lists beside each the texts a reader
 * should find in it. The document is written as if at a cursor: font() and paragraph() settings
 * hold for what is typed next until they are changed, so the order of the calls is part of the
 * content. The workbook is addressed by cell instead. Rows and columns count from 1 in both. A
 * text changed in a builder has to be changed in its list as well.
 */
#include "SampleDocuments.h"

#include <QImage>
#include <QPainter>

namespace samples {

using namespace office;

// Drawn in code, so no image file is needed. At the default 120 by 40 the yellow box starts at
// (30, 10) and measures 60 by 20, which leaves it centred.
Picture logo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 90, 160));
    QPainter painter(&image);
    painter.fillRect(width / 4, height / 4, width / 2, height / 2, Qt::yellow);
    // Painting has to be finished before the image is handed on.
    painter.end();
    return Picture::fromImage(image);
}

WordDocument wordDocument() {
    WordDocument doc;
    doc.pageSetup().orientation = PageSetup::Orientation::Landscape;
    doc.pageSetup().topMargin = cm(3);
    doc.pageSetup().bottomMargin = cm(1.5);
    doc.pageSetup().leftMargin = cm(1.5);
    doc.pageSetup().rightMargin = cm(2);
    doc.setDefaultTabStop(cm(1.25));
    doc.paragraph().leftIndent = cm(0.25);
    doc.insertFloatingPicture(logo(), {std::optional<double>(-40.0), -25.0});
    doc.paragraph().alignment = Align::Center;
    doc.font().name = QStringLiteral("Times New Roman");
    doc.font().bold = true;
    doc.font().setSize(16);
    doc.typeText(QStringLiteral("Спортивный клуб «Велкора»"));
    doc.typeParagraph();
    // Settings are switched back by hand; without this the lines below would stay bold.
    doc.font().bold = false;
    doc.font().setSize(14);
    doc.typeText(QStringLiteral("Художественная гимнастика"));
    doc.typeParagraphs(2);
    doc.paragraph().alignment = Align::Left;
    doc.font().setSize(12);
    // The tab and the CRLF are part of the typed text, so this one call gives two lines.
    doc.typeText(QStringLiteral("Группа:\tСтаршая\r\nТренер:\tИванова А. П."));
    doc.typeParagraph();
    doc.typeText(QStringLiteral("от "));
    // No paragraph is ended around this change, so the line is made of two pieces with different
    // formatting.
    doc.font().underline = Underline::Single;
    doc.typeText(QStringLiteral("01.09.2025 № 15"));
    doc.font().underline = Underline::None;
    doc.typeParagraph();
    doc.font().italic = true;
    doc.font().color = QColor(0xC0, 0, 0);
    doc.typeText(QStringLiteral("Курсив красным"));
    doc.font().italic = false;
    // An invalid QColor takes the place of the red, so the colour ends with this line.
    doc.font().color = QColor();
    doc.typeParagraph();
    doc.paragraph().alignment = Align::Center;
    // 90 by 30 keeps the 3 to 1 shape of the 120 by 40 image.
    doc.insertPicture(logo(), QSizeF(90, 30));
    doc.typeParagraph();
    doc.paragraph().alignment = Align::Left;

    doc.font().setSize(10);
    doc.typeText(QStringLiteral("Список участников:"));
    WordTable& table = doc.addTable(4, 4);
    table.setBorders(true);
    // Columns count from 1 and the list from 0, hence c - 1: column 2 gets 170.
    for (int c = 1; c <= 4; ++c)
        table.setColumnWidth(c, QList<double>{25, 170, 90, 120}[c - 1]);
    table.setCentered();
    table.row(1).height = 20;
    table.row(1).heading = true;
    table.row(1).allowBreakAcrossPages = false;
    // Row 1 sets a height and leaves its rule alone, while row 2 asks for an exact height, so both
    // ways are used.
    table.row(2).height = 25;
    table.row(2).heightRule = RowHeightRule::Exact;
    table.range(1, 1, 1, 4).setShading(wordColor(-603930625)).setAlignment(Align::Center);
    table.range(1, 1, 4, 4).setVerticalAlignment(VerticalAlign::Center);
    const QStringList heads{QStringLiteral("№"), QStringLiteral("Спортсмен"), QStringLiteral("Символ"),
                            QStringLiteral("Сайт")};
    for (int c = 1; c <= 4; ++c)
        table.cell(1, c).setText(heads[c - 1]);
    table.cell(2, 1).setText(QStringLiteral("1."));
    table.cell(2, 2).setText(QStringLiteral("Петрова Мария"));
    table.cell(2, 3).setPicture(logo(30, 30));
    table.cell(2, 4).setHyperlink(QStringLiteral("https://example.org/club"),
                                  QStringLiteral("https://example.org/club"));
    table.cell(3, 1).setText(QStringLiteral("2."));
    // The carriage return splits the cell into two lines, which is why wordTexts() looks for the
    // name and the number in brackets separately.
    table.cell(3, 2).setText(QStringLiteral("Сидорова Анна\r(9.45)"));
    table.cell(3, 2).setFontSize(14);
    table.cell(3, 2).setBold(true);
    // Cells 1 and 3 of this row and the last two of row 3 get no content, so empty cells are
    // written too.
    table.cell(4, 2).setText(QStringLiteral("Кузнецова Ольга"));
    table.cell(4, 4).setAlignment(Align::Right).setText(QStringLiteral("Подпись"));

    doc.typeParagraph();
    doc.typeText(QStringLiteral("Подписи:"));
    // Unlike the first table, this one has its borders off and an indent in place of centring.
    WordTable& signatures = doc.addTable(1, 2);
    signatures.setBorders(false);
    signatures.setIndent(cm(1.5));
    signatures.setColumnWidth(1, 250);
    signatures.setColumnWidth(2, 250);
    signatures.cell(1, 1).setText(QStringLiteral("Директор"));
    signatures.cell(1, 2).setAlignment(Align::Right).setText(QStringLiteral("Смирнов В. В."));
    doc.insertPageBreak();
    doc.typeText(QStringLiteral("Вторая страница"));
    return doc;
}

// Short pieces, each lying within one line of the document, so a reader's line breaks and tabs do
// not matter.
QStringList wordTexts() {
    return {QStringLiteral("Велкора"),          QStringLiteral("Художественная гимнастика"),
            QStringLiteral("Старшая"),          QStringLiteral("Иванова"),
            QStringLiteral("01.09.2025"),       QStringLiteral("Курсив красным"),
            QStringLiteral("Спортсмен"),        QStringLiteral("Петрова Мария"),
            QStringLiteral("Сидорова Анна"),    QStringLiteral("(9.45)"),
            QStringLiteral("example.org/club"), QStringLiteral("Кузнецова Ольга"),
            QStringLiteral("Смирнов В. В."),    QStringLiteral("Вторая страница")};
}

Workbook workbook() {
    Workbook book;
    Worksheet& s = book.sheet();
    s.setText(1, 1, QStringLiteral("Оплата за Март 2025г."));
    // The title is in the first cell of the merged range, the one whose content a merged range
    // shows.
    s.range(1, 1, 1, 6).merge();
    s.cell(1, 1).setFontSize(14).setBold().setHorizontalAlignment(HorizontalAlign::Center);
    const QStringList heads{QStringLiteral("№"),         QStringLiteral("Спортсмен"),
                            QStringLiteral("Начислено"), QStringLiteral("Дата оплаты"),
                            QStringLiteral("Телефон"),   QStringLiteral("Примечания")};
    for (int c = 1; c <= 6; ++c)
        s.setText(3, c, heads[c - 1]);
    s.range(3, 1, 3, 6)
        .setBorders()
        .setHorizontalAlignment(HorizontalAlign::Center)
        .setFill(themeBackground1(-0.149998474074526));
    const QStringList names{QStringLiteral("Петрова Мария"), QStringLiteral("Сидорова Анна"),
                            QStringLiteral("Кузнецова Ольга")};
    // The negative sum uses the second part of the number format, which has no minus sign: -250.5
    // shows as 250.50 in red.
    const QList<double> sums{1500, -250.5, 1200};
    for (int i = 0; i < 3; ++i) {
        // The data fills rows 4 to 6. The ranges, the row grouping and the total formula below
        // rely on these numbers.
        const int r = 4 + i;
        s.setNumber(r, 1, i + 1);
        s.setText(r, 2, names[i]);
        s.setNumber(r, 3, sums[i]);
        s.setDate(r, 4, QDate(2025, 3, 5 + i));
        s.setText(r, 5, QStringLiteral("012-345"));
        // Only the middle row has a line break; the wrapping set below lets it show as two lines.
        s.setText(r, 6, i == 1 ? QStringLiteral("Две строки\nв одной ячейке") : QStringLiteral("12.35"));
    }
    s.range(4, 3, 6, 3).setNumberFormat(QStringLiteral("0.00;[Red]0.00"));
    s.range(4, 1, 6, 6)
        .setBorders(EdgeLeft | EdgeRight | EdgeTop | EdgeBottom)
        .setVerticalAlignment(CellVerticalAlign::Center);
    s.range(4, 6, 6, 6).setWrapText();
    s.setText(7, 2, QStringLiteral("Итого:"));
    s.cell(7, 2).setHorizontalAlignment(HorizontalAlign::Right);
    // The offsets count from the formula's own cell: in row 7, R[-3] to R[-1] are rows 4 to 6, and
    // a bare C is the same column. The sum is 1500 - 250.5 + 1200 = 2449.5.
    s.setFormulaR1C1(7, 3, QStringLiteral("=SUM(R[-3]C:R[-1]C)"));
    s.range(7, 3, 7, 3)
        .setBorders(EdgeRight | EdgeTop | EdgeBottom)
        .setFill(themeBackground1(-0.0499893185216834))
        .setNumberFormat(QStringLiteral("0.00;[Red]0.00"));
    s.autoFitColumns(1, 6);
    // Column 6 is also in the fitted range above, so its own width is set after the fit. The rows
    // are fitted last, as the height of wrapped text depends on the width.
    s.setColumnWidth(6, 20);
    s.autoFitRows(4, 6);
    s.groupRows(5, 6, true);
    s.setAutoFilter(3, 1, 3, 6);
    s.freezePanes(4, 3);
    return book;
}

// Numbers and dates are listed as displayed, not as stored: 1500 is 1500.00 under its format. No
// text here occurs only in the grouped rows 5 and 6, though their sums count in the total.
QStringList workbookTexts() {
    return {QStringLiteral("Оплата за Март 2025г."),
            QStringLiteral("Спортсмен"),
            QStringLiteral("Начислено"),
            QStringLiteral("Петрова Мария"),
            QStringLiteral("1500.00"),
            QStringLiteral("05.03.2025"),
            QStringLiteral("012-345"),
            QStringLiteral("12.35"),
            QStringLiteral("Итого:"),
            QStringLiteral("2449.50")};
}

} // namespace samples
