#pragma once

#include <QString>

#include <optional>

namespace orders {

// Russian full names in the grammatical case an order's sentence needs
// ("Зачислить ... Иванову Анну", "Присвоить ... Ивановой Анне"), by ending
// rules and short first-name exception lists. Pure text functions: they read
// nothing, keep nothing and never fail; bad input (digits, Latin letters,
// punctuation) still gives a text.
//
// Each function takes the surname, first name and patronymic. When the first
// name and the patronymic are both empty, the surname text holds the whole
// full name ("Иванов Иван Иванович"), as the athlete lists hold it. Endings
// are compared without regard to letter case, and "ё" is not "е". The result
// has every word and every part of a hyphenated surname capitalised. The
// accusative is trimmed; the other cases keep the space that follows the last
// word when the patronymic is empty ("Иванову ").
class Declension {
public:
    enum class Case { Accusative, Dative, Genitive, Instrumental };

    static QString accusative(const QString& surname, const QString& firstName = {},
                              const QString& patronymic = {});
    static QString dative(const QString& surname, const QString& firstName = {},
                          const QString& patronymic = {});
    static QString genitive(const QString& surname, const QString& firstName = {},
                            const QString& patronymic = {});
    static QString instrumental(const QString& surname, const QString& firstName = {},
                                const QString& patronymic = {});
    static QString inCase(Case grammaticalCase, const QString& surname, const QString& firstName = {},
                          const QString& patronymic = {});

    // An athlete's full name as an order of this kind names it: kinds up to 3
    // (enrolments, transfer, expulsion) in the accusative, kinds 4 to 7
    // (grades) in the dative, kinds of the user's own as it stands.
    static QString decline(const QString& fullName, int orderKind);
    // The case an order kind names its athletes in; none for kinds 8 and above.
    static std::optional<Case> caseOfKind(int orderKind);

    // A first name's form from the case's exception list ("Павел" → "Павла"),
    // or an empty text when the name is not in it.
    static QString exception(Case grammaticalCase, const QString& firstName);
};

} // namespace orders
