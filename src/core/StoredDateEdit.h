#pragma once

#include <QDateEdit>

#include <optional>

namespace core {

// A date field (the athlete card's, the payment date) that can also show "no date": a stored
// value that is missing or reads as no date is shown as such (empty, or the
// stored text itself) instead of as some day, and stays what is stored until
// the user picks or types a date. Opening the calendar of an empty field
// starts on the current month.
class StoredDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit StoredDateEdit(QWidget* parent = nullptr);

    // Shows "no date": the stored text when there is one, else nothing.
    void showBlank(const QString& storedText = {});
    bool isBlank() const;
    // The date shown; nothing while the field shows "no date".
    std::optional<QDate> shownDate() const;

protected:
    void stepBy(int steps) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The user starts editing an empty field: it takes today's date first.
    void leaveBlank();
    // Watches the calendar before it can first open (a click or a key).
    void watchCalendar();

    bool m_blanking = false;
    bool m_calendarWatched = false;
};

} // namespace core
