#pragma once

#include <QSize>
#include <QString>

#include <array>

namespace refbooks {

// What makes one reference-book editor out of the shared frame: its texts and
// which of the frame's actions it offers.
struct RefBookSetup {
    QString windowName; // objectName: "frmSetGroup"
    QString caption;
    QString listFrame;               // title of the frame around List1
    std::array<QString, 5> tooltips; // Command1(0..4); an empty tooltip means no such button
    QString addPrompt;               // "Сокращенное название новой группы:"
    QString renameWords;             // "Новое название группы "
    QString duplicateMessage; // "Группа с таким названием уже существует!"
    bool addMode = false;     // opened from the athlete card with AddItem set: starts by adding
    bool renameDropsCardEdits = false;
    QSize twips; // the window's size in twips
};

} // namespace refbooks
