/*
 * Gathers what an order document prints into OrderDocumentValues and hands it to a single Word
 * job. Both ways in, from the editor's rows and from saved orders, pick a job spec, read the
 * database under loaded() and end in run(). The reading is finished before the job starts, so a
 * failed read returns Failed with its message shown and no document begun.
 */
#include "orders/OrderDocuments.h"

#include "core/DateText.h"
#include "orders/documents/CombinedOrders.h"
#include "orders/documents/OrderDocument.h"
#include "orders/documents/OrderDocumentLoader.h"
#include "platform/db/Error.h"
#include "platform/ui/Prompt.h"

#include <functional>

namespace orders {
namespace {

using core::OfficeJob;

OfficeJob::Spec wordSpec(bool retrySteps) {
    OfficeJob::Spec spec;
    spec.kind = OfficeJob::Kind::Word;
    spec.retrySteps = retrySteps;
    return spec;
}

// Reading what the document prints happens before the job starts; a failure
// is reported as the job would report it.
bool loaded(const OfficeJob::Spec& spec, const std::function<void()>& load) {
    // The caller learns only true or false, because the message is shown here. A JobError takes
    // its text and icon from the job's own decision, with the general error text when the decision
    // has none; a database error gets the general text and the spec's general icon. Other
    // exceptions pass through.
    try {
        load();
        return true;
    } catch (const core::JobError& e) {
        const OfficeJob::Decision d = OfficeJob::decide(spec, e.number(), e.description());
        ui::prompt().msgBox(d.message.isEmpty() ? OfficeJob::errorMessage(e.number(), e.description(), false)
                                                : d.message,
                            ui::Buttons::Ok, d.icon);
    } catch (const db::Error& e) {
        ui::prompt().msgBox(OfficeJob::errorMessage(e.code(), e.message(), false), ui::Buttons::Ok,
                            spec.generalIcon);
    }
    return false;
}

// The spec is taken by value because the document name is filled in on the copy. The values are
// captured by reference and must live until runWord returns.
OfficeJob::Result run(OfficeJob::Spec spec, const OrderDocumentValues& values) {
    spec.documentName = OrderDocument::documentName(values);
    OfficeJob job(spec);
    return job.runWord([&values](office::WordDocument& document, OfficeJob& j) {
        OrderDocument::build(document, values, &j);
    });
}

OfficeJob::Result failed() {
    OfficeJob::Result result;
    result.outcome = OfficeJob::Outcome::Failed;
    return result;
}

} // namespace

QString OrderDocuments::question() {
    return QStringLiteral("Сформировать приказ в Word?");
}

OfficeJob::Result OrderDocuments::makeEditorDocument(const db::Database& database,
                                                     const SavedOrderHeader& header,
                                                     const std::vector<core::SavedOrderRow>& rows) {
    if (ui::prompt().msgBox(question(), ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes) {
        OfficeJob::Result result;
        result.outcome = OfficeJob::Outcome::Cancelled;
        return result;
    }
    const OfficeJob::Spec spec = wordSpec(true);
    OrderDocumentValues values;
    values.source = OrderDocumentValues::Source::Editor;
    // The kind template is still unset here; it comes from the database and is read in the guarded
    // step below.
    values.orders.push_back({header, {}, rows});
    if (!loaded(spec, [&] {
            const OrderDocumentLoader loader(database);
            values.orders[0].kindTemplate = loader.kindTemplate(header.kind);
            values.clubHeader = loader.clubHeader();
        }))
        return failed();
    return run(spec, values);
}

OfficeJob::Result OrderDocuments::makeSavedDocument(const db::Database& database, const QString& key) {
    // With no ticked keys the list comes down to this one key, so the combined branch is skipped.
    return makeRegisterDocument(database, key, {});
}

OfficeJob::Result OrderDocuments::makeRegisterDocument(const db::Database& database,
                                                       const QString& selectedKey,
                                                       const QStringList& tickedKeys) {
    // The register repeats no failing step.
    const OfficeJob::Spec spec = wordSpec(false);
    // A single tick does not count: with "7" ticked and "5" selected, the document is that of "5".
    const bool combined = tickedKeys.size() > 1;
    const QStringList keys = combined ? tickedKeys : QStringList{selectedKey};
    OrderDocumentValues values;
    values.source = OrderDocumentValues::Source::Register;
    if (combined) {
        // The headers first: differing numbers or dates stop everything.
        std::vector<CombinedOrders::Ticked> ticked;
        if (!loaded(spec, [&] {
                const OrderDocumentLoader loader(database);
                for (const QString& key : keys) {
                    const SavedOrderHeader h = loader.savedHeader(key);
                    ticked.push_back({h.number, core::DateText::toDisplay(h.date), h.kind});
                }
            }))
            return failed();
        // Checked before the full orders are read, so a mismatch costs only the header reads.
        if (const auto warning = CombinedOrders::mismatch(ticked)) {
            ui::prompt().msgBox(*warning, ui::Buttons::Ok, ui::Icon::Warning);
            return {};
        }
        // The head is an index into values.orders, which is filled below in the order of keys; the
        // two must stay in step. With keys 4, 7, 9 and 7 selected the head is 1; with 5 selected
        // indexOf gives -1 and the head is 0.
        const qsizetype selected = keys.indexOf(selectedKey);
        values.head = selected < 0 ? 0 : static_cast<size_t>(selected);
    }
    // One order that fails to load stops the whole document, so a combined one is never made with
    // part of its orders.
    if (!loaded(spec, [&] {
            const OrderDocumentLoader loader(database);
            for (const QString& key : keys)
                values.orders.push_back(loader.savedOrder(key));
            values.clubHeader = loader.clubHeader();
        }))
        return failed();
    return run(spec, values);
}

} // namespace orders
