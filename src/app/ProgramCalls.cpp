/*
 * Carries out the main window's commands: it opens the windows of the subsystems, starts the
 * reports and sets the order flags. The windows work on the database and state of m_main, so what
 * they change is what the main window sees. The reports start from reportInput(), which copies the
 * athlete list as it stands when the command is given. Some entries ask about the unsaved card
 * before they open a window, or refill lists after it closes, because the window can change what
 * the main window shows.
 */
#include "app/ProgramCalls.h"

#include "app/CoachMailWindows.h"
#include "app/frmMain.h"
#include "athletes/AthleteCardPanel.h"
#include "athletes/AthleteRegister.h"
#include "athletes/frmLoadList.h"
#include "comm/MailProvider.h"
#include "comm/SmtpMailer.h"
#include "comm/UpdateLinks.h"
#include "comm/frmCheckUpdates.h"
#include "comm/frmMailSet.h"
#include "comm/frmMailSingle.h"
#include "competitions/frmSetLevel.h"
#include "competitions/frmSetType.h"
#include "competitions/frmSetVid.h"
#include "core/WebLinks.h"
#include "diary/elements/ElementsPanel.h"
#include "diary/elements/frmSetSymbols.h"
#include "orders/OrderWindows.h"
#include "orders/documents/frmSetOrder.h"
#include "orders/execution/SnapshotFlags.h"
#include "payments/PaymentDocuments.h"
#include "payments/documents/MonthDocuments.h"
#include "payments/frmPaymentsAll.h"
#include "platform/net/NetworkState.h"
#include "platform/ui/Prompt.h"
#include "refbooks/frmClub.h"
#include "refbooks/frmSections.h"
#include "refbooks/frmSetBase.h"
#include "refbooks/frmSetCoach.h"
#include "refbooks/frmSetGrade.h"
#include "refbooks/frmSetGroup.h"
#include "reports/CompetitionsReport.h"
#include "reports/MainDataReport.h"
#include "reports/OrdersReport.h"
#include "reports/PaymentsReport.h"
#include "reports/WordCard.h"
#include "reports/frmUnload.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// What the reports take from the main window: the athlete list as shown,
// the card's name and the toolbar's order type.
reports::ReportInput reportInput(frmMain& main) {
    // The row ids are copied out of the widget, so a report does not depend on the list's items.
    // The order kind starts at 0 and is replaced below if the combo exists.
    AthleteRegister& athletes = main.athletes();
    reports::ReportInput input{main.database(), main.state(), {}, athletes.cardName(), 0};
    // May be null when no row is selected; then no row in the copy is marked as selected.
    const QTreeWidgetItem* selected = athletes.listPanel()->selectedRow();
    QTreeWidget* list = athletes.ListView1;
    input.list.reserve(static_cast<size_t>(list->topLevelItemCount()));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        // The selected row is found by comparing item pointers, so two rows with the same text
        // cannot be confused.
        input.list.push_back({item->text(athletes::AthleteListPanel::ColId), item == selected});
    }
    // A combo with nothing chosen reports index -1, which std::max turns into 0, the first
    // position.
    if (athletes.Combo8)
        input.orderKind = std::max(0, athletes.Combo8->currentIndex());
    return input;
}

orders::OrderWindows orderWindows(frmMain& main) {
    // Built anew for each command, so the tables' look and the toolbar style are the current ones.
    return orders::OrderWindows(
        {main.database(), main.state(), main, &main.menuPic(), main.tablesLook(), main.toolbarFlat()});
}

// The mail windows open over the window that asked: the coaches editor, or
// the main window.
QWidget* mailOwner(frmMain& main) {
    // Without this a mail window asked for by a modal editor would belong to the main window,
    // which that editor blocks.
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : &main;
}

} // namespace

void ProgramCalls::openLoadList() {
    athletes::frmLoadList::LoadList(m_main.database(), m_main.state(), m_main, &m_main);
}

void ProgramCalls::openOpenOrder() {
    // The card's pending changes are settled before the register opens, since orders can be edited
    // there while the card stays behind it.
    m_main.AskSaveCard();
    orderWindows(m_main).openRegister(&m_main);
}

void ProgramCalls::Command12_Click() {
    try {
        // Only a database error is turned into a message here; another kind of exception passes on
        // to the caller.
        orders::SnapshotFlags::markAllActive(m_main.database());
    } catch (const db::Error& e) {
        ui::prompt().msgBox(QStringLiteral("Ошибка %1 %2").arg(e.code()).arg(e.message()), ui::Buttons::Ok,
                            ui::Icon::Critical);
    }
}

void ProgramCalls::openPaymentsAll() {
    // Lives in this function, so the payments window may use it only until showModal returns.
    payments::MonthDocuments documents;
    payments::frmPaymentsAll::showModal(
        {m_main.database(), m_main.state(), m_main, documents, m_main.tablesLook(), m_main.toolbarFlat()},
        &m_main);
}

void ProgramCalls::openPrintOrder() {
    orderWindows(m_main).openEditor(&m_main);
}

void ProgramCalls::openClub() {
    refbooks::frmClub::showModal(m_main.database(), m_main.state(), m_main, m_main.menuPic(), &m_main);
}

void ProgramCalls::openSections() {
    refbooks::frmSections::showModal(m_main.database(), m_main.state(), m_main, &m_main);
}

void ProgramCalls::openSetGrade() {
    refbooks::frmSetGrade::showModal(m_main.database(), m_main.state(), m_main, &m_main);
}

QString ProgramCalls::openSetCoach() {
    // The mail helper is a local object as well and has to outlast the editor. Its requests go
    // through m_main.calls(), so they follow a replacement made with setCalls.
    CoachMailWindows mail(m_main.calls());
    return refbooks::frmSetCoach::showModal(m_main.database(), m_main.state(), m_main, &mail, &m_main);
}

QString ProgramCalls::openSetBase() {
    return refbooks::frmSetBase::showModal(m_main.database(), m_main.state(), m_main, &m_main);
}

QString ProgramCalls::openSetGroup() {
    return refbooks::frmSetGroup::showModal(m_main.database(), m_main.state(), m_main, &m_main);
}

void ProgramCalls::openSetVid() {
    competitions::frmSetVid::showModal(m_main.database(), m_main.state(), &m_main);
}

void ProgramCalls::openSetType() {
    competitions::frmSetType::showModal(m_main.database(), m_main.state(), &m_main);
}

void ProgramCalls::openSetLevel() {
    competitions::frmSetLevel::showModal(m_main.database(), m_main.state(), &m_main);
}

void ProgramCalls::openUnload() {
    reports::frmUnload::showModal(m_main.state(), m_main.athletes().cardName(), &m_main);
}

void ProgramCalls::WordCard() {
    reports::WordCard::run(reportInput(m_main));
}

void ProgramCalls::ToExcelMain() {
    reports::MainDataReport::run(reportInput(m_main));
}

void ProgramCalls::ToExcelComp() {
    reports::CompetitionsReport::run(reportInput(m_main));
}

void ProgramCalls::ToExcelOrder() {
    reports::OrdersReport::run(reportInput(m_main));
}

void ProgramCalls::ToExcelPayment() {
    reports::PaymentsReport::run(reportInput(m_main));
}

void ProgramCalls::openSetOrder() {
    // Noted before the window opens; the comparison after it closes tells whether the lists have
    // to be refilled.
    const auto revision = m_main.state().OrderKindsRevision;
    orders::frmSetOrder::showModal(m_main.database(), m_main.state(), &m_main);
    // The card's kind filter names the kinds by their positions, which a
    // delete moves: it is refilled when a kind was added, renamed or deleted.
    if (m_main.state().OrderKindsRevision != revision) {
        // The kinds come first, because the orders are listed by the kind chosen in that filter.
        m_main.athletes().FillOrderKinds();
        m_main.athletes().FillOrders();
    }
}

void ProgramCalls::openSetSymbols() {
    // Asked before the window opens, while the card's data is still as the user left it.
    m_main.AskSaveCard();
    elements::frmSetSymbols::showModal(m_main.database(), m_main.state(), m_main, &m_main);
    // A deleted table takes its elements' performed rows with it.
    m_main.elements().FillDiaryEL();
}

void ProgramCalls::openSymboles() {
    m_main.elements().openSymboles();
}

void ProgramCalls::openCheckUpdates() {
    // closeProgram captures this object, so the object has to exist for as long as the update
    // window can call it. Closing goes through m_main.close(), which reaches closeEvent and
    // Form_Unload, not through a direct exit.
    comm::frmCheckUpdates::Context context;
    context.VersionTag = m_main.state().VersionTag;
    context.siteName = core::WebLinks::read().siteName;
    context.links = comm::UpdateLinks::read();
    context.connected = &net::NetworkState::connected;
    // The main window's usual closing first: the card's question, the settings.
    context.closeProgram = [this] { m_main.close(); };
    comm::frmCheckUpdates::run(context, &m_main);
}

void ProgramCalls::openMailSingle() {
    // MailFrom chooses the recipient. With "SingleGirl" the name comes from the card and the
    // address from the text of Text4[10], as typed and perhaps not yet saved; with another value
    // both go on empty.
    const MainState& state = m_main.state();
    QString name;
    QString address;
    if (state.MailFrom == QLatin1String("SingleGirl")) {
        name = m_main.athletes().cardName();
        address = m_main.athletes().cardPanel()->Text4[10]->text();
    }
    openMailSingleTo(name, address);
}

void ProgramCalls::openMailSingleTo(const QString& name, const QString& address) {
    comm::SmtpMailer mailer;
    // MailFrom is handed on too, so the window can tell the cases apart by itself. The mailer is a
    // local and must outlast the window.
    comm::frmMailSingle::showModal({m_main.database(), m_main.state().MailFrom, m_main.state().SectionKEY,
                                    name, address, mailer, comm::MailProvider::read()},
                                   mailOwner(m_main));
}

void ProgramCalls::openMailSet() {
    comm::SmtpMailer mailer;
    comm::frmMailSet::showModal(mailer, comm::MailProvider::read(), mailOwner(m_main));
}
