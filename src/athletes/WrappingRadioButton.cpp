/*
 * Gives the button a size policy that makes layouts ask for its height by width.
 */
#include "athletes/WrappingRadioButton.h"

namespace athletes {

WrappingRadioButton::WrappingRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

} // namespace athletes
