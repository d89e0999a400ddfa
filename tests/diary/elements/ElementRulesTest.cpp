#include "ElementsFixture.h"

#include "diary/elements/ElementCatalogue.h"
#include "diary/elements/ElementPicture.h"
#include "diary/elements/ElementSets.h"
#include "diary/elements/ElementTables.h"
#include "diary/elements/ImageFit.h"
#include "diary/elements/PerformedElements.h"
#include "diary/elements/ScoreFilter.h"
#include "support/WorkCounts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

using namespace elements;

namespace {

class ElementRulesTest : public elements_test::ElementsFixture {};

// A table belongs to a section when one of the keys between the first and the
// last "#" is the section's key, as text.
TEST(ElementTablesRule, ShownInSectionComparesWholeKeysAsText) {
    const struct {
        db::Value stored;
        bool shown;
    } cases[] = {
        {db::Value(), false},     {QString(""), false},     {QString("#"), false},    {QString("#1#"), true},
        {QString("#11#"), false}, {QString("#01#"), false}, {QString("#2#1#"), true}, {QString("#1# "), true},
        {QString("1#2"), false},  {QString("# 1#"), false}, {QString("#1"), false},   {QString("1"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        EXPECT_EQ(ElementTables::shownInSection(c.stored, "1"), c.shown);
    }
    EXPECT_EQ(ElementTables::sectionsText({}), "#");
    EXPECT_EQ(ElementTables::sectionsText({"1", "012"}), "#1#012#");
    EXPECT_EQ(ElementTables::sectionKeys(QString("#1#012#")), (QStringList{"1", "012"}));
}

TEST_F(ElementRulesTest, TablesAreListedInStoredOrderOrByNumberForASection) {
    const auto b = table("Б", QString("#1#"));
    const auto a = table("А", QString("#%1#1#").arg(section2));
    table("", QString("#1#"));   // no name: never listed
    table("Нигде", db::Value()); // no section
    table("Другая", QString("#%1#").arg(section2));
    database.exec("UPDATE SYM_SET SET SYM_SET_INDEX = 100 WHERE SYM_SET_ID = ?",
                  {static_cast<long long>(b.id)});
    QStringList all, inSection;
    for (const auto& t : ElementTables(database).all())
        all << t.name;
    for (const auto& t : ElementTables(database).shownIn("1"))
        inSection << t.name;
    EXPECT_EQ(all, (QStringList{"Б", "А", "Нигде", "Другая"}));
    EXPECT_EQ(inSection, (QStringList{"А", "Б"})) << "ordered by number";
    EXPECT_EQ(ElementTables(database).shownIn(section2).size(), 2u);
    EXPECT_TRUE(ElementTables(database).inSeveralSections(a.id));
    EXPECT_FALSE(ElementTables(database).inSeveralSections(b.id));
}

// A new table's number is its ID, unless rows of a file carried over already
// use that number: then it takes one no row uses.
TEST_F(ElementRulesTest, ANewTableNeverTakesOverAnotherTablesRows) {
    const ElementTables tables(database);
    const auto first = tables.add("Первая", state.ClubKey);
    EXPECT_EQ(value("SELECT SYM_SET_INDEX FROM SYM_SET WHERE SYM_SET_ID = ?", {static_cast<long long>(first)})
                  .toInt(),
              first);
    EXPECT_TRUE(
        value("SELECT SYM_SET_SECTIONS FROM SYM_SET WHERE SYM_SET_ID = ?", {static_cast<long long>(first)})
            .isNull());
    // Elements and set rows of a table numbered like the next ID, left by a
    // table that is gone.
    element(first + 1, "Сирота");
    setRow(1, "1", first + 5, 0);
    const auto second = tables.add("Вторая", state.ClubKey);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(
        value("SELECT SYM_SET_INDEX FROM SYM_SET WHERE SYM_SET_ID = ?", {static_cast<long long>(second)})
            .toInt(),
        first + 6);
    EXPECT_EQ(tables.elementCount(first + 6), 0);
}

TEST(ScoreFilterRule, DigitsAndOneCommaPass) {
    const struct {
        QChar typed;
        QString box;
        std::optional<QChar> result;
    } cases[] = {
        {u'5', "", u'5'},
        {u'.', "1", u','},
        {u'/', "1", u','},
        {u'?', "1", u','},
        {u',', "1", u','},
        {u'/', "1,5", {}},
        {u'.', "1,", {}},
        {u'a', "", {}},
        {u' ', "1", {}},
        {u'-', "", {}},
        {QChar(8), "1,5", QChar(8)},
        {u'б', "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(c.typed).toStdString() + " after " + c.box.toStdString());
        EXPECT_EQ(ScoreFilter::accept(c.typed, c.box), c.result);
    }
}

TEST(ImageFitRule, LargerPicturesAreMadeSmallerInProportionAndCentred) {
    const QSize symbol = ImageFit::box(ImageFit::Symbol);
    EXPECT_EQ(symbol, QSize(2055, 495));
    EXPECT_EQ(ImageFit::box(ImageFit::Picture), QSize(2355, 2355));
    struct Case {
        QSize own, box, fitted;
        QPoint at;
    };
    const Case cases[] = {
        // 3000 x 300 twips: 2055 wide and as high as its proportions make it, at 0, 145.
        {{3000, 300}, symbol, {2055, 205}, {0, 145}},
        // Too high for the symbol's box: as high as the box, narrower in proportion.
        {{990, 990}, symbol, {495, 495}, {780, 0}},
        // Larger both ways: the side that overflows most decides.
        {{4710, 2355}, ImageFit::box(ImageFit::Picture), {2355, 1177}, {0, 589}},
        // Smaller: its own size, centred.
        {{600, 450}, ImageFit::box(ImageFit::Picture), {600, 450}, {1177 - 300, 1177 - 225}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.own.width()).arg(c.own.height()).toStdString());
        const QSize fitted = ImageFit::fitted(c.own, c.box);
        EXPECT_EQ(fitted, c.fitted);
        EXPECT_EQ(ImageFit::centred(fitted, c.box), c.at);
    }
}

// A picture's header may claim any size: the box it is read for stays in
// proportion, never counted past what an int holds.
TEST(ImageFitRule, ASizeFromAnyHeaderFitsItsBoxInProportion) {
    struct Case {
        QSize pixels, shown;
    };
    const Case cases[] = {
        // 3 billion twips wide: its height rounds to nothing in the box.
        {{200'000'000, 1}, {137, 0}},
        {{1, 200'000'000}, {0, 33}},
        {{INT_MAX, INT_MAX}, {33, 33}},
        {{143'165'576, 1}, {137, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.pixels.width()).arg(c.pixels.height()).toStdString());
        const QSize twips = ImageFit::twipsOf(c.pixels);
        EXPECT_GT(twips.width(), 0);
        EXPECT_GT(twips.height(), 0);
        EXPECT_EQ(ImageFit::pixelsOf(ImageFit::fitted(twips, ImageFit::box(ImageFit::Symbol))), c.shown);
    }
}

TEST_F(ElementRulesTest, PicturesAreStoredAtTheSizeShownAndHugeFilesAreReadSmall) {
    QImage wide(200, 20, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    const QByteArray stored = ElementPicture::stored(wide, {2055, 300});
    const QImage back = ElementPicture::fromStored(stored, ImageFit::box(0));
    EXPECT_EQ(back.size(), QSize(137, 20));
    EXPECT_TRUE(stored.startsWith("BM"));
    EXPECT_TRUE(ElementPicture::stored(QImage(), {100, 100}).isEmpty());
    EXPECT_TRUE(ElementPicture::fromStored("no picture", ImageFit::box(0)).isNull());

    // A file that claims more pixels than the readers may hold is read at
    // the box's size, in its proportions.
    QImage big(9000, 8000, QImage::Format_Grayscale8);
    big.fill(Qt::gray);
    const QString path = env.path("big.jpg");
    ASSERT_TRUE(big.save(path, "JPG", 30));
    big = QImage();
    const auto read = ElementPicture::fromFile(path, ImageFit::box(1));
    EXPECT_EQ(read.failure, ElementPicture::Failure::None);
    EXPECT_EQ(read.picture.size(), QSize(157, 140));
    const auto missing = ElementPicture::fromFile(env.path("missing.bmp"), ImageFit::box(1));
    EXPECT_EQ(missing.failure, ElementPicture::Failure::Unreadable);
    EXPECT_EQ(ui::BoundedImageReader::errorMessage(missing), "Ошибка 53, Файл «missing.bmp» не найден.");
}

QByteArray bmpHeader(qint32 width, qint32 height) {
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(54, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(width, b.data() + 18);
    qToLittleEndian<qint32>(height, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(24, b.data() + 28);
    return b;
}

// Files from outside that are no picture, or that lie about their size, are
// refused (or read small) without a crash and without reading gigabytes; the
// same bytes stored in a picture field show as no picture. What a reading
// costs is the processor time of the program and of the picture helper,
// which other work on the machine does not add to: a twentieth of a second
// here, seconds for a decoder that went at the gigabytes.
TEST_F(ElementRulesTest, HostileFilesAreRefusedAndStoredOnesShowNothing) {
    QImage small(4000, 30, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
    }
    const struct {
        const char* name;
        QByteArray bytes;
    } crafted[] = {
        {"empty.bmp", QByteArray()},
        {"text.jpg", QByteArray("GIF89a but not really")},
        {"huge.bmp", bmpHeader(100000, 100000)}, // 10^10 pixels claimed, no data
        {"negative.bmp", bmpHeader(-5, 2147483647)},
        {"cut.png", png.left(png.size() / 2)}, // the data stops half-way
        {"gif-claims.gif", QByteArray("GIF89a\xff\xff\xff\xff\x00\x00\x00", 13)},
    };
    QStringList files;
    for (const auto& c : crafted) {
        QFile f(env.path(c.name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        files << f.fileName();
    }
    const QDir shared(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../shared/fixtures/hostile"));
    for (const QString& name : shared.entryList(QDir::Files))
        if (!name.endsWith(QStringLiteral(".md")))
            files << shared.filePath(name);
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const qint64 processor = testenv::processorMillisecondsSoFar();
        const auto read = ElementPicture::fromFile(path, ImageFit::box(1));
        if (read.failure == ElementPicture::Failure::None) {
            EXPECT_FALSE(read.picture.isNull());
            EXPECT_LE(qint64(read.picture.width()) * read.picture.height(), 64'000'000);
        } else {
            EXPECT_TRUE(read.picture.isNull());
        }
        EXPECT_LT(testenv::processorMillisecondsSoFar() - processor, 5000);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QImage stored = ElementPicture::fromStored(f.readAll(), ImageFit::box(0));
        EXPECT_TRUE(stored.isNull() || qint64(stored.width()) * stored.height() <= 64'000'000);
    }
    EXPECT_EQ(ElementPicture::fromFile(env.path("huge.bmp"), ImageFit::box(1)).failure,
              ElementPicture::Failure::NotAPicture);
    EXPECT_EQ(ElementPicture::fromFile(env.path("text.jpg"), ImageFit::box(1)).failure,
              ElementPicture::Failure::NotAPicture);
}

// A delete takes its dependent rows in one step: when one of them cannot be
// deleted, nothing is. Rows of a number that another table also holds (a
// file put together elsewhere) are that table's as well and stay.
TEST_F(ElementRulesTest, DeletesAreOneStepAndSpareANumberAnotherTableHolds) {
    const auto t = table("Прыжки");
    const auto a = element(t.number, "Шпагат");
    setRow(a, "1", t.number, 0);
    performedRow(a, "1", "12.03.2024");
    const auto rows = [this] {
        return QStringList{QString::number(count("SELECT COUNT(*) FROM SYM_SET")),
                           QString::number(count("SELECT COUNT(*) FROM SYMBOLES")),
                           QString::number(count("SELECT COUNT(*) FROM DIARY_SYM")),
                           QString::number(count("SELECT COUNT(*) FROM DIARY_EL"))};
    };
    const QStringList all{"1", "1", "1", "1"};
    database.execScript(
        "CREATE TRIGGER keep BEFORE DELETE ON DIARY_EL BEGIN SELECT RAISE(ABORT, 'занято'); END");
    EXPECT_THROW(ElementTables(database).remove(t.id), db::Error);
    EXPECT_EQ(rows(), all);
    EXPECT_THROW(ElementCatalogue(database).remove(a), db::Error);
    EXPECT_EQ(rows(), all);
    database.execScript("DROP TRIGGER keep");

    const auto twin = table("Прыжки (копия)");
    database.exec("UPDATE SYM_SET SET SYM_SET_INDEX = ? WHERE SYM_SET_ID = ?",
                  {static_cast<long long>(t.number), static_cast<long long>(twin.id)});
    ElementTables(database).remove(t.id);
    EXPECT_EQ(rows(), all) << "the twin's table row replaces the one deleted";
    ElementTables(database).remove(twin.id);
    EXPECT_EQ(rows(), (QStringList{"0", "0", "0", "0"}));
}

TEST_F(ElementRulesTest, SetAndPerformedRowsFollowTheirAthleteKeyAsTextAndSkipDeletedElements) {
    const auto t = table("Прыжки");
    const auto a = element(t.number, "Шпагат", "1,5");
    const auto b = element(t.number, "Кольцо", "0,3");
    setRow(a, "012", t.number, 0);
    setRow(b, "12", t.number, 0);
    setRow(b, "012", t.number, 1);
    const auto gone = element(t.number, "Удалённый");
    setRow(gone, "012", t.number, 0);
    database.exec("DELETE FROM SYMBOLES WHERE ID = ?", {static_cast<long long>(gone)});
    const auto rows = ElementSets(database).rows("012", t.number, 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "Шпагат");
    EXPECT_EQ(rows[0].score, "1,5");

    performedRow(a, "012", "12.03.2024", QString("Ошибка"));
    performedRow(b, "12", "12.03.2024");
    const auto done = PerformedElements(database).rows("012", "12.03.2024");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].errors, "Ошибка");
    EXPECT_EQ(PerformedElements::dateText(QDate(2024, 3, 2)), "02.03.2024");
    EXPECT_TRUE(
        PerformedElements(database).setText(done[0].id, PerformedElements::Field::Remedy, "Растяжка"));
    EXPECT_EQ(value("SELECT DIARY_EL_TODO FROM DIARY_EL WHERE DIARY_EL_ID = ?",
                    {static_cast<long long>(done[0].id)})
                  .toString(),
              "Растяжка");
    EXPECT_FALSE(PerformedElements(database).setText(9999, PerformedElements::Field::Errors, "x"));
}

} // namespace
