#include "competitions/StatusLines.h"

#include "core/DateText.h"

namespace competitions {

QString StatusLines::editor(const QDate& from, const QDate& to, const QString& name, int participants) {
    return core::DateText::toDisplay(from) + QStringLiteral(" - ") + core::DateText::toDisplay(to) + u' ' +
           name + QStringLiteral(". Участников - ") + QString::number(participants);
}

QString StatusLines::list(const QString& from, const QString& to, const QString& name, int participants) {
    return from + u'-' + to + u' ' + name + QStringLiteral(". Участников - ") + QString::number(participants);
}

QString StatusLines::position(int position, int count) {
    return QString::number(position) + QStringLiteral(" из ") + QString::number(count);
}

} // namespace competitions
