#pragma once

#include "core/OfficeJob.h"
#include "core/SavedOrderRow.h"
#include "orders/editor/SavedOrderHeader.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orders {

// What the order windows call to make an order's Word document. Each call is
// one Office job: the wait box with its progress bar, the document written to
// the temporary folder and opened with the default application, failures
// shown as "Ошибка N.…" (a missing saved order or kind template included).
// Nothing is written to the data file.
class OrderDocuments {
public:
    // "Сформировать приказ в Word?": the editor's question, asked by
    // makeEditorDocument; the register asks it itself before its call.
    static QString question();

    // The order editor's Word command (menu mnuWord, toolbar key tlbWord):
    // the order as the editor shows it, saved or not. The header carries
    // the kind (Combo1), the document kind (Combo8), the number as typed
    // (Text2), the date (DTPicker1), subject (Text4), basis (Text5),
    // signatory (Text3(0), Text3(1)) and letterhead box (Check1); the rows
    // are the order list (ListView2) with their texts and columns 1 to 18.
    // Asks question() first: No does nothing (Outcome::Cancelled).
    static core::OfficeJob::Result makeEditorDocument(const db::Database& database,
                                                      const SavedOrderHeader& header,
                                                      const std::vector<core::SavedOrderRow>& rows);

    // One saved order as the register prints it, by its key; no question.
    static core::OfficeJob::Result makeSavedDocument(const db::Database& database, const QString& key);

    // The register's Word command, after its own question: `tickedKeys` are
    // the keys of the ticked orders in list order. Two or more make one
    // combined document when their numbers and dates agree; otherwise the
    // warning is shown, nothing is made (Outcome::Skipped). With fewer
    // ticks the document is that of the selected order. A combined document
    // is headed by the selected order when it is ticked, else by the first
    // ticked one, and signed as the last ticked one.
    static core::OfficeJob::Result makeRegisterDocument(const db::Database& database,
                                                        const QString& selectedKey,
                                                        const QStringList& tickedKeys);
};

} // namespace orders
