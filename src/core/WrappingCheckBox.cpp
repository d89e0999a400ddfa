/*
 * Sets the size policy's height-for-width flag, so that layouts give the wrapped caption its
 * height.
 */
#include "core/WrappingCheckBox.h"

namespace core {

WrappingCheckBox::WrappingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

} // namespace core
