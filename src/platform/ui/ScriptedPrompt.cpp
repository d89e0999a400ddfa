/*
 * Each dialog call appends a Question to `asked`, then takes one reply from the front of a queue
 * that all the dialogs share, so replies must be queued in the order the questions will come. A
 * reply of another type than the dialog returns, Cancel included, is used up all the same: the
 * dialog takes its way out and `unanswered` stays as it was.
 */
#include "platform/ui/ScriptedPrompt.h"

#include <QFileInfo>

namespace ui {

// The current prompt is noted before install() replaces it, and the destructor puts it back: it
// must outlive this one, and nested ones must go in reverse order.
ScriptedPrompt::ScriptedPrompt() : m_previous(&Prompt::current()) {
    Prompt::install(this);
}

ScriptedPrompt::~ScriptedPrompt() {
    Prompt::install(m_previous);
}

QStringList ScriptedPrompt::messages() const {
    QStringList out;
    for (const Question& q : asked)
        if (q.kind == Kind::Message)
            out << q.text;
    return out;
}

// Nullopt means an empty queue; a queued Cancel comes back as a Reply holding Cancel.
std::optional<ScriptedPrompt::Reply> ScriptedPrompt::next() {
    if (m_replies.empty()) {
        ++unanswered;
        return std::nullopt;
    }
    Reply r = std::move(m_replies.front());
    m_replies.pop_front();
    return r;
}

Answer ScriptedPrompt::msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, int) {
    asked.append({Kind::Message, text, title, icon, buttons, {}, {}});
    const auto r = next();
    if (r && std::holds_alternative<Answer>(*r))
        return std::get<Answer>(*r);
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

std::optional<QString> ScriptedPrompt::inputBox(const QString& prompt, const QString& title,
                                                const QString& defaultText) {
    asked.append({Kind::Input, prompt, title, Icon::None, Buttons::OkCancel, defaultText, {}});
    const auto r = next();
    if (r && std::holds_alternative<QString>(*r))
        return std::get<QString>(*r);
    return std::nullopt;
}

QString ScriptedPrompt::nextText(Kind kind, const QString& title, const QString& detail) {
    asked.append({kind, {}, title, Icon::None, Buttons::OkCancel, detail, {}});
    const auto r = next();
    if (r && std::holds_alternative<QString>(*r))
        return std::get<QString>(*r);
    return {};
}

QString ScriptedPrompt::openFile(const QString& title, const QString& filter, const QString& folder) {
    // Not through nextText(), which leaves `folder` empty: here the filter and the starting folder
    // are both recorded.
    asked.append({Kind::OpenFile, {}, title, Icon::None, Buttons::OkCancel, filter, folder});
    const auto r = next();
    if (r && std::holds_alternative<QString>(*r))
        return std::get<QString>(*r);
    return {};
}

QString ScriptedPrompt::saveFile(const QString& title, const QString&, const QString& suggestedPath,
                                 const QString& defaultSuffix) {
    // With the suffix "png", "scan" becomes "scan.png" and "a.b/scan" becomes "a.b/scan.png",
    // since only the last part is searched for a dot; "scan.tmp" stays. An empty name stays empty,
    // so a cancelled dialog does not return ".png".
    QString name = nextText(Kind::SaveFile, title, suggestedPath);
    // As QFileDialog adds it: to a name with no dot at all.
    if (!name.isEmpty() && !defaultSuffix.isEmpty() && !QFileInfo(name).fileName().contains(u'.'))
        name += u'.' + defaultSuffix;
    return name;
}

QString ScriptedPrompt::chooseFolder(const QString& title, const QString& folder) {
    return nextText(Kind::Folder, title, folder);
}

std::optional<QFont> ScriptedPrompt::chooseFont(const QFont&, const QString& title) {
    // The initial font is not recorded, only the title.
    asked.append({Kind::Font, {}, title, Icon::None, Buttons::OkCancel, {}, {}});
    const auto r = next();
    if (r && std::holds_alternative<QFont>(*r))
        return std::get<QFont>(*r);
    return std::nullopt;
}

std::optional<QColor> ScriptedPrompt::chooseColor(const QColor&, const QString& title) {
    asked.append({Kind::Color, {}, title, Icon::None, Buttons::OkCancel, {}, {}});
    const auto r = next();
    if (r && std::holds_alternative<QColor>(*r))
        return std::get<QColor>(*r);
    return std::nullopt;
}

} // namespace ui
