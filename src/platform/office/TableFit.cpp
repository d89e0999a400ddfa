#include "platform/office/TableFit.h"

#include <algorithm>
#include <cstddef>

namespace office {

namespace {
constexpr double kTiny = 1e-9;
}

std::vector<TableFit::Column> TableFit::fit(const std::vector<double>& widths,
                                            const std::vector<double>& needs, double margin, double minMargin,
                                            const std::vector<double>& lines) {
    // Margins narrow, they never widen.
    minMargin = std::min(minMargin, margin);
    const std::size_t n = widths.size();
    const auto need = [&](std::size_t i) { return i < needs.size() ? needs[i] : 0.0; };
    const auto line = [&](std::size_t i) { return i < lines.size() ? std::max(lines[i], need(i)) : need(i); };
    std::vector<Column> columns(n);
    std::vector<double> lacking(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        columns[i] = {widths[i], margin};
        if (need(i) <= widths[i] - 2 * margin)
            continue;
        // The margins give up what the word lacks, down to the narrowest.
        columns[i].margin = std::max(minMargin, (widths[i] - need(i)) / 2);
        lacking[i] = std::max(0.0, need(i) - (widths[i] - 2 * columns[i].margin));
    }
    // Moves `taken` points from column `from` to column `to`; the giver's
    // margins narrow as far as its widest word asks.
    const auto move = [&](std::size_t from, std::size_t to, double taken) {
        Column& giver = columns[from];
        giver.width -= taken;
        giver.margin = std::clamp((giver.width - need(from)) / 2, minMargin, giver.margin);
        columns[to].width += taken;
        lacking[to] -= taken;
    };
    // A giver: a column that lacks nothing itself.
    const auto gives = [&](std::size_t j, std::size_t i) { return j != i && lacking[j] <= kTiny; };
    // Column `i` takes from the givers the room `room` names, the one with
    // most room first, until it has what it lacks or no giver has more.
    const auto take = [&](std::size_t i, const auto& room) {
        while (lacking[i] > kTiny) {
            std::size_t donor = n;
            for (std::size_t j = 0; j < n; ++j)
                if (gives(j, i) && room(j) > kTiny && (donor == n || room(j) > room(donor)))
                    donor = j;
            if (donor == n)
                return;
            move(donor, i, std::min(lacking[i], room(donor)));
        }
    };
    // Room to spare: what a column holds beyond its own widest word.
    const auto spare = [&](std::size_t j) {
        return std::max(0.0, columns[j].width - 2 * columns[j].margin - need(j));
    };
    for (std::size_t i = 0; i < n; ++i)
        take(i, spare);
    // What a column can give at all: its margins too, down to the narrowest.
    const auto givable = [&](std::size_t j) {
        return std::max(0.0, columns[j].width - 2 * minMargin - need(j));
    };
    const auto wrapping = [&](std::size_t j) {
        return line(j) > columns[j].width - 2 * columns[j].margin + kTiny ? givable(j) : 0.0;
    };
    for (std::size_t i = 0; i < n; ++i) {
        double all = 0;
        for (std::size_t j = 0; j < n; ++j)
            if (gives(j, i))
                all += givable(j);
        // Margins narrowed for a word that breaks all the same would be lost.
        if (lacking[i] <= kTiny || all + kTiny < lacking[i])
            continue;
        take(i, wrapping);
        take(i, givable);
    }
    return columns;
}

bool TableFit::holds(const std::vector<Column>& columns, const std::vector<double>& needs) {
    for (std::size_t i = 0; i < columns.size() && i < needs.size(); ++i)
        if (needs[i] > columns[i].width - 2 * columns[i].margin + kTiny)
            return false;
    return true;
}

TableFit::Sized TableFit::fitText(const std::vector<double>& widths, double margin, double minMargin,
                                  double largest, const std::function<Measures(double smaller)>& measure,
                                  double smallest, double step) {
    for (double smaller = 0;; smaller += step) {
        const Measures measured = measure(smaller);
        Sized sized{fit(widths, measured.needs, margin, minMargin, measured.lines), smaller};
        if (holds(sized.columns, measured.needs) || step <= 0 || largest - smaller - step < smallest - kTiny)
            return sized;
    }
}

} // namespace office
