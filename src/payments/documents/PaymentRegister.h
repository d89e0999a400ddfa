#pragma once

#include "core/OfficeJob.h"
#include "payments/documents/PaymentPeriod.h"
#include "platform/db/Database.h"

#include <QString>

#include <functional>

namespace payments {

// The register job of frmPaymentsReg: the period checked, the athletes and
// their payments read, the workbook built and handed over. It shows no wait
// box: the dialog's own progress bar follows the athletes.
class PaymentRegister {
public:
    // A filter list as the dialog shows it: its text, and whether it filters
    // (any position but the first, "Все").
    struct Choice {
        QString shown = QStringLiteral("Все");
        bool filters = false;
    };
    struct Request {
        QString sectionKey;
        QString sectionName;
        PaymentPeriod period;
        Choice group;
        Choice coach;
        Choice base;
        bool onlyActive = false;
    };
    // The dialog's progress bar: its maximum, then the athletes written;
    // back to 0 when the workbook was built whole (handed over, or written
    // and reported when no program opens it).
    struct Progress {
        std::function<void(int)> setMax;
        std::function<void(int)> setValue;
    };

    static QString noAthletes() {
        return QStringLiteral(
            "Спортсменов, удовлетворяющих текущим настройкам не найдено. Проверьте настройки!");
    }

    // A refused period or no athlete: the warning, and nothing else happens
    // (Outcome::Skipped). A failure of the data file or of the workbook:
    // "Ошибка " + number + "." + description.
    static core::OfficeJob::Result run(const db::Database& database, const Request& request,
                                       const Progress& progress = {});
};

} // namespace payments
