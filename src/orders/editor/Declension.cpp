/*
 * Puts Russian full names into the accusative, dative, genitive or instrumental by rules on word
 * endings. The public methods all lead to declineName, except caseOfKind, which only picks a case,
 * and exception, which only consults the list of irregular first names. declineName splits a
 * single text into surname, first name and patronymic, takes the gender from the patronymic,
 * declines each word and finally evens out the capitals. Each word gets a general rule by its last
 * letter; surnames then let rules on the last two letters replace that result. The rules live in
 * constant tables, so no state is kept between calls.
 */
#include "orders/editor/Declension.h"

#include "orders/TrimSpaces.h"

#include <QStringView>

#include <array>
#include <string_view>

namespace orders {
namespace {

using Case = Declension::Case;

// One cell of the rule tables: remove the word's last `remove` letters, then
// append `add`.
struct Rule {
    // Counted from the end of the whole word: {2, "ого"} turns "Толстой" into "Толст" and then
    // "Толстого".
    int remove;
    // Points at a zero-terminated literal, so a Rule or a Form can be copied freely and owns
    // nothing.
    const char16_t* add;
};
// Applying this still marks the form as set, so the whole word is written out; a form left unset
// writes nothing.
constexpr Rule kKeep{0, u""};

// A table row: one rule per case, in the order of Declension::Case.
using Row = std::array<Rule, 4>;

// The case's numeric value is the index, so the tables read accusative, dative, genitive,
// instrumental. Reordering the enum would silently shift every table here, the exception list
// included.
constexpr Rule pick(const Row& row, Case k) {
    return row[static_cast<size_t>(k)];
}

// Letter case without a detour through the locale: the names are Russian, so
// Cyrillic and ASCII take the quick path; anything else asks Qt.
char16_t lowerOf(QChar ch) {
    const char16_t c = ch.unicode();
    // Capital and small letters from А to Я lie 0x20 apart. Ё stands outside that run and has a
    // different distance to its small form, hence its own test.
    if (c >= u'А' && c <= u'Я')
        return static_cast<char16_t>(c + 0x20);
    if ((c >= u'а' && c <= u'я') || c == u'ё')
        return c;
    if (c == u'Ё')
        return u'ё';
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 0x20) : c;
    return ch.toLower().unicode();
}

QChar upperOf(QChar ch) {
    const char16_t c = ch.unicode();
    if (c >= u'а' && c <= u'я')
        return QChar(static_cast<char16_t>(c - 0x20));
    if ((c >= u'А' && c <= u'Я') || c == u'Ё')
        return ch;
    if (c == u'ё')
        return QChar(u'Ё');
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') ? QChar(static_cast<char16_t>(c - 0x20)) : ch;
    return ch.toUpper();
}

// Expects a letter already passed through lowerOf; a capital vowel would count as a consonant. The
// signs "ь" and "й" count as consonants too.
bool isVowel(char16_t lower) {
    switch (lower) {
    case u'у':
    case u'е':
    case u'ы':
    case u'а':
    case u'о':
    case u'э':
    case u'я':
    case u'и':
    case u'ю':
    case u'ё':
        return true;
    default:
        return false;
    }
}

// Whether the word ends in `ending` (given in lower case), letter case ignored.
bool endsWith(QStringView word, std::u16string_view ending) {
    // The size check that follows keeps the offset from going negative for a word shorter than the
    // ending.
    const auto n = static_cast<qsizetype>(ending.size());
    if (word.size() < n)
        return false;
    const qsizetype offset = word.size() - n;
    for (qsizetype i = 0; i < n; ++i)
        if (lowerOf(word[offset + i]) != ending[static_cast<size_t>(i)])
            return false;
    return true;
}

bool equalsNoCase(QStringView word, std::u16string_view lower) {
    // With equal lengths the ending covers the whole word, so endsWith compares every letter.
    return word.size() == static_cast<qsizetype>(lower.size()) && endsWith(word, lower);
}

// A word's declined form while the rules run: the first `keep` letters of the
// word followed by `add`. A form that no rule has set is empty.
struct Form {
    bool set = false;
    qsizetype keep = 0;
    const char16_t* add = u"";

    // A rule that would remove more letters than the word has is not applied.
    void apply(Rule rule, qsizetype length) {
        if (rule.remove > length)
            return;
        // A later apply replaces the earlier result and counts from the original word, not from
        // the form so far. The surname rules rely on this: the general rule goes first, the
        // special ones after it.
        set = true;
        keep = length - rule.remove;
        add = rule.add;
    }
};

void append(QString& out, QStringView word, const Form& form) {
    if (!form.set)
        return;
    // The form holds only a length and an ending, so it must be given the same word it was worked
    // out for.
    out.append(word.first(form.keep));
    out.append(QStringView(form.add));
}

// ----- Surnames -----

Rule maleByLastLetter(char16_t last, Case k, bool firstOfSeveralParts) {
    static constexpr Row y{{{2, u"ого"}, {1, u"ю"}, {2, u"ого"}, {2, u"им"}}};
    static constexpr Row soft{{{1, u"я"}, {1, u"ю"}, {1, u"я"}, {1, u"ем"}}};
    static constexpr Row ya{{{1, u"ю"}, {1, u"е"}, {1, u"и"}, {1, u"ей"}}};
    static constexpr Row a{{{1, u"у"}, {1, u"е"}, {1, u"ы"}, {1, u"ой"}}};
    static constexpr Row other{{{0, u"а"}, {0, u"у"}, {0, u"а"}, {0, u"ым"}}};
    switch (last) {
    case u'о':
    case u'и':
    case u'ы':
    case u'у':
    case u'э':
    case u'е':
    case u'ю':
        return kKeep;
    case u'й':
        return pick(y, k);
    case u'ь':
        return pick(soft, k);
    case u'я':
        // The first part of a double surname keeps its "я" in the dative only.
        return k == Case::Dative && firstOfSeveralParts ? kKeep : pick(ya, k);
    case u'а':
        // In a man's double surname a first part in "а" stays as it is: "Дзюба-Лоза" becomes
        // "Дзюба-Лозу" in the accusative.
        return firstOfSeveralParts ? kKeep : pick(a, k);
    default:
        return pick(other, k);
    }
}

// Runs after maleByLastLetter and overwrites its result where two letters decide better than one.
// A branch that applies nothing for the given case leaves the general form standing.
void maleByLastTwoLetters(QStringView part, char16_t before, char16_t last, Case k, Form& form) {
    const qsizetype n = part.size();
    if (before == u'е' && last == u'ц') {
        static constexpr Row cut{{{2, u"ца"}, {2, u"цу"}, {2, u"ца"}, {2, u"цем"}}};
        static constexpr Row afterVowel{{{1, u"ца"}, {1, u"цу"}, {1, u"ца"}, {1, u"цем"}}};
        static constexpr Row afterConsonants{{{0, u"а"}, {0, u"у"}, {0, u"а"}, {0, u"ем"}}};
        // The general case drops the "е": "Каганец" gives "Каганца". The two tests below replace
        // that by the letters before "ец"; with two consonants there the "е" stays, so "Кузнец"
        // gives "Кузнеца". Their length checks also keep the indexes inside the word.
        form.apply(pick(cut, k), n);
        if (n >= 3 && isVowel(lowerOf(part[n - 3])))
            form.apply(pick(afterVowel, k), n);
        if (n >= 4 && !isVowel(lowerOf(part[n - 3])) && !isVowel(lowerOf(part[n - 4])))
            form.apply(pick(afterConsonants, k), n);
    } else if ((before == u'з' && last == u'е') || ((before == u'и' || before == u'ы') && last == u'х')) {
        // Undoes the general consonant rule for surnames like "Черных", which would otherwise
        // become "Черныха".
        form.apply(kKeep, n);
    } else if (before == u'ы' && last == u'й') {
        // Only the dative needs correcting: the "й" rule removes one letter there and would give
        // "Белыю" instead of "Белому". In the other cases it already removes two, as in "Белого".
        if (k == Case::Dative)
            form.apply({2, u"ому"}, n);
    } else if ((before == u'и' || before == u'о') && last == u'й') {
        static constexpr Row full{{{2, u"ого"}, {2, u"ому"}, {2, u"ого"}, {2, u"им"}}};
        static constexpr Row shortWord{{{1, u"я"}, {1, u"ю"}, {1, u"я"}, {1, u"ем"}}};
        static constexpr Row chiy{{{2, u"его"}, {2, u"ему"}, {2, u"его"}, {2, u"им"}}};
        // Three steps from general to special, the last one applied winning. "Толстой" stops here
        // with "Толстого"; "Цой", with no more than four letters, goes on to "Цоя"; "Рабочий" ends
        // in "чий" and gets "Рабочего".
        form.apply(pick(full, k), n);
        if (n <= 4)
            form.apply(pick(shortWord, k), n);
        if (endsWith(part, u"чий"))
            form.apply(pick(chiy, k), n);
    } else if (before == u'у' && last == u'й') {
        static constexpr Row uy{{{2, u"уя"}, {2, u"ую"}, {2, u"уя"}, {2, u"уем"}}};
        form.apply(pick(uy, k), n);
    } else if (before == u'е' && last == u'й') {
        if (k == Case::Accusative)
            form.apply({2, u"ея"}, n);
    } else if (before == u'и' && last == u'ч') {
        // "Пашкевич" → "Пашкевичем": the ending is added to the whole word.
        if (k == Case::Instrumental)
            form.apply({0, u"ем"}, n);
    }
}

// A woman's surname ending in a consonant or "ь" does not change: "Шевчук" stays in every case,
// while a man's becomes "Шевчука" in the accusative.
Rule femaleByLastLetter(char16_t last, Case k) {
    static constexpr Row a{{{1, u"у"}, {1, u"ой"}, {1, u"ой"}, {1, u"ой"}}};
    static constexpr Row ya{{{2, u"ю"}, {2, u"ой"}, {2, u"ой"}, {2, u"ей"}}};
    switch (last) {
    case u'о':
    case u'е':
    case u'э':
    case u'и':
    case u'ы':
    case u'у':
    case u'ю':
    case u'б':
    case u'в':
    case u'г':
    case u'д':
    case u'ж':
    case u'з':
    case u'к':
    case u'л':
    case u'м':
    case u'н':
    case u'п':
    case u'р':
    case u'с':
    case u'т':
    case u'ф':
    case u'х':
    case u'ц':
    case u'ч':
    case u'ш':
    case u'щ':
    case u'ь':
    case u'й':
        return kKeep;
    case u'я':
        return pick(ya, k);
    default: // "а" and any other letter
        return pick(a, k);
    }
}

void femaleByLastTwoLetters(char16_t before, char16_t last, Case k, qsizetype n, Form& form) {
    // The general "а" row has adjective endings, which suit "Иванова" and "Ивановой". Surnames in
    // "ха" and "ла" take noun endings in the dative and genitive instead: "Муха" gives "Мухе" and
    // "Мухи".
    if (before == u'х' && last == u'а') {
        static constexpr Row kha{{{2, u"ху"}, {1, u"е"}, {2, u"хи"}, {2, u"хой"}}};
        form.apply(pick(kha, k), n);
    } else if (before == u'л' && last == u'а') {
        static constexpr Row la{{{2, u"лу"}, {1, u"е"}, {2, u"лы"}, {2, u"лой"}}};
        form.apply(pick(la, k), n);
    } else if (before == u'а' && last == u'я') {
        // The general "я" row already gives "Белой" in the dative, so that case is left alone and
        // its cell in this row is never used. In the accusative "Белая" becomes "Белую".
        if (k != Case::Dative)
            form.apply(pick(Row{{{2, u"ую"}, kKeep, {2, u"ой"}, {2, u"ой"}}}, k), n);
    } else if (before == u'е' && last == u'е') {
        if (k == Case::Dative)
            form.apply({1, u"е"}, n);
    }
}

// The order matters: last letter, then last two letters, then the vowel check, which overrides
// both. firstOfSeveralParts affects men's surnames only.
Form surnamePart(QStringView part, bool female, Case k, bool firstOfSeveralParts) {
    Form form;
    const qsizetype n = part.size();
    // An empty part (a doubled or trailing hyphen) stays empty rather than
    // growing an ending of its own.
    if (n == 0)
        return form;
    const char16_t last = lowerOf(part[n - 1]);
    // The zero stands for a missing letter and equals no letter the rules test for.
    const char16_t before = n >= 2 ? lowerOf(part[n - 2]) : u'\0';
    form.apply(female ? femaleByLastLetter(last, k) : maleByLastLetter(last, k, firstOfSeveralParts), n);
    if (n >= 2) {
        if (female)
            femaleByLastTwoLetters(before, last, k, n, form);
        else
            maleByLastTwoLetters(part, before, last, k, form);
    }
    // A vowel followed by "а" ("Гарсиа") never changes.
    if (n >= 2 && last == u'а' && isVowel(before))
        form = Form{true, n, u""};
    return form;
}

// ----- First names and patronymics -----

// The exception lists: a null form means the name is not in that case's
// list; kItself means the list gives the name unchanged.
constexpr char16_t kItself[] = u"=";
struct Exception {
    std::u16string_view name; // lower case
    std::array<const char16_t*, 4> forms;
};
const Exception kExceptions[] = {
    {u"павел", {u"Павла", u"Павлу", u"Павла", u"Павлом"}},  {u"лев", {u"Льва", u"Льву", u"Льва", u"Львом"}},
    {u"пётр", {u"Петра", u"Петру", u"Петра", u"Петром"}},   {u"петр", {nullptr, u"Петру", u"Петра", nullptr}},
    {u"любовь", {nullptr, nullptr, u"Любови", u"Любовью"}}, {u"али", {nullptr, kItself, kItself, kItself}},
    {u"бали", {nullptr, kItself, kItself, kItself}},        {u"гиви", {nullptr, nullptr, nullptr, kItself}},
    {u"бари", {nullptr, nullptr, nullptr, kItself}},
};

// An empty result sends the caller to the regular rules, both for a name that is not listed and
// for a listed one with no entry in this case. "Петр" in the accusative takes that way and still
// comes out as "Петра".
std::optional<QStringView> exceptionForm(Case k, QStringView firstName) {
    for (const Exception& e : kExceptions) {
        if (!equalsNoCase(firstName, e.name))
            continue;
        const char16_t* form = e.forms[static_cast<size_t>(k)];
        if (form == nullptr)
            return std::nullopt;
        // The marker is recognised by its address, not its text, so the table must use kItself
        // itself. The view returned may point into firstName, which therefore has to outlive it.
        return form == kItself ? firstName : QStringView(form);
    }
    return std::nullopt;
}

// The name must not be empty, since its last letter is read at once; declineName checks that. A
// hyphenated first name is one word here, so only its end changes.
Form firstNameForm(QStringView name, bool female, Case k) {
    const qsizetype n = name.size();
    const char16_t last = lowerOf(name[n - 1]);
    const char16_t before = n >= 2 ? lowerOf(name[n - 2]) : u'\0';
    Rule rule = kKeep;
    if (!female) {
        static constexpr Row soft{{{1, u"я"}, {1, u"ю"}, {1, u"я"}, {1, u"ем"}}};
        static constexpr Row a{{{1, u"у"}, {1, u"е"}, {1, u"ы"}, {1, u"ой"}}};
        static constexpr Row ya{{{1, u"ю"}, {1, u"е"}, {1, u"и"}, {1, u"ем"}}};
        static constexpr Row other{{{0, u"а"}, {0, u"у"}, {0, u"а"}, {0, u"ом"}}};
        switch (last) {
        case u'й':
        case u'ь':
            rule = pick(soft, k);
            break;
        case u'а':
            rule = pick(a, k);
            break;
        case u'я':
            rule = pick(ya, k);
            break;
        case u'о':
            break;
        case u'и':
            if (k != Case::Accusative)
                rule = pick(other, k);
            break;
        default:
            rule = pick(other, k);
            break;
        }
    } else if (last == u'а' || last == u'я') {
        // The dative is handled apart because it depends on the letter before: "Анна" gives
        // "Анне", but "Мария" gives "Марии". The dative cells of both rows are therefore never
        // read.
        static constexpr Row a{{{1, u"у"}, kKeep, {1, u"ы"}, {1, u"ой"}}};
        static constexpr Row ya{{{1, u"ю"}, kKeep, {1, u"и"}, {1, u"ей"}}};
        if (k == Case::Dative)
            rule = before == u'и' ? Rule{1, u"и"} : Rule{1, u"е"};
        else
            rule = pick(last == u'а' ? a : ya, k);
    } else if (last == u'ь' && k == Case::Dative) {
        // Women's names in "ь" change only here, as in "Нинель" to "Нинели"; their other cases
        // keep the name, apart from those in the exception list.
        rule = {1, u"и"};
    }
    Form form;
    form.apply(rule, n);
    return form;
}

Form patronymicForm(QStringView patronymic, bool female, Case k) {
    static constexpr Row male{{{0, u"а"}, {0, u"у"}, {0, u"а"}, {0, u"ем"}}};
    static constexpr Row woman{{{1, u"у"}, {1, u"е"}, {1, u"ы"}, {1, u"ой"}}};
    Form form;
    // These endings are not declined for either gender, so they are tested before the male and
    // female rows.
    if (endsWith(patronymic, u"оглы") || endsWith(patronymic, u"кызы"))
        form.apply(kKeep, patronymic.size());
    else
        form.apply(pick(female ? woman : male, k), patronymic.size());
    return form;
}

// ----- The text as a whole -----

// "Дзюба - Лоза" is "Дзюба-Лоза": the spaces on either side of a hyphen go,
// however many there are.
QString tightenHyphens(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'-') {
            out.append(text[i]);
            continue;
        }
        // Spaces before the hyphen have already been copied, so they are taken back from the
        // output; those after it are skipped in the input.
        while (!out.isEmpty() && out.back() == u' ')
            out.chop(1);
        out.append(u'-');
        while (i + 1 < text.size() && text[i + 1] == u' ')
            ++i;
    }
    return out;
}

bool isBlank(QStringView text) {
    // Only the plain space counts as blank, and an empty text is blank too.
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

// Every word, and every part of a hyphenated word, starts with a capital;
// the other letters are small.
void capitalise(QString& text) {
    bool wordStart = true;
    for (QChar& c : text) {
        c = wordStart ? upperOf(c) : QChar(lowerOf(c));
        // The flag is set from the character just written, so the next one is capitalised after a
        // space or hyphen.
        wordStart = c == u' ' || c == u'-';
    }
}

QString declineName(Case k, const QString& surnameText, const QString& firstText,
                    const QString& patronymicText) {
    // The views below may point into this string, so it is declared at function level to live as
    // long as they do. The same holds for patronymicWithoutDots.
    QString tightened;
    QStringView surname = surnameText;
    // This must come before the split into words: in "Дзюба - Лоза" the spaces would otherwise
    // make the hyphen a word of its own and push the first name out of place.
    if (surnameText.contains(u'-')) {
        tightened = tightenHyphens(surnameText);
        surname = tightened;
    }
    QStringView first = firstText;
    QStringView patronymic = patronymicText;
    QString patronymicWithoutDots;
    if (first.isEmpty() && patronymic.isEmpty()) {
        // One text: surname, first name, patronymic; further words are dropped.
        std::array<QStringView, 3> words;
        // Missing words remain empty views, and the steps below skip them. If a first name or
        // patronymic was passed separately, this split is not done and the surname text is taken
        // whole.
        size_t count = 0;
        qsizetype i = 0;
        const qsizetype n = surname.size();
        while (count < words.size()) {
            while (i < n && surname[i] == u' ')
                ++i;
            if (i >= n)
                break;
            const qsizetype start = i;
            while (i < n && surname[i] != u' ')
                ++i;
            words[count++] = surname.sliced(start, i - start);
        }
        surname = words[0];
        first = words[1];
        patronymic = words[2];
        if (patronymic.contains(u'.')) {
            patronymicWithoutDots = patronymic.toString();
            patronymicWithoutDots.remove(u'.');
            patronymic = patronymicWithoutDots;
        }
    }
    // The patronymic alone decides the gender. Without one, the men's rules apply to the surname
    // and the first name.
    const bool female = endsWith(patronymic, u"на") || endsWith(patronymic, u"кызы");

    QString out;
    out.reserve(surname.size() + first.size() + patronymic.size() + 12);
    if (!isBlank(surname)) {
        const bool severalParts = surname.contains(u'-');
        qsizetype start = 0;
        // Each part between hyphens is declined by itself. The loop ends after the part with no
        // hyphen behind it, so a trailing hyphen yields one last empty part and is kept.
        for (bool firstPart = true;; firstPart = false) {
            const qsizetype dash = surname.indexOf(u'-', start);
            const QStringView part = surname.sliced(start, (dash < 0 ? surname.size() : dash) - start);
            append(out, part, surnamePart(part, female, k, severalParts && firstPart));
            if (dash < 0)
                break;
            out.append(u'-');
            start = dash + 1;
        }
        out.append(u' ');
    }
    // The exception list is asked first because the regular rules would turn "Павел" into
    // "Павела".
    if (!first.isEmpty()) {
        if (const auto form = exceptionForm(k, first))
            out.append(*form);
        else
            append(out, first, firstNameForm(first, female, k));
        out.append(u' ');
    }
    if (!patronymic.isEmpty())
        append(out, patronymic, patronymicForm(patronymic, female, k));

    // The endings are added in small letters whatever the input looks like, so "ИВАНОВ" is
    // "ИВАНОВу" up to this point and "Иванову" after it.
    capitalise(out);
    // With no patronymic the text ends in the space added after the previous word. Only the
    // accusative goes through trimSpaces; the other cases return that space to the caller.
    return k == Case::Accusative ? trimSpaces(out) : out;
}

} // namespace

// With firstName and patronymic both empty, surname is read as the full name and split at spaces;
// this holds for the other cases as well.
QString Declension::accusative(const QString& surname, const QString& firstName, const QString& patronymic) {
    return declineName(Case::Accusative, surname, firstName, patronymic);
}

QString Declension::dative(const QString& surname, const QString& firstName, const QString& patronymic) {
    return declineName(Case::Dative, surname, firstName, patronymic);
}

QString Declension::genitive(const QString& surname, const QString& firstName, const QString& patronymic) {
    return declineName(Case::Genitive, surname, firstName, patronymic);
}

QString Declension::instrumental(const QString& surname, const QString& firstName,
                                 const QString& patronymic) {
    return declineName(Case::Instrumental, surname, firstName, patronymic);
}

QString Declension::inCase(Case grammaticalCase, const QString& surname, const QString& firstName,
                           const QString& patronymic) {
    return declineName(grammaticalCase, surname, firstName, patronymic);
}

std::optional<Declension::Case> Declension::caseOfKind(int orderKind) {
    // Kinds up to 3, zero and negative numbers included, take the accusative; 4 to 7 take the
    // dative; higher ones have no case.
    if (orderKind <= 3)
        return Case::Accusative;
    if (orderKind <= 7)
        return Case::Dative;
    return std::nullopt;
}

QString Declension::decline(const QString& fullName, int orderKind) {
    const auto grammaticalCase = caseOfKind(orderKind);
    // For a kind without a case the name is returned exactly as given, with neither capitals nor
    // spaces adjusted.
    return grammaticalCase ? declineName(*grammaticalCase, fullName, {}, {}) : fullName;
}

QString Declension::exception(Case grammaticalCase, const QString& firstName) {
    // Returns a null string when the list has no form for this case, which is not the same as an
    // unchanged name: "Али" in the dative comes back as it was passed.
    const auto form = exceptionForm(grammaticalCase, firstName);
    return form ? form->toString() : QString();
}

} // namespace orders
