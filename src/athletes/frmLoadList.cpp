/*
 * Runs the dialog that reads one sheet of a workbook, maps its columns to athlete fields and
 * writes the previewed rows to the current section. Choosing a workbook fills the sheet list,
 * whose change calls Preview; the row limits and the column lists lead there too. Preview rebuilds
 * m_preview from the controls and redraws the list, and PutInBase later works from that same
 * m_preview, so the import follows what was shown. buildControls connects the signals before load
 * fills the lists, so m_loading keeps Preview quiet meanwhile.
 */
#include "athletes/frmLoadList.h"

#include "athletes/HistoryListView.h"
#include "athletes/ImportRules.h"
#include "athletes/OfficeWorkbook.h"
#include "core/ListColumns.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/VisibleRows.h"
#include "core/WindowRoom.h"
#include "core/WrappingButton.h"
#include "platform/office/WorkbookReader.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace athletes {
namespace {

const QColor kOrange(192, 64, 0);
// Highest row number offered in the two row lists. A sheet may go beyond it, and its later rows
// are reached through the open-ended entry of the second list.
constexpr int kRowsInLists = 1000;

// Sets three text roles together because labels draw with WindowText and line edits with Text, so
// one helper serves both. It starts from the widget's own palette, which keeps its other colours.
void paint(QWidget* w, const QColor& text) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::ButtonText, text);
    w->setPalette(p);
}

// The column's width, or its heading's when that is wider.
int previewWidth(const QTreeWidget* list, int field) {
    // Measured from the header item, so the header labels must be set before this is called; the
    // 16 pixels leave a margin around the text.
    const int heading =
        list->header()->fontMetrics().horizontalAdvance(list->headerItem()->text(field + 1)) + 16;
    return std::max(heading, HistoryListView::pixels(field == 0 ? 3000 : field == 1 ? 1400 : 1440));
}

// A preview row: its texts green, or its number and texts dark red when its
// birth date is no date. The colour comes with the row rather than being set
// on each of its twenty cells: the list may hold thousands of rows.
class PreviewItem : public QTreeWidgetItem {
public:
    explicit PreviewItem(bool valid) : m_valid(valid) {}
    // Answers the foreground role itself and leaves the other roles to the base class, where the
    // texts set by setText live.
    QVariant data(int column, int role) const override {
        if (role == Qt::ForegroundRole && (column > 0 || !m_valid)) {
            static const QBrush green(ImportPreview::kGreen);
            static const QBrush darkRed(ImportPreview::kDarkRed);
            return m_valid ? green : darkRed;
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    bool m_valid;
};

} // namespace

// The database, state and hooks are kept by reference and must outlive the window. An empty opener
// is replaced by OfficeWorkbook::open, so m_opener can be called without a check. buildControls
// has to come before load, which fills the widgets it makes.
frmLoadList::frmLoadList(const db::Database& database, MainState& state, MainHooks& hooks,
                         WorkbookOpener opener, QWidget* parent)
    : QDialog(parent), m_db(database), m_state(state), m_hooks(hooks),
      m_opener(opener ? std::move(opener) : WorkbookOpener(&OfficeWorkbook::open)) {
    setObjectName(QStringLiteral("frmLoadList"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    buildControls();
    load();
    // Every close rebuilds the attendance grid, whether or not anything was loaded.
    connect(this, &QDialog::finished, this, [this] { m_hooks.FormatFlexGrid5(); });
}

void frmLoadList::buildControls() {
    core::WindowRoom::resize(this, QSize(HistoryListView::pixels(13695), HistoryListView::pixels(10335)));
    auto* main = new QVBoxLayout(this);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("Picture1"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    Command1[1] = new QPushButton(QStringLiteral("Выход"));
    Command1[1]->setObjectName(QStringLiteral("Command1(1)"));
    Command1[1]->setToolTip(QStringLiteral("Выход"));
    Command2 = new QPushButton(QStringLiteral("Выбрать..."));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Выбрать файл для загрузки"));
    Command1[0] = new QPushButton(QStringLiteral("Загрузить"));
    Command1[0]->setObjectName(QStringLiteral("Command1(0)"));
    Command1[0]->setToolTip(QStringLiteral("Загрузить в базу"));
    Text1 = new QLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Combo1 = new QComboBox;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEnabled(false);
    // Long sheet names must not widen the window.
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Combo1->setMinimumContentsLength(16);
    for (QWidget* w : {static_cast<QWidget*>(Command1[1]), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(Command1[0])})
        barLayout->addWidget(w);
    barLayout->addWidget(new QLabel(QStringLiteral("Файл:")));
    barLayout->addWidget(Text1, 1);
    barLayout->addWidget(Combo1);
    main->addWidget(bar);

    auto* body = new QHBoxLayout;
    auto* previewPanel = new QGroupBox(QStringLiteral("Предварительный просмотр"));
    auto* previewLayout = new QVBoxLayout(previewPanel);
    ListView1 = new QTreeWidget;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    // The number heading comes first, so field f sits in column f + 1 here and wherever the list
    // is filled, sized or hidden.
    QStringList headings{QStringLiteral("№")};
    for (const auto& f : ImportMapping::fields())
        headings << QString::fromUtf8(f.heading);
    ListView1->setHeaderLabels(headings);
    ListView1->setColumnWidth(0, HistoryListView::pixels(500));
    for (int f = 0; f < ImportMapping::kFields; ++f)
        ListView1->setColumnWidth(f + 1, previewWidth(ListView1, f));
    // Row numbers and birth dates whole; the name takes the room first, the
    // other fields what is left (the list scrolls sideways past them).
    using Kind = core::ListColumns::Kind;
    std::vector<core::ListColumns::Column> rule{
        {0, Kind::Value}, {1, Kind::Name, HistoryListView::pixels(2000)}, {2, Kind::Value}};
    for (int f = 2; f < ImportMapping::kFields; ++f)
        rule.push_back({f + 1, Kind::Text});
    core::ListColumns::install(ListView1, rule);
    core::VisibleRows::keep(ListView1);
    Label3 = new QLabel(QStringLiteral("Выберите файл для загрузки"));
    Label3->setObjectName(QStringLiteral("Label3"));
    // The longest outcome wraps rather than widening the window.
    Label3->setWordWrap(true);
    previewLayout->addWidget(ListView1, 1);
    previewLayout->addWidget(Label3);
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(previewPanel, 1);
    body->addLayout(previewColumn, 1);

    auto* right = new QVBoxLayout;
    auto* rows = new QGroupBox(QStringLiteral("Загружать строки из файла:"));
    auto* rowsLayout = new QHBoxLayout(rows);
    for (int i = 0; i < 2; ++i) {
        Combo3[i] = new QComboBox;
        Combo3[i]->setObjectName(QStringLiteral("Combo3(%1)").arg(i));
    }
    rowsLayout->addWidget(new QLabel(QStringLiteral("с:")));
    rowsLayout->addWidget(Combo3[0]);
    rowsLayout->addWidget(new QLabel(QStringLiteral("по:")));
    rowsLayout->addWidget(Combo3[1]);
    right->addWidget(rows);

    auto* mapping = new QGroupBox(QStringLiteral("Номера колонок в листе Excel:"));
    auto* mappingLayout = new QVBoxLayout(mapping);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(0);
    mappingLayout->addLayout(grid);
    // Nineteen rows must fit the window's height: each row is as high as a
    // line of text and a small margin.
    const int rowHeight = fontMetrics().height() + 5;
    int captionWidth = 0;
    grid->addWidget(new QLabel(QStringLiteral("Загружаемый параметр")), 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("№ колонки")), 0, 2);
    for (int i = 0; i < ImportMapping::kFields; ++i) {
        Check2[i] = new QCheckBox;
        Check2[i]->setObjectName(QStringLiteral("Check2(%1)").arg(i));
        Text2[i] = new QLineEdit(QString::fromUtf8(ImportMapping::fields()[static_cast<size_t>(i)].caption));
        Text2[i]->setObjectName(QStringLiteral("Text2(%1)").arg(i));
        Text2[i]->setReadOnly(true);
        Text2[i]->setFrame(false);
        Text2[i]->setFixedHeight(rowHeight);
        captionWidth = std::max(captionWidth, Text2[i]->fontMetrics().horizontalAdvance(Text2[i]->text()));
        Combo2[i] = new QComboBox;
        Combo2[i]->setObjectName(QStringLiteral("Combo2(%1)").arg(i));
        Combo2[i]->setFixedHeight(rowHeight);
        if (i < 3)
            Check2[i]->setToolTip(QStringLiteral("Обязательное поле!"));
        // Fields 0 and 1 are ticked and locked, so mapping() reports them as used. For the same
        // reason load() and the click connections below start at field 2.
        if (i < 2) {
            Check2[i]->setChecked(true);
            Check2[i]->setEnabled(false);
            paint(Text2[i], ImportPreview::kGreen);
        } else if (i < 4) {
            paint(Text2[i], kOrange);
        }
        grid->addWidget(Check2[i], i + 1, 0);
        grid->addWidget(Text2[i], i + 1, 1);
        grid->addWidget(Combo2[i], i + 1, 2);
    }
    // The caption boxes show their captions whole, and the panel is no wider
    // than they need, which leaves the room to the preview.
    for (QLineEdit* caption : Text2)
        caption->setMinimumWidth(captionWidth + 12);
    auto* note1 = new QLabel(QStringLiteral("*  Обязательные поля. Формат ФИО: \"Фамилия Имя Отчество\" для "
                                            "правильного склонения в приказах "));
    note1->setObjectName(QStringLiteral("LabelNote1"));
    note1->setWordWrap(true);
    paint(note1, ImportPreview::kGreen);
    auto* note2 = new QLabel(QStringLiteral("** Можно заполнить позже (по приказам)"));
    note2->setObjectName(QStringLiteral("LabelNote2"));
    note2->setWordWrap(true);
    paint(note2, kOrange);
    // Outside the grid, whose rows do not grow for wrapped lines.
    mappingLayout->addWidget(note1);
    mappingLayout->addWidget(note2);
    mappingLayout->addStretch(1);
    mapping->setMinimumWidth(mapping->fontMetrics().horizontalAdvance(mapping->title()) + 24);
    right->addWidget(mapping, 1);

    // Under the preview: the mapping's nineteen rows leave no room below them.
    auto* status = new QGroupBox(QStringLiteral("Установить статус:"));
    auto* statusLayout = new QVBoxLayout(status);
    Option1[0] = new core::WrappingRadioButton(
        QStringLiteral("Не действующие (зачислить позже по приказу, рекомендуется)"));
    Option1[1] = new core::WrappingRadioButton(QStringLiteral("Действующие (не рекомендуется)"));
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        statusLayout->addWidget(Option1[i]);
    }
    paint(Option1[0], ImportPreview::kGreen);
    paint(Option1[1], kOrange);
    previewColumn->addWidget(status);
    body->addLayout(right, 0);
    main->addLayout(body, 1);

    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(Command2, &QPushButton::clicked, this, &frmLoadList::chooseClicked);
    // The mapping is saved before the import is tried, so the column choices are remembered even
    // when nothing gets loaded.
    connect(Command1[0], &QPushButton::clicked, this, [this] {
        SaveCols();
        PutInBase();
    });
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmLoadList::Preview);
    for (QComboBox* c : Combo3)
        connect(c, &QComboBox::currentIndexChanged, this, &frmLoadList::Preview);
    for (int i = 0; i < ImportMapping::kFields; ++i) {
        connect(Combo2[i], &QComboBox::currentIndexChanged, this, &frmLoadList::Preview);
        // Connected to clicked, which setChecked does not emit. load() can therefore set the boxes
        // without running the handler, and calls check2Clicked itself where a field is unused.
        if (i >= 2)
            connect(Check2[i], &QCheckBox::clicked, this, [this, i] { check2Clicked(i); });
    }
}

void frmLoadList::LoadList(const db::Database& database, MainState& state, MainHooks& hooks,
                           QWidget* parent) {
    frmLoadList window(database, state, hooks, {}, parent);
    window.exec();
}

// Fills the controls with the saved mapping and the starting row range. m_loading stays set
// throughout, because the index changes below call Preview, which then returns at once.
void frmLoadList::load() {
    setWindowTitle(QStringLiteral("Загрузить список спортсменов (") + m_state.SectionNAME + u')');
    m_loading = true;
    const ImportMapping saved = ImportMapping::load();
    const QStringList entries = ImportMapping::columnEntries();
    for (int i = 0; i < ImportMapping::kFields; ++i) {
        Combo2[i]->clear();
        Combo2[i]->addItems(entries);
        Combo2[i]->setCurrentIndex(saved.column[static_cast<size_t>(i)]);
        if (i >= 2) {
            Check2[i]->setChecked(true);
            // An unused field drops its saved column: check2Clicked sets its list to -1, hides its
            // preview column and disables its caption. With field 5 unused, column 6 of the list
            // is hidden.
            if (!saved.used[static_cast<size_t>(i)]) {
                Check2[i]->setChecked(false);
                check2Clicked(i);
            }
        }
    }
    QStringList numbers;
    for (int r = 1; r <= kRowsInLists; ++r)
        numbers << QString::number(r);
    // This list starts at row 1, so its index is the row minus one. The second list has an extra
    // entry in front, so there the index equals the row number.
    Combo3[0]->addItems(numbers);
    Combo3[1]->addItem(QStringLiteral("До конца"));
    Combo3[1]->addItems(numbers);
    Combo3[0]->setCurrentIndex(0);
    Combo3[1]->setCurrentIndex(0);
    Option1[0]->setChecked(true);
    m_loading = false;
}

// Makes the widgets of one optional field follow its check box. Ticking selects the column entry
// at the field's own position, not the one chosen before it was cleared; for field 4 that is index
// 4. Clearing sets -1. The index change then reaches Preview, which already sees the new check
// state.
void frmLoadList::check2Clicked(int field) {
    const bool on = Check2[field]->isChecked();
    ListView1->setColumnHidden(field + 1, !on);
    if (on)
        ListView1->setColumnWidth(field + 1, previewWidth(ListView1, field));
    Combo2[field]->setEnabled(on);
    Text2[field]->setEnabled(on);
    // The column choice changes last: it rebuilds the preview like any choice.
    Combo2[field]->setCurrentIndex(on ? field : -1);
}

// Reads the mapping from the controls at each call, so Preview, SaveCols and PutInBase see the
// same choices as the screen. column holds the list index, which is -1 for a field without a
// choice.
ImportMapping frmLoadList::mapping() const {
    ImportMapping m;
    for (int i = 0; i < ImportMapping::kFields; ++i) {
        m.column[static_cast<size_t>(i)] = Combo2[i]->currentIndex();
        m.used[static_cast<size_t>(i)] = Check2[i]->isChecked();
    }
    return m;
}

// Within this window only the load button gets here, so a mapping changed and then left through
// the exit button is not stored.
void frmLoadList::SaveCols() {
    mapping().save();
}

void frmLoadList::chooseClicked() {
    const QString path = ui::prompt().openFile(
        QStringLiteral("Open"), QStringLiteral("Файл (*.XLS; *.XLSX; *.XLXM) (*.xls *.xlsx *.xlsm)"));
    if (!path.isEmpty())
        chooseWorkbook(path);
}

// Drops the previous workbook, preview and sheet list before opening the new one, so a failed open
// leaves an empty window and not the old rows under the new path.
void frmLoadList::chooseWorkbook(const QString& path) {
    Combo1->setEnabled(false);
    m_workbook.reset();
    m_preview = {};
    {
        // Clearing the list would emit currentIndexChanged and run Preview while Text1 still holds
        // the earlier path.
        const QSignalBlocker quiet(Combo1);
        Combo1->clear();
    }
    ListView1->clear();
    Text1->setText(path);
    try {
        m_workbook = m_opener(path);
    } catch (const std::bad_alloc&) {
        ui::prompt().msgBox(office::WorkbookReader::outOfMemory(path), ui::Buttons::Ok, ui::Icon::Warning);
        m_workbook.reset();
    } catch (const std::exception& e) {
        // The reader's message names the file and says what is wrong with it.
        ui::prompt().msgBox(QString::fromUtf8(e.what()), ui::Buttons::Ok, ui::Icon::Warning);
        m_workbook.reset();
    }
    // Also covers an opener that returns null without throwing. m_preview was emptied above, so
    // the status line shows the text and colour of an empty preview.
    if (!m_workbook) {
        Label3->setText(m_preview.statusText());
        paint(Label3, m_preview.statusColor());
        return;
    }
    {
        const QSignalBlocker quiet(Combo1);
        Combo1->addItems(m_workbook->sheetNames());
        // addItems on an empty list selects entry 0 by itself. Going back to -1 while signals are
        // blocked makes the later setCurrentIndex(0) a real change, which runs Preview exactly
        // once.
        Combo1->setCurrentIndex(-1);
    }
    Combo1->setEnabled(true);
    // Without sheets no index change can occur, so Preview is called directly and finds sheet -1.
    if (Combo1->count() > 0)
        Combo1->setCurrentIndex(0);
    else
        Preview();
}

void frmLoadList::Preview() {
    if (m_loading || Text1->text().isEmpty())
        return;
    ListView1->clear();
    // Emptied first, so that with no workbook or no selected sheet the list and status show
    // nothing old, and PutInBase gets no stale rows.
    m_preview = {};
    const int sheet = Combo1->currentIndex();
    if (m_workbook && sheet >= 0) {
        // "До конца" reads to the sheet's last row, past row 1000 too.
        const int last =
            Combo3[1]->currentIndex() <= 0 ? ImportPreview::kToTheEnd : Combo3[1]->currentIndex();
        // The first list's index is one below its row and the second's equals it: indexes 4 and 20
        // ask for rows 5 to 20.
        m_preview =
            ImportPreview::build(m_workbook->sheet(sheet), mapping(), Combo3[0]->currentIndex() + 1, last);
    }
    fillPreviewList();
    Label3->setText(m_preview.statusText());
    paint(Label3, m_preview.statusColor());
}

void frmLoadList::fillPreviewList() {
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(m_preview.rows.size()));
    for (const ImportPreview::Row& r : m_preview.rows) {
        // Created without a parent; addTopLevelItems hands the items to the list, and the next
        // clear() deletes them.
        auto* item = new PreviewItem(r.valid);
        item->setText(0, QString::number(r.number));
        for (int f = 0; f < ImportMapping::kFields; ++f)
            item->setText(f + 1, r.texts[static_cast<size_t>(f)]);
        items << item;
    }
    ListView1->addTopLevelItems(items);
    if (!items.isEmpty())
        ListView1->setCurrentItem(items.last());
}

// Imports the rows of m_preview as they were last built, without reading the workbook again. The
// second status button decides whether the athletes are loaded as active.
void frmLoadList::PutInBase() {
    ImportRules::Target target{m_state.SectionKEY, m_state.SectionNAME, m_state.ClubKey,
                               Option1[1]->isChecked()};
    const auto result = ImportRules::PutInBase(m_db, target, Text1->text(), mapping(), m_preview);
    if (result.focusChooseButton)
        Command2->setFocus();
    // Any other outcome keeps the window open with its preview, so the user can correct the
    // choices and try again.
    if (result.outcome != ImportRules::Outcome::Loaded)
        return;
    // The main window is refreshed before accept(), which emits finished; the attendance grid
    // connected there is thus rebuilt after the lists.
    m_hooks.DelFilters();
    m_hooks.FillCombo();
    m_hooks.FillList();
    m_hooks.Labels();
    m_hooks.FillDiary();
    accept();
}

} // namespace athletes
