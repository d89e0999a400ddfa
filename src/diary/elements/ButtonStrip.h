#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <map>

class QAbstractButton;
class QBoxLayout;
class QObject;

namespace elements {

// The buttons an element page puts on its strip: picture buttons of the
// diary's array `Command10`, each with its tooltip, reporting its index.
class ButtonStrip {
public:
    struct Button {
        int index;       // of Command10
        const char* tip; // the tooltip, UTF-8
        int picture;     // of the menu pictures (core::MenuPictures::image1)
    };

    // Adds the buttons to `strip` in order and returns them by index; a click
    // calls `dispatch` with the button's index, for as long as `context` lives.
    static std::map<int, QAbstractButton*> add(QBoxLayout* strip, std::initializer_list<Button> buttons,
                                               const std::function<void(int)>& dispatch, QObject* context);
};

} // namespace elements
