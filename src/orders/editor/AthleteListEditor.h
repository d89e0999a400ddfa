#pragma once

#include <QString>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
namespace db {
class Database;
}

namespace orders {

// What the order editor's athlete list reaches of the editor, and nothing
// more: its own controls, the data file and the section, the grades' short
// names, whether the order is locked, the adding of the marked athletes to
// the order, the list's popup and the editor's guard. frmPrintOrder gives it.
class AthleteListEditor {
public:
    struct Controls {
        QTreeWidget* list = nullptr;          // ListView1
        QLineEdit* search = nullptr;          // Text6
        std::array<QRadioButton*, 2> shown{}; // Option1: all, only the active
        QLabel* listed = nullptr;             // Label15
        QLabel* marked = nullptr;             // Label4
    };

    virtual ~AthleteListEditor() = default;

    virtual Controls listControls() const = 0;
    virtual const db::Database& dataFile() const = 0;
    virtual QString sectionKey() const = 0;
    // Highest first, as the editor built them at its loading.
    virtual const std::array<QString, 11>& gradeShortNames() const = 0;
    virtual bool orderLocked() const = 0;
    // The marked athletes go into the order (the popup's "В приказ").
    virtual void addMarkedToOrder() = 0;
    virtual void showListPopup() = 0;
    // Runs a handler so that a failure is shown and the editor goes on.
    virtual void runGuarded(const std::function<void()>& handler) = 0;
};

} // namespace orders
