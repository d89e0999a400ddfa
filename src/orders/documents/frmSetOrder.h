#pragma once

#include "orders/documents/OrderKindTemplate.h"
#include "orders/documents/OrderKinds.h"

#include <QByteArray>
#include <QDialog>

#include <array>
#include <functional>
#include <map>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTextEdit;
class QToolButton;
struct MainState;

namespace db {
class Database;
}

namespace orders {

// "Настройка приказов (для всех секций)": the order kinds and their
// templates, one kind at a time, each text in the font its document uses,
// with the club's letterhead for reference. Saves, adds, renames and deletes
// kinds through OrderKinds; edits on screen are saved only by the user's
// save or a Yes to "Данные изменены. Сохранить изменения?".
class frmSetOrder : public QDialog {
    Q_OBJECT
public:
    frmSetOrder(db::Database& database, MainState& state, QWidget* parent = nullptr);
    static void showModal(db::Database& database, MainState& state, QWidget* parent = nullptr);

    // The tool strip's buttons by index (also the menu's commands).
    void Command2_Click(int index);
    void DelOrder();
    void AddOrder();
    void RenameOrder();
    void FillCombo();
    void FillCard();
    void LoadHeader();
    void SaveCard();

    bool changed() const { return m_changed; }
    // The list position of the kind whose template is on screen.
    int shownPosition() const { return m_shown; }
    // The template as the screen shows it, edits included.
    OrderKindTemplate shownTemplate() const;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolStrip(QWidget* strip);
    void Combo1_Click();
    void chooseFont(int button);
    void align(int button);
    void markChanged() { m_changed = true; }
    // Runs a step on the data file; a failure is shown, and false tells the
    // command to stop there.
    static bool succeeded(const std::function<void()>& step);

    OrderKinds m_kinds;
    db::Database& m_db;
    MainState& m_state;

    std::map<int, QToolButton*> Command2;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QFrame* Picture1 = nullptr;
    QLabel* Image1 = nullptr;
    QTextEdit* Text1 = nullptr;
    QLineEdit* Text5 = nullptr;
    QTextEdit* Text3 = nullptr;
    QTextEdit* Text4 = nullptr;
    std::array<QLineEdit*, 2> Text2{};
    QAction* mnuSave = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuDel = nullptr;
    QAction* mnuExit = nullptr;

    int m_shown = 0;
    bool m_changed = false;
    bool m_pictureChanged = false;
    QByteArray m_picture; // the letterhead on screen, as a bitmap
};

} // namespace orders
