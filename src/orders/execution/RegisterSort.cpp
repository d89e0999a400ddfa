#include "orders/execution/RegisterSort.h"

#include "orders/execution/RegisterRows.h"

namespace orders {

bool RegisterSort::click(int cell) {
    if (cell == RegisterRows::Position)
        return false;
    // "Дата" sorts by the day number, "Создан (изменен)" by the saved stamp.
    if (cell == RegisterRows::Date)
        m_cell = RegisterRows::DateKey;
    else if (cell == RegisterRows::Created)
        m_cell = RegisterRows::SortKey;
    else
        m_cell = cell;
    m_ascending = !m_ascending;
    m_header = cell;
    return true;
}

} // namespace orders
