#pragma once

#include <QString>

namespace core {

// A failure as the user reads it: "Ошибка " + number + " " + description,
// the way the program reports what stopped an action.
struct ErrorReport {
    int number = 0; // 0: a sentence that stands alone (a document's own message)
    QString description;

    // The exception being handled; call it inside a catch block. The
    // program's numbered errors keep their number and text (the data file's
    // common failures already read as Russian sentences), a lack of memory is
    // 7 as the engine numbers it, anything else is an internal error (51).
    static ErrorReport ofCurrentException();
    QString text() const;
};

// Shows the exception being handled as "Ошибка N …" (critical icon) through
// ui::Prompt; call it inside a catch block.
void showCurrentError();

} // namespace core
