/*
 * Shows the program's questions as modal Qt dialogs and turns what the user did into plain values.
 * Callers reach it through current(), which gives the installed prompt or else one shared
 * QtPrompt. Message boxes are built from a table that pairs Qt's buttons with answers, read once
 * to add the buttons and again to translate the click. The three file questions share one helper
 * and differ in accept mode, file mode and suffix. Each dialog blocks its caller until it is
 * closed.
 */
#include "platform/ui/Prompt.h"

#include "platform/ui/FileDialogColumns.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace ui {
namespace {
// Not owned: whoever installs a prompt must install another or nullptr before destroying it, or
// current() would return a dangling reference.
Prompt* installed = nullptr;

// The order matters: msgBox() counts defaultButton along this list, so with YesNoCancel 1 means No
// and 2 means Cancel.
std::vector<std::pair<QMessageBox::StandardButton, Answer>> buttonsOf(Buttons b) {
    using B = QMessageBox::StandardButton;
    switch (b) {
    case Buttons::Ok:
        return {{B::Ok, Answer::Ok}};
    case Buttons::OkCancel:
        return {{B::Ok, Answer::Ok}, {B::Cancel, Answer::Cancel}};
    case Buttons::YesNo:
        return {{B::Yes, Answer::Yes}, {B::No, Answer::No}};
    case Buttons::YesNoCancel:
        return {{B::Yes, Answer::Yes}, {B::No, Answer::No}, {B::Cancel, Answer::Cancel}};
    case Buttons::RetryCancel:
        return {{B::Retry, Answer::Retry}, {B::Cancel, Answer::Cancel}};
    case Buttons::AbortRetryIgnore:
        return {{B::Abort, Answer::Abort}, {B::Retry, Answer::Retry}, {B::Ignore, Answer::Ignore}};
    }
    // Reached only by a value outside the enum; the list is thus never empty and the box has a
    // button to close it.
    return {{B::Ok, Answer::Ok}};
}

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}

// One file dialog: Qt's own, in Russian; the title is the caller's as it
// stands ("Open", "Save as"). Empty when cancelled.
QString fileDialog(const QString& title, const QString& filter, const QString& path,
                   QFileDialog::AcceptMode accept, QFileDialog::FileMode mode,
                   const QString& defaultSuffix = {}) {
    QFileDialog dialog(QtPrompt::parentWindow(), title, path, filter);
    dialog.setAcceptMode(accept);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    FileDialogColumns::apply(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // value(0) gives an empty text, the same as cancelling, should the list be empty.
    return dialog.selectedFiles().value(0);
}
} // namespace

QString applicationTitle() {
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Velkora") : name;
}

Prompt& Prompt::current() {
    // Built on the first call, even when another prompt is installed, and kept until the program
    // ends.
    static QtPrompt qt;
    return installed ? *installed : qt;
}

void Prompt::install(Prompt* prompt) {
    installed = prompt;
}

QWidget* QtPrompt::parentWindow() {
    // Null while no window of the program is active; the dialog then opens without a parent.
    return QApplication::activeWindow();
}

Answer QtPrompt::msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
                        int defaultButton) {
    QMessageBox box(qtIcon(icon), title.isEmpty() ? applicationTitle() : title, text, QMessageBox::NoButton,
                    parentWindow());
    const auto list = buttonsOf(buttons);
    for (size_t i = 0; i < list.size(); ++i) {
        QPushButton* b = box.addButton(list[i].first);
        // An index outside the list matches no button and leaves the choice of default to Qt.
        if (static_cast<int>(i) == defaultButton)
            box.setDefaultButton(b);
    }
    box.exec();
    // With no clicked button this is NoButton, which no list holds, so the loop finds nothing and
    // the last line decides.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [button, answer] : list)
        if (button == clicked)
            return answer;
    // Closed with Esc or the title bar: the box's way out.
    return list.size() == 1 ? list.front().second : (buttons == Buttons::YesNo ? Answer::No : Answer::Cancel);
}

std::optional<QString> QtPrompt::inputBox(const QString& prompt, const QString& title,
                                          const QString& defaultText) {
    bool ok = false;
    const QString value = QInputDialog::getText(parentWindow(), title.isEmpty() ? applicationTitle() : title,
                                                prompt, QLineEdit::Normal, defaultText, &ok);
    // The flag, not the text, tells cancelling apart: OK on an empty field returns an empty
    // string, not nullopt.
    if (!ok)
        return std::nullopt;
    return value;
}

QString QtPrompt::openFile(const QString& title, const QString& filter, const QString& folder) {
    return fileDialog(title, filter, folder, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString QtPrompt::saveFile(const QString& title, const QString& filter, const QString& suggestedPath,
                           const QString& defaultSuffix) {
    return fileDialog(title, filter, suggestedPath, QFileDialog::AcceptSave, QFileDialog::AnyFile,
                      defaultSuffix);
}

QString QtPrompt::chooseFolder(const QString& title, const QString& folder) {
    return fileDialog(title, QString(), folder, QFileDialog::AcceptOpen, QFileDialog::Directory);
}

std::optional<QFont> QtPrompt::chooseFont(const QFont& initial, const QString& title) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parentWindow(), title);
    // On cancel Qt hands back the initial font, so only the flag shows that nothing was chosen.
    if (!ok)
        return std::nullopt;
    return font;
}

std::optional<QColor> QtPrompt::chooseColor(const QColor& initial, const QString& title) {
    const QColor c = QColorDialog::getColor(initial, parentWindow(), title);
    // Cancelling yields an invalid colour; black is valid and passes.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

} // namespace ui
