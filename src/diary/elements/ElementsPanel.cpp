#include "diary/elements/ElementsPanel.h"

#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/db/Database.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QTableWidget* grid(const QString& name) {
    auto* g = new QTableWidget;
    g->setObjectName(name);
    g->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    return g;
}

QWidget* page(const QString& frameName, const QString& caption, QWidget* content, QWidget* strip = nullptr) {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    layout->setContentsMargins(4, 4, 4, 4);
    if (strip)
        layout->addWidget(strip);
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(frameName);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(6, 4, 6, 6);
    inner->addWidget(content);
    layout->addWidget(frame, 1);
    return p;
}
} // namespace

ElementsPanel::ElementsPanel(MainState& state, const db::Database& database, MainHooks& main, QObject* parent)
    : QObject(parent), m_state(state), m_db(database), m_main(main) {
    MSFlexGrid1 = grid(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid2 = grid(QStringLiteral("MSFlexGrid2"));
    Check2 = new QCheckBox(QStringLiteral("Показывать картинку"));
    Check2->setObjectName(QStringLiteral("Check2"));
    setPage = page(QStringLiteral("Frame21"), QStringLiteral("Набор Элементов"), MSFlexGrid1, Check2);
    performedPage = page(QStringLiteral("Frame22"), QStringLiteral("Элементы"), MSFlexGrid2);
    connect(Check2, &QCheckBox::toggled, this, [this] { Check2_Click(); });
}

void ElementsPanel::FormatFlexGrid() {}
void ElementsPanel::FormatFlexGrid2() {}
void ElementsPanel::FillCombo7() {}
void ElementsPanel::Pict_position() {}
void ElementsPanel::Check2_Click() {}
void ElementsPanel::mnuAdd_Click() {}
void ElementsPanel::mnuDelEl_Click() {}
void ElementsPanel::mnuAddEl_Click() {}
void ElementsPanel::mnuDelEl2_Click() {}
