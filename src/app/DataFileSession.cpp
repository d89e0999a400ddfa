#include "app/DataFileSession.h"

#include "core/CheckBases.h"
#include "core/DataFile.h"
#include "core/ErrorReport.h"
#include "core/OpenFailure.h"
#include "core/RunMarker.h"
#include "platform/db/Database.h"
#include "platform/system/Paths.h"
#include "platform/ui/Prompt.h"

namespace app {

void DataFileSession::checkBases() {
    const auto outcome = core::CheckBases(sys::programFolder());
    m_upgraded = outcome && *outcome != core::UpgradeOutcome::Nothing;
}

bool DataFileSession::open(db::Database& database) {
    const QString path = sys::dataFilePath();
    // The whole file is read only when something may have damaged it since
    // it was last seen whole: a run that did not end normally, an upgrade;
    // and every time when the end of a run cannot be recorded.
    core::RunMarker marker(path);
    bool full = m_upgraded || marker.isSet();
    if (!marker.set())
        full = true;
    else
        m_markedFile = path;
    try {
        database = core::openDataFile(path, full ? core::FileCheck::Full : core::FileCheck::Quick);
    } catch (...) {
        // A file that is no data file, or a damaged one, is reported and left
        // exactly as it is; the program does not start over it.
        const core::ErrorReport error = core::ErrorReport::ofCurrentException();
        ui::prompt().msgBox(core::openFailureText(path, error.number, error.description), ui::Buttons::Ok,
                            ui::Icon::Critical);
        return false;
    }
    if (database.isReadOnly())
        ui::prompt().msgBox(core::readOnlyWarningText(path), ui::Buttons::Ok, ui::Icon::Warning);
    return true;
}

void DataFileSession::endRun(const db::Database& database) {
    if (!m_markedFile.isEmpty() && !(database.isOpen() && database.writesStopped()))
        core::RunMarker(m_markedFile).clear();
}

} // namespace app
