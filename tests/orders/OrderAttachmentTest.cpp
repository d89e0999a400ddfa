/*
 * Attaches, opens and detaches the file of one saved order, with the user's answers scripted
 * before the call that asks for them. attach() and open() take the current path from the caller
 * and hand back the resulting one, while stored() reads the order's row to show what was really
 * saved. The prompt and the shell keep a record of what they were asked, and the tests compare it.
 */
#include "EditorFixture.h"

#include "orders/editor/OrderAttachment.h"

#include <QFile>

using orders::OrderAttachment;
using orders_test::EditorFixture;

namespace {

class OrderAttachmentTest : public EditorFixture {
protected:
    OrderAttachmentTest() {
        const auto id = addRow("ORDERS_SAVEDH", {{"ORDER_SAVEDH_KEY", "7"}, {"ORDER_SAVEDH_NUMB", "1"}});
        (void)id;
    }
    // A null result means the column was never set, an empty one that a file was detached.
    QString stored() const {
        return database.scalar("SELECT ORDER_SAVEDH_PATH FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_KEY = '7'")
            .toString();
    }
    // Members are built before the constructor's body runs, so this object exists before row "7"
    // does.
    OrderAttachment attachment{database, "7"};
};

} // namespace

TEST_F(OrderAttachmentTest, AttachingOffersTheFolderOrTheFileAndCancelChangesNothing) {
    env.prompt.answer(ui::ScriptedPrompt::Cancel{});
    EXPECT_FALSE(attachment.attach(QString()));
    EXPECT_EQ(env.prompt.last().kind, ui::ScriptedPrompt::Kind::OpenFile);
    EXPECT_EQ(env.prompt.last().title, "Open");
    EXPECT_EQ(env.prompt.last().detail, "Все документы (*.*)");
    // Without a current path the dialog starts in the home folder; otherwise it is given the whole
    // current path, file name included.
    EXPECT_EQ(env.prompt.last().folder, env.home());
    EXPECT_TRUE(stored().isNull());

    env.prompt.answer(QString("/docs/приказ 5.pdf"));
    EXPECT_EQ(attachment.attach("/docs/old.pdf"), std::optional<QString>("/docs/приказ 5.pdf"));
    EXPECT_EQ(env.prompt.last().folder, "/docs/old.pdf");
    EXPECT_EQ(stored(), "/docs/приказ 5.pdf");
    EXPECT_TRUE(env.prompt.messages().isEmpty());
}

TEST_F(OrderAttachmentTest, OpeningAsksToAttachReportsAMissingFileOpensOrDetaches) {
    // One call uses both answers: Yes to the question, then the path for the file dialog.
    env.prompt.answer(ui::Answer::Yes).answer(QString("/docs/a.pdf"));
    EXPECT_EQ(attachment.open(QString()), "/docs/a.pdf");
    EXPECT_EQ(env.prompt.messages().first(),
              "К данному приказу нет прикрепленных файлов. Прикрепить? (файл любого формата)");

    EXPECT_EQ(attachment.open("/docs/a.pdf"), "/docs/a.pdf");
    EXPECT_EQ(env.prompt.messages().last(), "Файл /docs/a.pdf отсутствует или переименован!");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    EXPECT_EQ(stored(), "/docs/a.pdf") << "the stored path stays";

    const QString file = env.path("приказ.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    env.prompt.answer(ui::Answer::Yes);
    EXPECT_EQ(attachment.open(file), file);
    EXPECT_EQ(env.prompt.messages().last(), "Открыть файл " + file + "? ('Да' - открыть; 'Нет' - открепить)");
    EXPECT_EQ(env.shell.opened, QStringList{file});

    // Cancel leaves the path and opens nothing, so the count of opened files at the end is still
    // the one from Yes.
    env.prompt.answer(ui::Answer::Cancel);
    EXPECT_EQ(attachment.open(file), file);
    env.prompt.answer(ui::Answer::No);
    EXPECT_EQ(attachment.open(file), QString());
    EXPECT_EQ(stored(), "") << "detached: the empty text";
    EXPECT_FALSE(stored().isNull());
    EXPECT_EQ(env.shell.opened.size(), 1);
}

TEST_F(OrderAttachmentTest, TheLetterheadFlagIsStoredForAnExistingOrder) {
    attachment.storeLetterhead(true);
    EXPECT_EQ(count("ORDERS_SAVEDH", "ORDER_SAVEDH_BLANK = 1"), 1);
    // As numbers "07" and "7" are equal, and the flag set above would be cleared here.
    OrderAttachment(database, "07").storeLetterhead(false);
    EXPECT_EQ(count("ORDERS_SAVEDH", "ORDER_SAVEDH_BLANK = 1"), 1) << "keys compare as text";
}
