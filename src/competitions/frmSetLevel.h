#pragma once

#include "competitions/BookEditor.h"

struct MainState;

namespace competitions {

// The competition levels, for all sections. The card of the level's declined
// form is built hidden: nothing reads that field.
class frmSetLevel : public BookEditor {
    Q_OBJECT
public:
    frmSetLevel(const db::Database& database, const MainState& state, QWidget* parent = nullptr);
    static void showModal(const db::Database& database, const MainState& state, QWidget* parent = nullptr);

    void AddLevel() { AddEntry(); }
    void RenameLevel() { RenameEntry(); }
    void DelLevel() { DelEntry(); }
};

} // namespace competitions
