#pragma once

#include "platform/db/Database.h"

#include <QToolButton>

#include <cstdint>
#include <functional>
#include <optional>

namespace athletes {

// The card's button beside "Личное дело №:" (Command9) or "Договор №:"
// (Command15): attaches a document of any format by its full path, opens it
// with its default application, or detaches it. The path is stored in the
// athlete's record at once; the button's Tag is the card's copy of it.
class AttachedFileButton : public QToolButton {
    Q_OBJECT
public:
    enum class Kind { PersonalFile, Contract };

    AttachedFileButton(Kind kind, const db::Database& database,
                       std::function<std::optional<std::int64_t>()> selectedAthleteId,
                       QWidget* parent = nullptr);

    // The card's copy of the stored path (FillCard sets it).
    const QString& tag() const { return m_tag; }
    void setTag(const QString& path) { m_tag = path; }

    // Delo / Contract: the dialogue of one click.
    void Dialogue();
    // ClipDelo / ClipContract, DelDelo / DelContract, OpenDelo / OpenContract.
    void Clip();
    void Del();
    void Open();

private:
    QString field() const;
    std::optional<db::Record> record() const;

    Kind m_kind;
    const db::Database& m_db;
    std::function<std::optional<std::int64_t>()> m_selected;
    QString m_tag;
};

} // namespace athletes
