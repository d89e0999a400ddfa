// The diary tab as the main window holds it: its pages, the button array and
// its dispatcher, the fills for the athlete shown and the saves of each page.
#include "DiaryFixture.h"

#include "competitions/ListRows.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "diary/AnalysisPage.h"
#include "diary/DatedEntries.h"
#include "diary/DatedTable.h"
#include "diary/DiaryLinks.h"
#include "diary/DiaryPanel.h"
#include "diary/DiaryTexts.h"
#include "diary/EntryPage.h"
#include "diary/PhysicalForm.h"
#include "diary/PhysicalFormPage.h"
#include "diary/TextPages.h"
#include "diary/elements/ElementsPanel.h"
#include "diary/frmAddWorkout.h"
#include "platform/office/WordDocument.h"
#include "support/CompoundFiles.h"
#include "support/HostileFiles.h"
#include "support/OfficeFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include <sqlite3.h>

using namespace diary;
using namespace diary_test;

namespace {

// Notes the name of each hook called, in order. Tests compare the whole list, so a hook called
// twice or out of turn fails them as well as one left out.
class RecordingHooks : public MainHooks {
public:
    QStringList calls;
    void FillEvent() override { calls << QStringLiteral("FillEvent"); }
    void FormatFlexGrid5() override { calls << QStringLiteral("FormatFlexGrid5"); }
    void ToExcelVisits() override { calls << QStringLiteral("ToExcelVisits"); }
};

// The athlete list of the main window, as the diary sees it.
class ListLinks : public DiaryLinks {
public:
    std::vector<qint64> ids;
    qint64 selected = 0;
    QString name = QStringLiteral("Иванова Анна");
    int resultWindows = 0;
    std::function<void()> onResultWindow; // what the user does in the window
    int athleteCount() const override { return static_cast<int>(ids.size()); }
    // An empty list has no selection, whatever selected still holds. A test can therefore clear
    // ids alone to leave nobody listed.
    std::optional<qint64> selectedAthleteId() const override {
        return ids.empty() ? std::nullopt : std::optional<qint64>(selected);
    }
    QString athleteName() const override { return name; }
    // The callback runs inside this call, while the click that opened the window is still being
    // handled; what the diary does after the window closes sees the changes made there.
    void openResultWindow() override {
        ++resultWindows;
        if (onResultWindow)
            onResultWindow();
    }
};

// The diary over the fixture's data file, as the main window holds it at
// start: no page made yet.
class LazyDiaryTest : public DiaryFixture {
protected:
    // The day is set first because the analysis period preselected by SetPeriod comes from it:
    // 15.03.2024 gives the season 01.09.2023 to 31.05.2024. The elements panel is made before the
    // diary panel, which takes a reference to it.
    LazyDiaryTest() {
        env.fixToday(QDate(2024, 3, 15));
        state.SectionNAME = QStringLiteral("Художественная гимнастика");
        elements = std::make_unique<ElementsPanel>(state, database, hooks);
        panel = std::make_unique<DiaryPanel>(state, database, hooks, *elements);
        panel->setLinks(&links);
        // Takes the place of the date dialog. It records the date it is offered; an empty chosen
        // is a cancelled dialog and leaves the state as it was, anything else comes back as the
        // date picked.
        panel->setDateChooser([this](MainState& s, const QString& dateText) {
            chooserCalls << dateText;
            if (!chosen.isEmpty()) {
                s.AddSuccess = true;
                s.AddDate = chosen;
            }
        });
        panel->SetPeriod();
        QObject::connect(panel.get(), &DiaryPanel::pageBuilt, [this](int page) { built << page; });
    }
    ~LazyDiaryTest() override {
        // The diary panel lets go of the links and is destroyed before the elements panel it
        // refers to.
        panel->setLinks(nullptr);
        panel.reset();
        elements.reset();
    }
    // The athlete becomes the list's only, selected one, and the diary shows her.
    void show(qint64 id) {
        links.ids = {id};
        links.selected = id;
        // FillDiary brings in the athlete's data and CheckLV1 then enables the pages by whether
        // the list holds anyone. Pages not made yet have to catch up on both when they are built.
        panel->FillDiary();
        panel->CheckLV1();
    }
    // Null for a control of a page not made yet.
    template <class T> T* find(const QString& name) const { return panel->SSTab2->findChild<T*>(name); }

    MainState state;
    RecordingHooks hooks;
    ListLinks links;
    std::unique_ptr<ElementsPanel> elements;
    std::unique_ptr<DiaryPanel> panel;
    QList<int> built;
    QStringList chooserCalls;
    QString chosen;
};

// The pages themselves: made at once, as after the user has looked at each.
class DiaryPanelTest : public LazyDiaryTest {
protected:
    DiaryPanelTest() {
        for (int page = 0; page < DiaryPanel::kPages; ++page)
            panel->buildPage(page);
    }
    // An ASSERT cannot be used in a function that returns a value, so a control not found is
    // reported here and comes back null.
    template <class T> T* child(const QString& name) const {
        T* w = find<T>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Goes through the button itself, which ignores a click while it is disabled, whereas
    // Command10_Click calls the dispatcher directly. A failed ASSERT ends this helper and the test
    // carries on.
    void click(int index) {
        QAbstractButton* b = panel->Command10(index);
        ASSERT_NE(b, nullptr) << index;
        b->click();
    }
};

} // namespace

// Nothing of a page is made until it is shown or a button or document of its
// own needs it; it is then filled for the athlete shown, and enabled as the
// pages made before it are.
TEST_F(LazyDiaryTest, APageIsMadeWhenFirstNeededAndShowsTheAthleteShown) {
    const qint64 id = addAthlete("Петрова", "012");
    DiaryTexts::save(database, "012", DiaryTexts::Notes, "заметка");
    DiaryTexts::save(database, "012", DiaryTexts::Ofp, "ОФП");
    // The athlete is shown while no page exists, so there is nothing to fill yet; a page made
    // later has to show her texts from the start.
    show(id);
    for (int page = 0; page < DiaryPanel::kPages; ++page)
        EXPECT_FALSE(panel->isPageBuilt(page)) << page;
    EXPECT_EQ(panel->MSFlexGrid3, nullptr);
    EXPECT_EQ(find<QWidget>("Text11"), nullptr);

    // Brought to the front: made, filled, enabled.
    panel->SSTab2->setCurrentIndex(DiaryPanel::Notes);
    ASSERT_NE(find<QPlainTextEdit>("Text11"), nullptr);
    EXPECT_EQ(find<QPlainTextEdit>("Text11")->toPlainText(), "заметка");
    EXPECT_TRUE(find<QWidget>("Picture8")->isEnabled());
    EXPECT_FALSE(state.DiaryTextChanged) << "the fill is no change";
    EXPECT_EQ(built, QList<int>{DiaryPanel::Notes});

    // A button of a page not shown makes that page; the dispatcher acts on it.
    panel->Command10_Click(24); // clears "Комплексы ОФП и СФП"
    ASSERT_TRUE(panel->isPageBuilt(DiaryPanel::Ofp));
    EXPECT_EQ(find<QPlainTextEdit>("Text12")->toPlainText(), "");
    EXPECT_TRUE(state.DiaryTextChanged);

    // The grid pages and the element pages alike.
    EXPECT_NE(panel->Command10(58), nullptr);
    EXPECT_NE(panel->MSFlexGrid4, nullptr);
    // Asking for a button is enough to make its page: 58 belongs to the trainings, 46 to the
    // element set.
    EXPECT_NE(panel->Command10(46), nullptr);
    EXPECT_TRUE(panel->isPageBuilt(DiaryPanel::ElementSet));
    // Pages stand here in the order they were made, one entry each, so a page built twice would
    // show. The four here and the seven below make up the eleven.
    EXPECT_EQ(built, (QList<int>{DiaryPanel::Notes, DiaryPanel::Ofp, DiaryPanel::Trainings,
                                 DiaryPanel::ElementSet}));
    for (int page : {DiaryPanel::Important, DiaryPanel::Analysis, DiaryPanel::Form, DiaryPanel::Apparatus,
                     DiaryPanel::Performed, DiaryPanel::Kpp, DiaryPanel::Kh})
        EXPECT_FALSE(panel->isPageBuilt(page)) << page;
}

// A page whose first build met a data file held by another program says so
// and stays empty (nothing to type over rows never read); shown again once
// the file is free, it is built and shows the athlete.
TEST_F(LazyDiaryTest, APageWhoseFirstBuildFailedIsBuiltWhenShownAgain) {
    state.SectionKEY = QStringLiteral("1");
    const qint64 id = addAthlete("Петрова", "012");
    addResult("012", "Кубок города", "2024-01-10");
    PhysicalForm::Year year{};
    year[0][PhysicalForm::Height] = QStringLiteral("120.5");
    PhysicalForm::save(database, "012", "2024", year);
    database.insert("SYM_SET", {"SYM_SET_NAME", "SYM_SET_INDEX", "SYM_SET_SECTIONS"},
                    {QStringLiteral("Прыжки"), 1, QStringLiteral("#1#")});
    DiaryTexts::save(database, "012", DiaryTexts::Notes, "заметка");
    ElementsPanel::Wiring wiring;
    wiring.athlete = [id] { return elements::ShownAthlete{QString::number(id), QStringLiteral("Петрова")}; };
    elements->wire(wiring);
    show(id);
    sqlite3_busy_timeout(database.handle(), 0); // the user is told at once, not after five seconds

    struct Case {
        int page;
        std::function<bool()> showsTheAthlete;
    };
    // Each case names a sign that its page was built or filled. The controls are looked up when
    // the sign is checked, because before that the page, and so the pointer, does not exist.
    const Case cases[] = {
        {DiaryPanel::Analysis, [this] { return panel->ListView5->topLevelItemCount() == 1; }},
        {DiaryPanel::Form, [this] { return find<QLineEdit>("Text14(0)")->text() == "120.5"; }},
        {DiaryPanel::Performed, [this] { return elements->DTPicker5->date() == QDate(2024, 3, 15); }},
        {DiaryPanel::ElementSet, [this] { return elements->Combo7[0]->currentText() == "Прыжки"; }},
        {DiaryPanel::Trainings, [this] { return panel->MSFlexGrid4 != nullptr; }},
        {DiaryPanel::Notes, [this] { return find<QPlainTextEdit>("Text11")->toPlainText() == "заметка"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(panel->SSTab2->tabText(c.page).toStdString());
        QWidget* holder = panel->SSTab2->widget(c.page);
        env.prompt.asked.clear();
        {
            // A second connection plays the other program. Its exclusive lock keeps the panel's
            // connection from reading until the ROLLBACK at the end of this block.
            db::Database other(database.path());
            other.execScript("BEGIN EXCLUSIVE");
            panel->SSTab2->setCurrentIndex(c.page);
            ASSERT_EQ(env.prompt.messages().size(), 1);
            EXPECT_TRUE(
                env.prompt.messages().first().startsWith("Ошибка 5 Файл данных занят другой программой"))
                << env.prompt.messages().first().toStdString();
            EXPECT_FALSE(panel->isPageBuilt(c.page));
            EXPECT_TRUE(holder->findChildren<QWidget*>().isEmpty()) << "the tab stays empty";
            other.execScript("ROLLBACK");
        }
        // A tab widget reports a change only when the index differs, and the page that failed is
        // still the current one. Going to another tab first makes the return a real change and
        // starts the second build.
        panel->SSTab2->setCurrentIndex(DiaryPanel::Important);
        panel->SSTab2->setCurrentIndex(c.page);
        EXPECT_TRUE(panel->isPageBuilt(c.page));
        EXPECT_FALSE(holder->findChildren<QWidget*>().isEmpty());
        EXPECT_TRUE(c.showsTheAthlete());
        EXPECT_EQ(env.prompt.messages().size(), 1) << "nothing more to say";
        // A failed build sends no pageBuilt, so the two attempts leave one entry.
        EXPECT_EQ(built.count(c.page), 1);
    }
}

TEST_F(LazyDiaryTest, APageMadeWithNobodyListedIsDisabledAndEmpty) {
    // The data file does hold an athlete with a text; just the list is empty. The page must go by
    // the list and show nothing.
    DiaryTexts::save(database, QString::number(addAthlete("Петрова")), DiaryTexts::Important, "важное");
    panel->FillDiary();
    panel->CheckLV1();
    // The first page is in front from the start, so no tab change announces it; tabShown makes it.
    panel->tabShown();
    ASSERT_TRUE(panel->isPageBuilt(DiaryPanel::Important));
    EXPECT_FALSE(find<QWidget>("Picture7")->isEnabled());
    EXPECT_EQ(find<QPlainTextEdit>("Text10")->toPlainText(), "");
    panel->SaveDiaryPending(); // nothing made holds anything
    EXPECT_TRUE(env.prompt.asked.isEmpty());
}

TEST_F(DiaryPanelTest, ElevenPagesInTheirOrderAndTheButtonsOfEach) {
    const QStringList titles{"Важная информация",
                             "Анализ соревнований",
                             "Физическая форма",
                             "Тренировки",
                             "Предметная подготовка",
                             "Элементы",
                             "Комплексы предметной подготовки",
                             "Комплексы Хореографии",
                             "Комплексы ОФП и СФП",
                             "Набор Элементов",
                             "Заметки"};
    ASSERT_EQ(panel->SSTab2->count(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_EQ(panel->SSTab2->tabText(i), titles[i]);

    const std::vector<std::pair<int, QString>> tips{{0, "Сохранить"},
                                                    {4, "Сохранить"},
                                                    {3, "Карточка в Word"},
                                                    {17, "Загрузить из файла"},
                                                    {26, "Удалить текст"},
                                                    {31, "Шрифт (для всех текстовых страниц)"},
                                                    {12, "Сохранить"},
                                                    {58, "Добавить тренировку"},
                                                    {43, "Изменить дату тренировки"},
                                                    {53, "Удалить тренировку"},
                                                    {60, "Карточка в Word на дату"},
                                                    {52, "Выгрузить таблицу"}};
    for (const auto& [index, tip] : tips) {
        QAbstractButton* b = panel->Command10(index);
        ASSERT_NE(b, nullptr) << index;
        EXPECT_EQ(b->toolTip(), tip) << index;
        EXPECT_EQ(b->objectName(), QStringLiteral("Command10(%1)").arg(index));
    }
    // Gaps in the numbering: the lookup answers null for them instead of a neighbour.
    for (int index : {16, 61, 62, 63})
        EXPECT_EQ(panel->Command10(index), nullptr) << index;
}

TEST_F(DiaryPanelTest, PagesAreEnabledOnlyWhileTheListHoldsSomeone) {
    panel->CheckLV1();
    // Controls from several pages are named, so a page left out when the others are switched is
    // noticed. child reports a name not found, and the null check keeps the loop going.
    const QStringList names{"Picture5", "Picture7", "Picture11", "Picture12", "Picture24", "Text10",
                            "Text6(0)", "Text5",    "Text15",    "Frame12",   "Frame17",   "Frame5"};
    for (const QString& n : names) {
        if (auto* w = child<QWidget>(n)) {
            EXPECT_FALSE(w->isEnabled()) << n.toStdString();
        }
    }
    show(addAthlete("Петрова"));
    for (const QString& n : names) {
        if (auto* w = child<QWidget>(n)) {
            EXPECT_TRUE(w->isEnabled()) << n.toStdString();
        }
    }

    // With nobody listed, the buttons that change anything do nothing.
    links.ids.clear();
    // CheckLV1 has not run since the list was emptied, so the controls are still enabled and the
    // dispatcher itself has to notice. A date is ready to be chosen, so a dialog opened by mistake
    // would go through.
    chosen = "01.03.2024";
    panel->Command10_Click(58);
    EXPECT_TRUE(chooserCalls.isEmpty()) << "no athlete: the date dialog does not open";
    for (int index : {16, 61, 62, 63, 99, -1})
        panel->Command10_Click(index); // no button, no action
}

// Some buttons lead out of the diary's own pages: 15 and 64 go through the hooks of the main
// window, 2 through the links to the result window, with CallFrom set to "Diary".
TEST_F(DiaryPanelTest, TheDispatcherReachesTheAttendanceAndTheResultWindow) {
    const qint64 id = addAthlete("Петрова");
    addResult(keyOf(id), "Кубок", "2023-12-10", {{"EVENT_BALL", "15"}});
    show(id);
    panel->Command10_Click(15);
    panel->Command10_Click(64);
    EXPECT_EQ(hooks.calls, (QStringList{"FormatFlexGrid5", "ToExcelVisits"}));
    click(2);
    EXPECT_EQ(links.resultWindows, 1);
    EXPECT_EQ(state.CallFrom, "Diary");
}

// One flag, DiaryTextChanged, covers the text pages together. These steps follow it through a
// save, a clear, leaving a page and leaving the athlete: it rises with a change, even one made by
// code, and falls once the text is stored.
TEST_F(DiaryPanelTest, TextPagesFillSaveOnePageAndAskWhenAChangedPageIsLeft) {
    const qint64 id = addAthlete("Петрова", "012");
    // As numbers the keys "012" and "12" are equal. Texts for both athletes show that the lookup
    // compares keys as text, including the leading zero.
    addAthlete("Другая", "12");
    DiaryTexts::save(database, "012", DiaryTexts::Kh, "Хореография\r\nвторая");
    DiaryTexts::save(database, "12", DiaryTexts::Notes, "чужие заметки");
    show(id);
    auto* notes = child<QPlainTextEdit>("Text11");
    auto* kh = child<QPlainTextEdit>("Text13");
    EXPECT_EQ(kh->toPlainText(), "Хореография\nвторая");
    EXPECT_EQ(notes->toPlainText(), "") << "\"12\" is not \"012\"";
    EXPECT_FALSE(state.DiaryTextChanged) << "the fill is no change";

    notes->setPlainText("Первая\nвторая");
    EXPECT_TRUE(state.DiaryTextChanged);
    click(6);
    EXPECT_FALSE(state.DiaryTextChanged);
    const auto texts = DiaryTexts::load(database, "012");
    // Line ends change on the way: the page holds \n and the data file \r\n, and loading turns
    // them back.
    EXPECT_EQ(texts[DiaryTexts::Notes], "Первая\r\nвторая");
    EXPECT_EQ(texts[DiaryTexts::Kh], "Хореография\r\nвторая") << "a save writes its own page alone";
    EXPECT_EQ(DiaryTexts::load(database, "12")[DiaryTexts::Notes], "чужие заметки");

    // Clearing is a change, stored only by a save; leaving the page asks.
    click(25);
    EXPECT_EQ(kh->toPlainText(), "");
    EXPECT_TRUE(state.DiaryTextChanged);
    answer(ui::Answer::Yes);
    panel->texts().CheckDiaryTXTchange(TextPages::Page::Kh);
    EXPECT_EQ(env.prompt.messages().value(0), "Данные Дневника изменены. Сохранить изменения?");
    EXPECT_EQ(DiaryTexts::load(database, "012")[DiaryTexts::Kh], "");
    EXPECT_FALSE(state.DiaryTextChanged);

    // Before the athlete is left, a pending page is asked about and stored for
    // the athlete shown, whatever the list has selected meanwhile.
    kh->setPlainText("новая");
    // The selection moves on while the typed text is still unsaved. If the save went by the list,
    // the text would land on the third athlete; two rows in DIARY_TXT, for "012" and "12", prove
    // she got none.
    links.selected = addAthlete("Третья");
    links.ids.push_back(links.selected);
    answer(ui::Answer::Yes);
    panel->SaveDiaryPending();
    EXPECT_EQ(DiaryTexts::load(database, "012")[DiaryTexts::Kh], "новая");
    EXPECT_EQ(database.scalar("SELECT COUNT(*) FROM DIARY_TXT").toInt(), 2);
}

// A file is read whole, off the window's thread, before the page is touched:
// into an empty page at once, else replacing or appending as the user says;
// a refused file leaves the page as it was and says why.
TEST_F(DiaryPanelTest, LoadingAFileFillsThePageOnlyWithWhatWasReadWhole) {
    show(addAthlete("Петрова"));
    auto* important = child<QPlainTextEdit>("Text10");
    // Answers are taken in the order they were queued: the file dialog gets the path, then the
    // question about replacing gets Yes or No. A load with no second answer is one where that
    // question is not expected.
    const auto load = [&](const QString& path, std::optional<ui::Answer> replace = {}) {
        env.prompt.answer(path);
        if (replace)
            answer(*replace);
        click(18);
    };
    // "Разминка", "Прыжки" in Windows-1251.
    testenv::writeFile(env.path("план.txt"), "\xD0\xE0\xE7\xEC\xE8\xED\xEA\xE0\r\n\xCF\xF0\xFB\xE6\xEA\xE8");
    // The file's last line has no line end, yet the page ends with one. Text appended later
    // therefore starts on a line of its own.
    load(env.path("план.txt"));
    EXPECT_EQ(important->toPlainText(), "Разминка\nПрыжки\n");
    EXPECT_TRUE(state.DiaryTextChanged);

    office::WordDocument doc;
    doc.typeText(QStringLiteral("Из документа"));
    doc.save(env.path("план.docx"));
    load(env.path("план.docx"), ui::Answer::No);
    EXPECT_EQ(env.prompt.messages().value(0),
              "Заменить существующий текст или добавить в конец? (Да-заменить, Нет-добавить)");
    EXPECT_EQ(important->toPlainText(), "Разминка\nПрыжки\nИз документа\n") << "appended";

    ASSERT_TRUE(QDir(env.home()).mkdir("dir.txt"));
    // The phrase has 19 characters; 50000 of them are 950000, and ten such blocks give 9.5
    // million, well over the limit of 5000000.
    testenv::writeRepeatedZip(
        env.path("огромный.docx"), "word/document.xml", "<w:document><w:body><w:p><w:r><w:t>",
        QByteArray("очень много текста ").repeated(50000), 10, "</w:t></w:r></w:p></w:body></w:document>");
    struct Refused {
        QString file;
        QString message;
    };
    for (const Refused& r : {
             Refused{"dir.txt", "Ошибка 75, «dir.txt» — это папка, а не файл."},
             Refused{"нет.txt", "Ошибка 53, Файл «нет.txt» не найден."},
             Refused{
                 "огромный.docx",
                 "Ошибка 75, Документ Word «огромный.docx» слишком велик для загрузки: в нём больше 5000000 "
                 "знаков текста."},
         }) {
        SCOPED_TRACE(r.file.toStdString());
        // No answer about replacing is queued although the page has text: a file is refused before
        // that question comes up.
        load(env.path(r.file));
        EXPECT_EQ(env.prompt.last().text, r.message);
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Critical);
        EXPECT_EQ(important->toPlainText(), "Разминка\nПрыжки\nИз документа\n") << "the page is as it was";
    }
}

// A slow reader (here an old .doc's converter that takes a second) leaves the
// window's thread free: its timers run, and the wait box shows meanwhile.
TEST_F(DiaryPanelTest, ASlowFileLeavesTheWindowPaintingAndShowsTheWaitBox) {
    show(addAthlete("Петрова"));
    const QString bin = env.path("bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    // The converter is a script found through PATH, which is cut down to this one folder. Hence
    // /bin/sleep with its full path; printf is built into the shell.
    testenv::writeFile(bin + "/antiword", "#!/bin/sh\n/bin/sleep 1\nprintf 'Старый документ\\n'\n");
    QFile::setPermissions(bin + "/antiword",
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit());
    testenv::writeFile(env.path("старый.doc"), testenv::wordBinary());

    int ticks = 0;
    bool waitBoxShown = false;
    QTimer timer;
    // A tick can come only while the window's thread handles events. At 20 ms a second has room
    // for about 50, so asking for 10 leaves slack for a busy machine. The wait box is looked for
    // here because it is gone again by the time the click returns.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmWait" && w->isVisible())
                waitBoxShown = true;
    });
    timer.start(20);
    env.prompt.answer(env.path("старый.doc"));
    QElapsedTimer clock;
    clock.start();
    // The click returns once the file is read, though events are handled meanwhile. At least 1000
    // ms on the clock shows that the slow script was really run.
    click(18);
    timer.stop();
    qputenv("PATH", oldPath);
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_GE(ticks, 10) << "the window's thread ran while the file was read";
    EXPECT_TRUE(waitBoxShown);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "frmWait" && w->isVisible()) << "and it is gone";
    EXPECT_EQ(child<QPlainTextEdit>("Text10")->toPlainText(), "Старый документ\n");
}

TEST_F(DiaryPanelTest, LeavingTheAnalysisPageStoresTheChangedScore) {
    const qint64 id = addAthlete("Петрова");
    const qint64 event = addResult(keyOf(id), "Первенство", "2024-01-10", {{"EVENT_BALL", "15"}});
    show(id);
    AnalysisPage& a = panel->analysis();
    ASSERT_EQ(a.ListView5->topLevelItemCount(), 1) << "the season 2023-2024 is preselected in March";
    EXPECT_EQ(a.DTPicker2[0]->date(), QDate(2023, 9, 1));
    EXPECT_EQ(a.DTPicker2[1]->date(), QDate(2024, 5, 31));
    EXPECT_EQ(a.Text5->text(), "15");

    panel->SSTab2->setCurrentIndex(1);
    // isHidden asks about the chart's own flag. isVisible would be false in both cases, since this
    // test does not show the window the panel sits in.
    EXPECT_FALSE(a.MSChart2->isHidden()) << "chart 2 shows on page 1 only";
    a.Text5->clear();
    QTest::keyClicks(a.Text5, "16,5.x");
    EXPECT_EQ(a.Text5->text(), "16.5")
        << "the comma enters as a point; a second point and letters are refused";
    EXPECT_TRUE(a.DiaryEventChanged);
    panel->SSTab2->setCurrentIndex(2);
    EXPECT_TRUE(a.MSChart2->isHidden());
    EXPECT_FALSE(a.DiaryEventChanged);
    EXPECT_EQ(eventField(event, "EVENT_BALL").toString(), "16.5");
    EXPECT_EQ(hooks.calls, QStringList{"FillEvent"}) << "the card's competitions are refreshed";

    // Leaving another page saves nothing of the analysis.
    a.Text5->setText("17");
    // Page 2 is the one being left, so the edit just typed stays pending and the data file keeps
    // the old score until button 0 saves it.
    panel->SSTab2->setCurrentIndex(3);
    EXPECT_EQ(eventField(event, "EVENT_BALL").toString(), "16.5");
    click(0);
    EXPECT_EQ(eventField(event, "EVENT_BALL").toString(), "17");
}

// The result window moves the calendar's selection (its first, previous,
// next and last buttons) and, saving, refills the calendar and selects the
// row again. The boxes follow the selection: the competition they show is the
// one selected and the one their save writes into. Their pending edits are
// stored before the window opens.
TEST_F(DiaryPanelTest, TheAnalysisShowsAndSavesTheCompetitionSelected) {
    const qint64 id = addAthlete("Петрова");
    const qint64 cup =
        addResult(keyOf(id), "Кубок города", "2024-01-10", {{"EVENT_V1", "Мяч"}, {"EVENT_BALL_V1", "9.0"}});
    // Both competitions have the same first apparatus, so a score written to the wrong one would
    // show in the same field, EVENT_BALL_V1.
    const qint64 hope = addResult(keyOf(id), "Турнир «Надежда»", "2024-02-10",
                                  {{"EVENT_V1", "Мяч"}, {"EVENT_BALL_V1", "8.0"}, {"EVENT_V2", "Лента"}});
    show(id);
    AnalysisPage& a = panel->analysis();
    ASSERT_EQ(a.ListView5->topLevelItemCount(), 2);
    // Setting the index by code does not send activated, the signal of a user's choice, so it is
    // sent by hand.
    const auto chooseBall = [&a] {
        a.Combo3->setCurrentIndex(0);
        emit a.Combo3->activated(0);
    };

    // "Результаты" on the cup, then "Следующий" and closed.
    links.onResultWindow = [&a] { competitions::ListRows::select(a.ListView5, 1); };
    click(2);
    // Rows of the list count from 0 and DiaryEventIndex from 1: row 1 is the second competition,
    // index 2.
    EXPECT_EQ(a.DiaryEventIndex, 2);
    EXPECT_EQ(a.Combo3->count(), 2) << "the tournament's kinds";
    chooseBall();
    EXPECT_EQ(a.Text5->text(), "8.0");
    a.Text5->clear();
    QTest::keyClicks(a.Text5, "8.5");
    click(0);
    EXPECT_EQ(eventField(hope, "EVENT_BALL_V1").toString(), "8.5");
    EXPECT_EQ(eventField(cup, "EVENT_BALL_V1").toString(), "9.0");

    // A save in the window refills the calendar and selects its row again.
    links.onResultWindow = [&a] {
        // A refill replaces the rows, so the selection has to be made again; the box must then
        // show the 8.5 just stored, not a value from before.
        a.FillDiaryEvents();
        competitions::ListRows::select(a.ListView5, 1);
    };
    click(2);
    EXPECT_EQ(a.DiaryEventIndex, 2);
    EXPECT_EQ(a.Text5->text(), "8.5");

    // An edit pending when the window opens is stored first.
    a.ListView5_ItemClick(1);
    a.Text5->clear();
    QTest::keyClicks(a.Text5, "9.2");
    // With no callback the window changes nothing, so a stored 9.2 can come from the opening
    // alone. It belongs to the cup, chosen above by ListView5_ItemClick, which counts from 1.
    links.onResultWindow = {};
    click(2);
    EXPECT_EQ(eventField(cup, "EVENT_BALL_V1").toString(), "9.2");
    EXPECT_FALSE(a.DiaryEventChanged);
}

// The boxes show the competition the calendar marks, however the mouse
// got there: a press on a row that slides off the rows before its release
// (no click) marks that row, and the boxes follow it; their pending edit
// goes into the competition they showed before. A key moves both alike.
TEST_F(DiaryPanelTest, TheBoxesShowTheCompetitionPressedAsTheCalendarMarksIt) {
    const qint64 id = addAthlete("Петрова");
    const qint64 cup = addResult(keyOf(id), "Кубок города", "2024-01-10", {{"EVENT_BALL", "15"}});
    addResult(keyOf(id), "Турнир «Надежда»", "2024-02-10", {{"EVENT_BALL", "12"}});
    show(id);
    // Rows have a place on the screen, and the mouse something to hit, once the tab is shown and
    // laid out at a known size.
    panel->diaryTab->resize(900, 600);
    panel->diaryTab->show();
    panel->SSTab2->setCurrentIndex(DiaryPanel::Analysis);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel->diaryTab));
    AnalysisPage& a = panel->analysis();
    ASSERT_EQ(a.ListView5->topLevelItemCount(), 2);
    ASSERT_EQ(a.DiaryEventIndex, 1);
    // Left unsaved on purpose: it belongs to the cup and must still reach it after the selection
    // has moved to the tournament.
    a.Text5->setText("16");

    QWidget* rows = a.ListView5->viewport();
    const QPoint second = a.ListView5->visualItemRect(a.ListView5->topLevelItem(1)).center();
    const QPoint belowTheRows(second.x(), rows->height() - 3);
    ASSERT_FALSE(a.ListView5->itemAt(belowTheRows));
    QTest::mousePress(rows, Qt::LeftButton, {}, second);
    QTest::mouseMove(rows, belowTheRows);
    QTest::mouseRelease(rows, Qt::LeftButton, {}, belowTheRows);
    // Row 1, the second, is marked by the press alone, and index 2 follows. Up then takes both
    // back to row 0 and index 1, where the saved 16 is read again.
    ASSERT_EQ(competitions::ListRows::selected(a.ListView5), 1);
    EXPECT_EQ(a.DiaryEventIndex, 2);
    EXPECT_EQ(a.Text5->text(), "12");
    EXPECT_EQ(eventField(cup, "EVENT_BALL").toString(), "16") << "the edit went where it was made";

    QTest::keyClick(a.ListView5, Qt::Key_Up);
    EXPECT_EQ(a.DiaryEventIndex, 1);
    EXPECT_EQ(a.Text5->text(), "16");
}

// Choosing another apparatus stores the edit of the one shown first, as a
// click on another competition does.
TEST_F(DiaryPanelTest, ChoosingAnotherApparatusStoresTheEditFirst) {
    const qint64 id = addAthlete("Петрова");
    const qint64 cup = addResult(keyOf(id), "Кубок", "2024-01-10",
                                 {{"EVENT_V1", "Мяч"}, {"EVENT_BALL_V1", "9.0"}, {"EVENT_V2", "Лента"}});
    show(id);
    AnalysisPage& a = panel->analysis();
    const auto choose = [&a](int i) {
        a.Combo3->setCurrentIndex(i);
        emit a.Combo3->activated(i);
    };
    a.Text5->clear();
    QTest::keyClicks(a.Text5, "9.4");
    a.Text6[0]->setPlainText("Потеря");
    // The combo already points at the ribbon when its signal arrives, so the page must save by the
    // kind it was showing, in the _V1 fields, before it loads the _V2 ones.
    choose(1);
    EXPECT_EQ(eventField(cup, "EVENT_BALL_V1").toString(), "9.4");
    EXPECT_EQ(eventField(cup, "EVENT_NOTE_V1").toString(), "Потеря");
    EXPECT_TRUE(eventField(cup, "EVENT_BALL_V2").isNull()) << "not into the kind chosen";
    EXPECT_EQ(a.Text5->text(), "");
    EXPECT_FALSE(a.DiaryEventChanged);
    choose(0);
    EXPECT_EQ(a.Text5->text(), "9.4");
    EXPECT_EQ(a.Text6[0]->toPlainText(), "Потеря");

    // Two kinds of one name: the one shown takes the save, the other keeps its score.
    database.exec("UPDATE EVENTS SET EVENT_V2 = 'Мяч' WHERE EVENT_ID = ?", {cup});
    // The UPDATE went past the page, so it is filled again to learn the new name. With "Мяч"
    // twice, the name cannot tell which field to write; the position can, and choosing 1 leads to
    // _V2.
    show(id);
    choose(1);
    QTest::keyClicks(a.Text5, "8.1");
    click(0);
    EXPECT_EQ(eventField(cup, "EVENT_BALL_V2").toString(), "8.1");
    EXPECT_EQ(eventField(cup, "EVENT_BALL_V1").toString(), "9.4");
}

// Rows are months counted from 0, so index 0 is January and index 2 March; Text14, Text17 and
// Text19 hold the height, weight and note.
TEST_F(DiaryPanelTest, PhysicalFormIsStoredForTheYearShown) {
    const qint64 id = addAthlete("Петрова");
    show(id);
    PhysicalFormPage& f = panel->form();
    ASSERT_EQ(f.Combo6->currentText(), "2024");
    f.Text14[0]->setText("120.5");
    f.Text17[0]->setText("22");
    EXPECT_TRUE(f.DiaryFFChanged);
    click(12);
    EXPECT_FALSE(f.DiaryFFChanged);
    const auto year = PhysicalForm::load(database, keyOf(id), "2024");
    ASSERT_TRUE(year);
    EXPECT_EQ((*year)[0][PhysicalForm::Height], "120.5");
    EXPECT_EQ((*year)[0][PhysicalForm::Weight], "22");

    // Choosing another year stores what was typed for the year shown.
    f.Text19[2]->setText("после болезни");
    // The box says 2023 before the page is told of it. The note has to be stored under the year
    // the page was filled for, 2024, before the rows are filled for the new one.
    f.Combo6->setCurrentIndex(2);
    f.Combo6_Click();
    EXPECT_EQ((*PhysicalForm::load(database, keyOf(id), "2024"))[2][PhysicalForm::Note], "после болезни");
    EXPECT_EQ(f.Text14[0]->text(), "") << "2023 has nothing";
}

// However tall the page, the table's header sits right above January.
TEST_F(DiaryPanelTest, ThePhysicalFormTableKeepsItsHeaderOverJanuary) {
    show(addAthlete("Петрова"));
    panel->SSTab2->setCurrentIndex(2);
    for (const QSize& size : {QSize(800, 560), QSize(800, 1000)}) {
        SCOPED_TRACE(size.height());
        // The pages show under the diary's own two rows of tabs.
        panel->diaryTab->resize(size);
        panel->diaryTab->show();
        // The new size takes effect through layout events; positions read before they are handled
        // would be those of the previous size.
        QApplication::processEvents();
        const QWidget* page = panel->SSTab2->currentWidget();
        const QLabel* head = nullptr;
        const QLabel* january = nullptr;
        for (const QLabel* l : page->findChildren<QLabel*>()) {
            if (l->text() == "Месяц")
                head = l;
            if (l->text() == "Январь")
                january = l;
        }
        ASSERT_TRUE(head && january);
        // Both labels are measured in the page's coordinates, as they may have different parents.
        // The gap runs from the header's bottom to January's top: below 0 they overlap, above one
        // label's height the header has come loose.
        const int gap =
            january->mapTo(page, QPoint(0, 0)).y() - head->mapTo(page, QPoint(0, head->height())).y();
        EXPECT_GE(gap, 0);
        EXPECT_LE(gap, january->height()) << "the header floats above January";
    }
}

TEST_F(DiaryPanelTest, TrainingsAreAddedEditedInTheCellRedatedAndDeleted) {
    const qint64 id = addAthlete("Петрова");
    show(id);
    EntryPage& tr = panel->trainings();
    // The later date is added first, so the rows prove that entries are ordered by date and not by
    // when they were added. MaxRow4 is one more than the entries: 3 for two, 2 for one.
    chosen = "05.03.2024";
    click(58);
    chosen = "01.03.2024";
    click(58);
    EXPECT_EQ(chooserCalls, (QStringList{"", ""}));
    EXPECT_EQ(state.MaxRow4, 3);
    EXPECT_EQ(tr.cell(1, 1), "01.03.2024");
    EXPECT_EQ(tr.cell(2, 1), "05.03.2024");
    EXPECT_EQ(tr.combo->count(), 3) << "a blank item, then the dates";

    // The in-cell editor writes the one field of its column.
    tr.setCurrent(2, 2);
    tr.openEditor();
    ASSERT_TRUE(tr.editing());
    tr.editor->setPlainText("Цель\nдня");
    tr.endEdit();
    const DatedTable& t = DatedTable::trainings();
    auto entries = DatedEntries::load(database, t, keyOf(id));
    ASSERT_EQ(entries.size(), 2u);
    // Column 1 is the date and column 2 the first text, texts[0]. Rows count from 1 and entries
    // from 0, so row 2 is entries[1].
    EXPECT_EQ(entries[1].texts.at(0), "Цель\r\nдня");

    // Re-dating moves the entry to its place and keeps its texts.
    tr.setCurrent(2, 1);
    // 28.02.2024 comes before 01.03.2024, so the entry in row 2 moves to row 1 and takes its text
    // along.
    chosen = "28.02.2024";
    click(44);
    EXPECT_EQ(chooserCalls.last(), "05.03.2024") << "the calendar starts at the entry's date";
    EXPECT_EQ(state.DrCallFrom, "TR");
    EXPECT_EQ(tr.cell(1, 1), "28.02.2024");
    EXPECT_EQ(tr.cell(1, 2), "Цель\nдня");

    // Deleting asks; No keeps the entry, Yes removes it.
    tr.setCurrent(1, 1);
    answer(ui::Answer::No);
    click(57);
    EXPECT_EQ(env.prompt.messages().last(), "Удалить тренировку от 28.02.2024?");
    EXPECT_EQ(DatedEntries::load(database, t, keyOf(id)).size(), 2u);
    answer(ui::Answer::Yes);
    click(57);
    EXPECT_EQ(DatedEntries::load(database, t, keyOf(id)).size(), 1u);
    EXPECT_EQ(tr.cell(1, 1), "01.03.2024");
    EXPECT_EQ(tr.cell(2, 1), "") << "the rows below moved up";
    EXPECT_EQ(state.MaxRow4, 2);

    // Cancelling the dialog adds nothing.
    chosen.clear();
    // An empty chosen makes the chooser report no success, and button 55 must then leave the
    // apparatus table without a row.
    click(55);
    EXPECT_EQ(DatedEntries::load(database, DatedTable::apparatus(), keyOf(id)).size(), 0u);
}

TEST_F(DiaryPanelTest, WordAndExcelDocumentsCarryThePagesTexts) {
    const qint64 id = addAthlete("Петрова");
    show(id);
    // Typed and not saved by any button, yet the document has to carry it.
    child<QPlainTextEdit>("Text10")->setPlainText("Аллергия на пыль");
    click(3);
    ASSERT_FALSE(document().isEmpty());
    QStringList texts = officefiles::readDocx(document()).paragraphTexts();
    EXPECT_TRUE(texts.contains("Иванова Анна"));
    EXPECT_TRUE(texts.contains("Художественная гимнастика"));
    EXPECT_TRUE(texts.contains("Важная информация"));
    EXPECT_TRUE(texts.join("\n").contains("Аллергия на пыль"));

    chosen = "05.03.2024";
    click(55);
    EntryPage& pp = panel->apparatus();
    pp.setCurrent(1, 2);
    pp.openEditor();
    pp.editor->setPlainText("Бросок ленты");
    pp.endEdit();
    // document() gives the last file handed over, which could still be the earlier one. Counting
    // the files first proves that each button made a new one.
    const int before = static_cast<int>(env.shell.opened.size());
    click(56);
    ASSERT_EQ(static_cast<int>(env.shell.opened.size()), before + 1);
    const officefiles::Docx card = officefiles::readDocx(document());
    ASSERT_EQ(card.tables().size(), 1u);
    EXPECT_EQ(card.tables()[0]->cell(1, 2).text(), "Бросок ленты");
    EXPECT_TRUE(card.paragraphTexts().join("\n").contains("05.03.2024"));

    click(52);
    ASSERT_EQ(static_cast<int>(env.shell.opened.size()), before + 2);
    const QString book = document();
    ASSERT_TRUE(book.endsWith(".xlsx")) << book.toStdString();
    // A workbook can keep its texts in one shared part, so they are looked for there without
    // knowing their cells.
    const QByteArray strings = officefiles::zipPart(book, "xl/sharedStrings.xml");
    for (const char* expected : {"Иванова Анна", "Предметная подготовка", "05.03.2024", "Бросок ленты"})
        EXPECT_TRUE(QString::fromUtf8(strings).contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(DiaryPanelTest, AnalysisAndPhysicalFormDocumentsCarryTheirTablesAndCharts) {
    const qint64 id = addAthlete("Петрова");
    addResult(keyOf(id), "Первенство", "2024-01-10",
              {{"EVENT_RES", "2"}, {"EVENT_V1", "Мяч"}, {"EVENT_BALL_V1", "9.5"}, {"EVENT_BALL", "9.5"}});
    show(id);
    panel->analysis().Check3->setChecked(true);
    click(1);
    ASSERT_FALSE(document().isEmpty());
    const officefiles::Docx analysis = officefiles::readDocx(document());
    const QString text = analysis.paragraphTexts().join("\n");
    EXPECT_TRUE(text.contains("Период: 01.09.2023 - 31.05.2024")) << text.toStdString();
    ASSERT_GE(analysis.tables().size(), 2u) << "the calendar, then the competition's kinds";
    const officefiles::DocxTable& calendar = *analysis.tables()[0];
    // A heading row and one competition. cell counts rows and columns from 1, so cell(2, 1) is the
    // competition's name.
    ASSERT_EQ(calendar.rows.size(), 2u);
    EXPECT_EQ(calendar.cell(1, 1).text(), "Название");
    EXPECT_EQ(calendar.cell(2, 1).text(), "Первенство");
    EXPECT_GE(analysis.mediaCount, 2) << "the period's chart and the competition's";
    // A chart's heading keeps to the page of its chart.
    for (const auto* p : analysis.paragraphs()) {
        if (p->text.startsWith("График")) {
            EXPECT_TRUE(p->keepWithNext) << p->text.toStdString();
        }
    }

    PhysicalFormPage& f = panel->form();
    // The first and the last month are filled, so a table cut short at either end would lose one
    // of the texts.
    f.Text14[0]->setText("120.5");
    f.Text19[11]->setText("после болезни");
    const int before = static_cast<int>(env.shell.opened.size());
    click(11);
    ASSERT_EQ(static_cast<int>(env.shell.opened.size()), before + 1);
    const officefiles::Docx form = officefiles::readDocx(document());
    EXPECT_TRUE(form.paragraphTexts().join("\n").contains("2024"));
    ASSERT_FALSE(form.tables().empty());
    // A bar after each cell keeps the texts of neighbouring cells from running together into a
    // match that no cell holds.
    QString cells;
    for (const auto& row : form.tables()[0]->rows)
        for (const auto& c : row.cells)
            cells += c.text() + "|";
    EXPECT_TRUE(cells.contains("120.5")) << cells.toStdString();
    EXPECT_TRUE(cells.contains("после болезни"));
    EXPECT_EQ(form.mediaCount, 1) << "the chart";
}

// ToAddDate decides the start: true opens at today, false at the date given as text, read day
// first. Command1_Click(0) hands over the date selected, 1 cancels.
TEST_F(DiaryPanelTest, TheDateDialogStartsAtTodayOrAtTheEntrysDateAndOkHandsTheDateOver) {
    state.ToAddDate = true;
    {
        frmAddWorkout add(state, QString());
        EXPECT_EQ(add.windowTitle(), "Дата тренировки");
        EXPECT_EQ(add.MonthView1->selectedDate(), QDate(2024, 3, 15));
        EXPECT_EQ(add.Label1->text(), "15.03.2024");
        state.AddSuccess = false;
        add.Command1_Click(1);
        EXPECT_FALSE(state.AddSuccess);
    }
    state.ToAddDate = false;
    frmAddWorkout redate(state, QStringLiteral("05.02.2024"));
    EXPECT_EQ(redate.MonthView1->selectedDate(), QDate(2024, 2, 5));
    // Moved off the date it opened with, so the result shows the user's choice and not the
    // starting date.
    redate.MonthView1->setSelectedDate(QDate(2024, 2, 7));
    redate.Command1_Click(0);
    EXPECT_TRUE(state.AddSuccess);
    EXPECT_EQ(state.AddDate, "07.02.2024");
}
