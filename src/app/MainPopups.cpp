/*
 * Ties the items of the shared popup menus to the objects that handle them. An item is looked up
 * by name in the popup host, and its triggered signal runs a small lambda that calls one handler.
 * The handlers' objects are fetched once, as raw pointers, so the register's tabs, its photo box
 * and the elements panel must exist before connect runs and must not be replaced later. A second
 * call would add second connections, and a click would then run its handler twice.
 */
#include "app/MainPopups.h"

#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"
#include "athletes/EventsTab.h"
#include "athletes/OrdersTab.h"
#include "athletes/PaymentsTab.h"
#include "athletes/PhotoBox.h"
#include "core/frmMenuPic.h"
#include "diary/elements/ElementsPanel.h"

#include <QAction>

namespace app {

void MainPopups::connect(frmMain& w) {
    frmMenuPic& host = w.menuPic();
    // The window serves as the context object, so the connections end when it is destroyed. The
    // references captured here are used only during this function.
    const auto on = [&w, &host](const char* item, auto target) {
        QObject::connect(host.item(QString::fromLatin1(item)), &QAction::triggered, &w, target);
    };
    athletes::EventsTab* events = w.athletes().eventsTab();
    athletes::OrdersTab* orders = w.athletes().ordersTab();
    athletes::PaymentsTab* payments = w.athletes().paymentsTab();
    athletes::PhotoBox* photo = w.athletes().photoBox();
    // Pointers, because the lambdas below outlive this function and copy what they capture.
    ElementsPanel* e = &w.elements();
    frmMain* m = &w;
    on("mnuEditEvent", [events] { events->mnuEditEvent_Click(); });
    on("mnuAddEvent", [events] { events->mnuAddEvent_Click(); });
    on("mnuEdlEvent", [events] { events->mnuEdlEvent_Click(); });
    on("mnuToExcelEvent", [m] { m->mnuToExcelEvent_Click(); });
    on("mnuEditOrder", [orders] { orders->mnuEditOrder_Click(); });
    on("mnuToExcelOrders", [m] { m->mnuToExcelOrders_Click(); });
    on("mnuAddGirl", [m] { m->mnuAddGirl_Click(); });
    // Here the item and the handler have different names, so the pairing can't be derived from the
    // item's name.
    on("mnuLoadEx", [m] { m->mnuLoadList_Click(); });
    on("mnuDelGirl", [m] { m->mnuDelGirl_Click(); });
    on("mnuToWordCard", [m] { m->mnuToWordCard_Click(); });
    on("mnuPaymensAll", [payments] { payments->mnuPaymensAll_Click(); });
    on("mnuAddPayment", [payments] { payments->mnuAddPayment_Click(); });
    on("mnuEditPayment", [payments] { payments->mnuEditPayment_Click(); });
    on("mnuToExcelPayment", [m] { m->mnuToExcelPayment_Click(); });
    on("mnuPicLoad", [photo] { photo->mnuPicLoad_Click(); });
    on("mnuPicPaste", [photo] { photo->mnuPicPaste_Click(); });
    on("mnuPicCopy", [photo] { photo->mnuPicCopy_Click(); });
    on("mnuSavePhotoAs", [photo] { photo->mnuSavePhotoAs_Click(); });
    on("mnuPicClear", [photo] { photo->mnuPicClear_Click(); });
    on("mnuAdd", [e] { e->mnuAdd_Click(); });
    on("mnuDelEl", [e] { e->mnuDelEl_Click(); });
    on("mnuAddEl", [e] { e->mnuAddEl_Click(); });
    on("mnuDelEl2", [e] { e->mnuDelEl2_Click(); });
}

} // namespace app
