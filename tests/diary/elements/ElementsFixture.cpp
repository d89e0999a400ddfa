/*
 * Sets up what the element tests run on: a fresh data file with two sections, the shared state set
 * to section "1", and an element panel whose pages sit in a tab widget of the fixture. A test
 * stores tables, elements and athletes through the helpers, which write rows straight to the
 * database, then picks an athlete with select() and works the windows. The panel gets that choice
 * through a callback, and a table list refresh asked of the hooks comes back to the same panel.
 * Answers to questions are queued before the action that asks them.
 */
#include "ElementsFixture.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>

namespace elements_test {

ElementsFixture::ElementsFixture() {
    database = core::openDataFile(env.dataFile());
    database.exec("UPDATE SECTIONS SET SECTION_NAME = 'Гимнастика' WHERE SECTION_KEY = '1'");
    const auto id =
        database.insert("SECTIONS", {"SECTION_NAME", "SECTION_SKLON"}, {"Акробатика", "акробатике"});
    section2 = QString::number(id);
    // The key is the row's own ID as text, so it can only be set once the insert has returned the
    // ID.
    database.exec("UPDATE SECTIONS SET SECTION_KEY = ? WHERE SECTION_ID = ?",
                  {section2, static_cast<long long>(id)});
    // The state is filled first because the menus and the panel both take it in their
    // constructors.
    state.SectionKEY = "1";
    state.SectionNAME = "Гимнастика";
    state.ClubKey = database.scalar("SELECT CLUB_KEY FROM CLUB").toString();
    menus = std::make_unique<frmMenuPic>(state);
    panel = std::make_unique<ElementsPanel>(state, database, hooks);
    // From here on a FillCombo7 call on the hooks refills this panel's list; while the pointer is
    // null the call is only recorded.
    hooks.panel = panel.get();
    // The pages made at once: the tests here work on them, not on when they are made.
    diary = std::make_unique<QTabWidget>();
    diary->addTab(panel->buildPerformedPage(), "Элементы");
    diary->addTab(panel->buildSetPage(), "Набор Элементов");
    diary->resize(1200, 800);
    // The first callback returns the member as it is at the time of the call, so a later select()
    // takes effect without wiring again.
    panel->wire({[this] { return shown; }, [] { return QStringLiteral("Иванова Анна Петровна"); },
                 [this] { return menus.get(); }, nullptr});
    // The popup items reach the panel, as the main window connects them.
    QObject::connect(menus->item("mnuAdd"), &QAction::triggered, panel.get(),
                     [this] { panel->mnuAdd_Click(); });
    // The panel is the context object of these connections, so Qt drops them when the panel is
    // deleted.
    QObject::connect(menus->item("mnuDelEl"), &QAction::triggered, panel.get(),
                     [this] { panel->mnuDelEl_Click(); });
    QObject::connect(menus->item("mnuAddEl"), &QAction::triggered, panel.get(),
                     [this] { panel->mnuAddEl_Click(); });
    QObject::connect(menus->item("mnuDelEl2"), &QAction::triggered, panel.get(),
                     [this] { panel->mnuDelEl2_Click(); });
}

ElementsFixture::~ElementsFixture() {
    // Members are destroyed in reverse order of declaration, which would take the diary and its
    // pages before the panel. The explicit resets turn that round: the panel goes while its pages
    // still exist.
    panel.reset();
    diary.reset();
}

void ElementsFixture::showPage(QWidget* page) {
    diary->setCurrentWidget(page);
    diary->show();
    // Qt gives keyboard focus only to widgets of the active window.
    QApplication::setActiveWindow(diary.get());
}

ElementsFixture::StoredTable ElementsFixture::table(const QString& name, const db::Value& sections,
                                                    const db::Value& description) {
    const auto id = database.insert("SYM_SET", {"SYM_SET_NAME", "SYM_SET_SECTIONS", "SYM_SET_DISCR"},
                                    {name, sections, description});
    // The number is made equal to the ID, which is known only after the insert. Elements refer to
    // their table by this number.
    database.exec("UPDATE SYM_SET SET SYM_SET_INDEX = SYM_SET_ID WHERE SYM_SET_ID = ?",
                  {static_cast<long long>(id)});
    return {id, id};
}

std::int64_t ElementsFixture::element(std::int64_t tableNumber, const QString& name, const QString& score,
                                      const QByteArray& symbol, const QByteArray& picture) {
    return database.insert("SYMBOLES",
                           {"SYMBOLES_TAB", "SYMBOLES_SECTION", "SYMBOLES_NAME", "SYMBOLES_BALL",
                            "SYMBOLES_SYMBOL", "SYMBOLES_PICTURE"},
                           {static_cast<long long>(tableNumber), "1", name, score,
                            symbol.isEmpty() ? db::Value() : db::Value(symbol),
                            picture.isEmpty() ? db::Value() : db::Value(picture)});
}

QString ElementsFixture::athlete(const QString& name, const QString& key) {
    const auto id = database.insert("GIRLS", {"GIRL_NAME", "GIRL_SECTION"}, {name, "1"});
    const QString k = key.isEmpty() ? QString::number(id) : key;
    database.exec("UPDATE GIRLS SET GIRL_KEY = ? WHERE ID = ?", {k, static_cast<long long>(id)});
    return k;
}

void ElementsFixture::select(const QString& name) {
    const auto r = database.queryOne("SELECT ID FROM GIRLS WHERE GIRL_NAME = ?", {name});
    if (!r) {
        shown.reset();
        return;
    }
    // The athlete is identified by row ID, not by GIRL_KEY: one stored with the key "77" is still
    // shown under its ID.
    shown = elements::ShownAthlete{r->at(0).toString(), name};
}

std::int64_t ElementsFixture::setRow(std::int64_t elementId, const QString& girlKey, std::int64_t tableNumber,
                                     int kind) {
    return database.insert(
        "DIARY_SYM", {"DIARY_SYM_CODE", "DIARY_SYM_GIRL", "DIARY_SYM_TYPE", "DIARY_SYM_WANTED"},
        {static_cast<long long>(elementId), girlKey, static_cast<long long>(tableNumber), kind});
}

std::int64_t ElementsFixture::performedRow(std::int64_t elementId, const QString& girlKey,
                                           const QString& date, const db::Value& errors) {
    return database.insert("DIARY_EL", {"DIARY_EL_CODE", "DIARY_EL_GIRL", "DIARY_EL_DATE", "DIARY_EL_ERR"},
                           {static_cast<long long>(elementId), girlKey, date, errors});
}

QByteArray ElementsFixture::bitmap(int w, int h, const QColor& colour) {
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it is filled before it is saved.
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

long long ElementsFixture::count(const QString& sql, const std::vector<db::Value>& params) {
    return database.scalar(sql, params).toInt();
}

db::Value ElementsFixture::value(const QString& sql, const std::vector<db::Value>& params) {
    return database.scalar(sql, params);
}

QStringList ElementsFixture::column(const QString& sql, const std::vector<db::Value>& params) {
    return database.column(sql, params);
}

void ElementsFixture::answer(ui::Answer a) {
    env.prompt.answer(a);
}

void ElementsFixture::answerText(const QString& text) {
    env.prompt.answer(text);
}

} // namespace elements_test
