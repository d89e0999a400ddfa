#include "core/StoredDateEdit.h"

#include "platform/system/Clock.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace core {
namespace {

// A special value text must not be empty to count; a blank shows as nothing.
const QString kNothing = QStringLiteral(" ");
constexpr int kLongestShownText = 40;

} // namespace

StoredDateEdit::StoredDateEdit(QWidget* parent) : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    // Any date set afterwards, by the user or by the program, is a date again.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_blanking && !specialValueText().isEmpty())
            setSpecialValueText({});
    });
    // The calendar itself is made when it is first opened, not with the field.
}

void StoredDateEdit::watchCalendar() {
    if (m_calendarWatched)
        return;
    m_calendarWatched = true;
    calendarWidget()->installEventFilter(this);
}

void StoredDateEdit::mousePressEvent(QMouseEvent* event) {
    watchCalendar();
    QDateEdit::mousePressEvent(event);
}

void StoredDateEdit::showBlank(const QString& storedText) {
    m_blanking = true;
    setDate(minimumDate());
    const QString shown = storedText.trimmed().left(kLongestShownText);
    setSpecialValueText(shown.isEmpty() ? kNothing : shown);
    m_blanking = false;
}

bool StoredDateEdit::isBlank() const {
    return !specialValueText().isEmpty() && date() == minimumDate();
}

std::optional<QDate> StoredDateEdit::shownDate() const {
    if (isBlank())
        return std::nullopt;
    return date();
}

void StoredDateEdit::leaveBlank() {
    if (isBlank())
        setDate(sys::Clock::today());
}

void StoredDateEdit::stepBy(int steps) {
    // Stepping from "no date" starts at today, not at the earliest date.
    if (isBlank()) {
        leaveBlank();
        return;
    }
    QDateEdit::stepBy(steps);
}

void StoredDateEdit::keyPressEvent(QKeyEvent* event) {
    watchCalendar();
    if (isBlank() && !event->text().isEmpty() && event->text().at(0).isDigit())
        leaveBlank();
    QDateEdit::keyPressEvent(event);
}

bool StoredDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (m_calendarWatched && watched == calendarWidget() && event->type() == QEvent::Show && isBlank()) {
        const QDate today = sys::Clock::today();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

} // namespace core
