/*
 * Describes the database tables as data, finds a description by name and builds the CREATE TABLE
 * statements from it.
 */
#include "app/Schema.h"

namespace app {

QStringList TableDef::fieldNames() const {
    QStringList names;
    for (const FieldDef& f : fields)
        names << f.name;
    return names;
}

const std::vector<TableDef>& schemaTables() {
    static const std::vector<TableDef> tables = {};
    return tables;
}

const TableDef* findTable(const QString& name) {
    // Letter case is ignored, and a name without a match gives nullptr, so callers have to test
    // the result.
    for (const TableDef& t : schemaTables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

void createTables(const db::Database& database) {
    for (const TableDef& t : schemaTables()) {
        QStringList cols;
        for (const FieldDef& f : t.fields)
            cols << f.name + u' ' + f.type;
        // A table that exists already is left as it is.
        database.execScript(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(t.name, cols.join(QStringLiteral(", "))));
    }
}

void seedRows(const db::Database&) {}

} // namespace app
