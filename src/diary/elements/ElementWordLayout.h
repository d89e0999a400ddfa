#pragma once

#include "platform/office/Picture.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace office {
class WordDocument;
}

namespace elements {

// What the element documents share: the head every diary document opens with
// and the four-column table of elements (number, symbol, name, score) of the
// element-set and catalogue documents.
class ElementWordLayout {
public:
    struct Element {
        office::Picture symbol; // null: the cell stays empty
        QString name;
        QString score;
    };
    struct Table {
        QString name;
        std::vector<Element> elements;
    };

    // The shading of header rows and number columns, Word's -603930625.
    static constexpr int kShading = -603930625;

    // A stored picture for a document; a null picture for none or for a
    // stored value that is no picture.
    static office::Picture picture(const QByteArray& stored);

    // Left indent 0.25 cm, no space around paragraphs, left margin 1.5 cm,
    // then Times New Roman 16 pt bold, centred, at the cursor.
    static void openHead(office::WordDocument& document);
    // The table's name (12 pt) and its table (10 pt) at the cursor: a grey
    // header row repeated on every page and never broken, a grey number
    // column, rows at least 25 pt high, every cell centred vertically, the
    // name left-aligned and the rest centred; the symbols at their own size.
    static void elementTable(office::WordDocument& document, const Table& table);
};

} // namespace elements
