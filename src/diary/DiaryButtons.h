#pragma once

#include <QObject>
#include <QString>

#include <map>

class QAbstractButton;
class QPushButton;

namespace diary {

// The button array Command10 that serves every diary page and the
// attendance page: picture buttons with their tooltips, each reporting its
// index to the one dispatcher.
class DiaryButtons : public QObject {
    Q_OBJECT
public:
    enum class Picture {
        Word,
        Save,
        Load,
        Clear,
        Font,
        TextColor,
        BackColor,
        Add,
        Redate,
        Remove,
        Excel,
        Results,
        Table
    };

    using QObject::QObject;

    // A new button "Command10(index)" with its picture and tooltip.
    QPushButton* make(int index, const QString& tooltip, Picture picture);
    // A button of the array made elsewhere (the attendance page's).
    void adopt(int index, QAbstractButton* button);
    // Nothing for an index without a button.
    QAbstractButton* button(int index) const;

signals:
    void clicked(int index);

private:
    std::map<int, QAbstractButton*> m_buttons;
};

} // namespace diary
