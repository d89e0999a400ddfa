#pragma once

#include "athletes/CardWindows.h"
#include "core/MainHooks.h"
#include "core/MainState.h"

#include <QStringList>

#include <functional>

namespace athletes_test {

// Records which windows the card opened and which refreshes it asked for,
// with the hand-over variables as they stood at that moment.
struct RecordingWindows : CardWindows, MainHooks {
    explicit RecordingWindows(MainState& s) : state(s) {}
    MainState& state;
    QStringList calls;
    std::function<void(const QString&)> onCall;

    void record(const QString& name) {
        calls << name;
        if (onCall)
            onCall(name);
    }
    void frmPrintOrder() override { record("frmPrintOrder"); }
    void frmEvent() override { record("frmEvent"); }
    void frmEventEdit() override { record("frmEventEdit"); }
    void frmEventsAll() override { record("frmEventsAll"); }
    void frmPayment() override { record("frmPayment"); }
    void frmPaymentsAll() override { record("frmPaymentsAll"); }
    QString addedName; // what the base, group and coach editors return
    QString frmSetBase() override {
        record("frmSetBase");
        return addedName;
    }
    QString frmSetGroup() override {
        record("frmSetGroup");
        return addedName;
    }
    void frmSetGrade() override { record("frmSetGrade"); }
    QString frmSetCoach() override {
        record("frmSetCoach");
        return addedName;
    }
    void frmMailSingle() override { record("frmMailSingle"); }
    void frmMailSet() override { record("frmMailSet"); }
    void mnuToExcelOrders_Click() override { record("mnuToExcelOrders"); }
    void mnuToExcelEvent_Click() override { record("mnuToExcelEvent"); }
    void mnuToExcelPayment_Click() override { record("mnuToExcelPayment"); }

    void FillList() override { record("FillList"); }
    void FillCard() override { record("FillCard"); }
    void FillCombo() override { record("FillCombo"); }
    void SaveCard() override {
        record("SaveCard");
        state.CardChanged = !saves; // what storing the card does, unless it is refused
    }
    bool saves = true;
    void AskSaveCard() override { record("AskSaveCard"); }
    void Labels() override { record("Labels"); }
    void FormatFlexGrid5() override { record("FormatFlexGrid5"); }
    void CheckLV1() override { record("CheckLV1"); }
    void FillEvent() override { record("FillEvent"); }
    void FillPayment() override { record("FillPayment"); }
    void FillDiary() override { record("FillDiary"); }
    void DelFilters() override { record("DelFilters"); }
};

} // namespace athletes_test
