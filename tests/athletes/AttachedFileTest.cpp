/*
 * Clicks a tool button that links a document to an athlete's row, with scripted answers in place
 * of real dialogs and a recorder in place of the desktop shell. The fixture adds one athlete whose
 * path is empty text; a test binds the button to the database and to a callback that gives the
 * selected id, queues answers, clicks, and reads the column back. Answers are used up in the order
 * they were queued, so each one has to be in place before the click that asks for it.
 */
#include "AthleteFixture.h"

#include "athletes/AttachedFile.h"

#include <QToolButton>

#include <QFile>

using athletes::AttachedFile;
using athletes_test::AthleteFixture;

namespace {

class AttachedFileTest : public AthleteFixture {
protected:
    void SetUp() override { id = addGirl("1", "Иванова Анна", {{"GIRL_DELO_P", ""}}); }
    // f closes when it goes out of scope, so the file is on disk before a click looks for it.
    QString touch(const QString& name) {
        QFile f(env.path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        return f.fileName();
    }
    // The column name is put into the SQL text because a placeholder can bind values but not
    // names.
    db::Value stored(const char* field) {
        return database.scalar(QStringLiteral("SELECT %1 FROM GIRLS WHERE ID = ?").arg(field), {id});
    }
    std::int64_t id = 0;
    std::optional<std::int64_t> selected() const { return id; }
};

TEST_F(AttachedFileTest, AttachOpenAndDetachThePersonalFile) {
    QToolButton button;
    AttachedFile file(AttachedFile::Kind::PersonalFile, &button, database, [this] { return selected(); });
    EXPECT_EQ(button.objectName(), "Command9");
    const QString doc = touch("Дело Ивановой.docx");

    // Empty text counts as no link; No, or a cancelled dialog, changes nothing.
    env.prompt.answer(ui::Answer::No).answer(ui::Answer::Yes).answer(ui::ScriptedPrompt::Cancel{});
    // The first click uses up No; the second takes Yes and then the cancelled dialog. That makes
    // three questions, and asked[2] is the file dialog.
    button.click();
    button.click();
    EXPECT_EQ(stored("GIRL_DELO_P").toString(), "");
    EXPECT_EQ(env.prompt.asked[0].text,
              "Файл с личным дело спортсмена не прикреплен. Прикрепить? (файл любого формата)");
    EXPECT_EQ(env.prompt.asked[2].kind, ui::ScriptedPrompt::Kind::OpenFile);

    // Attach: stored at once, and the next click offers to open or detach.
    env.prompt.answer(ui::Answer::Yes).answer(doc).answer(ui::Answer::Yes);
    // Takes Yes and the chosen path; the last Yes waits for the next click, where it opens the
    // file.
    button.click();
    EXPECT_EQ(stored("GIRL_DELO_P").toString(), doc);
    EXPECT_EQ(file.tag(), doc);
    button.click();
    EXPECT_EQ(env.prompt.last().text, "Открыть файл " + doc + "? ('Да' - открыть; 'Нет' - открепить)");
    EXPECT_EQ(env.shell.opened, QStringList{doc});

    // Cancel does nothing; No detaches to empty text, not NULL.
    env.prompt.answer(ui::Answer::Cancel).answer(ui::Answer::No);
    button.click();
    EXPECT_EQ(stored("GIRL_DELO_P").toString(), doc);
    button.click();
    EXPECT_EQ(stored("GIRL_DELO_P").type(), db::Value::Type::Text);
    EXPECT_EQ(stored("GIRL_DELO_P").toString(), "");
    EXPECT_TRUE(file.tag().isEmpty());
    EXPECT_TRUE(QFile::exists(doc)); // the document itself stays
}

TEST_F(AttachedFileTest, AMissingOrHiddenContractGetsTheMessageAndKeepsItsPath) {
    QToolButton button;
    AttachedFile file(AttachedFile::Kind::Contract, &button, database, [this] { return selected(); });
    EXPECT_EQ(button.objectName(), "Command15");
    // The first path has no file behind it. The second file exists, but its leading dot makes it
    // hidden on Unix-like systems.
    for (const QString& path : {env.path("нет такого.pdf"), touch(".скрытый.pdf")}) {
        // The row is changed without going through the button, so the tag is set by hand to match
        // it.
        database.exec("UPDATE GIRLS SET GIRL_CONTRACT_P = ? WHERE ID = ?", {path, id});
        file.setTag(path);
        env.prompt.answer(ui::Answer::Yes);
        button.click();
        EXPECT_EQ(env.prompt.last().text, "Файл " + path + " отсутствует или переименован!");
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
        EXPECT_EQ(stored("GIRL_CONTRACT_P").toString(), path);
    }
    EXPECT_TRUE(env.shell.opened.isEmpty());

    // With no athlete selected the button does nothing.
    QToolButton idleButton;
    AttachedFile idle(AttachedFile::Kind::Contract, &idleButton, database,
                      [] { return std::optional<std::int64_t>(); });
    idleButton.click();
    // Two paths with a question and a warning each make four; the idle click adds none.
    EXPECT_EQ(env.prompt.asked.size(), 4);
}

} // namespace
