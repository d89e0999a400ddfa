#include "platform/office/TableFit.h"

#include <algorithm>
#include <cstddef>

namespace office {

std::vector<TableFit::Column> TableFit::fit(const std::vector<double>& widths,
                                            const std::vector<double>& needs, double margin,
                                            double minMargin) {
    const std::size_t n = widths.size();
    std::vector<Column> columns(n);
    std::vector<double> lacking(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const double need = i < needs.size() ? needs[i] : 0;
        columns[i] = {widths[i], margin};
        if (need <= widths[i] - 2 * margin)
            continue;
        // The margins give up what the word lacks, down to the narrowest.
        columns[i].margin = std::max(minMargin, (widths[i] - need) / 2);
        lacking[i] = std::max(0.0, need - (widths[i] - 2 * columns[i].margin));
    }
    // Room to spare: what a column holds beyond its own widest word.
    const auto spare = [&](std::size_t i) {
        const double need = i < needs.size() ? needs[i] : 0;
        return lacking[i] > 0 ? 0.0 : std::max(0.0, columns[i].width - 2 * columns[i].margin - need);
    };
    for (std::size_t i = 0; i < n; ++i) {
        while (lacking[i] > 1e-9) {
            std::size_t donor = n;
            for (std::size_t j = 0; j < n; ++j)
                if (j != i && spare(j) > 1e-9 && (donor == n || spare(j) > spare(donor)))
                    donor = j;
            if (donor == n)
                break; // no column can give more: the word breaks
            const double taken = std::min(lacking[i], spare(donor));
            columns[donor].width -= taken;
            columns[i].width += taken;
            lacking[i] -= taken;
        }
    }
    return columns;
}

} // namespace office
