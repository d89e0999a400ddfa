#pragma once

#include "orders/editor/SubstitutionValues.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orders {

// Fills an order kind's paragraph and basis templates from the editor's
// parameters. A template is cut at every "/"; a piece that equals a keyword
// as a whole ("ДАТА", "ГРУППА_В", ... compared without regard to case, blanks
// counting) becomes the keyword's value, every other piece stays, and the
// slashes are dropped, also those of ordinary text ("б/н" comes out "бн").
class KeywordSubstitution {
public:
    // The paragraph text from the paragraph template, or nothing when the
    // template holds no "/": the paragraph box then keeps what it shows,
    // hand edits included.
    static std::optional<QString> SplitText(const QString& paragraphTemplate,
                                            const SubstitutionValues& values);
    // The same for the basis template, where "ГРУППА_ИЗ_ОТЧ" is no keyword.
    static std::optional<QString> SplitTextT5(const QString& basisTemplate, const SubstitutionValues& values);
    // The reasons of an expulsion: the basis text cut at every "*", pieces
    // kept as they are (blanks and empty pieces included); no reason at all
    // for an empty text. The editor lists them and takes the first as the
    // basis.
    static QStringList SplitBase(const QString& basisText);
};

} // namespace orders
