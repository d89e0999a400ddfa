/*
 * Builds the athlete list pane and offers the row operations on its tree. The constructor lays out
 * the search, filter, status and expiry controls above a three-column tree, whose hidden ID column
 * ties each row to its database record. Row lookup reads that column back, sorting reorders the
 * items and renumbers them, and the bold and caption changes affect display only. No signals are
 * connected and no rows are created here.
 */
#include "athletes/AthleteListPanel.h"

#include "core/ListColumns.h"
#include "platform/db/TextRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace athletes {
namespace {

template <typename W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

const QColor kMarkRed(255, 0, 0);

} // namespace

AthleteListPanel::AthleteListPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Список спортсменов"), parent) {
    setObjectName(QStringLiteral("Frame1"));
    auto* pane = new QVBoxLayout(this);
    pane->setContentsMargins(4, 2, 8, 4);

    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(QStringLiteral("Найти:"), this), 0, 0);
    Text3 = named(new QLineEdit(this), QStringLiteral("Text3"));
    Text3->setToolTip(QStringLiteral("Окно поиска спортсмена"));
    Command13 = named(new QPushButton(QStringLiteral("×"), this), QStringLiteral("Command13"));
    Command13->setToolTip(QStringLiteral("Очистить строку поиска"));
    Command13->setFixedWidth(17);
    auto* search = new QHBoxLayout;
    search->setSpacing(1);
    search->addWidget(Text3, 1);
    search->addWidget(Command13);
    rows->addLayout(search, 0, 1);
    Label15 = named(new QLabel(QStringLiteral("Фильтр:"), this), QStringLiteral("Label15"));
    rows->addWidget(Label15, 0, 2);
    Picture23 = named(new QWidget(this), QStringLiteral("Picture23"));
    auto* filterButtons = new QHBoxLayout(Picture23);
    filterButtons->setContentsMargins(0, 0, 0, 0);
    filterButtons->setSpacing(1);
    // `tips` and `marks` run parallel to Command11: index 0 sets the filter, index 1 drops it, and
    // the object names become "Command11(0)" and "Command11(1)".
    static const char* const tips[2] = {"Установить фильтр", "Сбросить фильтр"};
    static const char* const marks[2] = {"Ф", "×"};
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = named(new QPushButton(QString::fromUtf8(marks[i]), Picture23),
                               QStringLiteral("Command11(%1)").arg(i));
        b->setToolTip(QString::fromUtf8(tips[i]));
        b->setFixedWidth(24);
        filterButtons->addWidget(b);
        Command11[static_cast<size_t>(i)] = b;
    }
    rows->addWidget(Picture23, 0, 3);

    rows->addWidget(new QLabel(QStringLiteral("Статус:"), this), 1, 0);
    Combo9 = named(new QComboBox(this), QStringLiteral("Combo9"));
    Combo9->addItems(
        {QStringLiteral("Все"), QStringLiteral("Действующие"), QStringLiteral("Не действующие")});
    rows->addWidget(Combo9, 1, 1);
    Label14 = named(new QLabel(QStringLiteral("В списке:"), this), QStringLiteral("Label14"));
    rows->addWidget(Label14, 1, 2);
    Label12 = named(new QLabel(QStringLiteral("0"), this), QStringLiteral("Label12"));
    Label12->setMinimumWidth(57);
    rows->addWidget(Label12, 1, 3);
    rows->setColumnStretch(1, 1);
    pane->addLayout(rows);

    // The frame's caption is longer than the pane is wide: it wraps inside the
    // frame, and the horizon and the marking take a row each, so that nothing
    // is cut at the pane's usual widths.
    Frame23 = named(new QGroupBox(this), QStringLiteral("Frame23"));
    auto* expiry = new QVBoxLayout(Frame23);
    expiry->setContentsMargins(4, 2, 4, 2);
    expiry->setSpacing(2);
    auto* expiryCaption =
        named(new QLabel(QStringLiteral("Срок действия справки/страховки/разряда завершается"), Frame23),
              QStringLiteral("Frame23Caption"));
    expiryCaption->setWordWrap(true);
    expiry->addWidget(expiryCaption);
    Label7 = named(new QLabel(QStringLiteral("Через:"), Frame23), QStringLiteral("Label7"));
    Combo13 = named(new QComboBox(Frame23), QStringLiteral("Combo13"));
    Check9 = named(new QCheckBox(Frame23), QStringLiteral("Check9"));
    auto* horizonRow = new QHBoxLayout;
    horizonRow->addWidget(Label7);
    horizonRow->addWidget(Combo13, 1);
    expiry->addLayout(horizonRow);
    expiry->addWidget(Check9);
    pane->addWidget(Frame23);
    // Needs Check9 to exist already; gives it the caption and colour of the unmarked state.
    setMarkingCaption(false);

    ListView1 = named(new QTreeWidget(this), QStringLiteral("ListView1"));
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({QStringLiteral("Спортсмен"), QStringLiteral("ID"), QStringLiteral("№")});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A sort by the tree itself would move rows without renumbering them; sortByName() does both
    // together.
    ListView1->setSortingEnabled(false);
    // A tree header stretches its last section by default, which here would widen the number
    // column.
    ListView1->header()->setStretchLastSection(false);
    ListView1->setColumnWidth(ColId, 0);
    // A twip is 1/1440 inch, so at 96 dots per inch 15 twips make a pixel: 550 / 15 = 36.7,
    // rounded to 37.
    ListView1->setColumnWidth(ColNumber, 37); // 550 twips
    // A hidden column keeps its text, so rowId() and rowById() can still read the ID.
    ListView1->header()->setSectionHidden(ColId, true);
    ListView1->headerItem()->setTextAlignment(ColNumber, Qt::AlignCenter);
    // The number keeps its width; a name longer than the pane ends with "…"
    // and shows whole in its tooltip.
    using Kind = core::ListColumns::Kind;
    core::ListColumns::install(ListView1, {{ColName, Kind::Name, 0}, {ColNumber, Kind::Value}});
    pane->addWidget(ListView1, 1);
}

// Text that is no number also converts to 0, so callers have to take 0 as no athlete.
qint64 AthleteListPanel::rowId(const QTreeWidgetItem* item) {
    return item ? item->text(ColId).toLongLong() : 0;
}

// Qt tracks the current item apart from the selection, so it serves as the fallback when nothing
// is selected; the result is null when there is no current item either.
QTreeWidgetItem* AthleteListPanel::selectedRow() const {
    const QList<QTreeWidgetItem*> rows = ListView1->selectedItems();
    return rows.isEmpty() ? ListView1->currentItem() : rows.first();
}

// The first row gives 0 as well, so a caller that must tell it from no row has to test
// selectedRow().
int AthleteListPanel::selectedPosition() const {
    QTreeWidgetItem* row = selectedRow();
    return row ? ListView1->indexOfTopLevelItem(row) : 0;
}

// Compares text, so the ID column must hold the plain decimal form that QString::number() gives.
QTreeWidgetItem* AthleteListPanel::rowById(qint64 id) const {
    const QString text = QString::number(id);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->text(ColId) == text)
            return ListView1->topLevelItem(i);
    return nullptr;
}

void AthleteListPanel::sortByName() {
    // takeChildren() detaches the items without deleting them, so `rows` alone holds them until
    // addTopLevelItems() hands them back to the tree; leaving in between would leak them.
    QList<QTreeWidgetItem*> rows = ListView1->invisibleRootItem()->takeChildren();
    // Rows with equal names keep the order they had.
    std::stable_sort(rows.begin(), rows.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return db::text::compareRussian(a->text(ColName), b->text(ColName)) < 0;
    });
    for (qsizetype i = 0; i < rows.size(); ++i)
        rows[i]->setText(ColNumber, QString::number(i + 1));
    ListView1->addTopLevelItems(rows);
}

// Only rows that are bold now get a new font. The clearing pass comes first, so a null `row` just
// leaves the whole list plain.
void AthleteListPanel::markBold(QTreeWidgetItem* row) {
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (item->font(ColName).bold()) {
            QFont f = item->font(ColName);
            f.setBold(false);
            item->setFont(ColName, f);
        }
    }
    if (row) {
        QFont f = row->font(ColName);
        f.setBold(true);
        row->setFont(ColName, f);
    }
}

// The caption names what the next click does: red "Отметить красным" while marking is off, "Снять
// отметки" in the normal button colour while it is on. The checked state of the box is not
// touched.
void AthleteListPanel::setMarkingCaption(bool on) {
    Check9->setText(on ? QStringLiteral("Снять отметки") : QStringLiteral("Отметить красным"));
    QPalette p = Check9->palette();
    p.setColor(QPalette::WindowText, on ? palette().color(QPalette::ButtonText) : kMarkRed);
    Check9->setPalette(p);
}

} // namespace athletes
