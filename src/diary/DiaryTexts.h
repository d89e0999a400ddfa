#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <array>
#include <optional>

namespace diary {

// The five free-text pages of an athlete's diary, one DIARY_TXT row per
// athlete. The row is made by the first save of any page, with that page
// alone; a save writes one page and leaves the other four as they are.
// Texts are stored as the page holds them, lines ending in CR LF.
class DiaryTexts {
public:
    enum Page { Important, Notes, Ofp, Kh, Kpp, PageCount };
    // The field of each page: DIARY_TXT_IMPORTANT, _NOTES, _OFP, _KH, _KPP.
    static QString field(Page page);
    // The page of a field name; nothing for any other name.
    static std::optional<Page> pageOf(const QString& field);

    // Null fields (and an athlete without a row) read as empty pages.
    static std::array<QString, PageCount> load(const db::Database& database, const QString& girlKey);
    static void save(const db::Database& database, const QString& girlKey, Page page, const QString& text);

    // A text box's text with its lines ending in CR LF, as stored.
    static QString toStored(const QString& boxText);
    // A stored text for a text box: CR LF, and a CR or LF alone, end a line.
    static QString toBox(const QString& stored);
};

} // namespace diary
