#pragma once

#include <QObject>

class QComboBox;

namespace orders {

// Makes a combo box read-only: it keeps showing its value, takes the focus
// and the selection of its text, but neither the mouse, the wheel nor the
// keyboard change its choice.
class ComboReadOnly : public QObject {
    Q_OBJECT
public:
    static void apply(QComboBox* combo, bool readOnly);
    static bool isReadOnly(const QComboBox* combo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool m_active = false;
};

} // namespace orders
