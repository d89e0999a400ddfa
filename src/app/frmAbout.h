#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class LinkLabel;
struct MainState;

// The about box: the program's title, version and build date, what it does,
// its working folder and two web links.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    // What the box shows, worked out anew each time it opens.
    struct Texts {
        QString version;   // "Версия VL.3.3.8 (2025)"
        QString buildDate; // "Дата сборки: 31.12.2025"
        QString folder;    // "Рабочая папка: /opt/velkora"
    };
    // `buildDate` as "DD.MM.YYYY", or empty when unknown.
    static Texts texts(const QString& versionTag, const QString& buildDate, const QString& folder);
    // The day this program was built.
    static QString programBuildDate();

    explicit frmAbout(const MainState& state, QWidget* parent = nullptr);

    QLabel* picIcon[2] = {};
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* Label3 = nullptr;
    LinkLabel* Label4 = nullptr;
    LinkLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    LinkLabel* Label6 = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    QString m_siteUrl;
    QString m_schoolUrl;
};
