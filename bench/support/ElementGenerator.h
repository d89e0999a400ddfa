#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Database;
}

namespace bench {

// Element tables shown in a section, filled with elements that carry a
// symbol (137 x 33 pixels, the symbol box) and a picture (157 x 157 pixels,
// the picture box), stored as BMP as the element editor stores them. One
// transaction. Returns the number of the first table.
std::int64_t generateElements(const db::Database& database, const QString& sectionKey, int tables,
                              int elementsPerTable, std::uint32_t seed = 20240901);

} // namespace bench
