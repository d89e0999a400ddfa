/*
 * Turns a list of button descriptions into tool buttons on a layout, with all clicks going to one
 * shared callback that tells them apart by index.
 */
#include "diary/elements/ButtonStrip.h"

#include "core/MenuPictures.h"

#include <QBoxLayout>
#include <QToolButton>

namespace elements {

std::map<int, QAbstractButton*> ButtonStrip::add(QBoxLayout* strip, std::initializer_list<Button> buttons,
                                                 const std::function<void(int)>& dispatch, QObject* context) {
    std::map<int, QAbstractButton*> made;
    for (const Button& b : buttons) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("Command10(%1)").arg(b.index));
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setIcon(core::MenuPictures::image1(b.picture));
        button->setAutoRaise(true);
        strip->addWidget(button);
        // The index and the callback are copied into the lambda, since b and the caller's list are
        // gone by the time of a click.
        QObject::connect(button, &QToolButton::clicked, context,
                         [dispatch, index = b.index] { dispatch(index); });
        // Should an index occur twice, both buttons stand on the strip but the map holds the later
        // one.
        made[b.index] = button;
    }
    return made;
}

} // namespace elements
