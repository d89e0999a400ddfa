/*
 * Reads and writes the texts of DIARY_TXT and converts line endings between text box and table. A
 * Page value serves as index into kFields, into the column list that load selects and into the
 * array it returns, so these orders have to agree. Neither load nor save converts line endings;
 * the caller does that with toBox and toStored.
 */
#include "diary/DiaryTexts.h"

namespace diary {

namespace {
const char* const kFields[DiaryTexts::PageCount] = {"DIARY_TXT_IMPORTANT", "DIARY_TXT_NOTES", "DIARY_TXT_OFP",
                                                    "DIARY_TXT_KH", "DIARY_TXT_KPP"};
}

QString DiaryTexts::field(Page page) {
    return QString::fromLatin1(kFields[page]);
}

std::optional<DiaryTexts::Page> DiaryTexts::pageOf(const QString& name) {
    for (int p = 0; p < PageCount; ++p)
        if (name == QLatin1String(kFields[p]))
            return static_cast<Page>(p);
    return std::nullopt;
}

std::array<QString, DiaryTexts::PageCount> DiaryTexts::load(const db::Database& database,
                                                            const QString& girlKey) {
    std::array<QString, PageCount> out;
    const auto row = database.queryOne(
        QStringLiteral(
            "SELECT DIARY_TXT_IMPORTANT, DIARY_TXT_NOTES, DIARY_TXT_OFP, DIARY_TXT_KH, DIARY_TXT_KPP "
            "FROM DIARY_TXT WHERE DIARY_TXT_GIRL = ? ORDER BY ID"),
        {girlKey});
    if (row)
        for (int p = 0; p < PageCount; ++p)
            out[static_cast<size_t>(p)] = row->at(p).toString();
    return out;
}

void DiaryTexts::save(const db::Database& database, const QString& girlKey, Page page, const QString& text) {
    db::Transaction transaction(database);
    // Takes the lowest ID, as load does, so that both meet the same row if an athlete has several.
    // Null means no row yet, and the insert makes it.
    const db::Value id = database.scalar(
        QStringLiteral("SELECT ID FROM DIARY_TXT WHERE DIARY_TXT_GIRL = ? ORDER BY ID LIMIT 1"), {girlKey});
    if (id.isNull())
        database.insert(QStringLiteral("DIARY_TXT"), {QStringLiteral("DIARY_TXT_GIRL"), field(page)},
                        {girlKey, text});
    else
        database.exec(QStringLiteral("UPDATE DIARY_TXT SET %1 = ? WHERE ID = ?").arg(field(page)),
                      {text, id});
    transaction.commit();
}

QString DiaryTexts::toStored(const QString& boxText) {
    QString out = boxText;
    // Everything is brought to a bare LF first; otherwise a CR LF already there would come out as
    // CR CR LF.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    out.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return out;
}

QString DiaryTexts::toBox(const QString& stored) {
    QString out = stored;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

} // namespace diary
