/*
 * Makes random texts for documents out of small pieces, drawing each choice from the seeded
 * generator the caller passes in. `text` joins up to twelve results of `token`, and `token` picks
 * one kind of piece and builds it with the small helpers for letters, numbers and link parts. No
 * state is kept here apart from the two alphabets: the generator moves on with each draw, so
 * adding, dropping or reordering a draw changes the texts that follow for the same seed.
 */
#include "support/RandomTexts.h"

#include <QStringList>

namespace randomtext {
namespace {

// The alphabets hold small letters; a capital comes from `letters`, which may raise the first
// character of what it has drawn.
const QString kCyrillic = QStringLiteral("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
const QString kLatin = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

// Draws the length first, then each character on its own, so repeats are normal. `from` must not
// be empty, since a character is picked by an index below its size.
QString letters(school::Random& r, const QString& from, int least, int most) {
    QString out;
    const int n = r.between(least, most);
    for (int i = 0; i < n; ++i)
        out += from[r.below(static_cast<int>(from.size()))];
    // The test for emptiness guards `out[0]` when the length drawn is 0.
    if (r.chance(30) && !out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

QString number(school::Random& r, int least, int most) {
    return QString::number(r.between(least, most));
}

// Pads with a zero to two digits: 7 gives "07" and 45 stays "45". The width is a minimum, so a
// longer number is not cut.
QString two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Lowering the result undoes the capital `letters` may have set. The pool has "_" and "-", so a
// part of a link may begin or end with one.
QString linkName(school::Random& r) {
    return letters(r, kLatin + QStringLiteral("0123456789_-"), 1, 14).toLower();
}

} // namespace

// Cases 0 and 1 share one branch, which makes a short Cyrillic word twice as likely as another
// kind. A new case needs the bound of the draw raised with it, and numbers without a case fall to
// the fixed strings at the end.
QString token(school::Random& r) {
    switch (r.below(24)) {
    case 0:
    case 1:
        return letters(r, kCyrillic, 1, 12);
    case 2:
        return letters(r, kLatin, 1, 12);
    case 3:
        // A run of 20 to 60 letters with no blank or hyphen, so it offers a line no place to
        // break.
        return letters(r, r.chance(70) ? kCyrillic : kLatin, 20, 60);
    case 4: // a time
        // The two-argument `arg` fills %2 and %3 together: 5, 7, 42 and 3 give "5:07:42,3".
        return QStringLiteral("%1:%2:%3,%4")
            .arg(r.between(0, 9))
            .arg(two(r.between(0, 59)), two(r.between(0, 59)))
            .arg(r.between(0, 9));
    case 5: // a range of years
        // Both years are drawn apart, so the second may be the earlier one.
        return number(r, 1948, 2030) + (r.chance(50) ? QStringLiteral("-") : QStringLiteral("–")) +
               number(r, 1948, 2030);
    case 6: // a score
        return r.chance(50) ? number(r, 0, 20) + QLatin1Char(':') + number(r, 0, 20)
                            : QStringLiteral("%1,%2/%3,%4")
                                  .arg(r.between(0, 20))
                                  .arg(r.between(0, 9))
                                  .arg(r.between(0, 20))
                                  .arg(r.between(0, 9));
    case 7: // a sum
        // The thousands and the rest are joined by a no-break space and the rest is padded to
        // three digits: 12 and 45 give 12 045. The blank before "руб." is an ordinary one, where a
        // line may end.
        return number(r, 1, 999) + QChar(0x00A0) + QStringLiteral("%1").arg(r.between(0, 999), 3, 10, QLatin1Char('0')) +
               (r.chance(50) ? QStringLiteral(",50") : QString()) + (r.chance(40) ? QStringLiteral(" руб.") : QString());
    case 8: { // a link
        // With an empty scheme, one host, an empty ending and no parts, the link is just a short
        // Latin word.
        QString link = r.pick(QStringList{QStringLiteral("https://"), QStringLiteral("http://"),
                                          QStringLiteral("www."), QString()});
        const int hosts = r.between(1, 3);
        for (int i = 0; i < hosts; ++i)
            link += (i ? QStringLiteral(".") : QString()) + letters(r, kLatin, 2, 10).toLower();
        link += r.pick(QStringList{QStringLiteral(".ru"), QStringLiteral(".org"), QString()});
        const int parts = r.between(0, 5);
        for (int i = 0; i < parts; ++i)
            link += QLatin1Char('/') + linkName(r);
        // The whole list is built before one item is picked, so the two numbers of the query are
        // drawn even when another ending wins.
        link += r.pick(QStringList{QString(), QStringLiteral("/"), QStringLiteral(".pdf"),
                                   QStringLiteral("?id=") + number(r, 1, 9999) + QStringLiteral("&page=") +
                                       number(r, 1, 99)});
        return link;
    }
    case 9: // an e-mail
        return letters(r, kLatin + QStringLiteral(".-_"), 3, 24).toLower() + QLatin1Char('@') +
               letters(r, kLatin, 3, 12).toLower() + r.pick(QStringList{QStringLiteral(".ru"), QStringLiteral(".com")});
    case 10: { // a Windows path
        QString path = QStringLiteral("C:\\");
        const int parts = r.between(1, 4);
        // The pool holds a blank, so a folder name may have blanks inside; trimming takes them off
        // its ends.
        for (int i = 0; i < parts; ++i)
            path += (i ? QStringLiteral("\\") : QString()) +
                    letters(r, (r.chance(50) ? kCyrillic : kLatin) + QStringLiteral(" _-"), 2, 14).trimmed();
        return path + r.pick(QStringList{QStringLiteral(".docx"), QStringLiteral(".xlsx"), QString()});
    }
    case 11: { // values joined by commas
        QStringList values;
        const int n = r.between(2, 30);
        for (int i = 0; i < n; ++i)
            values << (r.chance(40) ? number(r, 0, 99999) : letters(r, r.chance(60) ? kCyrillic : kLatin, 1, 10));
        return values.join(QLatin1Char(','));
    }
    case 12:
        return letters(r, kCyrillic, 2, 10) + QLatin1Char('-') + letters(r, kCyrillic, 2, 10);
    case 13:
        return QStringLiteral("\t");
    case 14:
        return QStringLiteral("\n");
    case 15: // a date
        // Days stop at 28, so the date exists in February too.
        return QStringLiteral("%1.%2.%3").arg(two(r.between(1, 28)), two(r.between(1, 12))).arg(r.between(1990, 2030));
    case 16: // a telephone
        return QStringLiteral("+7 (%1) %2-%3-%4")
            .arg(r.between(100, 999))
            .arg(r.between(100, 999))
            .arg(two(r.between(0, 99)), two(r.between(0, 99)));
    case 17:
        return QLatin1Char('(') + letters(r, kCyrillic, 1, 10) + QLatin1Char(')');
    case 18:
        return QStringLiteral("«") + letters(r, kCyrillic, 1, 10) + QStringLiteral("»");
    case 19:
        return letters(r, kCyrillic, 1, 10) + r.pick(QStringList{QStringLiteral(","), QStringLiteral("."),
                                                                  QStringLiteral(";"), QStringLiteral(":"),
                                                                  QStringLiteral("!"), QStringLiteral("?")});
    case 20:
        return QStringLiteral("№") + (r.chance(50) ? QChar(0x00A0) : QChar(u' ')) + number(r, 1, 99999);
    case 21:
        return number(r, 1, 9) + QStringLiteral("×") + number(r, 1, 9) + QStringLiteral(" км");
    case 22:
        return r.chance(50) ? number(r, 0, 99) + QLatin1Char('/') + number(r, 0, 99)
                            : letters(r, kCyrillic, 2, 8) + QLatin1Char('/') + letters(r, kCyrillic, 2, 8);
    default:
        return r.pick(QStringList{QStringLiteral("–"), QStringLiteral("-"), QStringLiteral("—"),
                                  QStringLiteral("1.e4"), QStringLiteral("Nc6"), QStringLiteral("2.Nf3"),
                                  QStringLiteral("0-0-0"), QStringLiteral("½-½"), QStringLiteral("1-0"),
                                  QStringLiteral("O'Connor-Smith"), QStringLiteral("Lindqvist Åsa"),
                                  QStringLiteral("Мамедов Ильхам Гейдар оглы")});
    }
}

// The length is tested before a token is added, and a token goes in whole, so the result may pass
// `most`: at 239 characters of 240 a word of 60 letters is still added. With `most` at 0 no token
// is drawn and the result is "x".
QString text(school::Random& r, int most) {
    QString out;
    const int tokens = r.between(1, 12);
    for (int i = 0; i < tokens && out.size() < most; ++i) {
        if (i > 0) {
            // Of ten values, 0 to 6 give a blank, 7 a no-break space, 8 two blanks and 9 nothing,
            // which runs two tokens together into one.
            const int joint = r.below(10);
            out += joint < 7 ? QStringLiteral(" ") : joint < 8 ? QString(QChar(0x00A0)) : joint < 9 ? QStringLiteral("  ") : QString();
        }
        out += token(r);
    }
    // Text as typed may begin or end with a tab or a line end, never with blanks alone.
    return out.trimmed().isEmpty() ? QStringLiteral("x") : out;
}

} // namespace randomtext
