#pragma once

#include "refbooks/ClubCard.h"

#include <QImage>

namespace office {
class WordDocument;
}

namespace refbooks {

// The club card as a Word document: the logo, the full and short names as a
// title, a table of the addresses, contacts, web site and director, and the
// note about the club. Built from the card as it stands on screen, saved or
// not; the city is not printed.
class ClubDocument {
public:
    struct Inputs {
        QImage logo;           // none when the logo box is empty
        ClubCard::Texts texts; // the card's boxes Text1(0) .. Text1(9)
    };

    static void build(office::WordDocument& document, const Inputs& in);
    // Builds the document and hands it to the user (written to the temporary
    // folder and opened with the default application); failures are reported
    // as the Office jobs report them, without a wait box or retries.
    static void make(const Inputs& in);
};

} // namespace refbooks
