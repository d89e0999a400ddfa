#include "app/frmMain.h"
#include "core/Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    // Every window's events run under its guard: no handler ends the program.
    core::Application app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velkora"));
    QApplication::setApplicationName(QStringLiteral("Velkora"));

    // Qt's own buttons ("Да", "Нет", "Отмена") speak Russian like the rest.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    // Loading the main window is the start-up; closing it ends the program.
    frmMain window;
    if (!window.Form_Load(QApplication::arguments()))
        return 1;
    window.show();
    return QApplication::exec();
}
