/*
 * Checks the rules of group mailing without a window or a network. The recipient tests fill a real
 * data file and read the filter lists and the recipients back through MailRecipients. The mailing
 * tests pass rows straight to GroupMailing::send with a recording mailer and look at who was
 * written to and how the outcome reads. The last test covers the part of an address before the @
 * sign.
 */
#include "CommFixture.h"

#include "comm/GroupMailing.h"
#include "comm/LocalPart.h"
#include "comm/MailRecipients.h"

#include <QKeyEvent>

using comm::GroupMailing;
using comm::MailRecipients;
using comm_test::CommFixture;
using comm_test::RecordingMailer;

namespace {

class MailRecipientsTest : public CommFixture {
protected:
    MailRecipientsTest() {
        // The unnamed group must not reach the filter list, while the two named ones must, even
        // with GROUP_SET_SHOW at 0.
        for (const char* name : {"Младшая", "", "Старшая"})
            addRow(QStringLiteral("GROUP_SET"), {{QStringLiteral("GROUP_SECTION"), QStringLiteral("1")},
                                                 {QStringLiteral("GROUP_SET_NAME"), QString::fromUtf8(name)},
                                                 {QStringLiteral("GROUP_SET_SHOW"), 0}});
        // Belongs to section 2, so it must stay out of the lists of section 1.
        addRow(QStringLiteral("GROUP_SET"), {{QStringLiteral("GROUP_SECTION"), QStringLiteral("2")},
                                             {QStringLiteral("GROUP_SET_NAME"), QStringLiteral("Чужая")}});
        addRow(QStringLiteral("COACH_SET"),
               {{QStringLiteral("COACH_SECTION"), QStringLiteral("1")},
                {QStringLiteral("COACH_SET_NAME"), QStringLiteral("Петрова")},
                {QStringLiteral("COACH_MAIL"), QStringLiteral("petrova@example.org")}});
        // Has no address and is marked 0 in COACH_SET_SHOW, yet is expected both in the filter
        // list and among the coaches.
        addRow(QStringLiteral("COACH_SET"), {{QStringLiteral("COACH_SECTION"), QStringLiteral("1")},
                                             {QStringLiteral("COACH_SET_NAME"), QStringLiteral("Ёлкина")},
                                             {QStringLiteral("COACH_SET_SHOW"), 0}});
        addRow(QStringLiteral("BASE_SET"), {{QStringLiteral("BASE_SET_NAME"), QStringLiteral("Зал №2")}});
        // A base row carries no section, and one with a null name must not become a blank entry.
        addRow(QStringLiteral("BASE_SET"), {{QStringLiteral("BASE_SET_NAME"), db::Value()}});
        // The athletes are inserted out of name order, so a sorted result cannot come from the
        // order of the rows.
        addGirl("1", "Яковлева Ия", "ya@example.org", "Старшая", "Петрова", "Зал №2", true);
        addGirl("1", "Алексеева Анна", db::Value(), "Младшая", "Петрова", "Зал №2", true);
        addGirl("1", "Ёжикова Ева", "yo@example.org", "Младшая", "Ёлкина", "", false);
        addGirl("1", "Борисова Вера", "bv@example.org", "Старшая", "Ёлкина", "Зал №2", true);
        addGirl("2", "Другая Секция", "x@example.org", "Чужая", "Петрова", "Зал №2", true);
    }
    static QStringList names(const std::vector<MailRecipients::Row>& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << r.name;
        return out;
    }
    // Built before the constructor body adds the rows, so the lists must be read from the database
    // when they are asked for, not when this object is created.
    MailRecipients recipients{database, QStringLiteral("1")};
};

TEST_F(MailRecipientsTest, FilterListsHoldTheSectionsNamedEntries) {
    EXPECT_EQ(recipients.groupNames(), (QStringList{"Все", "Младшая", "Старшая"}));
    EXPECT_EQ(recipients.coachNames(), (QStringList{"Все", "Ёлкина", "Петрова"}));
    EXPECT_EQ(recipients.baseNames().first(), "Все");
    EXPECT_TRUE(recipients.baseNames().contains("Зал №2"));
    EXPECT_FALSE(recipients.baseNames().contains(QString()));
}

TEST_F(MailRecipientsTest, AthletesByFilterInNameOrder) {
    struct Case {
        MailRecipients::Filter filter;
        QStringList expected;
    };
    // The filter's fields are group, coach, base and whether to list active athletes alone; an
    // empty text does not narrow the list. Conditions combine, so Старшая with Петрова leaves one
    // of the two athletes in that group. Ёжикова is expected between Борисова and Яковлева,
    // whereas plain character codes would put Ё ahead of А. The last case is empty because the one
    // athlete with that group and coach is inactive and has no base.
    const Case cases[] = {
        {{{}, {}, {}, true}, {"Алексеева Анна", "Борисова Вера", "Яковлева Ия"}},
        {{{}, {}, {}, false}, {"Алексеева Анна", "Борисова Вера", "Ёжикова Ева", "Яковлева Ия"}},
        {{"Старшая", {}, {}, true}, {"Борисова Вера", "Яковлева Ия"}},
        {{{}, "Ёлкина", {}, false}, {"Борисова Вера", "Ёжикова Ева"}},
        {{"Старшая", "Петрова", "Зал №2", true}, {"Яковлева Ия"}},
        {{"Младшая", "Ёлкина", "Зал №2", true}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(recipients.LoadGirlsList(c.filter)), c.expected)
            << c.filter.group.toStdString() << "/" << c.filter.coach.toStdString();
    // The first two rows are the same with or without inactive athletes, so these checks do not
    // depend on the filter's default.
    const auto rows = recipients.LoadGirlsList({});
    EXPECT_EQ(rows[0].address, QString()); // a missing address is an empty cell
    EXPECT_EQ(rows[1].group, "Старшая");
    EXPECT_EQ(rows[1].coach, "Ёлкина");
    EXPECT_EQ(rows[1].base, "Зал №2");
}

TEST_F(MailRecipientsTest, CoachesAreEveryCoachOfTheSection) {
    const auto rows = recipients.LoadCoachList();
    EXPECT_EQ(names(rows), (QStringList{"Ёлкина", "Петрова"}));
    EXPECT_EQ(rows[0].address, QString());
    EXPECT_EQ(rows[1].address, "petrova@example.org");
}

TEST(GroupMailing, SendsTickedAddressedRowsAndStopsAtTheFirstFailure) {
    // A row is a tick and an address. The second is not ticked and the third has no address, so
    // four of the six are sent.
    const std::vector<GroupMailing::Row> rows = {
        {true, "a@example.org"}, {false, "skip@example.org"}, {true, ""},
        {true, "b@example.org"}, {true, "c@example.org"},     {true, "d@example.org"}};
    // Serves as a template: the recipient is left empty and comes from the row, while the subject
    // and the attachments, blank entries included, reach the mailer unchanged.
    const comm::MailMessage message{{}, "trener@example.org", "Тема", "Текст", {"", "", "/tmp/plan.pdf"}};

    RecordingMailer all;
    const GroupMailing::Outcome done = GroupMailing::send(rows, all, {}, message);
    EXPECT_EQ(all.recipients(),
              (QStringList{"a@example.org", "b@example.org", "c@example.org", "d@example.org"}));
    EXPECT_EQ(all.messages[2].subject, "Тема");
    EXPECT_EQ(all.messages[2].attachments, message.attachments);
    EXPECT_TRUE(done.done());
    EXPECT_EQ(GroupMailing::text(done), "Рассылка завершена.");

    RecordingMailer failing;
    // Refuses the third message. It is still recorded as tried, and the fourth address must not be
    // reached.
    failing.answer = [](const comm::MailMessage& m) { return m.recipient != "c@example.org"; };
    const GroupMailing::Outcome stopped = GroupMailing::send(rows, failing, {}, message);
    EXPECT_EQ(failing.recipients(), (QStringList{"a@example.org", "b@example.org", "c@example.org"}));
    EXPECT_FALSE(stopped.done());

    // With no row fit to send, the outcome is not a success although no message failed, and the
    // user gets the failure text.
    RecordingMailer none;
    const GroupMailing::Outcome nothing =
        GroupMailing::send({{false, "a@example.org"}, {true, ""}}, none, {}, message);
    EXPECT_TRUE(none.messages.empty());
    EXPECT_FALSE(nothing.done());
    EXPECT_EQ(GroupMailing::text(nothing),
              "Не удалось выполнить рассылку! Проверьте настройки почты отправителя и "
              "подключение к интернету.");
}

// The check takes one character at a time, so a dot passes here whatever its place in the address.
// Letters outside ASCII are refused.
TEST(LocalPart, AllowedCharactersAndPastedAddresses) {
    for (const char* ok : {"a", "Z", "7", ".", "!", "#", "$", "%", "&", "'", "*", "+",
                           "-", "/", "=", "?", "^", "_", "`", "{", "|", "}", "~"})
        EXPECT_TRUE(comm::LocalPart::allowedCharacter(QString::fromLatin1(ok).front())) << ok;
    for (const char* no : {"@", " ", "\"", "(", ")", "[", "]", ",", ":", ";", "\\", "<", ">", "ж", "é"})
        EXPECT_FALSE(comm::LocalPart::allowedCharacter(QString::fromUtf8(no).front())) << no;

    // A pasted address is cut at the @ sign; text without one comes back whole, and a leading @
    // leaves an empty string.
    EXPECT_EQ(comm::LocalPart::beforeAt(QStringLiteral("anna.ivanova@example.org")), "anna.ivanova");
    EXPECT_EQ(comm::LocalPart::beforeAt(QStringLiteral("anna")), "anna");
    EXPECT_EQ(comm::LocalPart::beforeAt(QStringLiteral("@example.org")), "");
}

} // namespace
