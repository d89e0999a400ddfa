#pragma once

#include <QStringList>

class QWidget;

namespace testenv {

// The texts under `root` that the user cannot read whole where they are
// shown: captions of labels, check boxes, radio buttons, buttons and frames
// narrower than their text, word-wrapped labels lower than their lines, read-
// only boxes narrower than their text, the shown item of a list box cut, and
// typing boxes whose text does not show its beginning. Only widgets visible
// inside their window count (not those scrolled out of sight); a label that
// shows "…" for the rest of its text (ElidingLabel) is not cut. Each entry
// names the widget and its text.
QStringList cutTexts(const QWidget* root);

} // namespace testenv
