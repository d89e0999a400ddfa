#pragma once

namespace office {
class WordDocument;
}

namespace core {

// The house start of a card page in Word (competition cards, diary and
// element cards): no space around paragraphs, a narrow left indent and margin,
// and the heading's font — bold Times New Roman 16, centred — left set for the
// caller's first line.
struct CardHeading {
    static void begin(office::WordDocument& document);
};

} // namespace core
