/*
 * Assembles the Russian status texts from dates, names and counts. Both line builders get their
 * second part from count(), so its wording is the same in both windows.
 */
#include "competitions/StatusLines.h"

#include "core/DateText.h"

namespace competitions {
namespace {

// Starts with a full stop because Line::text() joins it directly to the name.
QString count(int participants) {
    return QStringLiteral(". Участников - ") + QString::number(participants);
}

} // namespace

StatusLines::Line StatusLines::editor(const QDate& from, const QDate& to, const QString& name,
                                      int participants) {
    return {core::DateText::toDisplay(from) + QStringLiteral(" - ") + core::DateText::toDisplay(to) + u' ' +
                name,
            count(participants)};
}

StatusLines::Line StatusLines::list(const QString& from, const QString& to, const QString& name,
                                    int participants) {
    // The dates arrive as text and go in unchanged, with no spaces around the dash, unlike in
    // editor().
    return {from + u'-' + to + u' ' + name, count(participants)};
}

QString StatusLines::position(int position, int count) {
    return QString::number(position) + QStringLiteral(" из ") + QString::number(count);
}

} // namespace competitions
