#pragma once

#include "platform/ui/Prompt.h"

#include <QString>

namespace refbooks {

// Where copies of a reference-book name were found: in athlete records, in
// saved orders (with their history and undo snapshots, as each book counts
// them), or both. It picks the beginning of the rename question and of the
// delete refusal.
struct Uses {
    bool athletes = false;
    bool orders = false;

    bool any() const { return athletes || orders; }
    // "Данное значение используется в ..., " — empty when nothing uses the name.
    QString beginning() const;
    QString renameQuestion() const; // beginning + "все значения будут переименованы. Продолжить?"
    QString deleteRefusal() const; // beginning + " удаление не возможно!"
};

// A message box the rules want shown: its text, icon and buttons.
struct Message {
    QString text;
    ui::Icon icon = ui::Icon::None;
    ui::Buttons buttons = ui::Buttons::Ok;
};

} // namespace refbooks
