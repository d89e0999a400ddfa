#pragma once

#include <QString>

#include <array>

namespace athletes {

// The filter window's remembered choices: hidden fields of the main window's
// list pane, kept while the program runs and never saved. The window reads
// them when it opens and writes them on "Применить"; the status bar reads the
// three dates with their switches.
struct FilterMemory {
    QString Text20;      // certificate date, as its day number
    QString Text21;      // insurance date
    QString Text22;      // grade date
    bool Check5 = false; // certificate switch
    bool Check6 = false; // insurance switch
    bool Check7 = false; // grade switch
    bool Check8 = false; // the switch of all three
    // Positions of the certificate, insurance and search-field lists, then the search text.
    std::array<QString, 4> Text24{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString()};

    void reset() { *this = FilterMemory{}; }
};

} // namespace athletes
