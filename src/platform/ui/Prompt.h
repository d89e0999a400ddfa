#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QWidget;

namespace ui {

enum class Icon { None, Information, Question, Warning, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

// Every question the program asks the user goes through here, so that tests
// can answer it and check the exact text the user would have read.
class Prompt {
public:
    virtual ~Prompt() = default;

    // `defaultButton` counts the buttons from 0 (the second button is 1).
    virtual Answer msgBox(const QString& text, Buttons buttons = Buttons::Ok, Icon icon = Icon::None,
                          const QString& title = {}, int defaultButton = 0) = 0;
    // nullopt when the user cancels.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                            const QString& defaultText = {}) = 0;
    // An empty text when the user cancels. `filter` is in Qt's form:
    // "Рисунки (*.bmp *.jpg);;Все файлы (*.*)".
    virtual QString openFile(const QString& title, const QString& filter, const QString& folder = {}) = 0;
    // A name typed without an extension gets `defaultSuffix` ("bmp") where
    // one is given, before the dialog asks whether to replace a file.
    virtual QString saveFile(const QString& title, const QString& filter, const QString& suggestedPath = {},
                             const QString& defaultSuffix = {}) = 0;
    virtual QString chooseFolder(const QString& title, const QString& folder = {}) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial, const QString& title = {}) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial, const QString& title = {}) = 0;

    // The prompt in force; a QtPrompt unless one was installed.
    static Prompt& current();
    // The caller keeps ownership; nullptr brings back the Qt prompt.
    static void install(Prompt* prompt);
};

inline Prompt& prompt() {
    return Prompt::current();
}

// The real dialogs. Qt's own button texts come in Russian from the
// translations loaded at start.
class QtPrompt : public Prompt {
public:
    Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
                  int defaultButton) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder) override;
    QString saveFile(const QString& title, const QString& filter, const QString& suggestedPath,
                     const QString& defaultSuffix) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& title) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& title) override;

    // The window the dialogs belong to; the active window when not set.
    static QWidget* parentWindow();
};

// The title of message boxes that name none: the program's own name.
QString applicationTitle();

} // namespace ui
