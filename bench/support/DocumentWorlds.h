#pragma once

#include "attendance/JournalSheet.h"
#include "competitions/CompetitionDocuments.h"
#include "competitions/ParticipantRow.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "payments/documents/PaymentRegister.h"
#include "platform/db/Database.h"
#include "reports/ReportScope.h"

#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace bench {

// The documents whose tables and sheets are fitted to their pages, each over
// a data file generated for it (in a folder of its own, gone with the world),
// made as the program makes them and written; the written file is removed.
// Every `make…` answers whether the document was written. The documents go
// where the program puts them (TMPDIR) and are handed to the shell installed,
// so a benchmark runs them inside a DocumentRun. Fonts are measured as the
// program measures them only while a QGuiApplication exists; without one the
// widths are estimated.

// An enrolment order of `athletes` athletes in four paragraphs, from a
// section of twice as many, as the register makes it: the saved order, its
// kind's template and the letterhead read, the document built with its
// four-column athlete tables and written as a .docx.
class OrderWorld {
public:
    explicit OrderWorld(int athletes);
    bool make() const;

private:
    QTemporaryDir m_dir;
    db::Database m_database;
    QString m_key;
    QString m_output;
};

// A competition of `participants` participations drawn from a section of a
// fifth more athletes (600 for 500), each document in its job frame as the
// windows start it: the application in Word (all types: a table per type)
// and the participants list for the Ferrandol program in Excel.
class CompetitionWorld {
public:
    explicit CompetitionWorld(int participants);
    bool makeApplication();
    bool makeFerrandolList();
    int size() const { return static_cast<int>(m_list.size()); }

private:
    QTemporaryDir m_dir;
    db::Database m_database;
    MainState m_state;
    MainHooks m_hooks;
    competitions::CompetitionDocuments m_documents;
    std::vector<competitions::ParticipantRow> m_list;
};

// The main-data report (with the order columns, as the menu item makes it,
// in its job frame) of every athlete of a section of `athletes`, listed in
// the main window's order. `lean` leaves out of the data file what the report
// never reads (marks, trainings, competitions), so that large files are made
// in seconds.
class MainDataWorld {
public:
    explicit MainDataWorld(int athletes, bool lean = false);
    bool make();

private:
    QTemporaryDir m_dir;
    db::Database m_database;
    MainState m_state;
    std::vector<reports::ListItem> m_all;
};

// A section of `athletes` with a year (2024) of marks, payments and orders:
//   the attendance journal of March 2024 as "Журнал в Excel" makes it, from
//   the month's grid as the attendance panel shows it (so "today" must be in
//   March 2024 when the world is made: sys::Clock::setFixed), minus the
//   opening of the file;
//   the payment register of January to December as the dialog's "ОК" runs
//   it, minus the dialog and the opening of the file.
// Needs a QApplication (the panel is a widget).
class SectionYearWorld {
public:
    explicit SectionYearWorld(int athletes);

    bool makeJournal() const;
    bool makeRegister() const;

private:
    QTemporaryDir m_dir;
    db::Database m_database;
    attendance::JournalSheet::Values m_journal;
    payments::PaymentRegister::Request m_request;
};

} // namespace bench
