/*
 * Gives the reference-book tests a data file with known contents, a main-window state and a
 * recorder in place of the main window. Tests insert rows through the helpers, run a book or an
 * editor window on the same database, and read the result back with column(), value() and count().
 * The helpers write to the tables without going through the book classes, so the starting rows do
 * not depend on the code under test.
 */
#pragma once

#include "core/DataFile.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/db/Database.h"

#include "support/TestEnv.h"

#include <QStringList>

#include <gtest/gtest.h>

// The main window as the reference books see it: it only records which
// refreshes were asked for.
class RecordingHooks : public MainHooks {
public:
    void FillCombo() override { calls << QStringLiteral("FillCombo"); }
    void FillCard() override { calls << QStringLiteral("FillCard"); }
    void SetClubName() override { calls << QStringLiteral("SetClubName"); }
    QStringList calls;
};

// A fresh data file with two sections ("1", the file's own, and "2") and
// helpers that put copies of names where the other subsystems keep them.
class RefBookFixture : public ::testing::Test {
protected:
    RefBookFixture() {
        database.exec("UPDATE SECTIONS SET SECTION_NAME = 'Гимнастика' WHERE SECTION_KEY = '1'");
        const auto id = database.insert("SECTIONS", {"SECTION_NAME", "SECTION_SKLON"}, {"Футбол", "футболу"});
        // The key is a text copy of the row id, which is known only after the insert, hence the
        // second statement.
        database.exec("UPDATE SECTIONS SET SECTION_KEY = ? WHERE SECTION_ID = ?",
                      {QString::number(id), static_cast<long long>(id)});
        section2 = QString::number(id);
        state.SectionKEY = "1";
        state.SectionNAME = "Гимнастика";
        state.ClubKey = database.scalar("SELECT CLUB_KEY FROM CLUB").toString();
    }

    // Returns the athlete's key, the text form of the new row id. The group, coach, base and grade
    // are stored as plain names, and nothing checks that they exist in their own tables.
    QString athlete(const QString& section, const QString& name, const QString& group = {},
                    const QString& coach = {}, const QString& base = {}, const QString& grade = {}) {
        const auto id = database.insert(
            "GIRLS", {"GIRL_SECTION", "GIRL_NAME", "GIRL_GROUP", "GIRL_COACH", "GIRL_BASE", "GIRL_GRADE"},
            {section, name, group, coach, base, grade});
        const QString key = QString::number(id);
        database.exec("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?", {key, static_cast<long long>(id)});
        return key;
    }
    // A saved order line: "T" in H1 for a paragraph line, else an athlete line.
    void orderLine(const QString& section, const QString& h1, const QStringList& columns) {
        QStringList fields{"ORDER_SAVEDS_SECTION", "ORDER_SAVEDS_COL_H1"};
        std::vector<db::Value> values{section, h1};
        for (const QString& c : columns) {
            // Each entry must read NAME=value with one '=': "X=1" sets ORDER_SAVEDS_COL_X to 1.
            // Without '=' the access to pair[1] would be out of range.
            const auto pair = c.split('=');
            fields << "ORDER_SAVEDS_COL_" + pair[0];
            values.emplace_back(pair[1]);
        }
        database.insert("ORDERS_SAVEDS", fields, values);
    }
    void insertRow(const char* table, const QStringList& fields, const std::vector<db::Value>& values) {
        database.insert(table, fields, values);
    }
    // Takes the first field of each row; the order is that of the query.
    QStringList column(const QString& sql, const std::vector<db::Value>& params = {}) {
        QStringList out;
        for (const db::Record& r : database.query(sql, params))
            out << r.at(0).toString();
        return out;
    }
    QString value(const QString& sql, const std::vector<db::Value>& params = {}) {
        return database.scalar(sql, params).toString();
    }
    long long count(const QString& sql, const std::vector<db::Value>& params = {}) {
        return database.scalar(sql, params).toInt();
    }

    // Must stay above database, whose initializer asks env for the path; members are built in
    // order of declaration.
    testenv::TestEnv env;
    db::Database database = core::openDataFile(env.dataFile());
    MainState state;
    RecordingHooks hooks;
    QString section2;
};
