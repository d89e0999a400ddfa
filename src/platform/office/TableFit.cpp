#include "platform/office/TableFit.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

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
    // A column whose text wraps anyway (its longest line is longer than its
    // room) gives first: its lines break where they would break anyway, while
    // a column that holds its text on one line keeps the width it was set.
    const auto wraps = [&](std::size_t j) {
        return line(j) > columns[j].width - 2 * columns[j].margin + kTiny;
    };
    const auto wrappingSpare = [&](std::size_t j) { return wraps(j) ? spare(j) : 0.0; };
    // The columns short of room take in the order of what they lack, the
    // least first, wherever each stands (see the class).
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return lacking[a] < lacking[b]; });
    for (const std::size_t i : order) {
        take(i, wrappingSpare);
        take(i, spare);
    }
    // What a column can give at all: its margins too, down to the narrowest.
    const auto givable = [&](std::size_t j) {
        return std::max(0.0, columns[j].width - 2 * minMargin - need(j));
    };
    const auto wrapping = [&](std::size_t j) { return wraps(j) ? givable(j) : 0.0; };
    for (const std::size_t i : order) {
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
    std::vector<double> sizes;      // points smaller than the document set it, the largest text first
    std::vector<Measures> measured; // the text at each of those sizes
    for (double smaller = 0;; smaller += step) {
        sizes.push_back(smaller);
        measured.push_back(measure(smaller));
        const std::vector<double> needs = heldNeeds(measured.back(), {});
        Sized sized{fit(widths, needs, margin, minMargin, measured.back().lines), smaller};
        if (holds(sized.columns, needs))
            return sized;
        if (step <= 0 || largest - smaller - step < smallest - kTiny)
            break;
    }
    // Even the smallest text leaves words without room. Those that no size
    // can hold break wherever the text is set: they set nothing smaller, and
    // the text is set smaller only as far as the other words need.
    const Measures& least = measured.back();
    const std::vector<std::vector<bool>> left = leftToBreak(widths, margin, minMargin, least);
    for (std::size_t k = 0; k < measured.size(); ++k) {
        const std::vector<double> needs = heldNeeds(measured[k], left);
        Sized sized{fit(widths, needs, margin, minMargin, measured[k].lines), sizes[k]};
        if (holds(sized.columns, needs) || k + 1 == measured.size())
            return sized;
    }
    return {};
}

std::vector<double> TableFit::heldNeeds(const Measures& m, const std::vector<std::vector<bool>>& left) {
    std::vector<double> needs = m.needs;
    if (needs.size() < m.words.size())
        needs.resize(m.words.size(), 0);
    for (std::size_t i = 0; i < m.words.size(); ++i) {
        needs[i] = 0;
        for (std::size_t w = 0; w < m.words[i].size(); ++w)
            if (i >= left.size() || w >= left[i].size() || !left[i][w])
                needs[i] = std::max(needs[i], m.words[i][w]);
    }
    return needs;
}

std::vector<std::vector<bool>> TableFit::leftToBreak(const std::vector<double>& widths, double margin,
                                                     double minMargin, const Measures& m) {
    std::vector<std::vector<bool>> left(m.words.size());
    for (std::size_t i = 0; i < m.words.size(); ++i)
        left[i].assign(m.words[i].size(), false);
    // Only a word within text that wraps anyway (a name, a title, a note: a
    // line longer than the column's widest word) is let go: a column of
    // single words, each as short of room as the next, keeps them all.
    const std::vector<double> all = heldNeeds(m, left);
    const auto wraps = [&](std::size_t i) {
        return i < m.lines.size() && i < all.size() && m.lines[i] > all[i] + kTiny;
    };
    const double narrowest = std::min(minMargin, margin);
    for (;;) {
        const std::vector<double> needs = heldNeeds(m, left);
        const std::vector<Column> columns = fit(widths, needs, margin, minMargin, m.lines);
        // Of the wrapping columns still short of room, the one furthest short
        // at the width it was set lets its widest word break, that word alone
        // in every cell it stands in: the words beside it keep their need.
        // Then the others are fitted again, that column giving what its other
        // words spare.
        std::size_t worst = widths.size();
        double most = 0;
        for (std::size_t i = 0; i < widths.size() && i < needs.size() && i < m.words.size(); ++i) {
            if (m.words[i].empty() || !wraps(i) ||
                needs[i] <= columns[i].width - 2 * columns[i].margin + kTiny)
                continue;
            const double shortOf = needs[i] + 2 * narrowest - widths[i];
            if (worst == widths.size() || shortOf > most + kTiny) {
                worst = i;
                most = shortOf;
            }
        }
        if (worst == widths.size())
            return left;
        for (std::size_t w = 0; w < m.words[worst].size(); ++w)
            if (m.words[worst][w] >= needs[worst] - kTiny)
                left[worst][w] = true;
    }
}

} // namespace office
