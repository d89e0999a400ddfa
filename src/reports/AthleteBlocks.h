#pragma once

#include "reports/SheetValue.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace office {
class Worksheet;
}

namespace reports {

// The columns of one kind of athlete block: the header texts of columns 1 to
// N, the columns whose detail cells keep Excel's default alignment (all
// others are centred), and the columns of a fixed width (all others are
// fitted to their contents).
struct BlockLayout {
    struct Width {
        int column;
        double width;
    };
    QStringList headers;
    std::vector<int> uncentred;
    std::vector<Width> fixed;
    int columns() const { return static_cast<int>(headers.size()); }
};

// One athlete's block: the athlete row (number and name) and its detail rows,
// each with the values of columns 2 to N (column 1 is the running number).
struct AthleteBlock {
    int number = 0;
    QString name;
    std::vector<std::vector<SheetValue>> rows;
};

// The sheet of the per-athlete reports (orders, competitions, payments): the
// title row "№", "ФИО"; then per athlete a bold athlete row, a framed
// column-header row with the header fill and the numbered detail rows with
// the detail fill, the last two folded into one collapsed outline group; the
// next athlete follows directly. Rows are counted in full: any number of
// athletes and rows fits, up to the sheet's own limit.
class AthleteBlocks {
public:
    AthleteBlocks(office::Worksheet& sheet, BlockLayout layout);

    void writeTitle();
    void add(const AthleteBlock& block);
    // Fits columns 1 to N to their contents, gives the fixed ones their
    // width, and declares the title row and the athletes' columns for print.
    void finish();
    // The row the next athlete goes to.
    int nextRow() const { return m_row; }

private:
    office::Worksheet& m_sheet;
    BlockLayout m_layout;
    int m_row = 2;
};

} // namespace reports
