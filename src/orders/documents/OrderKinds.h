#pragma once

#include "orders/documents/OrderKindTemplate.h"
#include "platform/db/Database.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace orders {

// The order kinds (ORDER_SET), shared by all sections. A kind's number is its
// OrderKind and its place in every kind list, so the numbers run 0, 1, 2, ...
// without gaps: a new kind comes last and a delete renumbers the rest. Kinds
// 0 to 7 are the base kinds that the editor, the execution and the documents
// give a meaning of their own; they are never deleted, and kinds 0 to 5 keep
// their names. Names are trimmed and unique without regard to case.
//
// Deleting a kind that saved orders, history rows or undo snapshots use is
// refused; when a kind is deleted, the kind numbers those rows store for the
// kinds above it move down with the kinds, in the same transaction, so every
// stored order still names its own kind.
class OrderKinds {
public:
    static constexpr int kBaseKinds = 8;  // kinds 0 to 7 cannot be deleted
    static constexpr int kFixedNames = 6; // kinds 0 to 5 cannot be renamed

    struct Entry {
        int kind = 0;        // ORDER_SET_INDEX
        QString name;        // ORDER_SET_NAME
        std::int64_t id = 0; // ORDER_SET_ID
    };

    // What an add, rename or delete did. `done`: the data file changed.
    // Otherwise `warning` is the refusal to show with a warning icon, or empty
    // when there is nothing to say (an empty name, a cancelled input box).
    struct Outcome {
        bool done = false;
        QString warning;
        Entry entry; // the kind added, renamed or deleted
    };

    explicit OrderKinds(const db::Database& database) : m_db(database) {}

    // Every kind by number, as the order editor and the kind filters list
    // them (the template editor leaves out kinds without a name).
    std::vector<Entry> list() const;
    // The template of kind n: the first row numbered n.
    std::optional<OrderKindTemplate> templateOf(int kind) const;
    std::optional<OrderKindTemplate> templateById(std::int64_t id) const;

    // Adding: the input box's prompt, then the answer. The new kind takes the
    // next number, document kind 0, the club's key and full name (as caption)
    // and the signatory, fonts, alignments and picture of the kind on screen
    // (`shown`); its subject, basis and paragraph text start empty.
    static QString addPrompt();
    Outcome add(const QString& answer, const OrderKindTemplate& shown, const QString& clubKey,
                const QString& clubFullName) const;

    // Renaming: the refusal for a base kind (asked before the input box),
    // the input box's prompt, then the answer. The kind's own name in another
    // letter case is accepted.
    static std::optional<QString> renameRefusal(int kind);
    static QString renamePrompt(const QString& currentName);
    Outcome rename(int kind, const QString& answer) const;

    // Deleting: the refusal (a base kind, or a kind that stored orders use),
    // the question, then the delete with the renumbering.
    std::optional<QString> deleteRefusal(int kind) const;
    static QString deleteQuestion(const QString& name);
    Outcome remove(int kind) const;

    // Stores the template on screen into kind n: document kind, caption,
    // basis, paragraph text, signatory, subject (texts exactly as typed),
    // fonts and alignments, and the picture only when it was changed. The
    // number, name, club and key stay.
    void save(int kind, const OrderKindTemplate& shown, bool pictureChanged) const;

private:
    std::optional<OrderKindTemplate> readTemplate(const QString& where, const db::Value& value) const;
    bool nameTaken(const QString& name, std::optional<int> exceptKind) const;

    const db::Database& m_db;
};

} // namespace orders
