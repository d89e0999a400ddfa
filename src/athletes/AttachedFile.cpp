/*
 * Turns a click into a dialogue about one path column of the selected athlete's GIRLS record. An
 * empty column leads to the offer to attach a file, a filled one to the choice between opening and
 * detaching. Attaching and detaching change both the record and the button's Tag, while opening
 * reads the Tag alone, so the two have to be kept in step.
 */
#include "athletes/AttachedFile.h"

#include "core/Guarded.h"
#include "platform/system/Paths.h"
#include "platform/system/Shell.h"
#include "platform/ui/Prompt.h"

#include <QAbstractButton>
#include <QFileInfo>

namespace athletes {

// The button becomes the parent, so this object is deleted with it. The database is held by
// reference and must outlive both.
AttachedFile::AttachedFile(Kind kind, QAbstractButton* button, const db::Database& database,
                           std::function<std::optional<std::int64_t>()> selectedAthleteId)
    : QObject(button), m_kind(kind), m_button(button), m_db(database),
      m_selected(std::move(selectedAthleteId)) {
    button->setObjectName(kind == Kind::PersonalFile ? QStringLiteral("Command9")
                                                     : QStringLiteral("Command15"));
    button->setToolTip(QStringLiteral("Открыть/Прикрепить файл"));
    // Two tests in one: that a callback was given at all, and that it returned an ID. An optional
    // holding 0 would pass, so the callback must return nullopt for no selection.
    connect(button, &QAbstractButton::clicked, this, core::guarded([this] {
                if (m_selected && m_selected())
                    Dialogue();
            }));
}

QString AttachedFile::tag() const {
    return m_button->property("Tag").toString();
}

void AttachedFile::setTag(const QString& path) {
    m_button->setProperty("Tag", path);
}

// SQL cannot bind a column name as a parameter, so it is put into the text; it is one of these two
// constants.
QString AttachedFile::field() const {
    return m_kind == Kind::PersonalFile ? QStringLiteral("GIRL_DELO_P") : QStringLiteral("GIRL_CONTRACT_P");
}

std::optional<db::Record> AttachedFile::record() const {
    const auto id = m_selected ? m_selected() : std::nullopt;
    if (!id)
        return std::nullopt;
    // Callers rely on this column order: at(0) is the ID and at(1) the path.
    return m_db.queryOne(QStringLiteral("SELECT ID, %1 FROM GIRLS WHERE ID = ?").arg(field()), {*id});
}

void AttachedFile::Dialogue() {
    const auto r = record();
    if (!r)
        return;
    const QString path = r->at(1).toString();
    if (path.isEmpty()) {
        const QString question =
            m_kind == Kind::PersonalFile
                ? QStringLiteral(
                      "Файл с личным дело спортсмена не прикреплен. Прикрепить? (файл любого формата)")
                : QStringLiteral("Файл с Договором не прикреплен. Прикрепить? (файл любого формата)");
        if (ui::prompt().msgBox(question, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
            Clip();
        return;
    }
    // Yes opens, No detaches, and Cancel leaves everything as it is.
    switch (ui::prompt().msgBox(QStringLiteral("Открыть файл ") + path +
                                    QStringLiteral("? ('Да' - открыть; 'Нет' - открепить)"),
                                ui::Buttons::YesNoCancel, ui::Icon::Question)) {
    case ui::Answer::Yes:
        Open();
        break;
    case ui::Answer::No:
        Del();
        break;
    default:
        break;
    }
}

void AttachedFile::Clip() {
    const QString path = ui::prompt().openFile(QStringLiteral("Open"), QStringLiteral("Все документы (*.*)"),
                                               sys::programFolder());
    if (path.isEmpty())
        return;
    setTag(path);
    try {
        // The athlete is looked up again after the file dialog, and the path is written to
        // whichever record is selected now. Without one, nothing is stored.
        const auto r = record();
        if (!r)
            return;
        m_db.exec(QStringLiteral("UPDATE GIRLS SET %1 = ? WHERE ID = ?").arg(field()), {path, r->at(0)});
    } catch (const db::Error& e) {
        ui::prompt().msgBox(QStringLiteral("Ошибка %1, %2").arg(e.code()).arg(e.message()), ui::Buttons::Ok,
                            ui::Icon::Critical);
    }
}

void AttachedFile::Del() {
    const auto r = record();
    if (!r)
        return;
    // The record is cleared before the Tag, so if the update throws, the Tag still holds the
    // stored path. Dialogue reads the empty text as "nothing attached"; the file on disk is not
    // touched.
    m_db.exec(QStringLiteral("UPDATE GIRLS SET %1 = '' WHERE ID = ?").arg(field()), {r->at(0)});
    setTag({});
}

void AttachedFile::Open() {
    if (!m_selected || !m_selected())
        return;
    const QString path = tag();
    const QFileInfo file(path);
    // A missing file, a folder and a hidden file all end in the same message.
    if (path.isEmpty() || !file.isFile() || file.isHidden()) {
        ui::prompt().msgBox(QStringLiteral("Файл ") + path + QStringLiteral(" отсутствует или переименован!"),
                            ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    // The absolute path keeps a relative Tag from being resolved against some other folder later.
    sys::OpenWithShell(file.absoluteFilePath());
}

} // namespace athletes
