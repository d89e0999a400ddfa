#pragma once

#include <QString>

#include <array>

namespace competitions {

// The texts and controls that make one book window out of the shared frame.
struct BookSetup {
    QString windowName; // objectName: "frmSetVid"
    QString caption;
    QString listFrame;               // caption of Frame1 around List1
    std::array<QString, 5> tooltips; // Command1(0..4)
    bool saveShown = false;          // Command1(1) "Сохранить"
    bool card = false;               // the window has a card (Frame2 with Text1)
    bool cardShown = false;
    QString cardFrame;          // caption of Frame2
    QString cardLabel;          // label before Text1, empty for none
    QString addPrompt;          // "Новый вид:"
    QString duplicate;          // "Вид с таким названием уже существует!"
    QString renameWords;        // "Изменить название вида "
    QString inUseSubject;       // "Вид " (questions and refusals)
    QString deleteWords;        // "Удалить вид "
    bool levelQuestion = false; // the level's Yes/No/Cancel question
};

} // namespace competitions
