#pragma once

#include <QChar>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

namespace ui {

// The one filter of a line box that takes only some characters. Whatever puts
// characters into the box goes through it: a typed key, a pasted text (the
// paste keys, the box's own menu, the middle button) and a dropped text. A
// text that arrives whole goes in as if its characters were typed one after
// another where the cursor stands (in place of the selection), each through
// the same rule as a key, so what a box takes does not depend on how it came.
// Keys that type nothing (moving, deleting, Enter, shortcuts) work as usual.
class InputFilter : public QObject {
    Q_OBJECT
public:
    // The character to put into the box for `typed`, where `text` is the
    // box's text without the selection and `position` the place the
    // character goes; nothing when it is refused.
    using Rule = std::function<std::optional<QChar>(QChar typed, const QString& text, int position)>;
    // What a pasted or dropped text is before its characters go in (a box may
    // take only a part of it); nothing changes it when not given.
    using Whole = std::function<QString(const QString& arriving)>;

    // The filter lives as long as the box.
    static InputFilter* install(QLineEdit* box, Rule rule, Whole whole = {});

    // Digits and one decimal separator: ".", ",", "/" and "?" (which share
    // keys with the separators on Russian keyboards) enter as `separator`.
    static Rule decimal(QChar separator);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputFilter(QLineEdit* box, Rule rule, Whole whole);
    // Puts `arriving` into the box through the rule, as typed keys.
    void type(const QString& arriving);
    // A pasted or dropped text.
    void arrive(const QString& arriving);
    bool contextMenu(const QPoint& globalPos);

    QLineEdit* m_box;
    Rule m_rule;
    Whole m_whole;
};

} // namespace ui
