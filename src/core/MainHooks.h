#pragma once

// What the other windows call on the main window to refresh its views after
// they changed stored data. frmMain implements it; tests record the calls.
// Until a subsystem is built its operations are empty, never faked.
class MainHooks {
public:
    virtual ~MainHooks() = default;

    virtual void FillList() {}  // athlete list rebuilt, first athlete selected
    virtual void FillCard() {}  // card of the selected athlete
    virtual void FillCombo() {} // card's reference lists and the section list
    virtual void SaveCard() {}  // store the card's pending edits
    virtual void AskSaveCard() {} // "Данные изменены. Сохранить изменения?" when the card changed
    virtual void Labels() {}           // status bar summary
    virtual void SetClubName() {}      // club name and caption from the club row
    virtual void MyCaption() {}        // window caption
    virtual void FillEvent() {}        // the athlete's competitions list
    virtual void FillPayment() {}      // the athlete's payments list
    virtual void FillDiaryEvents() {}  // the diary's competitions
    virtual void FillCombo7() {}       // element tables list
    virtual void FormatFlexGrid5() {}  // attendance grid
    virtual void ToExcelVisits() {}    // the attendance journal's month in Excel
    virtual void CheckLV1() {}         // diary follows the selected athlete
    virtual void FillOrders() {}       // the athlete's orders list
    virtual void FillDiary() {}        // the whole diary of the selected athlete
    virtual void SaveDiaryPending() {} // the diary's unsaved pages, before the athlete is left
    virtual void AddOrder() {}         // the order editor on a new order, preset from the hand-over variables
    virtual void DelFilters() {}       // every list filter dropped, the list rebuilt
};
