#pragma once

#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace elements {

// The elements of the catalogue (SYMBOLES): name, score, symbol and picture,
// each in one element table by its number. Pictures are stored as BMP, as
// every picture of the data file; an empty picture is no value (NULL).
class ElementCatalogue {
public:
    struct Element {
        std::int64_t id = 0;
        QString name;  // a NULL name reads as empty
        QString score; // SYMBOLES_BALL, "1,5"
        QByteArray symbol;
        QByteArray picture;
    };
    struct Pictures {
        QByteArray symbol; // empty: none
        QByteArray picture;
    };

    explicit ElementCatalogue(const db::Database& database) : m_db(database) {}

    // The elements of a table in the order the data file keeps them,
    // without their pictures, which `storedSymbol` and `storedPicture` read
    // one at a time.
    std::vector<Element> listOf(std::int64_t tableNumber) const;
    // With their symbols alone (what the catalogue document shows).
    std::vector<Element> symbolsOf(std::int64_t tableNumber) const;
    QByteArray storedSymbol(std::int64_t id) const;
    QByteArray storedPicture(std::int64_t id) const;
    std::optional<Element> element(std::int64_t id) const;

    // A new element of the table, section and club; the pictures are
    // written only when given. Returns its ID.
    std::int64_t add(std::int64_t tableNumber, const QString& sectionKey, const QString& clubKey,
                     const QString& name, const QString& score,
                     const std::optional<Pictures>& pictures) const;
    // Name and score always, the pictures only when given. False when the
    // element is gone.
    bool save(std::int64_t id, const QString& name, const QString& score,
              const std::optional<Pictures>& pictures) const;
    // The element with the element-set and performed-element rows that
    // refer to it, in one step: none of them is left behind in the file.
    void remove(std::int64_t id) const;

private:
    const db::Database& m_db;
};

} // namespace elements
