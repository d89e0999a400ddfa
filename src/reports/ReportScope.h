#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace reports {

// One row of the main athlete list as the reports see it: the text of its
// second column (the athlete's GIRLS.ID) and whether it is the highlighted row.
// Its tick box plays no part.
struct ListItem {
    QString id;
    bool selected = false;
};

// Which athletes a report covers: every listed athlete in list order,
// numbered by list position, or the selected one alone, numbered 1.
class ReportScope {
public:
    ReportScope(std::vector<ListItem> items, bool onlySelected)
        : m_items(std::move(items)), m_onlySelected(onlySelected) {}

    int count() const { return static_cast<int>(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    bool onlySelected() const { return m_onlySelected; }
    const std::vector<ListItem>& items() const { return m_items; }

    // The walk of the Excel reports. `write` gets the list position (from 1),
    // the athlete's number in the report and its ID; `progress` the position
    // of each item written (all athletes) or passed over (selected only). In
    // single mode the walk ends after the first selected item, whose own
    // position is not reported as progress.
    void walk(const std::function<void(int position, int number, std::int32_t id)>& write,
              const std::function<void(int position)>& progress) const;

    // The athlete's ID from the list's text; a text that is no whole number
    // ends the job (error 13).
    static std::int32_t athleteId(const QString& text);

private:
    std::vector<ListItem> m_items;
    bool m_onlySelected;
};

} // namespace reports
