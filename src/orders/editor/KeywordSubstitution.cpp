/*
 * Cuts a template at its slashes and puts it together again with each keyword piece replaced by
 * its value. Both template kinds run through substitute, which asks valueOf about one piece at a
 * time; the Text argument carries the difference between them. Inserted values are not scanned
 * again, so a slash inside a value stays.
 */
#include "orders/editor/KeywordSubstitution.h"

#include "core/DateText.h"

#include <QStringView>

namespace orders {
namespace {

enum class Text { Paragraph, Basis };

// The keywords in the order in which a piece is compared with them.
std::optional<QString> valueOf(QStringView piece, const SubstitutionValues& v, Text text) {
    // Compares the whole piece, so "ГРУППА_ИЗ" does not catch "ГРУППА_ИЗ_СОКР" although it is
    // tested first.
    const auto is = [piece](const char16_t* keyword) {
        return piece.compare(QStringView(keyword), Qt::CaseInsensitive) == 0;
    };
    if (is(u"ГРУППА_ИЗ"))
        return v.groupFrom;
    if (is(u"ГРУППА_ИЗ_СОКР"))
        return v.groupFromShort;
    if (text == Text::Paragraph && is(u"ГРУППА_ИЗ_ОТЧ"))
        return v.groupFromOut;
    if (is(u"ГРУППА_В"))
        return v.groupTo;
    if (is(u"ГРУППА_В_СОКР"))
        return v.groupToShort;
    if (is(u"ТРЕНЕР_ОТ"))
        return v.coachFrom;
    if (is(u"ТРЕНЕР_К"))
        return v.coachTo;
    if (is(u"РАЗРЯД"))
        return v.grade;
    if (is(u"ДАТА"))
        return core::DateText::toDisplay(v.effectiveDate);
    if (is(u"СЕКЦИЯ_ПО"))
        return v.section;
    // None marks ordinary text, which the caller copies. A keyword with an empty value is still
    // replaced, by nothing.
    return std::nullopt;
}

// "с /ДАТА/ в" is cut into "с ", "ДАТА" and " в"; the middle piece becomes the date and the outer
// two are copied with their blanks.
std::optional<QString> substitute(const QString& source, const SubstitutionValues& values, Text text) {
    if (!source.contains(u'/'))
        return std::nullopt;
    QString result;
    result.reserve(source.size() + 64);
    qsizetype start = 0;
    for (;;) {
        const qsizetype slash = source.indexOf(u'/', start);
        const QStringView piece =
            QStringView(source).sliced(start, (slash < 0 ? source.size() : slash) - start);
        if (const auto value = valueOf(piece, values, text))
            result += *value;
        else
            result += piece;
        // Tested after the piece is added, so the text behind the last slash is not lost.
        if (slash < 0)
            break;
        start = slash + 1;
    }
    return result;
}

} // namespace

std::optional<QString> KeywordSubstitution::SplitText(const QString& paragraphTemplate,
                                                      const SubstitutionValues& values) {
    return substitute(paragraphTemplate, values, Text::Paragraph);
}

std::optional<QString> KeywordSubstitution::SplitTextT5(const QString& basisTemplate,
                                                        const SubstitutionValues& values) {
    return substitute(basisTemplate, values, Text::Basis);
}

QStringList KeywordSubstitution::SplitBase(const QString& basisText) {
    // split would return one empty piece for an empty text, which would count as a reason.
    if (basisText.isEmpty())
        return {};
    return basisText.split(u'*');
}

} // namespace orders
