#pragma once

#include "platform/db/Database.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>

class QAbstractButton;

namespace athletes {

// The card's button beside "Личное дело №:" (Command9) or "Договор №:"
// (Command15): attaches a document of any format by its full path, opens it
// with its default application, or detaches it. The path is stored in the
// athlete's record at once; the button's Tag (its "Tag" property, which the
// card fill sets) is the card's copy of it.
class AttachedFile : public QObject {
    Q_OBJECT
public:
    enum class Kind { PersonalFile, Contract };

    AttachedFile(Kind kind, QAbstractButton* button, const db::Database& database,
                 std::function<std::optional<std::int64_t>()> selectedAthleteId);

    QString tag() const;
    void setTag(const QString& path);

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
    QAbstractButton* m_button;
    const db::Database& m_db;
    std::function<std::optional<std::int64_t>()> m_selected;
};

} // namespace athletes
