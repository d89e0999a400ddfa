/*
 * Sets up a list widget with the participation columns and moves rows between it and
 * ParticipantRow values. Rows are added as SortedItem, whose comparison orders the names when
 * Numeration() sorts. Adding a row gives it only a provisional number, so Numeration() has to
 * follow once the rows are in.
 */
#include "competitions/ParticipantsList.h"

#include "competitions/PaneLayout.h"
#include "competitions/SortedItem.h"
#include "competitions/TwipPlacement.h"
#include "core/ListColumns.h"

namespace competitions {
namespace {

// The entries stand in the order of ParticipantRow::Column and repeat the titles of
// ParticipantRow::headers(), so a change is needed in both places. The columns from Key on have
// width 0 but still carry data, which participant() reads back.
const std::vector<athletes::HistoryListView::Column>& columns() {
    static const std::vector<athletes::HistoryListView::Column> c = {
        {"№", 400},       {"Спортсмен", 1300}, {"Группа", 700}, {"Баллы", 700}, {"Место", 700},
        {"Тип", 650},     {"Вид 1", 700},      {"Вид 2", 700},  {"Вид 3", 700}, {"Вид 4", 700},
        {"Key", 0},       {"Балл В1", 0},      {"Балл В2", 0},  {"Балл В3", 0}, {"Балл В4", 0},
        {"Балл З1", 0},   {"Балл З2", 0},      {"Балл З3", 0},  {"Балл З4", 0}, {"GirlKey", 0},
        {"Подгруппа", 0}, {"Программа", 0}};
    return c;
}

// The identity order 0 to 21, so that a column's index is also its enum value.
std::vector<int> order() {
    std::vector<int> o;
    for (int i = 0; i < ParticipantRow::ColumnCount; ++i)
        o.push_back(i);
    return o;
}

} // namespace

ParticipantsList::ParticipantsList(QWidget* parent)
    : athletes::HistoryListView(QStringLiteral("ListView2"), columns(), order(), parent) {
    // Numbers, years, scores, places and the performances' short names
    // whole; the names take what is left; the type shows whole where there
    // is room.
    using Kind = core::ListColumns::Kind;
    using P = ParticipantRow;
    // Only columns 0 to 9 get a rule; the zero-width ones are left out. The least name width is
    // converted to pixels: 1300 twips become 87.
    std::vector<core::ListColumns::Column> rule{
        {P::Number, Kind::Value},
        {P::Name, Kind::Name, TwipPlacement::px(PaneLayout::kParticipantColumnLeast)},
        {P::AgeGroup, Kind::Value},
        {P::Ball, Kind::Value},
        {P::Res, Kind::Value},
        {P::Type, Kind::Text}};
    for (int k = 0; k < 4; ++k)
        rule.push_back({P::Kind1 + k, Kind::Value});
    core::ListColumns::install(this, rule);
}

void ParticipantsList::addParticipant(const ParticipantRow& row) {
    // The count is taken before the new item joins the tree, so the first row carries 0 until
    // Numeration() runs. The tree owns the item.
    new SortedItem(this, row.columns(topLevelItemCount()));
}

ParticipantRow ParticipantsList::participant(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    QStringList texts;
    // A row out of range gives a null item, no texts and therefore a row with all fields empty.
    for (int i = 0; item && i < ParticipantRow::ColumnCount; ++i)
        texts << item->text(i);
    return ParticipantRow::fromColumns(texts);
}

std::vector<ParticipantRow> ParticipantsList::participants() const {
    std::vector<ParticipantRow> rows;
    for (int i = 0; i < topLevelItemCount(); ++i)
        rows.push_back(participant(i));
    return rows;
}

void ParticipantsList::Numeration() {
    // Sorting must come first, because the numbers are taken from the positions it leaves.
    sortItems(ParticipantRow::Name, Qt::AscendingOrder);
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setText(ParticipantRow::Number, QString::number(i + 1));
}

} // namespace competitions
