/*
 * Gives the mail tests a data file to fill and a mailer that sends nothing. A test adds rows
 * through the helpers, passes the database or the mailer to the code it checks, and then reads
 * back what the mailer recorded. The mailer's reply is set through its public fields before the
 * call.
 */
#pragma once

#include "comm/Mailer.h"
#include "core/DataFile.h"
#include "platform/db/Database.h"
#include "support/TestEnv.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace comm_test {

// A mailer that records each message and answers as told (sent, unless
// `answer` says otherwise; a message not sent failed as `failure` says).
class RecordingMailer : public comm::Mailer {
public:
    bool Send_Mail(const comm::MailAccount& account, const comm::MailMessage& message) override {
        // Recording comes before the answer, so a message that is then refused still appears in
        // the lists.
        accounts.push_back(account);
        messages.push_back(message);
        return answer ? answer(message) : true;
    }
    comm::MailFailure lastFailure() const override { return failure; }
    QString attachmentProblem() const override { return problem; }
    QStringList recipients() const {
        QStringList out;
        for (const auto& m : messages)
            out << m.recipient;
        return out;
    }
    std::vector<comm::MailAccount> accounts;
    std::vector<comm::MailMessage> messages;
    std::function<bool(const comm::MailMessage&)> answer;
    comm::MailFailure failure = comm::MailFailure::Refused;
    QString problem;
};

using Fields = std::vector<std::pair<QString, db::Value>>;

// A fresh data file with the real schema and a temporary settings store.
class CommFixture : public ::testing::Test {
protected:
    CommFixture() : database(core::openDataFile(env.dataFile())) {}

    std::int64_t addRow(const QString& table, const Fields& fields) const {
        QStringList names;
        std::vector<db::Value> values;
        for (const auto& [n, v] : fields) {
            names << n;
            values.push_back(v);
        }
        return database.insert(table, names, values);
    }
    // The address is a db::Value rather than a string so that a test can store a null, which
    // differs from an empty text.
    void addGirl(const QString& section, const QString& name, const db::Value& mail, const QString& group,
                 const QString& coach, const QString& base, bool active) const {
        addRow(QStringLiteral("GIRLS"), {{QStringLiteral("GIRL_SECTION"), section},
                                         {QStringLiteral("GIRL_NAME"), name},
                                         {QStringLiteral("GIRL_MAIL"), mail},
                                         {QStringLiteral("GIRL_GROUP"), group},
                                         {QStringLiteral("GIRL_COACH"), coach},
                                         {QStringLiteral("GIRL_BASE"), base},
                                         {QStringLiteral("GIRL_EXIST"), active ? 1 : 0}});
    }

    // Must stay declared before the database: members are built in this order and the database
    // opens the path that env supplies. Destruction runs in reverse, so the database goes first.
    testenv::TestEnv env;
    db::Database database;
    RecordingMailer mailer;
};

} // namespace comm_test
