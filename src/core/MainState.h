#pragma once

#include <QString>

#include <cstdint>

class MainHooks;

// The variables through which the windows hand work to each other: the caller
// sets what the next window reads, shows it modally, and reads what it left.
// frmMain owns the one instance; every other window receives it by reference.
// Member names are those the windows have always used. The initial values are
// those every variable has once start-up has run, apart from the ones start-up
// reads from the data file or the settings (section, club, filter).
struct MainState {
    // Program-wide values.
    QString VersionTag = QStringLiteral("VL.3.3.8");
    QString ClubKey;

    // The current section and the club.
    QString SectionKEY;
    QString SectionNAME;
    QString SectionSKLON;
    QString ClubName;
    QString ClubFullName;

    // Keys of the record worked on.
    QString GirlKey;
    QString PaymentKey;
    QString EventNumber;
    QString SavedKey;
    QString EventKey;
    QString OrderKEY;

    // Hand-over to the order editor.
    std::int16_t OrderInd = 0;
    bool NewOrder = true;
    bool LoadOrd = false;
    bool FromCombo = false;
    std::int16_t NewGroup = 0;
    QString OldGroup;
    std::int16_t NewCoach = 0;
    std::int16_t OldCoach = 0;
    std::int16_t NewGrade = 0;
    bool OrdShowAll = false;
    // The template editor (frmSetOrder) counts every kind it adds, renames or
    // deletes; a window that keeps a list of the kinds refills it when the
    // count moved since it filled the list.
    std::int32_t OrderKindsRevision = 0;

    // Competitions.
    QString CallFrom;
    QString EvCallFrom;
    bool toAdd = false;
    bool EvShowAll = false;
    bool ExitReq = false;
    QString ReqType;
    QString ReqName;
    QString ReqEvent;

    // Payments, reports, diary, elements, attendance, mail, reference books.
    QString CallPayFrom;
    std::int16_t RepInd = 0;
    std::int16_t RepType = 0;
    bool UnOK = false;
    bool OnlySel = false;
    std::int16_t ShowOrders = 0;
    QString DrCallFrom;
    bool ToAddDate = false;
    bool AddSuccess = false;
    QString AddDate;
    bool ToAddEl = false;
    std::int16_t MaxRow = 0;
    std::int16_t MaxRow2 = 0;
    std::int16_t MaxRow3 = 0;
    std::int16_t MaxRow4 = 0;
    std::int16_t PicIndex = 0;
    QString MailFrom;
    bool AddItem = false;

    // Athlete list and card. The list's filter is kept as criteria (see the
    // athlete register), never as SQL text: FilterRequest holds the criteria
    // in their stored form, from which the list query is rebuilt with bound values.
    QString FilterRequest;
    QString FillRequest;
    QString FilterNewPar = QStringLiteral("0|0|0|0|0");
    QString FilterNewStr = QStringLiteral("Группа: Все|Тренер: Все|База: Все|Разряд: Все|Год: Все");
    std::int16_t FilterUse = 0;
    std::int16_t FilterShowNew = 0;
    bool Refill = false;
    std::int32_t W1 = 0;
    std::int32_t H1 = 0;
    QString NewName;
    QString NewDate;

    // Public variables of other windows. They are kept here, beside the main
    // window's, so that callers reach them whether or not the window is loaded.
    struct PrintOrderVars {
        bool HaveToSave = false;  // the open order has unsaved changes
        bool OrderLocked = false; // the open order is executed: its controls are locked
    };
    struct SymbolesVars {
        std::int16_t MaxRow = 0; // rows of the element catalogue's grid
        bool AddEl = false;      // the element editor opens to add, not to edit
    };
    struct PaymentsAllVars {
        QString pDate; // default payment date "DD.MM.YYYY" offered by the payment dialog
    };
    PrintOrderVars frmPrintOrder;
    SymbolesVars frmSymboles;
    PaymentsAllVars frmPaymentsAll;

    // Flags shared by the parts of the program that live in the main window.
    bool Filling = false;          // lists are being rebuilt: their click handlers do nothing
    bool ComboLock = false;        // reference or attendance lists are being filled
    bool CardChanged = false;      // the athlete card has unsaved edits
    bool DiaryTextChanged = false; // a diary text page has unsaved edits
};

namespace core {

// The question before the card's edits are left: when CardChanged is set, asks
// "Данные изменены. Сохранить изменения?"; Yes stores the card (SaveCard, which
// clears the flag), No drops the edits by clearing the flag.
void AskSaveCard(MainState& state, MainHooks& hooks);

} // namespace core
