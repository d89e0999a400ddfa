#include "platform/office/TableFit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <bit>
#include <iterator>
#include <limits>
#include <map>
#include <numeric>
#include <set>
#include <utility>

namespace office {

namespace {

constexpr double kTiny = 1e-7;
// A cell's next fewer lines are found to this much (TextLines' precision,
// and a little more): a width this far short of them may already give them.
constexpr double kFoundTo = 0.06;
// Two sharings whose tables are within this much of each other's height are
// about as short: the one nearer the document's widths wins.
constexpr double kAboutAsShort = 0.02;
// The cheapest moves looked at for each column at each step.
constexpr std::size_t kCandidates = 6;
// The rows whose tied cells are looked at together at each step, the tallest first.
constexpr std::size_t kTiedRows = 160;
// What a point of a row above the table's tallest counts for: a line cut
// from a row weighs more than a line added to every other row.
constexpr double kOverTallest = 100;

using Move = std::vector<std::pair<int, double>>; // column, its new width

// Pieces alike byte for byte (a piece has no padding between its fields).
static_assert(sizeof(TextPiece) == 24);
bool samePieces(const std::vector<TextPiece>& a, const std::vector<TextPiece>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TextPiece)) == 0);
}

// Whether two cells of a column take the same height at every width.
bool sameCell(const TableFit::Cell& a, const TableFit::Cell& b) {
    return a.lineHeight == b.lineHeight && a.fixed == b.fixed && a.indent == b.indent &&
           a.tabStop == b.tabStop && a.pictureWidth == b.pictureWidth && a.pictureHeight == b.pictureHeight &&
           samePieces(a.pieces, b.pieces);
}

std::uint64_t hashOf(const TableFit::Cell& cell) {
    std::uint64_t h = std::bit_cast<std::uint64_t>(cell.lineHeight) ^ cell.pieces.size();
    for (const TextPiece& p : cell.pieces)
        h = (h ^ std::bit_cast<std::uint32_t>(p.width) ^ static_cast<std::uint64_t>(p.start) << 32) *
            0x9E3779B97F4A7C15ULL;
    // Every bit of it in the low ones, that place a cell in the table.
    h = (h ^ h >> 33) * 0xFF51AFD7ED558CCDULL;
    h = (h ^ h >> 33) * 0xC4CEB9FE1A85EC53ULL;
    return h ^ h >> 33;
}

// The height above which each row's lines are cut on paper (a sheet's rows
// never break over pages), or 0 for none; negative where some width of its
// columns brings the row under it: there a line cut counts a hundred times
// a line printed, and the width goes first where it spares the row its cut.
std::vector<double> caps(const TableFit::Table& t) {
    std::vector<double> out(t.rows.size(), 0.0);
    if (t.tallest <= 0)
        return out;
    const double leastSum = std::accumulate(t.least.begin(), t.least.end(), 0.0);
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        const TableFit::Row& row = t.rows[r];
        if (row.exact)
            continue;
        double lowest = row.least;
        for (std::size_t c = 0; c < row.cells.size() && c < t.least.size(); ++c)
            if (row.cells[c] >= 0)
                lowest =
                    std::max(lowest, TableFit::cellHeight(t, static_cast<int>(c),
                                                          t.cells[static_cast<std::size_t>(row.cells[c])],
                                                          t.total - (leastSum - t.least[c])));
        out[r] = lowest <= t.tallest ? -t.tallest : t.tallest;
    }
    return out;
}

// What a row of height `h` counts for in the table's height: what prints of
// it, and for a row that could print whole, its lines cut a hundred times.
double cost(double cap, double h) {
    if (cap > 0)
        return std::min(h, cap);
    if (cap < 0 && h > -cap)
        return h + kOverTallest * (h + cap);
    return h;
}

// The sharing being sought: widths, and the heights they give.
class Sharing {
public:
    // `rowCaps`: caps(table). `standing`: by column, whether its cells
    // stand as they are at every width it is given (no narrower than its
    // least): those are only a height their rows are at least.
    Sharing(const TableFit::Table& table, std::vector<double> rowCaps, const std::vector<bool>& standing = {})
        : m_t(table), m_columns(table.least.size()), m_caps(std::move(rowCaps)) {
        // The columns weighed, and those standing.
        std::vector<std::size_t> live, still;
        for (std::size_t c = 0; c < m_columns; ++c)
            (c < standing.size() && standing[c] ? still : live).push_back(c);
        m_least.resize(table.rows.size());
        // A cell standing in many rows of a column (a sheet's text) is measured once.
        std::vector<std::pair<std::size_t, double>> heightOf(still.empty() ? 0 : table.cells.size(),
                                                             {m_columns, 0.0});
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const TableFit::Row& row = table.rows[r];
            m_least[r] = row.least;
            if (!row.exact)
                for (const std::size_t c : still)
                    if (c < row.cells.size() && row.cells[c] >= 0) {
                        auto& [column, height] = heightOf[static_cast<std::size_t>(row.cells[c])];
                        if (column != c) {
                            column = c;
                            height = TableFit::cellHeight(table, static_cast<int>(c),
                                                          table.cells[static_cast<std::size_t>(row.cells[c])],
                                                          table.least[c]);
                        }
                        m_least[r] = std::max(m_least[r], height);
                    }
        }
        // Each cell's place in what is kept of it: a sheet's rows hold few
        // cells that may wrap among many columns.
        // A row's cells stand one after another, by column.
        m_slot.assign(table.rows.size() * m_columns, -1);
        m_first.assign(table.rows.size() + 1, 0);
        std::size_t slots = 0;
        // Cells alike in a column: by their hash, the first cell of each kind.
        std::size_t cells = 0;
        for (const TableFit::Row& row : table.rows)
            for (const std::size_t c : live)
                cells += c < row.cells.size() && row.cells[c] >= 0 ? 1 : 0;
        Kinds kinds(cells, table.cells.size());
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            m_first[r] = slots;
            for (const std::size_t c : live)
                if (c < table.rows[r].cells.size() && table.rows[r].cells[c] >= 0) {
                    m_slot[r * m_columns + c] = static_cast<std::int32_t>(slots++);
                    m_column.push_back(c);
                    m_cell.push_back(static_cast<std::size_t>(table.rows[r].cells[c]));
                    m_kind.push_back(kindOf(c, table.rows[r].cells[c], kinds));
                    m_picture.push_back(
                        table.cells[static_cast<std::size_t>(table.rows[r].cells[c])].pictureWidth > 0);
                }
        }
        m_first[table.rows.size()] = slots;
        m_slots = slots;
        m_kindBreak.assign(m_kinds, {-1.0, 0.0});
        m_rowsOf.resize(m_columns);
        for (const std::size_t c : live)
            for (std::size_t r = 0; r < table.rows.size(); ++r) {
                const TableFit::Row& row = table.rows[r];
                if (!row.exact && c < row.cells.size() && row.cells[c] >= 0)
                    m_rowsOf[c].push_back(static_cast<int>(r));
            }
    }

    void start(const std::vector<double>& widths) {
        ++m_moves;
        m_falling.resize(m_columns * 2);
        m_changing.resize(m_columns * 2);
        m_w = widths;
        m_weighed.clear();
        if (m_keptWidth.empty()) {
            m_keptWidth.assign(m_kinds * kKept, -1);
            m_keptHeight.assign(m_keptWidth.size(), 0);
            m_keptNext.assign(m_kinds, 0);
        }
        m_cellH.assign(m_slots, 0);
        m_rowH.assign(m_t.rows.size(), 0);
        m_breaks.assign(m_slots, -1);
        m_done.assign(m_t.rows.size(), 0);
        m_indexed = false;
        m_lookAtAll = true;
        m_tallestBegin.assign(m_t.rows.size(), 0);
        m_tallestEnd.assign(m_t.rows.size(), 0);
        m_height = 0;
        for (std::size_t r = 0; r < m_t.rows.size(); ++r) {
            const TableFit::Row& row = m_t.rows[r];
            double h = m_least[r];
            if (!row.exact)
                for (std::size_t slot = m_first[r]; slot < m_first[r + 1]; ++slot) {
                    const std::size_t c = m_column[slot];
                    m_cellH[slot] = cellAt(slot, m_w[c]);
                    h = std::max(h, m_cellH[slot]);
                }
            m_rowH[r] = h;
            m_height += cost(m_caps[r], h);
        }
    }

    const std::vector<double>& widths() const { return m_w; }
    double height() const { return m_height; }
    double slack() const { return m_t.total - std::accumulate(m_w.begin(), m_w.end(), 0.0); }

    // The height of the cell in place `slot` at `width`. The same few widths
    // are weighed for a cell step after step until one of them is given: the
    // last heights found for each kind of cell are kept.
    double cellAt(std::size_t slot, double width) const {
        const std::size_t c = m_column[slot];
        const std::size_t kind = m_kind[slot];
        const std::size_t first = kind * kKept;
        for (std::size_t k = 0; k < kKept; ++k)
            if (m_keptWidth[first + k] == width)
                return m_keptHeight[first + k];
        const TableFit::Cell& content = m_t.cells[m_cell[slot]];
        // As wide as its longest line or wider: its fewest lines, without
        // filling them.
        if (content.pictureWidth <= 0 && !content.pieces.empty()) {
            unbroken();
            if (width - m_t.pad[c] - content.indent >= m_unbroken[slot])
                return m_fewest[slot];
        }
        const double h = TableFit::cellHeight(m_t, static_cast<int>(c), content, width);
        const std::size_t kept = first + m_keptNext[kind]++ % kKept;
        m_keptWidth[kept] = width;
        m_keptHeight[kept] = h;
        return h;
    }

    // How much lower the table is after `move` (negative: higher).
    // How much lower the table is after `move` (negative: higher). Where
    // even every row the move changes falling to its cells' fewest lines
    // would gain no more than `rate` for each point of `price`, that bound
    // is returned instead: the move is not worth weighing.
    double gain(const Move& move, double price = 0, double rate = 0) const {
        const Moving moving(*this, move);
        // A widening weighed at an earlier step of giving gains no more
        // than it did then and what the rows changed since may fall.
        const bool keep = price > 0 && m_columns <= 64 && grows(move);
        Weighed* known = nullptr;
        if (keep) {
            const auto found = m_weighed.find(move);
            if (found != m_weighed.end()) {
                known = &found->second;
                known->asked = true;
                if (known->most / price <= rate)
                    return known->most;
            }
        }
        const auto keepMost = [&](double most) {
            if (!keep)
                return;
            if (known)
                known->most = most;
            else
                m_weighed.emplace(move, Weighed{most, true});
        };
        if (price > 0) {
            // First without finding the rows: each group's rows the move
            // reaches, at most all of their fall each.
            const double bound = groupsBound(move);
            if (bound >= 0 && bound / price <= rate) {
                keepMost(bound);
                return bound;
            }
        }
        const bool growing = grows(move);
        if (price <= 0 && move.size() == 2 && !growing)
            return exchanged(move);
        const bool tied = growing && price > 0 && move.size() > 1;
        if (tied) {
            // A wider move of the same columns summed at this step bounds it.
            const double wider = widerMost(move);
            if (wider >= 0 && wider / price <= rate) {
                keepMost(wider);
                return wider;
            }
        }
        rowsChanged(move);
        if (price > 0) {
            fewest();
            // No row rises where every column widens: the sum only grows,
            // and is left as soon as it beats the rate. Beside it, what
            // bounds every narrower move of the columns too (see steady()).
            double most = 0, forNarrower = 0;
            bool whole = true;
            for (const int row : m_rows) {
                const auto r = static_cast<std::size_t>(row);
                double h = m_least[r], low = m_least[r];
                for (std::size_t slot = m_first[r]; slot < m_first[r + 1]; ++slot) {
                    const double width = m_moving[m_column[slot]];
                    if (width < 0) {
                        h = std::max(h, m_cellH[slot]);
                        low = std::max(low, m_cellH[slot]);
                        continue;
                    }
                    const double least = lowest(slot, width);
                    h = std::max(h, least);
                    if (tied)
                        low = std::max(low, steady(slot) ? least : m_fewest[slot]);
                }
                most += cost(m_caps[r], m_rowH[r]) - cost(m_caps[r], h);
                forNarrower += std::max(0.0, cost(m_caps[r], m_rowH[r]) - cost(m_caps[r], low));
                if (growing && most / price > rate) {
                    whole = false;
                    break;
                }
            }
            if (tied && whole)
                keepForNarrower(move, forNarrower);
            if (most / price <= rate) {
                keepMost(most);
                return most;
            }
        }
        double gain = 0;
        weighRows([&](std::size_t r, double h) { gain += cost(m_caps[r], m_rowH[r]) - cost(m_caps[r], h); });
        if (m_indexed)
            keepMost(gain);
        return gain;
    }

    // Whether the least height lowest() gives the cell at a width never
    // grows with the width from its column's on: so where the room it
    // stands in now holds its widest piece, a picture or an empty cell.
    bool steady(std::size_t slot) const {
        if (m_picture[slot] != 0)
            return true;
        const TableFit::Cell& content = m_t.cells[m_cell[slot]];
        if (content.pieces.empty())
            return true;
        const double room = m_w[m_column[slot]] - m_t.pad[m_column[slot]] - content.indent;
        return room > 0 && room >= m_bulk[slot].widest;
    }

    // A widening of several columns summed whole at this step: at least
    // what it or any narrower widening of the same columns may gain. Each
    // row it reaches counts for all of its fall to what lowest() gives it,
    // or to its fewest lines where that may grow with the width; a narrower
    // move reaches no row more, and leaves each no lower.
    void keepForNarrower(const Move& move, double most) const {
        if (m_widerAt != m_moves) {
            m_wider.clear();
            m_widerAt = m_moves;
        }
        m_wider.push_back({move, most * (1 + 1e-9) + 1e-9});
    }

    // The least of those kept at this step for a move of the same columns
    // at least as wide in each as `move`; -1 where none is.
    double widerMost(const Move& move) const {
        if (m_widerAt != m_moves)
            return -1;
        double least = -1;
        for (const Wider& w : m_wider) {
            if (w.move.size() != move.size() || (least >= 0 && w.most >= least))
                continue;
            bool covers = true;
            for (std::size_t i = 0; i < move.size() && covers; ++i)
                covers = w.move[i].first == move[i].first && w.move[i].second >= move[i].second;
            if (covers)
                least = w.most;
        }
        return least;
    }

    // Whether moving width from column `from` (narrowed to `fromWidth`)
    // to column `to` (widened to `toWidth`) may lower the table by more
    // than `by`. Only a row whose tallest cells include one that falls may
    // fall, no lower than its other cells stand and those two at the lower
    // of their heights. Summed in the rows' order, as gain() sums, so that
    // gain() is never more.
    bool mayLower(std::size_t to, double toWidth, std::size_t from, double fromWidth, double by) const {
        const auto& widened = falling(to, toWidth);
        const auto& narrowed = falling(from, fromWidth);
        const auto heightIn = [&](std::size_t r, std::size_t c, double width) {
            const std::int32_t slot = m_slot[r * m_columns + c];
            return slot < 0 ? 0.0 : cellAt(static_cast<std::size_t>(slot), width);
        };
        double most = 0;
        return !eachRowOf(widened, narrowed, [&](std::size_t r, double toHeight, double fromHeight) {
            if (toHeight < 0)
                toHeight = heightIn(r, to, toWidth);
            if (fromHeight < 0)
                fromHeight = heightIn(r, from, fromWidth);
            double low = m_least[r];
            for (std::size_t slot = m_first[r]; slot < m_first[r + 1]; ++slot) {
                const std::size_t c = m_column[slot];
                low = std::max(low, c == to     ? std::min(m_cellH[slot], toHeight)
                                    : c == from ? std::min(m_cellH[slot], fromHeight)
                                                : m_cellH[slot]);
            }
            most += cost(m_caps[r], m_rowH[r]) - cost(m_caps[r], low);
            return most <= by;
        });
    }

    // Calls `f(row, height in a, height in b)` for each row of either list
    // (rows and heights, in the rows' order), once, in order, a height -1
    // where the row is not in that list, for as long as `f` returns true;
    // false where it stopped.
    template <typename F>
    static bool eachRowOf(const std::vector<std::pair<int, double>>& a, const std::vector<std::pair<int, double>>& b,
                          F&& f) {
        auto i = a.begin(), j = b.begin();
        while (i != a.end() || j != b.end()) {
            bool go = true;
            if (j == b.end() || (i != a.end() && i->first < j->first)) {
                go = f(static_cast<std::size_t>(i->first), i->second, -1.0);
                ++i;
            } else if (i == a.end() || j->first < i->first) {
                go = f(static_cast<std::size_t>(j->first), -1.0, j->second);
                ++j;
            } else {
                go = f(static_cast<std::size_t>(i->first), i->second, j->second);
                ++i;
                ++j;
            }
            if (!go)
                return false;
        }
        return true;
    }

    // Rows found for a column at a width, kept while the table stands.
    struct Falling {
        double width = -1;
        std::uint64_t made = 0; // at the table as m_moves counted it
        std::vector<std::pair<int, double>> rows;
    };
    // The list kept in `kept` for column `c` at `width` (its last width
    // wider and last narrower both kept: each column is both in turn), and
    // whether it is to be found again: it is emptied for that.
    static std::pair<Falling&, bool> keptFor(std::vector<Falling>& kept, std::size_t c, double width,
                                             double columnWidth, std::uint64_t moves) {
        Falling& f = kept[c * 2 + (width > columnWidth ? 0 : 1)];
        if (f.width == width && f.made == moves)
            return {f, false};
        f.width = width;
        f.made = moves;
        f.rows.clear();
        return {f, true};
    }

    // The rows whose tallest cells include column `c`'s, that is lower at
    // `width`, and its height there, in the rows' order: found once for
    // each width while no move changes the table (keptFor).
    const std::vector<std::pair<int, double>>& falling(std::size_t c, double width) const {
        const auto [f, stale] = keptFor(m_falling, c, width, m_w[c], m_moves);
        if (!stale)
            return f.rows;
        // A cell at its fewest lines falls at no width.
        fewest();
        for (const int row : m_rowsOf[c]) {
            const auto r = static_cast<std::size_t>(row);
            const std::size_t slot = at(r, c);
            if (m_cellH[slot] < m_rowH[r] - kTiny || m_cellH[slot] <= m_fewest[slot])
                continue;
            const double h = cellAt(slot, width);
            if (h < m_cellH[slot])
                f.rows.emplace_back(row, h);
        }
        return f.rows;
    }

    // The rows whose cell in column `c` takes another height at `width`,
    // with that height, in the rows' order: found once for each width while
    // no move changes the table, as falling() is.
    const std::vector<std::pair<int, double>>& changing(std::size_t c, double width) const {
        const auto [f, stale] = keptFor(m_changing, c, width, m_w[c], m_moves);
        if (!stale)
            return f.rows;
        for (const int row : m_rowsOf[c]) {
            const std::size_t slot = at(static_cast<std::size_t>(row), c);
            const double h = cellAt(slot, width);
            if (h != m_cellH[slot])
                f.rows.emplace_back(row, h);
        }
        return f.rows;
    }

    // What width moved from one column to another gains: only the rows
    // where a cell of either changes are weighed (each other row stands as
    // it is), in the rows' order, as gain() sums them.
    double exchanged(const Move& move) const {
        const auto to = static_cast<std::size_t>(move[0].first);
        const auto from = static_cast<std::size_t>(move[1].first);
        const auto& widened = changing(to, move[0].second);
        const auto& narrowed = changing(from, move[1].second);
        double gain = 0;
        eachRowOf(widened, narrowed, [&](std::size_t r, double toHeight, double fromHeight) {
            double h = m_least[r];
            for (std::size_t slot = m_first[r]; slot < m_first[r + 1]; ++slot) {
                const std::size_t c = m_column[slot];
                h = std::max(h, c == to && toHeight >= 0       ? toHeight
                                : c == from && fromHeight >= 0 ? fromHeight
                                                               : m_cellH[slot]);
            }
            gain += cost(m_caps[r], m_rowH[r]) - cost(m_caps[r], h);
            return true;
        });
        return gain;
    }

    // Each cell's height at its fewest lines, found when first asked.
    void fewest() const {
        if (!m_fewest.empty())
            return;
        eachKindOnce(m_fewest, [&](const TableFit::Cell& content, std::size_t c) {
            return content.pictureWidth > 0 || content.pieces.empty()
                       ? TableFit::cellHeight(m_t, static_cast<int>(c), content, 0)
                       : lineCount(content.pieces, 1e9, content.tabStop) * content.lineHeight + content.fixed;
        });
    }

    // The least height the cell in place `slot` may take at `width`: its
    // fewest lines, or the lines its text's width fills there (leastLines).
    double lowest(std::size_t slot, double width) const {
        const double fewestHeight = m_fewest[slot];
        if (m_picture[slot] != 0)
            return fewestHeight;
        if (m_bulk.empty())
            eachKindOnce(m_bulk,
                         [](const TableFit::Cell& content, std::size_t) { return bulkOf(content.pieces); });
        const TableFit::Cell& content = m_t.cells[m_cell[slot]];
        if (content.pieces.empty())
            return fewestHeight;
        const int lines = leastLines(m_bulk[slot], width - m_t.pad[m_column[slot]] - content.indent);
        return std::max(fewestHeight, lines * content.lineHeight + content.fixed);
    }

    // Each cell's longest line unbroken (see unbrokenRoom), found when first
    // asked; with its fewest lines.
    void unbroken() const {
        if (!m_unbroken.empty())
            return;
        fewest();
        eachKindOnce(m_unbroken, [](const TableFit::Cell& content, std::size_t) {
            return unbrokenRoom(content.pieces, content.tabStop);
        });
    }

    // `out` by place: `of` each kind's first cell and its column, for every
    // cell of the kind.
    template <typename T, typename F> void eachKindOnce(std::vector<T>& out, F&& of) const {
        out.resize(m_slots);
        std::vector<T> ofKind(m_kinds);
        std::vector<std::uint8_t> known(m_kinds, 0);
        for (std::size_t slot = 0; slot < m_slots; ++slot) {
            const std::uint32_t kind = m_kind[slot];
            if (known[kind] == 0) {
                ofKind[kind] = of(m_t.cells[m_cell[slot]], m_column[slot]);
                known[kind] = 1;
            }
            out[slot] = ofKind[kind];
        }
    }

    // The rows a widening may lower, by the columns of their tallest cells:
    // while the heights stand, each move weighed looks only at the rows whose
    // tallest cells it widens, not at every row of its columns.
    // Each row's tallest cells are found again too (see tallestOf).
    void index() {
        // The groups are kept from step to step, emptied: most come again.
        for (auto& [mask, group] : m_groups) {
            group.rows.clear();
            group.byNext.clear();
            group.falls.clear();
            group.sorted = false;
        }
        m_reach = slack() + kTiny;
        m_indexed = m_columns <= 64;
        lookAgain();
        m_tallest.clear();
        for (const int row : m_looked) {
            const auto r = static_cast<std::size_t>(row);
            std::uint64_t mask = 0;
            m_tallestBegin[r] = static_cast<std::uint32_t>(m_tallest.size());
            for (std::size_t slot = m_first[r]; slot < m_first[r + 1]; ++slot)
                if (m_cellH[slot] >= m_rowH[r] - kTiny) {
                    m_tallest.push_back(static_cast<std::uint32_t>(m_column[slot]));
                    if (m_indexed)
                        mask |= std::uint64_t{1} << m_column[slot];
                }
            m_tallestEnd[r] = static_cast<std::uint32_t>(m_tallest.size());
            if (mask == 0)
                continue;
            const auto [at, added] = m_groups.try_emplace(mask);
            Group& group = at->second;
            if (added)
                for (std::uint64_t rest = mask & (mask - 1); rest != 0; rest &= rest - 1)
                    group.others.push_back(static_cast<std::size_t>(std::countr_zero(rest)));
            group.rows.push_back(static_cast<int>(r));
        }
    }

    // The rows index() looks at, in order: those above their least height
    // and not passed over (see done()). Only the rows a move changed since
    // the last index() are looked at anew; the others it looked at are
    // only kept or dropped, so that a step does not cost every row of a
    // long table.
    void lookAgain() {
        for (const int r : m_looked)
            m_tallestBegin[static_cast<std::size_t>(r)] = m_tallestEnd[static_cast<std::size_t>(r)] = 0;
        const auto looked = [&](std::size_t r) {
            return !m_t.rows[r].exact && m_rowH[r] > m_least[r] + kTiny && m_done[r] == 0;
        };
        std::vector<int>& next = m_lookedNext;
        next.clear();
        if (m_lookAtAll) {
            for (std::size_t r = 0; r < m_t.rows.size(); ++r)
                if (looked(r))
                    next.push_back(static_cast<int>(r));
            m_lookAtAll = false;
        } else {
            std::sort(m_touched.begin(), m_touched.end());
            m_touched.erase(std::unique(m_touched.begin(), m_touched.end()), m_touched.end());
            std::set_union(m_looked.begin(), m_looked.end(), m_touched.begin(), m_touched.end(),
                           std::back_inserter(next));
            std::erase_if(next, [&](int r) { return !looked(static_cast<std::size_t>(r)); });
        }
        m_touched.clear();
        m_looked.swap(next);
    }

    // The rows index() looked at.
    const std::vector<int>& looked() const { return m_looked; }

    // The columns of a row's tallest cells as index() found them, that a
    // wider column makes lower (none where no width lowers the row).
    std::pair<const std::uint32_t*, const std::uint32_t*> tallestOf(std::size_t r) const {
        return {m_tallest.data() + m_tallestBegin[r], m_tallest.data() + m_tallestEnd[r]};
    }

    void apply(const Move& move) {
        ++m_moves;
        // The rows whose height or cells' heights or breaks change.
        std::vector<int>& changed = m_changed;
        changed.clear();
        {
            const Moving moving(*this, move);
            rowsChanged(move);
            weighRows([&](std::size_t r, double h) {
                changed.push_back(static_cast<int>(r));
                m_height += cost(m_caps[r], h) - cost(m_caps[r], m_rowH[r]);
                m_rowH[r] = h;
            });
        }
        m_indexed = false;
        const bool growing = grows(move);
        for (const auto& [c, width] : move) {
            const auto column = static_cast<std::size_t>(c);
            m_w[column] = width;
            for (const int r : m_rowsOf[column]) {
                const std::size_t slot = at(static_cast<std::size_t>(r), column);
                // A cell widened short of its next fewer lines keeps its lines.
                const bool keeps = growing && !picture(static_cast<std::size_t>(r), column) &&
                                   m_breaks[slot] >= 0 &&
                                   (m_breaks[slot] == 0 || width < m_breaks[slot] - kFoundTo);
                // And its next break: where it then takes fewer lines is
                // where it did.
                if (!keeps) {
                    const double before = m_cellH[slot];
                    m_cellH[slot] = cellAt(slot, width);
                    if (m_cellH[slot] != before || m_breaks[slot] >= 0)
                        changed.push_back(r);
                    m_breaks[slot] = -1;
                }
            }
        }
        if (!growing) {
            std::fill(m_done.begin(), m_done.end(), 0);
            m_lookAtAll = true;
            m_touched.clear();
            m_weighed.clear();
            return;
        }
        if (!m_lookAtAll)
            m_touched.insert(m_touched.end(), changed.begin(), changed.end());
        // A row changed may fall again.
        for (const int r : changed)
            m_done[static_cast<std::size_t>(r)] = 0;
        if (m_weighed.empty())
            return;
        // What a move weighed may gain more: at most all of the fall of
        // each row changed. Where the move widens every column this one
        // did, no cell it leaves as it stands has changed: a row it reached
        // falls no further (its height is lower, what the move leaves it
        // the same), and only the rows it now reaches count.
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        fewest();
        // Each changed row's tallest cells' columns and its fall; beside it,
        // from `first` on, the next break of each of those cells but a picture's.
        struct Fall {
            std::uint64_t tallest;
            double fall;
            std::size_t first;
        };
        std::vector<Fall> falls;
        falls.reserve(changed.size() + 1);
        std::vector<std::pair<std::size_t, double>> nexts;
        double more = 0;
        for (const int row : changed) {
            const auto r = static_cast<std::size_t>(row);
            double low = m_least[r];
            std::uint64_t tallest = 0;
            for (std::size_t slot = m_first[r]; slot < m_first[r + 1]; ++slot) {
                low = std::max(low, m_fewest[slot]);
                if (m_rowH[r] > m_least[r] + kTiny && m_cellH[slot] >= m_rowH[r] - kTiny)
                    tallest |= std::uint64_t{1} << m_column[slot];
            }
            const double fall = std::max(0.0, cost(m_caps[r], m_rowH[r]) - cost(m_caps[r], low));
            falls.push_back({tallest, fall, nexts.size()});
            more += fall;
            for (std::size_t slot = m_first[r]; slot < m_first[r + 1]; ++slot)
                if ((tallest >> m_column[slot] & 1) != 0 && m_picture[slot] == 0)
                    nexts.emplace_back(m_column[slot], nextBreak(r, m_column[slot]));
        }
        falls.push_back({0, 0, nexts.size()});
        std::uint64_t moved = 0;
        for (const auto& [c, width] : move)
            moved |= std::uint64_t{1} << c;
        std::vector<double>& widthIn = m_moving;
        for (auto it = m_weighed.begin(); it != m_weighed.end();) {
            Weighed& w = it->second;
            if (!w.asked) {
                it = m_weighed.erase(it);
                continue;
            }
            std::uint64_t columns = 0;
            for (const auto& [c, width] : it->first)
                columns |= std::uint64_t{1} << c;
            double added = more;
            if ((moved & ~columns) == 0) {
                added = 0;
                for (auto m = it->first.rbegin(); m != it->first.rend(); ++m)
                    widthIn[static_cast<std::size_t>(m->first)] = m->second;
                // Rows whose every tallest cell the move takes to its next break.
                for (std::size_t k = 0; k + 1 < falls.size(); ++k) {
                    if (falls[k].tallest == 0 || (falls[k].tallest & ~columns) != 0)
                        continue;
                    bool reached = true;
                    for (std::size_t i = falls[k].first; i < falls[k + 1].first && reached; ++i)
                        reached =
                            nexts[i].second > 0 && widthIn[nexts[i].first] >= nexts[i].second - kFoundTo;
                    if (reached)
                        added += falls[k].fall;
                }
                for (const auto& [c, width] : it->first)
                    widthIn[static_cast<std::size_t>(c)] = -1.0;
            }
            // A little more for the rounding of the sums.
            w.most = (w.most + added) * (1 + 1e-9) + 1e-9;
            w.asked = false;
            ++it;
        }
    }

    // The least width above its column's at which the cell takes fewer
    // lines; 0 when none does.
    double nextBreak(std::size_t r, std::size_t c) const {
        const std::size_t slot = at(r, c);
        if (m_breaks[slot] >= 0)
            return m_breaks[slot];
        // Cells alike find it once at a width.
        auto& [foundAt, known] = m_kindBreak[m_kind[slot]];
        if (foundAt == m_w[c])
            return m_breaks[slot] = known;
        const TableFit::Cell& content = m_t.cells[static_cast<std::size_t>(m_t.rows[r].cells[c])];
        double found = 0;
        if (content.pictureWidth <= 0 && !content.pieces.empty()) {
            const double outside = m_t.pad[c] + content.indent;
            const double room =
                nextFewerLines(content.pieces, std::max(m_w[c] - outside, 0.0), content.tabStop);
            if (room > 0)
                found = room + outside;
        }
        m_breaks[slot] = found;
        foundAt = m_w[c];
        known = found;
        return found;
    }

    double rowHeight(std::size_t r) const { return m_rowH[r]; }
    // A row that no wider column lowers while width is only given (its
    // tallest cells at their fewest lines, none a picture) is passed over
    // by index() until a move changes it.
    void done(std::size_t r) { m_done[r] = 1; }
    bool pictureIn(std::size_t r, std::size_t c) const { return picture(r, c); }
    std::size_t rowCount() const { return m_rowH.size(); }
    std::size_t columns() const { return m_columns; }

    // The narrowest each column may be without any of its cells taking another line.
    std::vector<double> tight() const {
        unbroken();
        std::vector<double> widths(m_columns);
        for (std::size_t c = 0; c < m_columns; ++c) {
            double need = m_t.least[c];
            for (const int r : m_rowsOf[c]) {
                const std::size_t slot = at(static_cast<std::size_t>(r), c);
                const TableFit::Cell& content = m_t.cells[m_cell[slot]];
                if (content.pictureWidth > 0 || content.pieces.empty())
                    continue;
                const double outside = m_t.pad[c] + content.indent;
                // A text is never tight in more room than its room or its
                // longest line unbroken.
                if (std::min(m_w[c] - outside, m_unbroken[slot]) + outside <= need)
                    continue;
                need = std::max(need,
                                tightRoom(content.pieces, std::max(m_w[c] - outside, 0.0), content.tabStop) +
                                    outside);
                if (need >= m_w[c] - kTiny)
                    break;
            }
            widths[c] = std::min(need, m_w[c]);
        }
        return widths;
    }

private:
    // Where a cell (one the row has) is kept.
    std::size_t at(std::size_t r, std::size_t c) const {
        return static_cast<std::size_t>(m_slot[r * m_columns + c]);
    }
    bool picture(std::size_t r, std::size_t c) const { return m_picture[at(r, c)] != 0; }

    // The kinds found, in a table open by the cells' hash and column (at
    // least twice as many places as cells, so that a search ends soon).
    struct Kinds {
        struct Place {
            std::uint64_t hash = 0;
            std::uint32_t column = 0;
            std::int32_t cell = -1; // the first of its kind; -1: empty
            std::uint32_t kind = 0;
        };
        std::vector<Place> places;
        // By the table's cells: its hash once found (a cell may stand in
        // many rows: a sheet's text wherever it stands is one).
        std::vector<std::uint64_t> hashes;
        std::vector<std::uint8_t> hashed;
        Kinds(std::size_t cells, std::size_t tableCells)
            : places(std::bit_ceil(std::max<std::size_t>(cells * 2, 16))), hashes(tableCells), hashed(tableCells, 0) {}
    };
    // The kind of the cell `index` in column `c`: the same as an earlier
    // cell of the column alike, or a new one.
    std::uint32_t kindOf(std::size_t c, int index, Kinds& kinds) {
        const TableFit::Cell& cell = m_t.cells[static_cast<std::size_t>(index)];
        const auto i = static_cast<std::size_t>(index);
        if (kinds.hashed[i] == 0) {
            kinds.hashes[i] = hashOf(cell);
            kinds.hashed[i] = 1;
        }
        const std::uint64_t h = kinds.hashes[i] ^ (c * 0xC2B2AE3D27D4EB4FULL);
        const std::size_t mask = kinds.places.size() - 1;
        for (std::size_t at = static_cast<std::size_t>(h ^ h >> 32) & mask;; at = (at + 1) & mask) {
            Kinds::Place& place = kinds.places[at];
            if (place.cell < 0) {
                place = {h, static_cast<std::uint32_t>(c), index, static_cast<std::uint32_t>(m_kinds)};
                return static_cast<std::uint32_t>(m_kinds++);
            }
            if (place.hash == h && place.column == c &&
                (place.cell == index || sameCell(m_t.cells[static_cast<std::size_t>(place.cell)], cell)))
                return place.kind;
        }
    }

    struct Group {
        std::vector<int> rows;
        std::vector<std::size_t> others; // its tallest cells' columns but the first
        // Filled when first asked: its rows by their next break in its first
        // column (a picture's first; a row no width of the step lowers left out).
        mutable std::vector<std::pair<double, int>> byNext;
        // Beside it, the most the rows before each may fall together (every
        // cell at its fewest lines), and that of all of them last.
        mutable std::vector<double> falls;
        mutable bool sorted = false;
    };

    // At least what the move lowers the table by, were every row it
    // reaches to fall as far as any width lets it: its groups' falls as far
    // as the move reaches them, a little more for their rounding; -1 where
    // the move is not a widening the index knows.
    double groupsBound(const Move& move) const {
        if (!m_indexed || !grows(move))
            return -1;
        std::uint64_t moved = 0;
        for (const auto& [c, width] : move)
            moved |= std::uint64_t{1} << c;
        double sum = 0;
        for (const auto& [tallest, group] : m_groups) {
            if ((tallest & ~moved) != 0)
                continue;
            const auto c = static_cast<std::size_t>(std::countr_zero(tallest));
            const double width = m_moving[c];
            if (width > m_w[c] + m_reach)
                return -1;
            const auto& byNext = sortedByNext(group, c);
            const auto reached = std::partition_point(
                byNext.begin(), byNext.end(),
                [&](const std::pair<double, int>& e) { return !(width < e.first - kFoundTo); });
            sum += group.falls[static_cast<std::size_t>(reached - byNext.begin())];
        }
        return sum * (1 + 1e-9) + 1e-9;
    }
    // Only the rows whose next break a move within the slack may reach are
    // sorted: the others no move of this step lowers.
    const std::vector<std::pair<double, int>>& sortedByNext(const Group& group, std::size_t c) const {
        if (!group.sorted) {
            group.sorted = true;
            const double reach = m_w[c] + m_reach + kFoundTo;
            for (const int row : group.rows) {
                const auto r = static_cast<std::size_t>(row);
                double next = -1;
                if (!picture(r, c)) {
                    next = nextBreak(r, c);
                    if (next <= 0 || next > reach)
                        continue;
                }
                group.byNext.emplace_back(next, row);
            }
            std::sort(group.byNext.begin(), group.byNext.end());
            fewest();
            group.falls.assign(1, 0.0);
            group.falls.reserve(group.byNext.size() + 1);
            for (const auto& [next, row] : group.byNext) {
                const auto r = static_cast<std::size_t>(row);
                double low = m_least[r];
                for (std::size_t slot = m_first[r]; slot < m_first[r + 1]; ++slot)
                    low = std::max(low, m_fewest[slot]);
                group.falls.push_back(group.falls.back() + cost(m_caps[r], m_rowH[r]) - cost(m_caps[r], low));
            }
        }
        return group.byNext;
    }

    // Every move of give() widens its columns.
    bool grows(const Move& move) const {
        return std::all_of(move.begin(), move.end(), [&](const std::pair<int, double>& m) {
            return m.second >= m_w[static_cast<std::size_t>(m.first)] - kTiny;
        });
    }

    // Each column's width in a move, -1 where it does not move, for as long
    // as the move is weighed: looked up for every cell of every row.
    struct Moving {
        const Sharing& s;
        const Move& move;
        Moving(const Sharing& sharing, const Move& m) : s(sharing), move(m) {
            s.m_moving.resize(s.m_columns, -1.0);
            for (auto it = move.rbegin(); it != move.rend(); ++it)
                s.m_moving[static_cast<std::size_t>(it->first)] = it->second;
        }
        ~Moving() {
            for (const auto& m : move)
                s.m_moving[static_cast<std::size_t>(m.first)] = -1.0;
        }
    };

    // The rows the move may change, into m_rows. A widening lowers a row
    // only where each of its tallest cells gets fewer lines: the others are
    // passed over without measuring.
    void rowsChanged(const Move& move) const {
        const bool growing = grows(move);
        const auto widthIn = [&](std::size_t c) { return m_moving[c]; };
        const auto changes = [&](std::size_t r) {
            for (std::size_t slot = m_first[r]; slot < m_first[r + 1]; ++slot) {
                if (m_cellH[slot] < m_rowH[r] - kTiny)
                    continue;
                const std::size_t c = m_column[slot];
                const double width = widthIn(c);
                if (width < 0)
                    return false;
                // A picture is made smaller to fit its column: any width may change it.
                if (picture(r, c))
                    continue;
                const double next = nextBreak(r, c);
                if (next <= 0 || width < next - kFoundTo)
                    return false;
            }
            return true;
        };
        std::vector<int>& rows = m_rows;
        rows.clear();
        if (growing && m_indexed) {
            std::uint64_t moved = 0;
            for (const auto& [c, width] : move)
                moved |= std::uint64_t{1} << c;
            int groups = 0;
            for (const auto& [tallest, group] : m_groups)
                if ((tallest & ~moved) == 0) {
                    ++groups;
                    // A row lowers only where the width reaches its next
                    // break in its first tallest cell's column: the rows by
                    // that break, as far as the width reaches; where they
                    // have tallest cells in other columns too, each of those
                    // must be reached as well.
                    const bool one = (tallest & (tallest - 1)) == 0;
                    const auto c = static_cast<std::size_t>(std::countr_zero(tallest));
                    const double width = widthIn(c);
                    if (width > m_w[c] + m_reach) {
                        for (const int r : group.rows)
                            if (changes(static_cast<std::size_t>(r)))
                                rows.push_back(r);
                        continue;
                    }
                    for (const auto& [next, r] : sortedByNext(group, c)) {
                        if (width < next - kFoundTo)
                            break;
                        if (one || reachesOthers(group, static_cast<std::size_t>(r)))
                            rows.push_back(r);
                    }
                }
            // Rows taken by their next break stand out of order.
            if (groups > 0)
                inOrder(rows);
        }
        if (!growing && move.size() == 2) {
            // Width moved from one column to another: the rows of either, in order.
            const auto& to = m_rowsOf[static_cast<std::size_t>(move[0].first)];
            const auto& from = m_rowsOf[static_cast<std::size_t>(move[1].first)];
            std::set_union(to.begin(), to.end(), from.begin(), from.end(), std::back_inserter(rows));
        }
        for (const auto& [c, width] : move) {
            if ((growing && m_indexed) || (!growing && move.size() == 2))
                break;
            const auto& of = m_rowsOf[static_cast<std::size_t>(c)];
            if (!growing) {
                rows.insert(rows.end(), of.begin(), of.end());
                continue;
            }
            for (const int r : of)
                if (m_rowH[static_cast<std::size_t>(r)] >
                        m_least[static_cast<std::size_t>(r)] + kTiny &&
                    changes(static_cast<std::size_t>(r)))
                    rows.push_back(r);
        }
        if (move.size() > 1 && !(growing && m_indexed) && !(!growing && move.size() == 2)) {
            std::sort(rows.begin(), rows.end());
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        }
    }

    // Whether the move reaches the next break of each of the row's tallest
    // cells besides its group's first (which its place in the group says),
    // asked in the order of their columns, as far as one falls short.
    bool reachesOthers(const Group& group, std::size_t r) const {
        for (const std::size_t c : group.others) {
            if (picture(r, c))
                continue;
            const double next = nextBreak(r, c);
            if (next <= 0 || m_moving[c] < next - kFoundTo)
                return false;
        }
        return true;
    }

    // Rows (each once) in their order: a mark for each, read off in order,
    // where there are too many to sort cheaply.
    void inOrder(std::vector<int>& rows) const {
        if (rows.size() < 64) {
            std::sort(rows.begin(), rows.end());
            return;
        }
        m_marks.resize((m_rowH.size() + 63) / 64, 0);
        std::size_t low = m_marks.size(), high = 0;
        for (const int r : rows) {
            const auto word = static_cast<std::size_t>(r) / 64;
            m_marks[word] |= std::uint64_t{1} << (static_cast<unsigned>(r) % 64);
            low = std::min(low, word);
            high = std::max(high, word);
        }
        rows.clear();
        for (std::size_t word = low; word <= high; ++word)
            for (std::uint64_t bits = std::exchange(m_marks[word], 0); bits != 0; bits &= bits - 1)
                rows.push_back(static_cast<int>(word * 64) + std::countr_zero(bits));
    }

    // Calls `f` with each row of m_rows and its height after the move.
    template <typename F> void weighRows(F&& f) const {
        for (const int row : m_rows) {
            const auto r = static_cast<std::size_t>(row);
            double h = m_least[r];
            for (std::size_t slot = m_first[r]; slot < m_first[r + 1]; ++slot) {
                const std::size_t c = m_column[slot];
                double cellH = m_cellH[slot];
                const double width = m_moving[c];
                if (width >= 0)
                    cellH = cellAt(slot, width);
                h = std::max(h, cellH);
            }
            f(r, h);
        }
    }

    const TableFit::Table& m_t;
    std::size_t m_columns;
    std::vector<double> m_caps;
    std::vector<double> m_least; // by row: its least, and the height of its cells that stand
    std::vector<std::vector<int>> m_rowsOf; // the rows with a cell in each column
    std::vector<std::int32_t> m_slot;       // by row and column: the cell's place, -1 none
    std::size_t m_slots = 0;
    std::vector<std::size_t> m_first;  // by row: its first cell's place; the last, all of them
    std::vector<std::size_t> m_column; // by place: the cell's column
    std::vector<std::size_t> m_cell;   // by place: the cell's index among the table's cells
    std::vector<std::uint8_t> m_picture; // by place: whether the cell holds a picture
    // By place: its kind, the cells of a column alike sharing one (their
    // heights kept and their next breaks found once for them all).
    std::vector<std::uint32_t> m_kind;
    std::size_t m_kinds = 0;
    mutable std::vector<std::pair<double, double>> m_kindBreak; // by kind: a width, its next break there
    std::vector<double> m_w;
    std::vector<double> m_cellH;
    std::vector<double> m_rowH;
    mutable std::vector<double> m_breaks;
    static constexpr std::size_t kKept = 4;
    mutable std::vector<double> m_keptWidth; // kKept a cell: widths weighed, -1 none
    mutable std::vector<double> m_keptHeight;
    mutable std::vector<std::uint8_t> m_keptNext;
    std::map<std::uint64_t, Group> m_groups; // index(): the rows by their tallest cells' columns
    mutable std::vector<int> m_rows;                    // rowsChanged()'s, kept for its next call
    mutable std::vector<double> m_moving;               // Moving's: by column, its width in the move
    mutable std::vector<double> m_fewest;               // by place: the cell's height at its fewest lines
    mutable std::vector<double> m_unbroken;             // by place: the room of its longest line unbroken
    mutable std::vector<TextBulk> m_bulk;               // by place: what its lines must hold
    mutable std::vector<std::uint64_t> m_marks;         // inOrder()'s, all clear between calls
    struct Weighed {
        double most;  // the most it may gain
        bool asked;   // at the step being taken
    };
    mutable std::map<Move, Weighed> m_weighed; // gain()'s while giving, kept from step to step
    struct Wider {
        Move move;
        double most;
    };
    mutable std::vector<Wider> m_wider;       // keepForNarrower()'s, at the table m_widerAt counted
    mutable std::uint64_t m_widerAt = ~std::uint64_t{0};
    std::vector<int> m_changed;                // apply()'s
    mutable std::vector<Falling> m_falling; // falling()'s, by column, wider and narrower
    mutable std::vector<Falling> m_changing; // changing()'s, the same way
    std::uint64_t m_moves = 0;              // the widths set and the moves applied, counted
    bool m_indexed = false;
    std::vector<std::uint8_t> m_done; // by row: see done()
    double m_reach = 0; // index(): the most a move may widen a column before the next index
    std::vector<std::uint32_t> m_tallest; // index(): the rows' tallest cells' columns, row after row
    std::vector<std::uint32_t> m_tallestBegin, m_tallestEnd; // by row: its in m_tallest (none: 0, 0)
    std::vector<int> m_looked, m_lookedNext; // lookAgain()'s
    std::vector<int> m_touched;              // the rows apply() changed since the last index()
    bool m_lookAtAll = true;                 // every row to be looked at again
    double m_height = 0;
};

// Width goes where it takes most height off the table for each point given,
// a cell's next fewer lines at a time (a row whose tallest cells tie takes
// them all at once), until no width given makes the table lower.
void give(Sharing& s) {
    const std::size_t columns = s.columns();
    for (;;) {
        const double slack = s.slack();
        if (slack <= kTiny)
            return;
        s.index();
        Move best;
        double bestRate = kTiny;
        const auto consider = [&](const Move& move, double cost) {
            if (cost <= kTiny || cost > slack + kTiny)
                return;
            const double rate = s.gain(move, cost, bestRate) / cost;
            if (rate > bestRate) {
                bestRate = rate;
                best = move;
            }
        };
        // Rows whose tallest cells stand in several columns lower only when
        // each of them gets the room for a line less (a row with one tallest
        // cell is the single columns' moves').
        std::vector<std::pair<double, std::size_t>> tied;
        // Each column's least next breaks, as many as are looked at.
        std::vector<std::vector<double>> breaks(columns);
        for (const int row : s.looked()) {
            const auto r = static_cast<std::size_t>(row);
            const auto [first, last] = s.tallestOf(r);
            // A tied row whose cells the slack cannot all give a line less is passed over.
            bool tiedGiven = last - first >= 2;
            double tiedCost = 0;
            bool lowers = false;
            for (const std::uint32_t* c = first; c != last; ++c) {
                const double next = s.nextBreak(r, *c);
                lowers = lowers || next > 0 || s.pictureIn(r, *c);
                tiedGiven = tiedGiven && next > 0;
                tiedCost += next - s.widths()[*c];
                std::vector<double>& least = breaks[*c];
                if (next <= 0 || next - s.widths()[*c] > slack + kTiny ||
                    (least.size() == kCandidates && next >= least.back()))
                    continue;
                const auto place = std::lower_bound(least.begin(), least.end(), next);
                if (place != least.end() && *place == next)
                    continue;
                if (least.size() == kCandidates)
                    least.pop_back();
                least.insert(std::lower_bound(least.begin(), least.end(), next), next);
            }
            if (tiedGiven && tiedCost <= slack + kTiny)
                tied.emplace_back(s.rowHeight(r), r);
            if (first != last && !lowers)
                s.done(r);
        }
        for (std::size_t c = 0; c < columns; ++c)
            for (const double width : breaks[c])
                consider({{static_cast<int>(c), width}}, width - s.widths()[c]);
        // Taken the tallest first, as many as are looked at: a heap, not a
        // sort of every row at every step.
        const auto lower = [](const std::pair<double, std::size_t>& a,
                              const std::pair<double, std::size_t>& b) {
            return a.first < b.first || (a.first == b.first && a.second > b.second);
        };
        std::make_heap(tied.begin(), tied.end(), lower);
        std::set<std::vector<std::pair<int, long long>>> tried;
        std::size_t looked = 0;
        while (!tied.empty() && looked < kTiedRows) {
            std::pop_heap(tied.begin(), tied.end(), lower);
            const std::size_t r = tied.back().second;
            tied.pop_back();
            Move move;
            double cost = 0;
            bool possible = true;
            const auto [first, last] = s.tallestOf(r);
            for (const std::uint32_t* c = first; c != last && possible; ++c) {
                const double next = s.nextBreak(r, *c);
                if (next <= 0)
                    possible = false;
                move.emplace_back(static_cast<int>(*c), next);
                cost += next - s.widths()[*c];
            }
            if (!possible || move.size() < 2 || cost > slack + kTiny)
                continue;
            std::vector<std::pair<int, long long>> key;
            for (const auto& [c, width] : move)
                key.emplace_back(c, std::llround(width * 1000));
            if (!tried.insert(key).second)
                continue;
            ++looked;
            consider(move, cost);
        }
        if (best.empty())
            return;
        s.apply(best);
    }
}

// Each column narrowed as far as no cell of it takes another line: the room
// so freed goes where it lowers the table, again and again while it does.
void tightenAndGive(Sharing& s) {
    give(s);
    for (int round = 0; round < 6; ++round) {
        const std::vector<double> tight = s.tight();
        Move move;
        double freed = 0;
        for (std::size_t c = 0; c < tight.size(); ++c)
            if (tight[c] < s.widths()[c] - 0.01) {
                move.emplace_back(static_cast<int>(c), tight[c]);
                freed += s.widths()[c] - tight[c];
            }
        if (freed < 0.05)
            return;
        const double before = s.height();
        const std::vector<double> widths = s.widths();
        s.apply(move);
        give(s);
        if (s.height() > before - kTiny) {
            // Nothing gained: back to where it was.
            Move back;
            for (std::size_t c = 0; c < widths.size(); ++c)
                back.emplace_back(static_cast<int>(c), widths[c]);
            s.apply(back);
            return;
        }
    }
}

// Width moved from one column to another where the table gets lower, in
// ever smaller steps: what giving alone leaves to gain.
void exchange(Sharing& s, const std::vector<double>& least, double total) {
    const std::size_t n = s.columns();
    constexpr double kWorth = 1e-4;
    for (double step = total / 32; step >= std::max(total / 4096, 0.05); step /= 2) {
        for (int round = 0; round < 8; ++round) {
            bool moved = false;
            for (std::size_t to = 0; to < n; ++to)
                for (std::size_t from = 0; from < n; ++from) {
                    if (from == to || s.widths()[from] - step < least[from] - kTiny)
                        continue;
                    const Move move{{static_cast<int>(to), s.widths()[to] + step},
                                    {static_cast<int>(from), s.widths()[from] - step}};
                    // Weighed only where some row may fall.
                    if (s.mayLower(to, move[0].second, from, move[1].second, kWorth) &&
                        s.gain(move) > kWorth) {
                        s.apply(move);
                        moved = true;
                    }
                }
            if (!moved)
                break;
        }
    }
}

// The document's widths, each column at least its least width: what the
// narrow ones lack is taken from the roomiest others first, down to their
// least widths, so that a column with little room to spare keeps its width.
std::vector<double> nearest(const std::vector<double>& preferred, const std::vector<double>& least,
                            double total) {
    const std::size_t n = least.size();
    std::vector<double> w(n);
    double sum = 0;
    for (std::size_t c = 0; c < n; ++c)
        sum += c < preferred.size() ? std::max(preferred[c], 0.0) : 0;
    for (std::size_t c = 0; c < n; ++c) {
        const double p = c < preferred.size() ? std::max(preferred[c], 0.0) : 0;
        w[c] = sum > kTiny ? p * total / sum : total / static_cast<double>(n);
    }
    double lacking = 0;
    for (std::size_t c = 0; c < n; ++c)
        if (w[c] < least[c]) {
            lacking += least[c] - w[c];
            w[c] = least[c];
        }
    if (lacking <= kTiny)
        return w;
    // The room each may give, levelled from the top until it covers what is lacking.
    const auto given = [&](double level) {
        double g = 0;
        for (std::size_t c = 0; c < n; ++c)
            g += std::max(0.0, w[c] - least[c] - level);
        return g;
    };
    double low = 0, high = 0;
    for (std::size_t c = 0; c < n; ++c)
        high = std::max(high, w[c] - least[c]);
    for (int i = 0; i < 60; ++i) {
        const double middle = (low + high) / 2;
        (given(middle) >= lacking ? low : high) = middle;
    }
    for (std::size_t c = 0; c < n; ++c)
        w[c] -= std::max(0.0, w[c] - least[c] - low);
    return w;
}

// Width not needed anywhere goes back toward the document's widths.
std::vector<double> spreadTowards(std::vector<double> w, const std::vector<double>& target, double total) {
    double left = total - std::accumulate(w.begin(), w.end(), 0.0);
    if (left <= kTiny)
        return w;
    double short_ = 0;
    for (std::size_t c = 0; c < w.size(); ++c)
        short_ += std::max(0.0, target[c] - w[c]);
    if (short_ > kTiny) {
        const double share = std::min(1.0, left / short_);
        for (std::size_t c = 0; c < w.size(); ++c) {
            const double add = std::max(0.0, target[c] - w[c]) * share;
            w[c] += add;
            left -= add;
        }
    }
    if (left > kTiny) {
        const double sum = std::accumulate(target.begin(), target.end(), 0.0);
        for (std::size_t c = 0; c < w.size(); ++c)
            w[c] += sum > kTiny ? left * target[c] / sum : left / static_cast<double>(w.size());
    }
    return w;
}

} // namespace

double TableFit::cellHeight(const Table& table, int column, const Cell& cell, double width) {
    const double room = width - table.pad[static_cast<std::size_t>(column)] - cell.indent;
    if (cell.pictureWidth > 0)
        return cell.pictureHeight * std::min(1.0, std::max(room, 0.0) / cell.pictureWidth) + cell.fixed;
    if (cell.pieces.empty())
        return cell.lineHeight + cell.fixed;
    return lineCount(cell.pieces, std::max(room, 0.0), cell.tabStop) * cell.lineHeight + cell.fixed;
}

std::vector<double> TableFit::rowHeights(const Table& table, const std::vector<double>& widths) {
    std::vector<double> heights;
    heights.reserve(table.rows.size());
    for (const Row& row : table.rows) {
        double h = row.least;
        if (!row.exact)
            for (std::size_t c = 0; c < row.cells.size() && c < widths.size(); ++c)
                if (row.cells[c] >= 0)
                    h = std::max(h,
                                 cellHeight(table, static_cast<int>(c),
                                            table.cells[static_cast<std::size_t>(row.cells[c])], widths[c]));
        heights.push_back(h);
    }
    return heights;
}

double TableFit::height(const Table& table, const std::vector<double>& widths) {
    const std::vector<double> heights = rowHeights(table, widths);
    return std::accumulate(heights.begin(), heights.end(), 0.0);
}

std::vector<double> TableFit::leastHeights(const Table& table) {
    std::vector<double> heights;
    heights.reserve(table.rows.size());
    for (const Row& row : table.rows) {
        double h = row.least;
        if (!row.exact)
            for (const int k : row.cells)
                if (k >= 0) {
                    const Cell& cell = table.cells[static_cast<std::size_t>(k)];
                    h = std::max(h, cell.fixed + (cell.pictureWidth > 0 ? 0 : cell.lineHeight));
                }
        heights.push_back(h);
    }
    return heights;
}

std::vector<int> TableFit::breaking(std::vector<std::vector<double>> pieces, double total) {
    std::vector<int> broken(pieces.size(), 0);
    for (std::vector<double>& column : pieces)
        std::sort(column.begin(), column.end(), std::greater<>());
    const auto widest = [&](std::size_t c) {
        const auto k = static_cast<std::size_t>(broken[c]);
        return k < pieces[c].size() ? pieces[c][k] : 0.0;
    };
    for (;;) {
        double sum = 0;
        std::size_t most = pieces.size();
        for (std::size_t c = 0; c < pieces.size(); ++c) {
            sum += widest(c);
            if (widest(c) > 0 && (most == pieces.size() || widest(c) > widest(most)))
                most = c;
        }
        if (sum <= total + kTiny || most == pieces.size())
            return broken;
        ++broken[most];
    }
}

std::vector<double> TableFit::leastOf(std::vector<std::vector<double>> pieces,
                                      const std::vector<int>& breaking) {
    std::vector<double> least(pieces.size(), 0.0);
    for (std::size_t c = 0; c < pieces.size(); ++c) {
        std::sort(pieces[c].begin(), pieces[c].end(), std::greater<>());
        const auto k = static_cast<std::size_t>(c < breaking.size() ? breaking[c] : 0);
        least[c] = k < pieces[c].size() ? pieces[c][k] : 0.0;
    }
    return least;
}

namespace {
std::vector<double> shareFitting(const TableFit::Table& t);
} // namespace

std::vector<double> TableFit::share(const Table& table) {
    const std::size_t n = table.least.size();
    if (n == 0)
        return {};
    // Least widths that do not fit (the caller let no piece break) are
    // narrowed alike, each column keeping its share.
    const double leastSum = std::accumulate(table.least.begin(), table.least.end(), 0.0);
    const bool narrowed = leastSum > table.total && leastSum > 0;
    if (!narrowed && table.pad.size() == n)
        return shareFitting(table);
    Table t = table;
    t.pad.resize(n, 0);
    if (narrowed)
        for (double& l : t.least)
            l *= t.total / leastSum;
    return shareFitting(t);
}

namespace {

std::vector<double> nearestAsShort(Sharing& s, const std::vector<double>& preferred,
                                   const std::vector<double>& found, double shortest);
std::vector<double> knownShortest(const TableFit::Table& t, std::vector<bool>& standing);

// share(), its least widths fitting the total and every column's margins given.
std::vector<double> shareFitting(const TableFit::Table& t) {
    using Row = TableFit::Row;
    using Cell = TableFit::Cell;
    const std::size_t n = t.least.size();
    const std::vector<double> preferred = nearest(t.preferred, t.least, t.total);

    // Where no cell takes more lines at the document's widths than at any
    // width, nothing is to gain.
    bool lowest = true;
    for (std::size_t r = 0; r < t.rows.size() && lowest; ++r) {
        const Row& row = t.rows[r];
        if (row.exact)
            continue;
        for (std::size_t c = 0; c < n && c < row.cells.size(); ++c) {
            if (row.cells[c] < 0)
                continue;
            const Cell& cell = t.cells[static_cast<std::size_t>(row.cells[c])];
            if (cell.pictureWidth > 0 || cell.pieces.empty())
                continue;
            const double room = preferred[c] - t.pad[c] - cell.indent;
            if (room >= unbrokenRoom(cell.pieces, cell.tabStop))
                continue;
            if (lineCount(cell.pieces, room, cell.tabStop) > lineCount(cell.pieces, 1e9, cell.tabStop)) {
                lowest = false;
                break;
            }
        }
    }
    if (lowest)
        return preferred;

    const std::vector<double> rowCaps = caps(t);
    std::vector<bool> standing;
    const std::vector<double> known = knownShortest(t, standing);
    if (!known.empty()) {
        // Weighed without the columns whose cells stand at every width
        // (most of a journal's): only their rows' heights.
        Sharing s(t, rowCaps, standing);
        // Each column narrowed as far as its cells keep their lines there,
        // what that frees going toward the document's widths: as a sharing
        // sought from the least widths would end.
        // (A picture is not narrowed: where that made the table higher,
        // the width left over goes as it stands.)
        s.start(known);
        const double shortest = s.height();
        std::vector<double> found = spreadTowards(s.tight(), preferred, t.total);
        s.start(found);
        if (s.height() > shortest + kTiny)
            found = spreadTowards(known, preferred, t.total);
        return nearestAsShort(s, preferred, found, shortest);
    }
    Sharing s(t, rowCaps);
    // The same table: its cells' kinds are found once for both.
    Sharing fromLeast = s;
    s.start(preferred);

    // From the least widths, width given where it lowers the table most.
    fromLeast.start(t.least);
    tightenAndGive(fromLeast);
    fromLeast.start(spreadTowards(fromLeast.widths(), preferred, t.total));
    exchange(fromLeast, t.least, t.total);
    // And from the document's widths, width moved where it lowers the table.
    exchange(s, t.least, t.total);
    const Sharing& best = fromLeast.height() <= s.height() ? fromLeast : s;
    const double shortest = best.height();
    const std::vector<double> found = best.widths();
    return nearestAsShort(s, preferred, found, shortest);
}

// Of the sharings about as short as `found` (the table `shortest` high
// there), the nearest the document's widths: each weighed afresh in `s`,
// its cells alike measured once.
std::vector<double> nearestAsShort(Sharing& s, const std::vector<double>& preferred,
                                   const std::vector<double>& found, double shortest) {
    const std::size_t n = preferred.size();
    for (int k = 0; k <= 10; ++k) {
        const double a = k / 10.0;
        std::vector<double> w(n);
        for (std::size_t c = 0; c < n; ++c)
            w[c] = preferred[c] + a * (found[c] - preferred[c]);
        s.start(w);
        if (s.height() <= shortest * (1 + kAboutAsShort) + kTiny)
            return w;
    }
    return found;
}

// The shortest sharing where it is known without seeking it, or none. A
// column as wide as its cells' longest lines unbroken (a picture's whole
// width) holds them in their fewest lines, and no width holds them in
// fewer: where every column can be that wide, that is the shortest (the
// width left over not given). And where the columns but one hold their
// cells in their fewest lines at their least widths (`standing`), no row
// depends on any width but that one's, and a row is never higher for a
// wider column: that column takes all the others leave.
std::vector<double> knownShortest(const TableFit::Table& t, std::vector<bool>& standing) {
    const std::size_t n = t.least.size();
    // Each column as wide as its cells' longest lines unbroken, or its least
    // width where that is wider; a cell standing in many rows (a sheet's
    // text) measured once.
    std::vector<double> wants(t.least.begin(), t.least.end());
    std::vector<double> roomOf(t.cells.size(), -1);
    for (const TableFit::Row& row : t.rows) {
        if (row.exact)
            continue;
        for (std::size_t c = 0; c < n && c < row.cells.size(); ++c) {
            if (row.cells[c] < 0)
                continue;
            const auto k = static_cast<std::size_t>(row.cells[c]);
            const TableFit::Cell& cell = t.cells[k];
            if (roomOf[k] < 0)
                roomOf[k] = cell.pictureWidth > 0 ? cell.pictureWidth : unbrokenRoom(cell.pieces, cell.tabStop);
            wants[c] = std::max(wants[c], roomOf[k] + t.pad[c] + cell.indent);
        }
    }
    standing.resize(n);
    for (std::size_t c = 0; c < n; ++c)
        standing[c] = wants[c] <= t.least[c];
    if (std::accumulate(wants.begin(), wants.end(), 0.0) <= t.total)
        return wants;
    std::size_t short_ = n;
    double others = 0;
    for (std::size_t c = 0; c < n; ++c) {
        if (wants[c] <= t.least[c]) {
            others += t.least[c];
            continue;
        }
        if (short_ != n)
            return {};
        short_ = c;
    }
    if (short_ == n)
        return {};
    std::vector<double> w(t.least.begin(), t.least.end());
    w[short_] = std::max(t.least[short_], t.total - others);
    return w;
}

} // namespace

} // namespace office
