#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// Schools made from a seed, for the documents on paper: every shape of text
// the documents meet, spread by the seed over the places a school writes
// them. The same seed makes the same school on any machine: the numbers come
// from a generator of our own, never from the standard library's
// distributions, whose output differs between libraries.
namespace school {

// splitmix64: small, fast, and the same sequence everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t next();
    // From 0 to n - 1 (n > 0).
    int below(int n);
    // From low to high, both included.
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    const QString& pick(const QStringList& list) { return list[below(static_cast<int>(list.size()))]; }
    template <typename T> const T& pick(const std::vector<T>& list) {
        return list[static_cast<size_t>(below(static_cast<int>(list.size())))];
    }
    template <typename T> void shuffle(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i)
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(below(i + 1))]);
    }

private:
    std::uint64_t m_state;
};

// The shapes of a free text (a note, an error, a diary's text).
enum class Text {
    Empty,
    OneCharacter,
    Words80, // Russian prose of about so many characters
    Words900,
    Words3000,
    Words7000,
    ShortLines,  // some 120 short lines
    Tabs,        // lines of fields separated by tabs
    Latin,       // prose in Latin letters
    LongWord,    // a word of 40 to 60 letters, no blank or hyphen in it, among words
    Link,        // one link of 40 to 200 characters, alone
    Links,       // two to four links of some 135 characters
    LinkInWords, // a link between words
    Random,      // put together a few characters at a time: every kind of token (support/RandomTexts)
    Usual,       // what a school writes most days: a short phrase, or nothing
};
// Every shape but Usual, in the order above.
const std::vector<Text>& everyShape();
// "words-7000", "link-in-words", ... for messages and tables.
QString shapeName(Text shape);
// The least and the most characters of a text of that shape (links and
// lines counted in).
std::pair<int, int> shapeLength(Text shape);

// Where a school writes free texts.
enum class Place {
    AthleteNote,     // the card's note: the main-data report, the personal card
    StatementNote,   // the statement month's payment notes: the statements
    PaymentNote,     // the other months' notes: the payments report
    ResultNote,      // a result's remarks by kind: the result card
    AnalysisErrors,  // the diary's competition analysis: errors by kind
    AnalysisReasons, // and their reasons
    TrainingText,    // the trainings' texts: their card and export
    ApparatusText,   // the apparatus preparation's texts
    TextPage,        // a diary text page
    FormNote,        // the physical form's notes by month
    ElementErrors,   // the performed elements' errors, reasons and remedies
    ElementReasons,
    ElementRemedy,
    ClubNote, // the club card's note
    ClubSite, // the club card's web site: always a link
};
QString placeName(Place place);

// What a test or a reproduction wants whatever the seed.
struct Forced {
    std::vector<int> groups;     // the groups' sizes, each different; empty: the seed's
    std::optional<Text> texts;   // every free text of the school
    std::map<Place, Text> at;    // the free texts of one place (before `texts`)
    std::optional<int> analysed; // the diary athlete's competitions
};

// The same school with every link replaced by a short word ("ссылка"),
// everything else the same.
enum class Variant { AsWritten, LinksAsWords };
extern const QString kLinkWord;

struct Event {
    QString name;
    QString declined; // the name as the application prints it after "на участие в "
    QString city;
    QString level;
    QDate from, to;
};

struct Result {
    int event = 0; // School::events
    QString type;  // the performance type
    QString ageGroup;
    QString subgroup;
    std::array<QString, 4> kinds;   // empty for a kind not performed
    std::array<QString, 4> scores;  // a score of every width: "0", "5", "12.350", "1234567.89"
    std::array<QString, 4> remarks; // the result card's remarks (ResultNote)
    std::array<QString, 4> errors;  // the analysis's errors (AnalysisErrors)
    std::array<QString, 4> reasons; // and reasons (AnalysisReasons)
    QString ball;
    QString place;
};

struct Payment {
    int year = 0;
    int month = 0;   // 1 to 12
    QString charged; // "12500.00"
    QString paid;    // empty when not paid
    QDate paidOn;    // invalid when not paid
    QString debt;    // "-112500.00", "+0.50", "0.00"
    QString note;
};

struct Order {
    int kind = 0; // the order kind, 0 to 7
    QString number;
    QDate date;
    QString groupFrom, groupTo, coachFrom, coachTo, grade;
    QDate from;
};

struct Athlete {
    QString name;
    QDate birth;
    int group = 0; // School::groups
    QString grade;
    QDate gradeUntil;
    QString address, phone, mail, parents, birthPlace, birthCertificate, passport, school, previous, since,
        policy, certificate, insurance, contract, caseNumber;
    QDate certificateUntil, insuranceUntil;
    QString orderIn;  // "№ 125-к от 28.12.2026"
    QString note;     // AthleteNote
    QByteArray photo; // a small BMP, or empty
    std::vector<Result> results;
    std::vector<Payment> payments; // the school year's months, from September
    std::vector<Order> orders;
};

struct Group {
    QString name;
    QString coach;
    QString base;
    std::vector<int> athletes; // School::athletes, in the list's order
    int event = 0;             // the competition the group went to
    int orderKind = 0;         // the kind of the order that enrolled or moved it
};

struct Element {
    QString name;
    QString score;
    QByteArray symbol;  // BMP
    QByteArray picture; // BMP, or empty
};
struct ElementTable {
    QString name;
    std::vector<Element> elements;
};
struct Performed {
    int table = 0, element = 0; // School::elements
    QString errors, reasons, remedy;
};
struct Entry {
    QString date; // "DD.MM.YYYY"
    QStringList texts;
};

// The diary of one athlete, the one with the most competitions.
struct Diary {
    int athlete = 0;
    QString pageTitle;
    QString page; // TextPage
    std::vector<Entry> trainings;
    std::vector<Entry> apparatus;
    QString formYear;
    std::array<std::array<QString, 4>, 12> form; // height, weight, norms, note by month
    QString performedOn;
    std::vector<Performed> performed;
    bool charts = false;            // the analysis with its charts
    std::vector<int> shortAnalysis; // the results (of the athlete) of a short period, for one analysis
    QDate from, to;                 // the season: the whole analysis
};

struct Club {
    QString fullName, name, legalAddress, address, phone, mail, site, note, city, director;
    QByteArray logo;       // BMP
    QByteArray letterhead; // BMP
    bool letterheadOnOrders = false;
};

// A free text as the school wrote it: where, in which shape, and the text.
struct Placed {
    Place place;
    Text shape;
    QString text;
};

struct School {
    quint32 seed = 0;
    Variant variant = Variant::AsWritten;
    Club club;
    QString sport; // "rhythmic", "martial", "ski", "skating", "acrobatics"
    QString section;
    QStringList kinds; // the section's performance kinds: apparatus, weight categories, ...
    QStringList types; // its performance types
    std::vector<Group> groups;
    std::vector<Athlete> athletes;
    std::vector<Event> events;
    std::vector<ElementTable> elements;
    Diary diary;
    int statementYear = 2026, statementMonth = 12;
    // The register's months, from September of statementYear: 9 or 18.
    int registerMonths = 9;
    std::vector<Placed> texts; // every free text, in the order it was made

    // Every link in the school's free texts (none in the LinksAsWords variant).
    QStringList links() const;
};

// The school of `seed`. Each school holds three groups of different sizes
// out of 1, 2, 40, 120 and 300 (the seed leaves out the sizes of its
// positions seed % 5 and (seed + 2) % 5, so any three seeds in a row hold
// all five), unless forced.
School generate(quint32 seed, Variant variant = Variant::AsWritten, const Forced& forced = {});

// The seeds the continuous integration prints: together they hold every
// shape of text, name and group the generator makes.
const std::vector<quint32>& ciSeeds();

// The links of a text: "https://" and the characters of an address that
// follow, without a comma or a full stop that ends them.
QStringList linksIn(const QString& text);

// A picture as the data file stores one: a BMP of `size` in `colour` with a
// yellow square in its middle.
QByteArray bitmap(int width, int height, quint32 rgb);

} // namespace school
