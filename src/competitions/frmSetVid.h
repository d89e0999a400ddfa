/*
 * A thin layer over BookEditor that adds construction and named entry points, leaving the editing
 * to the base.
 */
#pragma once

#include "competitions/BookEditor.h"

struct MainState;

namespace competitions {

// The performance kinds of the current section.
class frmSetVid : public BookEditor {
    Q_OBJECT
public:
    frmSetVid(const db::Database& database, const MainState& state, QWidget* parent = nullptr);
    // Returns after the window has closed, so database and state must stay alive until then.
    static void showModal(const db::Database& database, const MainState& state, QWidget* parent = nullptr);

    void AddVid() { AddEntry(); }
    void RenameVid() { RenameEntry(); }
    void DelVid() { DelEntry(); }
};

} // namespace competitions
