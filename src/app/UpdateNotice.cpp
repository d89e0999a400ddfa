#include "app/UpdateNotice.h"

#include "comm/UpdateCheck.h"

namespace app {

bool UpdateNotice::isUpdaterCommandLine(const QStringList& arguments) {
    return arguments.mid(1).join(u' ') == QLatin1String("U");
}

QString UpdateNotice::text(const QString& versionTag, const QString& siteName) {
    // Two carriage returns without line feeds, as the notice has always had.
    return QStringLiteral("Обновления установлены, текущая версия программы: ") + versionTag +
           QStringLiteral(". ") + QStringLiteral("\r\r") +
           QStringLiteral("Изменения в версии можно посмотреть на сайте '") + siteName +
           QStringLiteral("' на страничке 'Новое в программе'. ");
}

QString UpdateNotice::updaterFilePath() {
    return comm::UpdateCheck::updaterPath();
}

} // namespace app
