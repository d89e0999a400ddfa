#pragma once

#include "orders/documents/OrderDocumentValues.h"

#include <QString>

namespace core {
class OfficeJob;
}
namespace office {
class WordDocument;
}

namespace orders {

// The Word document of an order, built block by block as the school has
// always printed it: the club's letterhead picture or the text header, the
// title, the number line, the subject and the basis, the order words, then
// every paragraph with its athlete table (four columns for the enrolments,
// transfers and expulsions, three for the grades, none for the user's own
// kinds), and last the signature. Fonts and alignments come from the
// template of the order's kind.
//
// A combined document puts its orders one after the other as numbered
// sections under one head, with the subject made of their kinds and a fixed
// basis; its paragraphs are numbered "1.1.", "2.1.", ...
//
// A paragraph without athletes prints its line and no table.
class OrderDocument {
public:
    // "П Р И К А З" for document kind 0, "Р А С П О Р Я Ж Е Н И Е" otherwise.
    static QString title(int documentKind);
    static QString orderWords();      // "П Р И К А З Ы В А Ю"
    static QString blankNumberLine(); // "от __________ № __________"

    // The letterhead picture is printed: the head order asks for it and the
    // club has one (more than 20 bytes).
    static bool usesLetterhead(const OrderDocumentValues& values);

    // Builds the document. When `job` is given its progress bar counts the
    // athletes written into tables, from 0 up to the athletes of the order
    // (of each order, in a combined document). Throws office::Error for a
    // letterhead that is no picture.
    static void build(office::WordDocument& document, const OrderDocumentValues& values,
                      core::OfficeJob* job = nullptr);

    // The name of the document's file: "Приказ № 12 от 01.09.2026".
    static QString documentName(const OrderDocumentValues& values);
};

} // namespace orders
