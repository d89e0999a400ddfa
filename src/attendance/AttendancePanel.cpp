#include "attendance/AttendancePanel.h"

#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/db/Database.h"

#include <QGroupBox>
#include <QTableWidget>
#include <QVBoxLayout>

AttendancePanel::AttendancePanel(MainState& state, const db::Database& database, MainHooks& main,
                                 QObject* parent)
    : QObject(parent), m_state(state), m_db(database), m_main(main) {
    page = new QWidget;
    page->setObjectName(QStringLiteral("attendancePage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* frame = new QGroupBox(QStringLiteral("Журнал посещений"));
    frame->setObjectName(QStringLiteral("Frame20"));
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(6, 4, 6, 6);
    MSFlexGrid5 = new QTableWidget;
    MSFlexGrid5->setObjectName(QStringLiteral("MSFlexGrid5"));
    MSFlexGrid5->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    inner->addWidget(MSFlexGrid5);
    layout->addWidget(frame, 1);
}

void AttendancePanel::FillCombo4() {}
void AttendancePanel::FormatFlexGrid5() {}
