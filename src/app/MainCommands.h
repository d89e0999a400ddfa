#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>

class frmMain;

// The commands of the main window's menu bar and tool bar: the checks and
// questions before each, and what each one runs. The main window, its panels
// and the other subsystems do the work.
class MainCommands : public QObject {
    Q_OBJECT
public:
    explicit MainCommands(frmMain& main);

    // A menu item's click, by the item's name ("mnuSave", "mnuVideo(2)").
    void run(const QString& item);
    void Toolbar1_ButtonClick(const QString& key);
    void Toolbar1_ButtonMenuClick(const QString& key);

private:
    void connectMenus();
    bool listIsEmpty() const;
    void warnEmptyList();
    // The "all athletes or only this one" question of the Excel reports; false
    // when the user cancels.
    bool askReportScope(const QString& lead);
    void report(bool askSaveFirst, const QString& lead, const std::function<void()>& exporter,
                bool withOrders);
    void addGirl();
    void saveCommand();
    void updateCommand();
    void analysisCommand();
    void videoCommand(int index);
    void groupMailCommand();
    void excelCommand();
    void openView();
    void openAbout();
    // Runs `open` after the save question.
    void guarded(const std::function<void()>& open);

    frmMain& m_main;
    std::map<QString, std::function<void()>> m_items;
};
