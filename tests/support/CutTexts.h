#pragma once

#include <QList>
#include <QStringList>

class QWidget;

namespace testenv {

// The texts under `root` that the user cannot read whole where they are
// shown: captions of labels, check boxes, radio buttons, buttons and frames
// narrower than their text, word-wrapped labels lower than their lines, read-
// only boxes narrower than their text, the shown item of a list box cut,
// typing boxes (and typing list boxes) whose text does not show its
// beginning, and in lists and grids the headers and the cells narrower than
// their texts (texts that wrap in tall grid rows are read in the cell's
// height). Only widgets visible inside their window count (not those
// scrolled out of sight); a label that shows "…" for the rest of its text
// (core::ElidingLabel) is not cut, nor a list box, typing list box or text box
// that does so and shows its text whole in its tooltip (core::ElidingComboBox,
// core::ElidingLineEdit), nor a list cell that the
// program's column rule ends with "…" and shows whole in its tooltip
// (core::ListColumns). Widgets inside `leftOut` are not looked at. Each entry names the widget and its text.
QStringList cutTexts(const QWidget* root, const QList<const QWidget*>& leftOut = {});

} // namespace testenv
