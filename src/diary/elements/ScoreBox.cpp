#include "diary/elements/ScoreBox.h"

#include "diary/elements/ScoreFilter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace elements {

ScoreBox::ScoreBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
    // Its menu would paste past the filter.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void ScoreBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        QString kept = text();
        kept.remove(selectionStart(), selectedText().size());
        insert(ScoreFilter::acceptText(QGuiApplication::clipboard()->text(), kept));
        return;
    }
    const QString typed = event->text();
    // Keys that type nothing (moving, deleting, shortcuts) work as usual.
    if (typed.size() != 1 || (!typed.at(0).isPrint() && typed.at(0).unicode() != ScoreFilter::kBackspace)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (typed.at(0).unicode() == ScoreFilter::kBackspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString kept = text();
    if (hasSelectedText())
        kept.remove(selectionStart(), selectedText().size());
    const auto accepted = ScoreFilter::accept(typed.at(0), kept);
    if (!accepted)
        return;
    insert(QString(*accepted));
}

} // namespace elements
