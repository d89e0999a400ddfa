/*
 * Checks the section book directly on the data file, without a window: the wording of the delete
 * question, the refusal to delete the last section, the reach of a delete, and the declined name.
 * The delete test fills two sections with matching rows, removes one and compares what is left. It
 * walks the program's own table definitions, so a table that gains a section field is covered
 * without a change here.
 */
#include "RefBookFixture.h"

#include "core/Schema.h"
#include "refbooks/SectionBook.h"

using namespace refbooks;

namespace {

class SectionBookTest : public RefBookFixture {
protected:
    // The database and state belong to the base class and are ready before this member is built
    // from them.
    SectionBook book{database, state.ClubKey};
};

TEST_F(SectionBookTest, DeleteQuestionCountsTheAthletes) {
    struct Case {
        int n;
        const char* word;
    };
    for (const Case& c : {Case{1, " спортсмен."}, Case{2, " спортсменов."}, Case{5, " спортсменов."},
                          Case{10, " спортсменов."}, Case{11, " спортсменов."}, Case{20, " спортсменов."},
                          Case{21, " спортсмен."}, Case{25, " спортсменов."}, Case{31, " спортсмен."},
                          Case{101, " спортсмен."}, Case{111, " спортсмен."}}) {
        SCOPED_TRACE(c.n);
        // The word comes with its leading blank and its full stop, so it can follow the number
        // directly: 21 gives "21 спортсмен.".
        EXPECT_EQ(SectionBook::athletesWord(c.n), QString::fromUtf8(c.word));
    }

    const RefEntry football{section2, "Футбол"};
    // With no athletes the question is short and has no icon. The same entry is asked about again
    // below, which shows that the athletes are counted at each call.
    const Message empty = book.deleteQuestion(football);
    EXPECT_EQ(empty.text, QString("Удалить секцию \"Футбол\"?"));
    EXPECT_EQ(empty.icon, ui::Icon::None);
    // 21 takes the singular word, so the full text also proves that the question uses
    // athletesWord().
    for (int i = 0; i < 21; ++i)
        athlete(section2, QString("Спортсмен %1").arg(i));
    const Message full = book.deleteQuestion(football);
    EXPECT_EQ(full.text, QString("В секции состоят 21 спортсмен. Удалить секцию со всеми спортсменами?"));
    EXPECT_EQ(full.icon, ui::Icon::Question);
    EXPECT_EQ(full.buttons, ui::Buttons::YesNo);

    // The last section stays.
    EXPECT_FALSE(book.deleteRefusal(football, 2));
    // The second argument is the number of sections: with 2 a delete is allowed, with 1 it is
    // refused.
    const auto last = book.deleteRefusal(football, 1);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text,
              QString("Должна остаться хотя бы одна секция! Вы можете создать новую секцию, потом "
                      "удалить ненужную."));
    EXPECT_EQ(last->icon, ui::Icon::Information);
}

TEST_F(SectionBookTest, DeletedSectionTakesAllItsRowsAndNoOtherSections) {
    // Every table that carries a section key is either cleared with the section
    // or deliberately shared (element tables and elements).
    QStringList linked;
    for (const auto& l : SectionBook::sectionLinks())
        linked << QString::fromLatin1(l.table) + "." + l.field;
    // The link lists are plain text, so each field is first looked up in the real table; a
    // misspelt one stops the test here.
    for (const auto& l : SectionBook::athleteLinks()) {
        ASSERT_TRUE(database.fieldNames(l.table).contains(QString::fromLatin1(l.field)))
            << l.table << "." << l.field;
    }
    // Fails as soon as a schema field ending in SECTION has no link, which would leave rows behind
    // after a delete. GIRLS is exempt here and checked after the delete; SYMBOLES is shared
    // between sections.
    for (const core::TableDef& t : core::schemaTables())
        for (const core::FieldDef& f : t.fields)
            if (f.name.endsWith("SECTION") && t.name != "GIRLS" && t.name != "SYMBOLES") {
                EXPECT_TRUE(linked.contains(t.name + "." + f.name))
                    << t.name.toStdString() << "." << f.name.toStdString();
            }

    // Both athletes use the group name "Г", and both sections get a coach "Иванов" below. A delete
    // that matched by name instead of by key would therefore harm the kept section.
    const QString mine = athlete(section2, "Анна", "Г");
    const QString kept = athlete("1", "Вера", "Г");
    for (const QString& section : {section2, QString("1")}) {
        const QString girl = section == "1" ? kept : mine;
        insertRow("GROUP_SET", {"GROUP_SECTION", "GROUP_SET_NAME"}, {section, "Г"});
        insertRow("COACH_SET", {"COACH_SECTION", "COACH_SET_NAME"}, {section, "Иванов"});
        insertRow("ORDERS_SAVEDH", {"ORDER_SAVEDH_SECTION"}, {section});
        insertRow("ORDERS_SAVEDS", {"ORDER_SAVEDS_SECTION"}, {section});
        insertRow("ORDERS", {"ORDER_SECTION", "ORDER_PARENT"}, {section, girl});
        insertRow("PREV", {"PREV_SECTION", "PREV_GIRL_KEY"}, {section, girl});
        insertRow("PAYMENTS", {"PAYMENT_SECTION", "PAYMENT_PARENT"}, {section, girl});
        // The competition key is "E" plus the section key. EVENTS rows point to it through
        // EVENT_HEADER.
        insertRow("EVENTS_HEADER", {"EVENTS_H_SECTION", "EVENTS_H_KEY"}, {section, "E" + section});
        insertRow("EVENTS", {"EVENT_SECTION", "EVENT_HEADER", "EVENT_PARENT"},
                  {section, "E" + section, girl});
        insertRow("VID_SET", {"VID_SECTION"}, {section});
        insertRow("TYPE_SET", {"TYPE_SECTION"}, {section});
        // These rows set nothing but the athlete key, so the delete has to find them through the
        // athlete.
        for (const auto& l : SectionBook::athleteLinks())
            insertRow(l.table, {l.field}, {girl});
    }
    insertRow("SYMBOLES", {"SYMBOLES_SECTION", "SYMBOLES_NAME"}, {section2, "Элемент"});
    // Counts the kept athlete's rows table by table, so a loss in one cannot be hidden by a gain
    // in another.
    auto keptRows = [&] {
        QStringList counts;
        for (const auto& l : SectionBook::athleteLinks())
            counts << QString::number(
                count(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(l.table, l.field), {kept}));
        return counts;
    };
    // Taken before the next insert on purpose. That row names the kept athlete but belongs to the
    // deleted competition, so it must vanish and the counts must return to this state.
    const QStringList keptBefore = keptRows();
    // A participation saved last from another section still belongs to the deleted competition.
    insertRow("EVENTS", {"EVENT_SECTION", "EVENT_HEADER", "EVENT_PARENT"}, {"1", "E" + section2, kept});

    book.remove({section2, "Футбол"});

    EXPECT_EQ(column("SELECT SECTION_KEY FROM SECTIONS"), QStringList{"1"});
    // The same walk over the schema, now including GIRLS: no table but the shared one may still
    // hold the deleted key.
    for (const core::TableDef& t : core::schemaTables())
        for (const core::FieldDef& f : t.fields)
            if (f.name.endsWith("SECTION") && t.name != "SYMBOLES") {
                EXPECT_EQ(
                    count(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(t.name, f.name), {section2}), 0)
                    << t.name.toStdString() << "." << f.name.toStdString();
            }
    for (const auto& l : SectionBook::athleteLinks())
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(l.table, l.field), {mine}), 0)
            << l.table;
    EXPECT_EQ(count("SELECT COUNT(*) FROM GIRLS WHERE GIRL_KEY = ?", {mine}), 0);
    // Covers both participations, including the one saved under section "1".
    EXPECT_EQ(count("SELECT COUNT(*) FROM EVENTS WHERE EVENT_HEADER = ?", {"E" + section2}), 0);
    // The other section keeps all of its rows; shared elements stay.
    EXPECT_EQ(count("SELECT COUNT(*) FROM GIRLS WHERE GIRL_KEY = ?", {kept}), 1);
    EXPECT_EQ(keptRows(), keptBefore);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYMBOLES"), 1);
}

TEST_F(SectionBookTest, AddGivesTheKeyAndTheLowerCaseDeclinedName) {
    const QString key = book.add("Художественная Гимнастика");
    // The returned key is the text form of the row id, so one value serves for both lookups.
    EXPECT_EQ(value("SELECT SECTION_KEY FROM SECTIONS WHERE SECTION_ID = ?", {key.toLongLong()}), key);
    // The section is found by its key alone; the name in the entry can stay empty.
    EXPECT_EQ(book.declined({key, {}}), std::optional<QString>("художественная гимнастика"));
    EXPECT_EQ(value("SELECT SECTION_CLUB FROM SECTIONS WHERE SECTION_KEY = ?", {key}), state.ClubKey);
    book.rename({key, "Художественная Гимнастика"}, "ХГ");
    // A rename changes the name but leaves the declined form as it was.
    EXPECT_EQ(book.declined({key, {}}), std::optional<QString>("художественная гимнастика"));
    QStringList byKey;
    for (const RefEntry& e : book.byKey())
        byKey << e.id;
    EXPECT_EQ(byKey, (QStringList{"1", section2, key}));
}

} // namespace
