#pragma once

#include "app/SubsystemCalls.h"
#include "orders/editor/OrderDocumentHook.h"

#include <memory>

class frmMain;

// The windows the main window's commands open, for the subsystems built so
// far; the others keep SubsystemCalls' empty entries.
class ProgramCalls : public SubsystemCalls {
public:
    explicit ProgramCalls(frmMain& main) : m_main(main) {}

    void openPrintOrder() override;

    void openLoadList() override;
    void openClub() override;
    void openSections() override;
    void openSetGrade() override;
    void openSetCoach() override;
    void openSetBase() override;
    void openSetGroup() override;

private:
    frmMain& m_main;
    // The order editor's Word command.
    std::unique_ptr<orders::OrderDocumentHook> m_orderDocuments =
        std::make_unique<orders::OrderDocumentHook>();
};
