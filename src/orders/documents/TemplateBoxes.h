#pragma once

#include "orders/documents/OrderKindTemplate.h"

#include <QFont>
#include <Qt>

#include <optional>

namespace orders {

// How the template editor shows a kind's fonts and alignments in its text
// boxes and takes them back: each box shows its text in the font the
// document will use.
class TemplateBoxes {
public:
    // The font a box starts with, before a kind is loaded: "Times New Roman"
    // bold, 14.25 pt for the header caption and the signature, 15.75 pt for
    // the basis, 12 pt for the paragraph text and the subject.
    static QFont initialFont(OrderKindTemplate::FontSet set);
    // The document-kind list's font.
    static QFont listFont();

    // A stored font set shown in a box that now shows `current`: the name
    // when the set has one, bold and italic as stored, the size when it is
    // above 0; what the set lacks stays as the box had it.
    static QFont shownFont(const QFont& current, const OrderKindTemplate::Font& stored);
    // The font set a box's font is stored as.
    static OrderKindTemplate::Font storedFont(const QFont& shown);

    // Alignment codes: 0 left, 1 right, 2 centred. Any other code, or none,
    // leaves `current`.
    static Qt::Alignment alignment(const std::optional<int>& code, Qt::Alignment current);
    static int alignmentCode(Qt::Alignment alignment);
};

} // namespace orders
