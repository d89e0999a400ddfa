/*
 * Drives the window that edits the templates of order kinds the way a user would: widgets are
 * found by object name, buttons clicked by number and kinds picked in Combo1. The results are read
 * from ORDER_SET, either by SQL or through OrderKinds. Answers to dialogs are queued in env.prompt
 * before the action that asks, and the prompt's log then shows which questions came up. Much of
 * this turns on unsaved edits: when the window counts as changed, when it asks, and which kind the
 * edits end up in.
 */
#include "orders/documents/frmSetOrder.h"
#include "core/DataFile.h"
#include "core/MainState.h"
#include "orders/documents/OrderKinds.h"

#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using orders::frmSetOrder;
using orders::OrderKinds;
using orders::OrderKindTemplate;

namespace {

const QString kChanged = "Данные изменены. Сохранить изменения?";

class frmSetOrderTest : public ::testing::Test {
protected:
    frmSetOrderTest() {
        state.ClubKey = "1";
        state.ClubFullName = "Спортивная школа «Олимп»";
    }
    // Replaces any earlier window, which is destroyed once the new one is built. Data a test wants
    // shown on opening has to be in the database before this call, and child, click and select
    // need it to have run.
    frmSetOrder& open() {
        window = std::make_unique<frmSetOrder>(database, state);
        return *window;
    }
    // Kinds of the user's own, 8 and up.
    void addKinds(const QStringList& names) {
        for (const QString& name : names) {
            // Each new kind starts as a copy of kind 0.
            OrderKindTemplate t = *kinds.templateOf(0);
            ASSERT_TRUE(kinds.add(name, t, "1", "Школа").done);
            // A subject of its own, such as "Тема Девять", lets a test see which kind is on screen
            // or moved to another index.
            database.exec("UPDATE ORDER_SET SET ORDER_SET_ABOUTE = ? WHERE ORDER_SET_NAME = ?",
                          {"Тема " + name, name});
        }
    }
    // findChild matches the type as well as the name, so Text1 has to be asked for as a QTextEdit
    // and Text5 as a QLineEdit.
    template <typename T> T* child(const QString& name) {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // The click runs its handler before returning, so any answer it needs must be queued
    // beforehand.
    void click(int button) { child<QToolButton>(QStringLiteral("Command2(%1)").arg(button))->click(); }
    // Qt signals a change only when the index differs; selecting the position already shown does
    // nothing. Positions and ORDER_SET_INDEX run alike in these tests.
    void select(int position) { child<QComboBox>("Combo1")->setCurrentIndex(position); }
    QString stored(const char* field, int kind) {
        // A column name cannot be a bound parameter, so it is put into the SQL text, while the
        // kind is bound. The result is a text, so a stored 1 compares as "1".
        return database
            .scalar(QStringLiteral("SELECT %1 FROM ORDER_SET WHERE ORDER_SET_INDEX = ?")
                        .arg(QLatin1String(field)),
                    {kind})
            .toString();
    }

    // The window is declared last and so destroyed first, while the database and state it was
    // given still exist.
    testenv::TestEnv env;
    db::Database database = core::openDataFile(env.dataFile());
    OrderKinds kinds{database};
    MainState state;
    std::unique_ptr<frmSetOrder> window;
};

// The first kind shows what it stores; the club's name stands only in an empty caption.
TEST_F(frmSetOrderTest, OpeningShowsTheFirstKindAsStoredAndAsksNothing) {
    database.exec("UPDATE ORDER_SET SET ORDER_SET_CAPTION = 'Приказы школы', ORDER_SET_VID = 1 "
                  "WHERE ORDER_SET_INDEX = 0");
    database.exec("UPDATE ORDER_SET SET ORDER_SET_CAPTION = '' WHERE ORDER_SET_INDEX = 2");
    frmSetOrder& w = open();
    EXPECT_EQ(w.windowTitle(), QString("Настройка приказов (для всех секций)"));
    EXPECT_TRUE(env.prompt.asked.isEmpty());
    EXPECT_FALSE(w.changed());
    EXPECT_EQ(child<QComboBox>("Combo1")->count(), 8);
    EXPECT_EQ(child<QComboBox>("Combo1")->currentIndex(), 0);
    EXPECT_EQ(child<QTextEdit>("Text1")->toPlainText(), QString("Приказы школы"));
    EXPECT_EQ(child<QComboBox>("Combo2")->currentText(), QString("Распоряжение"));
    EXPECT_EQ(child<QLineEdit>("Text5")->text(), stored("ORDER_SET_ABOUTE", 0));

    // Kind 2 has an empty caption, so the club's name is filled in on screen. That must not count
    // as an edit, or moving on would raise the question about saving.
    select(2);
    EXPECT_EQ(child<QTextEdit>("Text1")->toPlainText(),
              database.scalar("SELECT CLUB_FULLNAME FROM CLUB").toString());
    EXPECT_EQ(child<QComboBox>("Combo2")->currentText(), QString("Приказ"));
    EXPECT_FALSE(w.changed());
    // Saving with nothing changed keeps kind 0 as it was stored.
    select(0);
    // Button 4 saves the kind on screen without asking.
    click(4);
    EXPECT_EQ(stored("ORDER_SET_CAPTION", 0), QString("Приказы школы"));
    EXPECT_EQ(stored("ORDER_SET_VID", 0), QString("1"));
    EXPECT_TRUE(env.prompt.asked.isEmpty());
}

TEST_F(frmSetOrderTest, BaseKindsAreRefusedForDeleteAndRename) {
    open();
    struct Case {
        int position;
        int button; // 18 rename, 19 delete
        QString refusal;
    };
    // Kind 7 can't be deleted and kind 5 can't be renamed; kind 0 allows neither. The edge for
    // renaming lies just above 5, as kind 6 shows further down.
    const Case cases[] = {
        {7, 19, "Данный тип приказа является базовым, удаление не возможно!"},
        {0, 19, "Данный тип приказа является базовым, удаление не возможно!"},
        {5, 18, "Данный тип приказа является базовым, переименование не возможно!"},
        {0, 18, "Данный тип приказа является базовым, переименование не возможно!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // The log keeps growing, so it is emptied for each case to make the count of one
        // meaningful.
        env.prompt.asked.clear();
        select(c.position);
        click(c.button);
        ASSERT_EQ(env.prompt.asked.size(), 1);
        EXPECT_EQ(env.prompt.last().text, c.refusal);
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
    }
    EXPECT_EQ(kinds.list().size(), 8u);

    // Kind 6 may be renamed: the prompt names it, the list follows.
    select(6);
    const QString old = stored("ORDER_SET_NAME", 6);
    env.prompt.asked.clear();
    // The blanks around the typed name must be gone from both the table and the list.
    env.prompt.answer(QString("  Присвоение званий  "));
    click(18);
    EXPECT_EQ(env.prompt.last().text, "Новое название типа приказа ''" + old + "'':");
    EXPECT_EQ(env.prompt.last().detail, old);
    EXPECT_EQ(stored("ORDER_SET_NAME", 6), QString("Присвоение званий"));
    EXPECT_EQ(child<QComboBox>("Combo1")->itemText(6), QString("Присвоение званий"));
    // One successful rename raises the revision once; the four refusals before it have not touched
    // it.
    EXPECT_EQ(state.OrderKindsRevision, 1);
}

// The boxes start in the fonts the documents have always had; a kind that
// stores no font keeps them, and saving stores them exactly.
TEST_F(frmSetOrderTest, FontsOf14And15PointsRoundTripAsTheDefaults) {
    // A NULL name with size 0 is how a kind without a font of its own is set up here.
    database.exec("UPDATE ORDER_SET SET ORDER_SET_T1_FONTNAME = NULL, ORDER_SET_T1_FONTSIZE = 0, "
                  "ORDER_SET_T2_FONTNAME = NULL, ORDER_SET_T2_FONTSIZE = 0, "
                  "ORDER_SET_T3_FONTNAME = NULL, ORDER_SET_T3_FONTSIZE = 0 WHERE ORDER_SET_INDEX = 0");
    open();
    // The sizes are 14.25 and 15.75 points, so pointSizeF is compared; the whole-number pointSize
    // would lose the fraction.
    EXPECT_DOUBLE_EQ(child<QTextEdit>("Text1")->font().pointSizeF(), 14.25);
    EXPECT_DOUBLE_EQ(child<QLineEdit>("Text2(1)")->font().pointSizeF(), 14.25);
    EXPECT_DOUBLE_EQ(child<QTextEdit>("Text3")->font().pointSizeF(), 15.75);
    EXPECT_EQ(child<QTextEdit>("Text3")->font().family(), QString("Times New Roman"));
    click(4);
    const auto t = *kinds.templateOf(0);
    // Exact comparison works because 14.25, 15.75 and 10.5 have exact binary values. Any rounding
    // on the way through the box would show.
    EXPECT_EQ(t.font(OrderKindTemplate::T1).size, 14.25);
    EXPECT_EQ(t.font(OrderKindTemplate::T2).size, 14.25);
    EXPECT_EQ(t.font(OrderKindTemplate::T3).size, 15.75);
    EXPECT_EQ(t.font(OrderKindTemplate::T1).name, QString("Times New Roman"));
    EXPECT_TRUE(t.font(OrderKindTemplate::T3).bold);

    // A stored 15.75 comes back as 15.75 through the box, and so does any other size.
    database.exec("UPDATE ORDER_SET SET ORDER_SET_T4_FONTSIZE = 15.75, ORDER_SET_T5_FONTSIZE = 10.5 "
                  "WHERE ORDER_SET_INDEX = 3");
    select(3);
    click(4);
    EXPECT_EQ(kinds.templateOf(3)->font(OrderKindTemplate::T4).size, 15.75);
    EXPECT_EQ(kinds.templateOf(3)->font(OrderKindTemplate::T5).size, 10.5);
}

TEST_F(frmSetOrderTest, PendingEditsAreOfferedForTheKindTheyWereMadeOn) {
    addKinds({"Восемь", "Девять", "Десять"});
    open();
    select(9);
    child<QLineEdit>("Text5")->setText("Изменённая тема");
    // Queued before the selection, because changing the kind is what raises the question.
    env.prompt.answer(ui::Answer::Yes);
    select(10);
    EXPECT_EQ(env.prompt.messages(), QStringList{kChanged});
    // When the question appears Combo1 already points at 10, yet the edit belongs to 9. Saving by
    // the combo's new position would overwrite the subject of kind 10.
    EXPECT_EQ(stored("ORDER_SET_ABOUTE", 9), QString("Изменённая тема"));
    EXPECT_EQ(stored("ORDER_SET_ABOUTE", 10), QString("Тема Десять"));
    EXPECT_EQ(child<QLineEdit>("Text5")->text(), QString("Тема Десять"));
    EXPECT_EQ(window->shownPosition(), 10);

    child<QLineEdit>("Text5")->setText("Не сохранять");
    // With No the edit is dropped: kind 10 keeps its stored subject and the window no longer
    // counts as changed.
    env.prompt.answer(ui::Answer::No);
    select(8);
    EXPECT_EQ(stored("ORDER_SET_ABOUTE", 10), QString("Тема Десять"));
    EXPECT_FALSE(window->changed());
}

TEST_F(frmSetOrderTest, ANewKindCopiesTheKindOnScreenWithItsEdits) {
    addKinds({"Восемь", "Девять"});
    // The club's letterhead is shown at its own size and goes into the new kind.
    QImage letterhead(120, 30, QImage::Format_RGB32);
    letterhead.fill(Qt::darkRed);
    QByteArray bmp;
    // The picture is encoded in memory, and its BMP bytes go straight into CLUB_HEADER as a blob.
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    letterhead.save(&buffer, "BMP");
    database.exec("UPDATE CLUB SET CLUB_HEADER = ?", {bmp});
    open();
    EXPECT_EQ(child<QLabel>("Image1")->size(), QSize(120, 30));
    select(9);
    child<QLineEdit>("Text2(0)")->setText("Заместитель директора");
    env.prompt.answer(QFont("DejaVu Serif", 13));
    click(10); // the paragraph font
    click(9);  // the basis to the left
    click(15); // the subject centred
    // Two answers for one click: the name of the new kind is asked first, then whether to save the
    // edits made on kind 9.
    env.prompt.answer(QString(" Поощрение ")).answer(ui::Answer::Yes);
    click(17);
    // Entry 0 is the font dialog opened by button 10, so the name prompt is entry 1. messages()
    // leaves both out and lists just the question.
    EXPECT_EQ(env.prompt.asked.at(1).text, QString("Название нового типа приказа:"));
    EXPECT_EQ(env.prompt.messages(), QStringList{kChanged});
    EXPECT_EQ(state.OrderKindsRevision, 1);

    const auto added = *kinds.templateOf(10);
    EXPECT_EQ(added.name, QString("Поощрение"));
    EXPECT_EQ(added.signPosition, QString("Заместитель директора"));
    EXPECT_EQ(added.font(OrderKindTemplate::T4).name, QString("DejaVu Serif"));
    EXPECT_EQ(added.font(OrderKindTemplate::T4).size, 13);
    // Alignments are stored as numbers: 0 for left, 2 for centred.
    EXPECT_EQ(added.basisAlignment, 0);
    EXPECT_EQ(added.subjectAlignment, 2);
    // Not everything is taken from the kind on screen: the caption is the club's name, the
    // document kind is 0 and the subject starts empty.
    EXPECT_EQ(added.caption, state.ClubFullName);
    EXPECT_EQ(added.documentKind, 0);
    EXPECT_TRUE(added.subject.isEmpty());
    EXPECT_EQ(added.key, QString::number(added.id));
    EXPECT_EQ(QImage::fromData(added.header).size(), QSize(120, 30));
    // The edits went into kind 9, and the new kind is on screen.
    EXPECT_EQ(stored("ORDER_SET_SIGNPOS", 9), QString("Заместитель директора"));
    EXPECT_EQ(window->shownPosition(), 10);
    EXPECT_EQ(child<QComboBox>("Combo1")->currentText(), QString("Поощрение"));
    EXPECT_TRUE(child<QLineEdit>("Text5")->text().isEmpty());

    env.prompt.asked.clear();
    // Differs from the existing "Поощрение" only in the case of its first letter, so names have to
    // be compared without regard to case, Cyrillic included.
    env.prompt.answer(QString("поощрение"));
    click(17);
    EXPECT_EQ(env.prompt.messages(), QStringList{"Тип приказа с таким названием уже существует!"});
    // Eight base kinds, two from addKinds and the one added above; the refused name adds none.
    EXPECT_EQ(kinds.list().size(), 11u);
}

TEST_F(frmSetOrderTest, DeletingAKindDropsItsEditsAndShowsTheFirstKind) {
    addKinds({"Восемь", "Девять", "Десять"});
    // Read before the deletion, since index 10 is vacant afterwards.
    const QString tenth = stored("ORDER_SET_ABOUTE", 10);
    open();
    select(9);
    child<QLineEdit>("Text5")->setText("Правка удаляемого");
    env.prompt.answer(ui::Answer::Yes);
    click(19);
    // Only the deletion is confirmed. The pending edit goes with its kind, so no question about
    // saving it may appear.
    EXPECT_EQ(env.prompt.messages(), QStringList{"Удалить тип приказа \"Девять\"?"});
    EXPECT_EQ(kinds.list().size(), 10u);
    // The indexes close up after a deletion: the kind that was 10 is now 9 and keeps its own
    // subject.
    EXPECT_EQ(stored("ORDER_SET_NAME", 9), QString("Десять"));
    EXPECT_EQ(stored("ORDER_SET_ABOUTE", 9), tenth);
    EXPECT_EQ(window->shownPosition(), 0);
    EXPECT_EQ(child<QComboBox>("Combo1")->count(), 10);
    EXPECT_FALSE(window->changed());
    EXPECT_EQ(state.OrderKindsRevision, 1);
}

TEST_F(frmSetOrderTest, FontCancelLeavesTheFontAndClosingAsks) {
    open();
    auto* basis = child<QTextEdit>("Text3");
    const QFont before = basis->font();
    click(7); // no font chosen: the dialog was cancelled
    EXPECT_EQ(env.prompt.last().title, QString("Шрифт 'Основание'"));
    EXPECT_EQ(basis->font(), before);
    // Pressing a font button marks the window as changed even when the dialog is cancelled, which
    // is why closing asks below.
    EXPECT_TRUE(window->changed());
    env.prompt.answer(ui::Answer::No);
    window->reject();
    EXPECT_EQ(env.prompt.messages(), QStringList{kChanged});

    // Nothing was carried over to the next opening.
    env.prompt.asked.clear();
    // A fresh window on the same database starts unchanged, so closing it at once asks nothing.
    open();
    EXPECT_TRUE(env.prompt.asked.isEmpty());
    window->reject();
    EXPECT_TRUE(env.prompt.asked.isEmpty());
}

TEST_F(frmSetOrderTest, TheSignatureFontGoesToBothBoxesAndIsStoredOnce) {
    open();
    env.prompt.answer(QFont("DejaVu Sans", 11));
    click(6);
    EXPECT_EQ(env.prompt.last().title, QString("Шрифт Подписи"));
    // Both signature boxes share one font, so a single choice must reach the two of them, and T2
    // is the only place it is stored.
    EXPECT_EQ(child<QLineEdit>("Text2(0)")->font().family(), QString("DejaVu Sans"));
    EXPECT_EQ(child<QLineEdit>("Text2(1)")->font().family(), QString("DejaVu Sans"));
    EXPECT_EQ(child<QLineEdit>("Text2(1)")->font().pointSizeF(), 11);
    // Here the save happens through the question on closing, not through button 4.
    env.prompt.answer(ui::Answer::Yes);
    window->reject();
    EXPECT_EQ(kinds.templateOf(0)->font(OrderKindTemplate::T2).name, QString("DejaVu Sans"));
    EXPECT_EQ(kinds.templateOf(0)->font(OrderKindTemplate::T2).size, 11);
}

TEST_F(frmSetOrderTest, AlignmentButtonsAndTextsAreStoredAsShown) {
    open();
    click(14); // subject left
    click(8);  // basis centred
    click(11); // paragraph centred
    child<QTextEdit>("Text4")->setPlainText("Первая строка\nвторая /ДАТА/");
    // alignment() also carries vertical flags, so the mask keeps just the horizontal part. The
    // casts to int give plain numbers to compare and print.
    EXPECT_EQ(int(child<QLineEdit>("Text5")->alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignLeft));
    click(4);
    const auto t = *kinds.templateOf(0);
    EXPECT_EQ(t.subjectAlignment, 0);
    EXPECT_EQ(t.basisAlignment, 2);
    EXPECT_EQ(t.paragraphAlignment, 2);
    // The box holds "\n" between lines, while the stored text uses "\r\n".
    EXPECT_EQ(t.text, QString("Первая строка\r\nвторая /ДАТА/"));
    EXPECT_FALSE(window->changed());
}

} // namespace
