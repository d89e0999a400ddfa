/*
 * Sets up the data for document benchmarks and then makes the documents on request. Each
 * constructor generates a data file in its own folder, opens it and keeps the inputs in members,
 * so this cost is paid once and stays outside the make methods. Those can be called repeatedly:
 * they produce a document, delete the file and return whether it was produced. The generator has
 * to finish before the database is opened, since it replaces the file at that path.
 */
#include "support/DocumentWorlds.h"

#include "support/CompetitionTeam.h"
#include "support/DataGenerator.h"
#include "support/OrderDocumentData.h"
#include "support/ReportData.h"

#include "attendance/AttendancePanel.h"
#include "competitions/CompetitionContext.h"
#include "competitions/EventStore.h"
#include "competitions/documents/ApplicationDocument.h"
#include "competitions/documents/FerrandolList.h"
#include "core/DataFile.h"
#include "orders/documents/OrderDocument.h"
#include "orders/documents/OrderDocumentLoader.h"
#include "platform/office/WordDocument.h"
#include "reports/MainDataReport.h"
#include "reports/ReportInput.h"

#include <QComboBox>
#include <QFile>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace bench {

namespace {

// The file is deleted whatever the outcome, so repeated runs don't pile up documents. A failed
// deletion doesn't change the answer, which depends on the outcome alone.
bool handedOver(const core::OfficeJob::Result& result) {
    QFile::remove(result.path);
    return result.outcome == core::OfficeJob::Outcome::HandedOver;
}

} // namespace

OrderWorld::OrderWorld(int athletes) {
    const QString path = m_dir.filePath(QStringLiteral("Tolvark.mdb"));
    GeneratorOptions options;
    // Generates twice as many athletes as the order asks for: 100 in the order means 200 in the
    // file.
    options.athletes = 2 * athletes;
    options.sections = 1;
    options.visitsPerMonth = 0;
    options.trainingsPerAthlete = 0;
    const GeneratedFile file = generateDataFile(path, options);
    m_database = core::openDataFile(path);
    m_key = saveEnrolmentOrder(m_database, file.firstSectionKey, athletes, 4);
    m_output = m_dir.filePath(QStringLiteral("order.docx"));
}

// Loader, values and document are created anew on each call, so reading the order is part of every
// run, not just writing it.
bool OrderWorld::make() const {
    const orders::OrderDocumentLoader loader(m_database);
    orders::OrderDocumentValues values;
    values.source = orders::OrderDocumentValues::Source::Register;
    values.orders.push_back(loader.savedOrder(m_key));
    values.clubHeader = loader.clubHeader();
    office::WordDocument document;
    orders::OrderDocument::build(document, values);
    document.save(m_output);
    // Success is judged by the file being there, so it must be removed afterwards: a leftover
    // would make a later run that wrote nothing look successful.
    const bool written = QFile::exists(m_output);
    QFile::remove(m_output);
    return written;
}

CompetitionWorld::CompetitionWorld(int participants) {
    const QString path = m_dir.filePath(QStringLiteral("Tolvark.mdb"));
    GeneratorOptions options;
    // Keeps a fifth more athletes than participants, but at least 600: 40 participants give 600
    // athletes, 1000 give 1200.
    options.athletes = std::max(600, participants + participants / 5);
    options.sections = 1;
    options.competitionsPerSection = 1;
    options.participantsPerCompetition = participants;
    const GeneratedFile file = generateDataFile(path, options);
    m_database = core::openDataFile(path);
    const QString event =
        m_database
            .scalar(QStringLiteral("SELECT EVENTS_H_KEY FROM EVENTS_HEADER ORDER BY EVENTS_H_ID LIMIT 1"))
            .toString();
    // Runs before the participants are read, so that m_list reflects the file as this call leaves
    // it.
    prepareApplication(path, event);
    m_list = competitions::EventStore(m_database).participants(event);
    m_state.SectionKEY = file.firstSectionKey;
    m_state.SectionNAME = QStringLiteral("Художественная гимнастика");
    m_state.ClubName = QStringLiteral("Велкора");
    m_state.ClubFullName = QStringLiteral("Спортивная школа «Велкора»");
    m_state.EventNumber = event;
}

bool CompetitionWorld::makeApplication() {
    const competitions::Context context{m_database, m_state, m_hooks, m_documents};
    // The callback supplies the request values in code, so the run needs no input for them.
    // ExitReq is cleared each time, so a value left by an earlier run doesn't carry over.
    return handedOver(competitions::ApplicationDocument::run(context, m_list, [this] {
        m_state.ExitReq = false;
        m_state.ReqType = QStringLiteral("Все");
        m_state.ReqEvent = QStringLiteral("Первенстве города");
    }));
}

bool CompetitionWorld::makeFerrandolList() {
    return handedOver(
        competitions::FerrandolList::run(m_database, m_state.ClubName, m_list, ui::Icon::Critical));
}

MainDataWorld::MainDataWorld(int athletes, bool lean) {
    const QString path = m_dir.filePath(QStringLiteral("Tolvark.mdb"));
    GeneratorOptions options;
    options.athletes = athletes;
    options.sections = 1;
    // A lean world drops attendance, diary and competition rows; otherwise the generator's
    // defaults for them stay in force.
    if (lean) {
        options.visitsPerMonth = 0;
        options.trainingsPerAthlete = 0;
        options.competitionsPerSection = 0;
    }
    const GeneratedFile file = generateDataFile(path, options);
    const QStringList ids = listedAthletes(path, file.firstSectionKey);
    m_database = core::openDataFile(path);
    m_state.ClubFullName = QStringLiteral("Спортивная школа олимпийского резерва");
    m_state.SectionNAME = QStringLiteral("Художественная гимнастика");
    m_all.reserve(static_cast<size_t>(ids.size()));
    // Every listed athlete is included, in the order of ids, and only the first carries true.
    for (qsizetype i = 0; i < ids.size(); ++i)
        m_all.push_back({ids[i], i == 0});
}

bool MainDataWorld::make() {
    // Both settings are written on every call, so each run starts from the same ones.
    m_state.OnlySel = false;
    m_state.ShowOrders = 1;
    return handedOver(reports::MainDataReport::run({m_database, m_state, m_all, QString(), 0}));
}

SectionYearWorld::SectionYearWorld(int athletes) {
    const QString path = m_dir.filePath(QStringLiteral("Tolvark.mdb"));
    GeneratorOptions options;
    options.athletes = athletes;
    options.sections = 1;
    options.year = 2024;
    const GeneratedFile file = generateDataFile(path, options);
    m_database = core::openDataFile(path);

    MainState state;
    state.SectionKEY = file.firstSectionKey;
    state.SectionNAME = QStringLiteral("Художественная гимнастика");
    MainHooks hooks;
    {
        // The panel is needed only to produce m_journal, so it lives in this inner block. It is
        // declared after state and hooks, which therefore outlive it.
        AttendancePanel panel(state, m_database, hooks);
        // Takes over the panel's widget. Being declared after panel, it is destroyed first.
        const std::unique_ptr<QWidget> page(panel.page);
        page->resize(1600, 900);
        panel.build();
        panel.setGroups({});
        panel.FillCombo4(); // the month of today
        panel.FormatFlexGrid5();
        // Taken last, because the month and the combo texts are read from the panel after it has
        // been built and filled.
        m_journal = attendance::JournalSheet::of(panel.shownMonth(), panel.Combo4[0]->currentText(),
                                                 panel.Combo4[1]->currentText(), state.SectionNAME,
                                                 QStringLiteral("Все"));
    }

    m_request.sectionKey = file.firstSectionKey;
    m_request.sectionName = state.SectionNAME;
    // Months count from 0, so 0 to 11 spans the twelve months of the year the data was generated
    // for.
    m_request.period = {{0, options.year}, {11, options.year}};
}

// The sheet was prepared in the constructor, so a run covers only turning it into a document.
bool SectionYearWorld::makeJournal() const {
    return handedOver(attendance::JournalSheet::run(m_journal));
}

// Unlike the journal, this starts from the database and the request, with no rows prepared
// beforehand.
bool SectionYearWorld::makeRegister() const {
    return handedOver(payments::PaymentRegister::run(m_database, m_request));
}

} // namespace bench
