#include "diary/DiaryPanel.h"

#include "core/MainHooks.h"
#include "core/MainState.h"
#include "diary/elements/ElementsPanel.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QTableWidget* grid(const QString& name) {
    auto* g = new QTableWidget;
    g->setObjectName(name);
    g->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    return g;
}

QWidget* framedPage(const QString& frameName, const QString& caption, QWidget* content = nullptr) {
    auto* p = new QWidget;
    auto* layout = new QVBoxLayout(p);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(frameName);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(6, 4, 6, 6);
    if (content)
        inner->addWidget(content);
    layout->addWidget(frame, 1);
    return p;
}
} // namespace

DiaryPanel::DiaryPanel(MainState& state, const db::Database& database, MainHooks& main,
                       ElementsPanel& elements, QObject* parent)
    : QObject(parent), m_state(state), m_db(database), m_main(main) {
    SSTab2 = new QTabWidget;
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    MSFlexGrid3 = grid(QStringLiteral("MSFlexGrid3"));
    MSFlexGrid4 = grid(QStringLiteral("MSFlexGrid4"));
    SSTab2->addTab(framedPage(QStringLiteral("Frame11"), QStringLiteral("Важная информация")),
                   QStringLiteral("Важная информация"));
    SSTab2->addTab(framedPage(QStringLiteral("Frame12"), QStringLiteral("Соревнования")),
                   QStringLiteral("Анализ соревнований"));
    SSTab2->addTab(framedPage(QStringLiteral("Frame17"), QStringLiteral("Физическая форма")),
                   QStringLiteral("Физическая форма"));
    SSTab2->addTab(framedPage(QStringLiteral("Frame15"), QStringLiteral("Комплексы ОФП и СФП")),
                   QStringLiteral("Комплексы ОФП и СФП"));
    SSTab2->addTab(framedPage(QStringLiteral("Frame18"), QStringLiteral("Тренировки"), MSFlexGrid4),
                   QStringLiteral("Тренировки"));
    SSTab2->addTab(framedPage(QStringLiteral("Frame14"), QStringLiteral("Заметки")),
                   QStringLiteral("Заметки"));
    SSTab2->addTab(framedPage(QStringLiteral("Frame19"), QStringLiteral("Комплексы предметной подготовки")),
                   QStringLiteral("Комплексы предметной подготовки"));
    SSTab2->addTab(framedPage(QStringLiteral("Frame16"), QStringLiteral("Комплексы Хореографии")),
                   QStringLiteral("Комплексы Хореографии"));
    SSTab2->addTab(elements.setPage, QStringLiteral("Набор Элементов"));
    SSTab2->addTab(framedPage(QStringLiteral("Frame5"), QStringLiteral("Предметная подготовка"), MSFlexGrid3),
                   QStringLiteral("Предметная подготовка"));
    SSTab2->addTab(elements.performedPage, QStringLiteral("Элементы"));
}

void DiaryPanel::SetPeriod() {}
void DiaryPanel::FormatFlexGrid3() {}
void DiaryPanel::FormatFlexGrid4() {}
void DiaryPanel::CheckLV1() {}
void DiaryPanel::FillDiaryEvents() {}

core::Look DiaryPanel::diaryLook() const {
    return m_diaryLook;
}

void DiaryPanel::setDiaryLook(const core::Look& look) {
    m_diaryLook = look;
}
