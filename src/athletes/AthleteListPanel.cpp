#include "athletes/AthleteListPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace athletes {
namespace {

template <typename W>
W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

const QColor kMarkRed(255, 0, 0);

} // namespace

AthleteListPanel::AthleteListPanel(QWidget* parent) : QGroupBox(QStringLiteral("Список спортсменов"), parent) {
    setObjectName(QStringLiteral("Frame1"));

    Combo9 = named(new QComboBox(this), QStringLiteral("Combo9"));
    Combo9->addItems({QStringLiteral("Все"), QStringLiteral("Действующие"), QStringLiteral("Не действующие")});
    Label12 = named(new QLabel(QStringLiteral("0"), this), QStringLiteral("Label12"));
    Text3 = named(new QLineEdit(this), QStringLiteral("Text3"));
    Text3->setToolTip(QStringLiteral("Окно поиска спортсмена"));
    Command13 = named(new QToolButton(this), QStringLiteral("Command13"));
    Command13->setText(QStringLiteral("×"));
    Command13->setToolTip(QStringLiteral("Очистить строку поиска"));
    Command11[0] = named(new QToolButton(this), QStringLiteral("Command11(0)"));
    Command11[0]->setToolTip(QStringLiteral("Установить фильтр"));
    Command11[1] = named(new QToolButton(this), QStringLiteral("Command11(1)"));
    Command11[1]->setToolTip(QStringLiteral("Сбросить фильтр"));

    ListView1 = named(new QTreeWidget(this), QStringLiteral("ListView1"));
    ListView1->setColumnCount(3);
    ListView1->setHeaderLabels({QStringLiteral("Спортсмен"), QStringLiteral("ID"), QStringLiteral("№")});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSortingEnabled(false);
    ListView1->setColumnHidden(ColId, true);
    ListView1->header()->moveSection(ColNumber, 0);
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    ListView1->setColumnWidth(ColNumber, 37); // 550 twips
    ListView1->headerItem()->setTextAlignment(ColNumber, Qt::AlignCenter);

    Frame23 = named(new QGroupBox(QStringLiteral("Срок действия справки/страховки/разряда завершается"), this),
                    QStringLiteral("Frame23"));
    Check9 = named(new QCheckBox(Frame23), QStringLiteral("Check9"));
    Combo13 = named(new QComboBox(Frame23), QStringLiteral("Combo13"));
    DTPicker7 = named(new QDateEdit(this), QStringLiteral("DTPicker7"));
    DTPicker7->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DTPicker7->hide();
    setMarkingCaption(false);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Статус:"), this), 0, 0);
    top->addWidget(Combo9, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("В списке:"), this), 0, 2);
    top->addWidget(Label12, 0, 3);
    top->addWidget(new QLabel(QStringLiteral("Найти:"), this), 1, 0);
    auto* search = new QHBoxLayout;
    search->addWidget(Text3, 1);
    search->addWidget(Command13);
    search->addWidget(Command11[0]);
    search->addWidget(Command11[1]);
    top->addLayout(search, 1, 1, 1, 3);
    top->setColumnStretch(1, 1);

    auto* marking = new QHBoxLayout(Frame23);
    marking->addWidget(Check9);
    marking->addWidget(new QLabel(QStringLiteral("Через:"), Frame23));
    marking->addWidget(Combo13, 1);

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(ListView1, 1);
    column->addWidget(Frame23);
}

qint64 AthleteListPanel::rowId(const QTreeWidgetItem* item) {
    return item ? item->text(ColId).toLongLong() : 0;
}

QTreeWidgetItem* AthleteListPanel::selectedRow() const {
    const QList<QTreeWidgetItem*> rows = ListView1->selectedItems();
    return rows.isEmpty() ? ListView1->currentItem() : rows.first();
}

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

void AthleteListPanel::setMarkingCaption(bool on) {
    Check9->setText(on ? QStringLiteral("Снять отметки") : QStringLiteral("Отметить красным"));
    QPalette p = Check9->palette();
    p.setColor(QPalette::WindowText, on ? palette().color(QPalette::ButtonText) : kMarkRed);
    Check9->setPalette(p);
}

} // namespace athletes
