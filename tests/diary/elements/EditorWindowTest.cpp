/*
 * Works the element editor through its buttons and boxes and checks what reaches the database, the
 * catalogue's grid and the screen. The editor is built on an open catalogue window: the grid's
 * current row names the element, and state.frmSymboles.AddEl says whether a new one is added
 * instead, so both are set first. TextChanged and PictureChanged mark unsaved edits; saving clears
 * them, and moving or closing asks while an edit is marked. Questions and file choices come from
 * answers queued before the click that needs them.
 */
#include "ElementsFixture.h"

#include "diary/elements/ElementPicture.h"
#include "diary/elements/ImageFit.h"
#include "diary/elements/ScoreBox.h"
#include "diary/elements/frmEditSym.h"
#include "diary/elements/frmSymboles.h"
#include "support/DropText.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace elements;
using ui::Answer;

namespace {

// One table with three elements, which gives the "из 3" of the editor's label. Only `split` has
// pictures; `ring` and `jump` start with NULL in both picture fields.
class EditorWindowTest : public elements_test::ElementsFixture {
protected:
    EditorWindowTest() {
        jumps = table("Прыжки");
        split = element(jumps.number, "Шпагат", "1,5", bitmap(100, 20), bitmap(150, 150));
        ring = element(jumps.number, "Кольцо", "0,3");
        jump = element(jumps.number, "Прыжок", "0,5");
        panel->FillCombo7();
        // The panel's list has to be filled first, as the catalogue takes its table from it.
        catalogue = std::make_unique<frmSymboles>(*panel);
    }
    // The catalogue was built on the base fixture's panel, so it goes while the panel still
    // exists. The editors are locals of the tests and are gone by then.
    ~EditorWindowTest() override { catalogue.reset(); }
    void current(int row) { catalogue->MSFlexGrid1->setCurrentCell(row - 1, 1); }
    QString cell(int row, int column) const {
        const QTableWidgetItem* it = catalogue->MSFlexGrid1->item(row - 1, column);
        return it ? it->text() : QString();
    }
    // A column name cannot be a bound parameter, so it is put into the text of the query. NULL
    // comes back as an empty array; tests that care about NULL ask the value itself.
    QByteArray blob(const char* field, std::int64_t id) {
        return value(QStringLiteral("SELECT %1 FROM SYMBOLES WHERE ID = ?").arg(QLatin1String(field)),
                     {static_cast<long long>(id)})
            .toBlob();
    }
    // AddEl is set before the editor is built, and the window is shown because its child widgets
    // count as visible only inside a shown window.
    std::unique_ptr<frmEditSym> editor(bool adding) {
        state.frmSymboles.AddEl = adding;
        auto e = std::make_unique<frmEditSym>(*catalogue);
        e->show();
        return e;
    }
    QString pictureFile(const QString& name, int w, int h) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = env.path(name);
        image.save(path); // in the format its extension names
        return path;
    }
    StoredTable jumps;
    std::int64_t split = 0, ring = 0, jump = 0;
    std::unique_ptr<frmSymboles> catalogue;
    ui::ScriptedPrompt& prompt = env.prompt;
};

TEST_F(EditorWindowTest, AddingStoresTheElementInTheTableAndTheCataloguesFirstFreeRow) {
    auto e = editor(true);
    // A new element has no place among the stored ones yet, so the four moves are off.
    for (QToolButton* b : e->Command4)
        EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(e->Label1->text(), "");
    EXPECT_EQ(e->Text1->toPlainText(), "");
    e->Text1->insertPlainText("Сальто");
    QTest::keyClicks(e->Text2, "1.5/a 7");
    // The point turns into a comma, and the slash, the letter and the space are dropped: "1.5/a 7"
    // leaves "1,57".
    EXPECT_EQ(e->Text2->text(), "1,57");
    EXPECT_TRUE(e->TextChanged);
    e->Command1[0]->click();
    EXPECT_FALSE(e->isVisible()) << "adding closes after the save";

    const auto added = database.queryOne("SELECT ID, SYMBOLES_TAB, SYMBOLES_SECTION, SYMBOLES_CLUB, "
                                         "SYMBOLES_BALL, SYMBOLES_SYMBOL FROM SYMBOLES "
                                         "WHERE SYMBOLES_NAME = 'Сальто'");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->at(1).toInt(), jumps.number);
    EXPECT_EQ(added->at(2).toString(), "1");
    EXPECT_EQ(added->at(3).toString(), state.ClubKey);
    EXPECT_EQ(added->at(4).toString(), "1,57");
    EXPECT_TRUE(added->at(5).isNull()) << "no picture was given";
    // Three elements fill rows 1 to 3, so the new one lands in row 4, which is the grid's row 3,
    // and MaxRow goes from 4 to 5.
    EXPECT_EQ(cell(4, frmSymboles::ColName), "Сальто");
    EXPECT_EQ(cell(4, frmSymboles::ColId), added->at(0).toString());
    EXPECT_EQ(state.frmSymboles.MaxRow, 5);
    EXPECT_EQ(catalogue->MSFlexGrid1->currentRow(), 3);
}

// What is dropped or pasted into the score box passes its key rule.
TEST_F(EditorWindowTest, TheScoreBoxTakesDroppedAndPastedTextAsTypedKeys) {
    auto e = editor(true);
    EXPECT_TRUE(testenv::dropText(e->Text2, "ab1.5/7"));
    EXPECT_EQ(e->Text2->text(), "1,57");
    // The paste replaces the selection; otherwise the new text would join the dropped "1,57".
    e->Text2->selectAll();
    QGuiApplication::clipboard()->setText("2.5 балла");
    QTest::keyClick(e->Text2, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->Text2->text(), "2,5");
}

TEST_F(EditorWindowTest, EditingLoadsTheRowAndSavesOnlyWhatChanged) {
    current(1);
    auto e = editor(false);
    EXPECT_EQ(e->Label1->text(), "1 из 3");
    EXPECT_EQ(e->Text1->toPlainText(), "Шпагат");
    EXPECT_EQ(e->Text2->text(), "1,5");
    // Filling the boxes from the row must not count as an edit, or leaving an untouched element
    // would ask to save it.
    EXPECT_FALSE(e->TextChanged);
    EXPECT_EQ(e->image(0).size(), QSize(100, 20));
    // A pixel is 15 twips, so 100 x 20 pixels are 1500 x 300. The picture is centred on (1027,
    // 247), the middle of its box, which puts its corner at (277, 97).
    EXPECT_EQ(e->imageTwips(0), QRect(1027 - 750, 247 - 150, 1500, 300));

    // The raw bytes are kept for comparison: a save of changed text alone must leave both pictures
    // exactly as stored, not encode them again.
    const QByteArray symbol = blob("SYMBOLES_SYMBOL", split);
    const QByteArray picture = blob("SYMBOLES_PICTURE", split);
    e->Text1->setPlainText("Шпагат продольный");
    e->Command1[0]->click();
    EXPECT_TRUE(e->isVisible()) << "editing stays open";
    EXPECT_EQ(
        value("SELECT SYMBOLES_NAME FROM SYMBOLES WHERE ID = ?", {static_cast<long long>(split)}).toString(),
        "Шпагат продольный");
    EXPECT_EQ(blob("SYMBOLES_SYMBOL", split), symbol);
    EXPECT_EQ(blob("SYMBOLES_PICTURE", split), picture);
    EXPECT_EQ(cell(1, frmSymboles::ColName), "Шпагат продольный");

    // Clearing the symbol empties its field and writes the picture as shown.
    e->Command2[3]->click();
    EXPECT_TRUE(e->PictureChanged);
    // Shape1 marks an empty picture place: it appears for the cleared symbol and stays hidden for
    // the picture that is still there.
    EXPECT_TRUE(e->Shape1[0]->isVisible());
    EXPECT_FALSE(e->Shape1[1]->isVisible());
    e->Command1[0]->click();
    EXPECT_TRUE(
        value("SELECT SYMBOLES_SYMBOL FROM SYMBOLES WHERE ID = ?", {static_cast<long long>(split)}).isNull());
    // The picture was written anew, so its bytes may differ; the size after decoding is compared
    // instead.
    EXPECT_EQ(ElementPicture::fromStored(blob("SYMBOLES_PICTURE", split), ImageFit::box(1)).size(),
              QSize(150, 150));
    EXPECT_FALSE(e->PictureChanged);
    // Both saves updated the same row, and none was inserted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SYMBOLES"), 3);
}

TEST_F(EditorWindowTest, ALoadedPictureIsMadeSmallerInProportionWhereItIsTooLargeAndStoredSo) {
    current(2);
    auto e = editor(false);
    // 3000 x 300 twips, read at the whole pixels of its box's 2055 x 205.5.
    prompt.answer(pictureFile("wide.png", 200, 20));
    e->Command2[0]->click();
    EXPECT_EQ(prompt.last().title, "Open");
    EXPECT_EQ(prompt.last().detail, "Файлы изображения (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff)");
    // The factor is 2055 / 3000 = 0.685, so 20 pixels become 13.7, rounded to 14, or 210 twips.
    // The top is 247 - 105 = 142, and the left edge is 0 as the full width is used.
    EXPECT_EQ(e->imageTwips(0), QRect(0, 142, 2055, 210));
    // The same place in pixels: 2055 / 15 = 137 wide, and 142 / 15 = 9.47 gives a top of 9.
    EXPECT_EQ(e->Image1[0]->geometry(), QRect(0, 9, 137, 14));
    EXPECT_TRUE(e->PictureChanged);
    e->Command1[0]->click();
    EXPECT_EQ(ElementPicture::fromStored(blob("SYMBOLES_SYMBOL", ring), ImageFit::box(0)).size(),
              QSize(137, 14));
    // PictureChanged covers both pictures, but a place that shows none is still written as NULL.
    EXPECT_TRUE(
        value("SELECT SYMBOLES_PICTURE FROM SYMBOLES WHERE ID = ?", {static_cast<long long>(ring)}).isNull());

    // A file that is no picture changes nothing.
    QFile text(env.path("note.bmp"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    prompt.answer(env.path("note.bmp"));
    // Command2[0] and [3] acted on the symbol; from [4] on the buttons act on the second picture.
    // The file has a picture's extension, so it is its content that gets it refused.
    e->Command2[4]->click();
    EXPECT_EQ(prompt.messages(), QStringList{"Ошибка 481, недопустимый формат изображения."});
    EXPECT_EQ(prompt.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(e->image(1).isNull());
    // The save above cleared the mark, and a refused file must not set it again.
    EXPECT_FALSE(e->PictureChanged);
}

TEST_F(EditorWindowTest, PastingTakesTheClipboardsPictureAndNothingElse) {
    current(2);
    auto e = editor(false);
    QGuiApplication::clipboard()->setText("текст");
    e->Command2[5]->click();
    EXPECT_FALSE(e->PictureChanged) << "no picture on the clipboard: the image stays";
    QImage copied(30, 40, QImage::Format_RGB32);
    copied.fill(Qt::yellow);
    QGuiApplication::clipboard()->setImage(copied);
    e->Command2[5]->click();
    EXPECT_TRUE(e->PictureChanged);
    EXPECT_EQ(e->image(1).size(), QSize(30, 40));
    // Matters for the next step too: with the clipboard empty, the 30 x 40 picture found there
    // afterwards can only have come from the editor.
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull()) << "the clipboard is emptied";
    e->Command2[6]->click();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(30, 40));
}

TEST_F(EditorWindowTest, NavigationAsksAboutChangesAndStopsAtTheEnds) {
    current(1);
    auto e = editor(false);
    e->Command4[0]->click(); // "Предыдущий" on the first
    EXPECT_EQ(e->Label1->text(), "1 из 3");
    e->Command4[1]->click();
    EXPECT_EQ(e->Label1->text(), "2 из 3");
    EXPECT_EQ(e->Text1->toPlainText(), "Кольцо");
    // The catalogue's current row follows the editor, so both stay on the same element.
    EXPECT_EQ(catalogue->MSFlexGrid1->currentRow(), 1);

    e->Text2->setText("0,4");
    // Cancel stops the move and keeps the typed score, which the Yes below then stores before
    // moving on.
    answer(Answer::Cancel);
    e->Command4[3]->click();
    EXPECT_EQ(e->Label1->text(), "2 из 3");
    EXPECT_EQ(prompt.messages(), QStringList{"Элемент изменен. Сохранить изменения?"});
    EXPECT_EQ(prompt.last().buttons, ui::Buttons::YesNoCancel);
    answer(Answer::Yes);
    e->Command4[3]->click();
    EXPECT_EQ(e->Label1->text(), "3 из 3");
    EXPECT_EQ(
        value("SELECT SYMBOLES_BALL FROM SYMBOLES WHERE ID = ?", {static_cast<long long>(ring)}).toString(),
        "0,4");

    // On the last element an answered No leaves the edits on screen, unmarked.
    e->Text1->setPlainText("Прыжок в кольцо");
    answer(Answer::No);
    // There is no next element to load, so the boxes keep the typed text, while the No has cleared
    // its mark.
    e->Command4[1]->click();
    EXPECT_EQ(e->Text1->toPlainText(), "Прыжок в кольцо");
    EXPECT_FALSE(e->TextChanged);
    // With the mark cleared this move asks nothing and the typed name is lost; the stored one is
    // unchanged.
    e->Command4[2]->click();
    EXPECT_EQ(e->Label1->text(), "1 из 3");
    EXPECT_EQ(
        value("SELECT SYMBOLES_NAME FROM SYMBOLES WHERE ID = ?", {static_cast<long long>(jump)}).toString(),
        "Прыжок");
}

TEST_F(EditorWindowTest, ClosingAsksAndCancelKeepsTheWindow) {
    current(1);
    auto e = editor(false);
    e->Text1->setPlainText("Другое");
    answer(Answer::Cancel);
    e->Command1[1]->click();
    EXPECT_TRUE(e->isVisible());
    answer(Answer::No);
    // Escape closes the same way as Command1[1]: it asks first, and after a No the window goes
    // without saving.
    QTest::keyClick(e.get(), Qt::Key_Escape);
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(
        value("SELECT SYMBOLES_NAME FROM SYMBOLES WHERE ID = ?", {static_cast<long long>(split)}).toString(),
        "Шпагат");
    // One question for each attempt to close; the closing itself does not ask again.
    EXPECT_EQ(prompt.messages().size(), 2);
}

} // namespace
