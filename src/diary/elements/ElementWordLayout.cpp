/*
 * Turns stored elements into the parts that element documents in Word have in common. Stored bytes
 * become pictures in picture(), openHead() starts the heading at the cursor, and elementTable()
 * types a name and adds one bordered table after it. Each call works on the document passed in and
 * keeps nothing between calls, so a caller can add several tables in a row.
 */
#include "diary/elements/ElementWordLayout.h"

#include "core/CardHeading.h"
#include "platform/office/OfficeError.h"
#include "platform/office/WordDocument.h"

namespace elements {

office::Picture ElementWordLayout::picture(const QByteArray& stored) {
    if (stored.isEmpty())
        return {};
    try {
        return office::Picture::fromData(stored);
    } catch (const office::Error&) {
        // The grid shows nothing for it either.
        return {};
    }
}

void ElementWordLayout::openHead(office::WordDocument& document) {
    core::CardHeading::begin(document);
}

void ElementWordLayout::elementTable(office::WordDocument& document, const Table& table) {
    document.font().setSize(12);
    document.typeText(table.name);
    document.font().setSize(10);
    // One row more than the elements, for the header: three elements give n = 4, with the elements
    // in rows 2 to 4. An empty list leaves the header row alone.
    const int n = static_cast<int>(table.elements.size()) + 1;
    office::WordTable& t = document.addTable(n, 4);
    t.setKeepWithHeading(true);
    t.setBorders(true);
    const double widths[4] = {30, 90, 350, 50};
    for (int c = 1; c <= 4; ++c)
        t.setColumnWidth(c, widths[c - 1]);
    const QColor grey = office::wordColor(kShading);
    t.range(1, 1, 1, 4).setShading(grey).setAlignment(office::Align::Center);
    for (int r = 2; r <= n; ++r) {
        t.row(r).height = 25;
        for (int c : {1, 2, 4})
            t.cell(r, c).setAlignment(office::Align::Center);
    }
    t.range(1, 1, n, 4).setVerticalAlignment(office::VerticalAlign::Center);
    for (int r = 2; r <= n; ++r) {
        t.cell(r, 1).setShading(grey);
        t.cell(r, 1).setText(QString::number(r - 1));
    }
    const char* const heads[4] = {"№", "Элемент", "Название", "Баллы"};
    for (int c = 1; c <= 4; ++c)
        t.cell(1, c).setText(QString::fromUtf8(heads[c - 1]));
    t.row(1).allowBreakAcrossPages = false;
    t.row(1).heading = true;
    // Table rows count from 1 and row 1 is the header, so element k goes to row k + 2.
    for (int k = 0; k + 1 < n; ++k) {
        const Element& e = table.elements[static_cast<size_t>(k)];
        if (!e.symbol.isNull())
            t.cell(k + 2, 2).setPicture(e.symbol);
        t.cell(k + 2, 3).setText(e.name);
        t.cell(k + 2, 4).setText(e.score);
    }
}

} // namespace elements
