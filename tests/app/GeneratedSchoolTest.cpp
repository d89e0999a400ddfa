// The generated schools that documents are proven on: the same school from
// the same seed, every shape of text, name and group among the seeds the
// continuous integration prints, a variant without links that differs in
// the links alone, and every document of the program written from them.
#include "support/GeneratedSchool.h"
#include "support/LibreOffice.h"
#include "support/OfficeFiles.h"
#include "support/PrintedFolder.h"
#include "support/SchoolDocuments.h"
#include "support/TestEnv.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using namespace Qt::StringLiterals;
using school::Text;

// Everything a school holds, as text: two schools are the same when their
// descriptions are.
QString describe(const school::School& s) {
    QStringList out;
    const auto picture = [](const QByteArray& bmp) {
        const QImage image = QImage::fromData(bmp);
        return u"%1x%2"_s.arg(image.width()).arg(image.height());
    };
    const school::Club& c = s.club;
    out << c.fullName << c.name << c.legalAddress << c.address << c.phone << c.mail << c.site << c.note
        << c.city << c.director << picture(c.logo) << picture(c.letterhead) << s.sport << s.section
        << s.kinds.join(u'|') << s.types.join(u'|');
    for (const school::Group& g : s.groups) {
        out << g.name << g.coach << g.base << QString::number(g.event) << QString::number(g.orderKind);
        for (int i : g.athletes)
            out << QString::number(i);
    }
    for (const school::Event& e : s.events)
        out << e.name << e.declined << e.city << e.level << e.from.toString(Qt::ISODate)
            << e.to.toString(Qt::ISODate);
    for (const school::Athlete& a : s.athletes) {
        out << a.name << a.birth.toString(Qt::ISODate) << a.grade << a.address << a.phone << a.mail
            << a.parents << a.birthCertificate << a.passport << a.orderIn << a.note << picture(a.photo);
        for (const school::Result& r : a.results) {
            out << QString::number(r.event) << r.type << r.ageGroup << r.subgroup << r.ball << r.place;
            for (size_t k = 0; k < 4; ++k)
                out << r.kinds[k] << r.scores[k] << r.remarks[k] << r.errors[k] << r.reasons[k];
        }
        for (const school::Payment& p : a.payments)
            out << p.charged << p.paid << p.paidOn.toString(Qt::ISODate) << p.debt << p.note;
        for (const school::Order& o : a.orders)
            out << QString::number(o.kind) << o.number << o.groupFrom << o.groupTo << o.grade;
    }
    for (const school::ElementTable& t : s.elements) {
        out << t.name;
        for (const school::Element& e : t.elements)
            out << e.name << e.score << picture(e.symbol) << picture(e.picture);
    }
    const school::Diary& d = s.diary;
    out << QString::number(d.athlete) << d.pageTitle << d.page << d.performedOn;
    for (const auto* entries : {&d.trainings, &d.apparatus})
        for (const school::Entry& e : *entries)
            out << e.date << e.texts.join(u'|');
    for (const auto& month : d.form)
        for (const QString& v : month)
            out << v;
    for (const school::Performed& p : d.performed)
        out << QString::number(p.table) << QString::number(p.element) << p.errors << p.reasons << p.remedy;
    for (int i : d.shortAnalysis)
        out << QString::number(i);
    for (const school::Placed& p : s.texts)
        out << school::placeName(p.place) << school::shapeName(p.shape) << p.text;
    return out.join(u'\n');
}

QString fingerprint(const school::School& s) {
    return QString::fromLatin1(
        QCryptographicHash::hash(describe(s).toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

// The text with each of its links replaced by the variant's word.
QString withoutLinks(QString text) {
    for (const QString& link : school::linksIn(text))
        text.replace(link, school::kLinkWord);
    return text;
}

bool latinOnly(const QString& text) {
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}
// The longest run of letters in the text.
qsizetype longestWord(const QString& text) {
    qsizetype longest = 0, run = 0;
    for (QChar c : text) {
        run = c.isLetter() ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

// The seed is the whole of a school: made twice it is the same, made from
// another seed it is not. The fingerprint pins the school of seed 1 as
// every machine makes it (a generator that drew from the standard library's
// distributions, or from an order of addresses, would differ); it changes
// only with the generator itself.
TEST(GeneratedSchoolTest, TheSeedMakesTheSameSchoolEverywhere) {
    const school::School one = school::generate(1);
    EXPECT_EQ(describe(school::generate(1)), describe(one));
    EXPECT_NE(describe(school::generate(2)), describe(one));
    EXPECT_EQ(fingerprint(one), u"6a4c46897bcd093d"_s);
}

// Each shape of text holds to its length and its form wherever the seeds
// put it, and the seeds of the continuous integration hold every shape,
// every size of group and names from two to sixty characters.
TEST(GeneratedSchoolTest, TheCiSeedsHoldEveryShape) {
    std::set<Text> shapes;
    std::set<int> groups;
    std::set<qsizetype> linkLengths;
    qsizetype shortestName = 1000, longestName = 0;
    bool hyphenated = false, plain = false;
    QStringList kinds, scores, amounts;
    qsizetype clubName = 0, section = 0, groupName = 0, coach = 0, base = 0, eventName = 0, level = 0;
    for (const quint32 seed : school::ciSeeds()) {
        SCOPED_TRACE(seed);
        const school::School s = school::generate(seed);
        for (const school::Placed& p : s.texts) {
            SCOPED_TRACE((school::placeName(p.place) + u' ' + school::shapeName(p.shape)).toStdString());
            shapes.insert(p.shape);
            const auto [least, most] = school::shapeLength(p.shape);
            EXPECT_GE(p.text.size(), least);
            EXPECT_LE(p.text.size(), most);
            const QStringList links = school::linksIn(p.text);
            for (const QString& link : links) {
                // A random text's links are its own: they are weighed elsewhere.
                if (p.shape == Text::Random)
                    break;
                linkLengths.insert(link.size());
                for (const QChar c : u"/?=&-_."_s)
                    EXPECT_TRUE(link.contains(c)) << link.toStdString();
            }
            switch (p.shape) {
            case Text::Link:
                EXPECT_EQ(links, QStringList{p.text});
                break;
            case Text::Links:
                EXPECT_GE(links.size(), 2);
                break;
            case Text::LinkInWords:
                EXPECT_EQ(links.size(), 1);
                EXPECT_GT(p.text.size(), links.value(0).size() + 20);
                break;
            case Text::LongWord:
                EXPECT_GE(longestWord(p.text), 40);
                EXPECT_LE(longestWord(p.text), 60);
                break;
            case Text::ShortLines:
                EXPECT_GE(p.text.count(u'\n'), 100);
                break;
            case Text::Tabs:
                EXPECT_TRUE(p.text.contains(u'\t'));
                break;
            case Text::Latin:
                EXPECT_TRUE(latinOnly(p.text)) << p.text.toStdString();
                break;
            case Text::Random:
                break;
            default:
                EXPECT_EQ(links, QStringList());
            }
        }
        ASSERT_EQ(s.groups.size(), 3u);
        std::set<int> sizes;
        for (const school::Group& g : s.groups) {
            sizes.insert(static_cast<int>(g.athletes.size()));
            groupName = std::max(groupName, g.name.size());
            coach = std::max(coach, g.coach.size());
            base = std::max(base, g.base.size());
        }
        EXPECT_EQ(sizes.size(), 3u) << "groups of one size";
        groups.insert(sizes.begin(), sizes.end());
        qsizetype least = 1000, most = 0;
        for (const school::Athlete& a : s.athletes) {
            least = std::min(least, a.name.size());
            most = std::max(most, a.name.size());
            (a.name.section(u' ', 0, 0).contains(u'-') ? hyphenated : plain) = true;
            for (const school::Result& r : a.results)
                for (const QString& score : r.scores)
                    scores << score;
            for (const school::Payment& p : a.payments)
                amounts << p.charged << p.paid;
        }
        EXPECT_LE(least, 4) << "no name of a few letters";
        EXPECT_EQ(most, 60) << "no name of sixty characters";
        shortestName = std::min(shortestName, least);
        longestName = std::max(longestName, most);
        kinds << s.kinds;
        clubName = std::max(clubName, s.club.fullName.size());
        section = std::max(section, s.section.size());
        for (const school::Event& e : s.events) {
            eventName = std::max(eventName, e.name.size());
            level = std::max(level, e.level.size());
        }
    }
    for (const Text shape : school::everyShape())
        EXPECT_TRUE(shapes.count(shape)) << "no text of shape " << school::shapeName(shape).toStdString();
    EXPECT_EQ(groups, (std::set<int>{1, 2, 40, 120, 300}));
    EXPECT_EQ(shortestName, 2);
    EXPECT_TRUE(hyphenated && plain);
    EXPECT_LE(*linkLengths.begin(), 60);
    EXPECT_GE(*linkLengths.rbegin(), 180);
    for (const QString& score : {u"0"_s, u"5"_s, u"12.350"_s, u"1234567.89"_s})
        EXPECT_TRUE(scores.contains(score)) << score.toStdString();
    EXPECT_TRUE(amounts.contains(u"1234567.89"_s));
    EXPECT_TRUE(kinds.contains(u"Весовая категория свыше 100 кг"_s)) << "no weight categories";
    const std::pair<const char*, qsizetype> longNames[] = {
        {"club", clubName}, {"section", section},       {"group", groupName}, {"coach", coach},
        {"base", base},     {"competition", eventName}, {"level", level}};
    for (const auto& [what, length] : longNames)
        EXPECT_GE(length, 60) << "no long name of a " << what;
}

// A forced shape holds whatever the seed: one group of 120 athletes,
// notes of 7,000 characters everywhere (the club's site stays a link).
TEST(GeneratedSchoolTest, AForcedShapeHoldsEverywhere) {
    school::Forced forced;
    forced.groups = {120};
    forced.texts = Text::Words7000;
    forced.at[school::Place::FormNote] = Text::Links;
    const school::School s = school::generate(7, school::Variant::AsWritten, forced);
    ASSERT_EQ(s.groups.size(), 1u);
    EXPECT_EQ(s.groups.front().athletes.size(), 120u);
    EXPECT_EQ(s.athletes.size(), 120u);
    for (const school::Placed& p : s.texts) {
        const Text expected = p.place == school::Place::ClubSite   ? Text::Link
                              : p.place == school::Place::FormNote ? Text::Links
                                                                   : Text::Words7000;
        EXPECT_EQ(p.shape, expected) << school::placeName(p.place).toStdString();
    }
}

// The variant holds the same school with a short word for every link: its
// texts are the school's with the links replaced, and all else is equal.
TEST(GeneratedSchoolTest, TheVariantDiffersInItsLinksAlone) {
    for (const quint32 seed : school::ciSeeds()) {
        SCOPED_TRACE(seed);
        const school::School s = school::generate(seed);
        const school::School variant = school::generate(seed, school::Variant::LinksAsWords);
        ASSERT_FALSE(s.links().isEmpty());
        EXPECT_EQ(variant.links(), QStringList());
        ASSERT_EQ(variant.texts.size(), s.texts.size());
        for (size_t i = 0; i < s.texts.size(); ++i) {
            EXPECT_EQ(variant.texts[i].shape, s.texts[i].shape);
            EXPECT_EQ(variant.texts[i].text, withoutLinks(s.texts[i].text));
        }
        // The links replaced, the rest of the school is the same.
        QString expected = describe(s);
        for (const QString& link : s.links())
            expected.replace(link, school::kLinkWord);
        EXPECT_EQ(describe(variant), expected);
    }
}

namespace {

// Every text a document holds, each piece of it as written: the
// paragraphs and cells of a Word document (and its tables' columns read
// down), the strings of a workbook.
QString documentText(const QString& path) {
    QStringList texts;
    if (path.endsWith(u".docx"_s)) {
        const officefiles::Docx docx = officefiles::readDocx(path);
        for (const officefiles::DocxBlock& block : docx.body) {
            texts << block.paragraph.text;
            for (const officefiles::DocxRow& row : block.table.rows)
                for (const officefiles::DocxCell& cell : row.cells)
                    texts << cell.text();
            // A tall row is written as rows of a few lines each: its cells'
            // texts go on down their columns.
            for (size_t c = 0; !block.table.rows.empty() && c < block.table.rows.front().cells.size(); ++c)
                for (const officefiles::DocxRow& row : block.table.rows)
                    if (c < row.cells.size())
                        texts << row.cells[c].text();
        }
    } else {
        const officefiles::XmlNode strings =
            officefiles::parseXml(officefiles::zipPart(path, u"xl/sharedStrings.xml"_s));
        for (const officefiles::XmlNode* t : strings.all(u"t"_s))
            texts << t->text;
        for (const officefiles::XmlNode* t : officefiles::xlsxSheet(path).all(u"t"_s))
            texts << t->text;
    }
    // A link's optional breaks and word joiners print as nothing.
    return libreoffice::folded(texts.join(QString())).remove(QChar(0x200B)).remove(QChar(0x2060));
}

} // namespace

// Every document of the program is written for every seed of the
// continuous integration and one more, under its own name, once for each
// group where it is a group's; each holds the free texts and the links the
// school put into it, and a variant's none of the links.
TEST(GeneratedSchoolTest, EveryDocumentIsWrittenAndHoldsWhatTheSchoolPutIntoIt) {
    testenv::TestEnv env;
    std::vector<quint32> seeds = school::ciSeeds();
    seeds.push_back(11);
    for (const quint32 seed : seeds) {
        for (const school::Variant variant : {school::Variant::AsWritten, school::Variant::LinksAsWords}) {
            const bool plain = variant == school::Variant::AsWritten;
            // The variant of one seed: the others' are written by the same code.
            if (!plain && seed != seeds.front())
                continue;
            SCOPED_TRACE(seed);
            SCOPED_TRACE(plain ? "as written" : "links as words");
            const school::School s = school::generate(seed, variant);
            const printed::Folder folder(env.path(u"seed-%1-%2"_s.arg(seed).arg(plain)));
            std::vector<school::Written> written;
            try {
                written = school::writeDocuments(s, folder);
            } catch (const std::exception& e) {
                FAIL() << e.what();
            }
            std::set<QString> names, kinds;
            QStringList links;
            for (const school::Written& w : written) {
                SCOPED_TRACE(w.name.toStdString());
                ASSERT_NE(w.kind, nullptr);
                EXPECT_TRUE(names.insert(w.name).second) << "written twice";
                kinds.insert(w.kind->name);
                EXPECT_EQ(w.name,
                          w.kind->perGroup
                              ? w.kind->name + u'-' +
                                    QString::number(s.groups[static_cast<size_t>(w.group)].athletes.size())
                              : w.kind->name);
                ASSERT_TRUE(QFileInfo(w.path).size() > 0) << "no file";
                EXPECT_EQ(QFileInfo(w.path).suffix(),
                          w.kind->format == school::Format::Word ? u"docx"_s : u"xlsx"_s);
                const QString held = documentText(w.path);
                EXPECT_FALSE(held.isEmpty());
                for (const QString& t : w.texts)
                    EXPECT_TRUE(held.contains(libreoffice::folded(t)))
                        << "not in the document: " << t.left(80).toStdString();
                for (const QString& n : w.names)
                    EXPECT_TRUE(held.contains(libreoffice::folded(n))) << "no row of " << n.toStdString();
                links << w.links;
                if (!plain) {
                    EXPECT_FALSE(held.contains(u"https://"_s));
                }
            }
            for (const school::DocumentKind& k : school::documentKinds())
                EXPECT_TRUE(kinds.count(k.name)) << "not written: " << k.name.toStdString();
            EXPECT_EQ(written.size(),
                      school::documentKinds().size() +
                          std::count_if(school::documentKinds().begin(), school::documentKinds().end(),
                                        [](const school::DocumentKind& k) { return k.perGroup; }) *
                              (s.groups.size() - 1));
            EXPECT_EQ(plain, !links.isEmpty());
        }
    }
}
