#pragma once

#include "competitions/BookEditor.h"

struct MainState;

namespace competitions {

// The performance types of the current section, with the full name printed
// in the competition application.
class frmSetType : public BookEditor {
    Q_OBJECT
public:
    frmSetType(const db::Database& database, const MainState& state, QWidget* parent = nullptr);
    static void showModal(const db::Database& database, const MainState& state, QWidget* parent = nullptr);

    void AddType() { AddEntry(); }
    void RenameType() { RenameEntry(); }
    void DelType() { DelEntry(); }
};

} // namespace competitions
