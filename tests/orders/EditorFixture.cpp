/*
 * Seeds a data file for the editor tests and drives the editor window through its widgets. The
 * constructor writes the section, coaches, groups, bases and athletes; the add helpers for groups,
 * coaches and athletes put the section key in front of the given fields and end in addRow. The
 * widget helpers use the window that open() creates, so a test calls open() before add, shownRows
 * or selectOrderRow. Tests may add or change rows before that call, to have the editor load them.
 */
#include "EditorFixture.h"

#include <QComboBox>
#include <QToolButton>
#include <QTreeWidget>

namespace orders_test {

// The data file path comes from env, so env must stay declared before database in the class:
// members are built in declaration order.
EditorFixture::EditorFixture() : database(core::openDataFile(env.dataFile())) {
    env.fixToday(QDate(2024, 9, 2));
    database.exec("UPDATE SECTIONS SET SECTION_NAME = 'Художественная гимнастика', "
                  "SECTION_SKLON = 'художественной гимнастике'");
    // Must come before the add calls below, which write this key into their rows.
    state.SectionKEY = database.scalar("SELECT SECTION_KEY FROM SECTIONS").toString();
    state.SectionNAME = "Художественная гимнастика";
    state.SectionSKLON = "художественной гимнастике";
    orlovaId = addCoach("Орлова Ольга Ивановна",
                        {{"COACH_SET_FROM", "Орловой О.И."}, {"COACH_SET_TO", "Орловой О.И."}});
    // Explicit nulls, because leaving the forms out would make addCoach write the name into them.
    // This coach tests the fallback for a form that was never stored.
    petrovId =
        addCoach("Петров Павел Сергеевич", {{"COACH_SET_FROM", db::Value()}, {"COACH_SET_TO", db::Value()}});
    youngId = addGroup("Младшая", {{"GROUP_SET_TO", "младшую группу"},
                                   {"GROUP_SET_FROM", "младшей группы"},
                                   {"GROUP_SET_FULLNAME", "начальной подготовки"},
                                   {"GROUP_SET_COACH_FROM", "Орловой О.И."},
                                   {"GROUP_SET_COACH_TO", "Орловой О.И."},
                                   {"GROUP_SET_BASE", "Зал А"}});
    // No GROUP_SET_FULLNAME and an empty base, so this group covers missing details while
    // "Младшая" has them filled.
    olderId = addGroup("Старшая", {{"GROUP_SET_TO", "старшую группу"},
                                   {"GROUP_SET_FROM", "старшей группы"},
                                   {"GROUP_SET_COACH_FROM", "Петров Павел Сергеевич"},
                                   {"GROUP_SET_COACH_TO", "Петров Павел Сергеевич"},
                                   {"GROUP_SET_BASE", ""}});
    // Index order is the reverse of name order, so a test can tell which of the two a list
    // follows.
    addRow("BASE_SET", {{"BASE_SET_NAME", "Зал Б"}, {"BASE_SET_INDEX", 0}});
    addRow("BASE_SET", {{"BASE_SET_NAME", "Зал А"}, {"BASE_SET_INDEX", 1}});
    addAthlete("Иванова Анна Петровна", "1",
               {{"GIRL_EXIST", 1},
                {"GIRL_DOB", "2015-03-04"},
                {"GIRL_GROUP", "Младшая"},
                {"GIRL_1UN", "5 от 01.01.2023"}});
    addAthlete("Смирнов Павел Олегович", "2", {{"GIRL_EXIST", 1}, {"GIRL_DOB", "2012-11-30"}});
    addAthlete("Кузнецова Мария Ильинична", "3", {{"GIRL_EXIST", 1}});
    addAthlete("Ёлкина Вера", "4", {{"GIRL_EXIST", 0}, {"GIRL_DOB", "2016-01-02"}});
}

// Splits the pairs into two lists in step, since insert matches names and values by position. The
// result of insert is passed on as the row's id.
std::int64_t EditorFixture::addRow(const QString& table, const Fields& fields) const {
    QStringList names;
    std::vector<db::Value> values;
    for (const auto& [n, v] : fields) {
        names << n;
        values.push_back(v);
    }
    return database.insert(table, names, values);
}

// Groups get order index 0, so they tie on it unless a test writes the rows another way.
std::int64_t EditorFixture::addGroup(const QString& name, Fields more) const {
    more.insert(more.begin(),
                {{"GROUP_SECTION", state.SectionKEY}, {"GROUP_SET_NAME", name}, {"GROUP_SET_INDEX", 0}});
    return addRow("GROUP_SET", more);
}

std::int64_t EditorFixture::addCoach(const QString& name, Fields more) const {
    Fields fields{{"COACH_SECTION", state.SectionKEY}, {"COACH_SET_NAME", name}, {"COACH_SET_INDEX", -1}};
    bool formsGiven = false;
    // Looking for COACH_SET_FROM alone decides for both forms, so a caller that gives one must
    // give the other. A null value counts as given.
    for (const auto& f : more)
        formsGiven = formsGiven || f.first == QLatin1String("COACH_SET_FROM");
    if (!formsGiven) {
        fields.push_back({"COACH_SET_FROM", name});
        fields.push_back({"COACH_SET_TO", name});
    }
    fields.insert(fields.end(), more.begin(), more.end());
    return addRow("COACH_SET", fields);
}

std::int64_t EditorFixture::addAthlete(const QString& name, const QString& key, Fields more) const {
    more.insert(more.begin(), {{"GIRL_SECTION", state.SectionKEY}, {"GIRL_NAME", name}, {"GIRL_KEY", key}});
    return addRow("GIRLS", more);
}

int EditorFixture::count(const QString& table, const QString& where,
                         const std::vector<db::Value>& params) const {
    // Table and condition go in as text, while params are bound to the question marks in the
    // condition. The two-argument arg() replaces both markers in one pass, so a "%1" inside the
    // condition, as in a LIKE pattern, stays intact.
    return static_cast<int>(
        database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), params)
            .toInt());
}

bool EditorFixture::open() {
    orders::frmPrintOrder::Context context{database, state, hooks};
    // On a second call the new window is built before the old one is destroyed.
    window = std::make_unique<orders::frmPrintOrder>(context);
    return window->Form_Load();
}

void EditorFixture::add(const QStringList& names) {
    // Names that are not in the list are passed over without a failure, so a test should check
    // shownRows afterwards. Rows ticked earlier stay ticked, and click() runs the button's handler
    // before it returns.
    QTreeWidget* list = window->ListView1;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (names.contains(list->topLevelItem(i)->text(0)))
            list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    window->Command2[0]->click();
}

QStringList EditorFixture::shownRows() const {
    QStringList out;
    QTreeWidget* list = window->ListView2;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(1) + u'|' + list->topLevelItem(i)->text(0);
    return out;
}

void EditorFixture::selectOrderRow(int row) {
    window->ListView2->setCurrentItem(window->ListView2->topLevelItem(row));
}

// findText matches the whole text, case included. A failed ASSERT leaves this function but not the
// calling test, which goes on with the old selection. Choosing the current entry again emits no
// change signal.
void EditorFixture::choose(QComboBox* list, const QString& text) {
    const int i = list->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    list->setCurrentIndex(i);
}

} // namespace orders_test
