#pragma once

#include "platform/ui/Prompt.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <variant>

namespace ui {

// Answers every question from a queue and records what was asked, so a test
// can check the exact text, icon and buttons the user would have seen.
// A question with no answer queued gets the box's way out (Cancel, No, or Ok
// when Ok is the only button; nullopt or "" for the dialogs) and is counted
// in `unanswered`.
class ScriptedPrompt : public Prompt {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Folder, Font, Color };
    struct Question {
        Kind kind;
        QString text; // the message or the input prompt
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QString detail; // default text, filter or initial path
        QString folder; // the folder or file an open dialog starts at
    };
    struct Cancel {};
    using Reply = std::variant<Answer, QString, QFont, QColor, Cancel>;

    ScriptedPrompt();           // installs itself
    ~ScriptedPrompt() override; // and uninstalls
    ScriptedPrompt(const ScriptedPrompt&) = delete;
    ScriptedPrompt& operator=(const ScriptedPrompt&) = delete;

    ScriptedPrompt& answer(Reply reply) {
        m_replies.push_back(std::move(reply));
        return *this;
    }
    QList<Question> asked;
    int unanswered = 0;
    int pending() const { return static_cast<int>(m_replies.size()); }
    // The texts of the message boxes shown, in order.
    QStringList messages() const;
    const Question& last() const { return asked.back(); }

    Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
                  int defaultButton) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString openFile(const QString& title, const QString& filter, const QString& folder) override;
    // The scripted answer is the name as typed: it gets `defaultSuffix` as
    // the real dialog gives it.
    QString saveFile(const QString& title, const QString& filter, const QString& suggestedPath,
                     const QString& defaultSuffix) override;
    QString chooseFolder(const QString& title, const QString& folder) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& title) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& title) override;

private:
    std::optional<Reply> next();
    QString nextText(Kind kind, const QString& title, const QString& detail);
    std::deque<Reply> m_replies;
    Prompt* m_previous = nullptr;
};

} // namespace ui
