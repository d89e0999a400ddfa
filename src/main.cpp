#include "app/frmMain.h"
#include "core/Application.h"
#include "core/ProgramLocale.h"

int main(int argc, char* argv[]) {
    // Every window's events run under its guard: no handler ends the program.
    core::Application app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velkora"));
    QApplication::setApplicationName(QStringLiteral("Velkora"));
    // Russian dates, month names and Qt's own dialogs whatever the system's language.
    core::ProgramLocale::install(app);

    // Loading the main window is the start-up; closing it ends the program.
    frmMain window;
    if (!window.Form_Load(QApplication::arguments()))
        return 1;
    window.show();
    return QApplication::exec();
}
