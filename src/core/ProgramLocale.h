#pragma once

class QCoreApplication;

namespace core {

// The program speaks Russian whatever the system's language: dates, numbers
// and the month and day names of the date pickers follow the Russian locale,
// and Qt's own dialogs and buttons ("Да", "Отмена", the file dialogs) read
// in Russian from Qt's translations.
class ProgramLocale {
public:
    // Once, right after the application object is made; the translators
    // live as long as it does.
    static void install(QCoreApplication& app);
};

} // namespace core
