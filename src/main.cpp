#include "app/DataFile.h"
#include "platform/system/Paths.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velkora"));
    QApplication::setApplicationName(QStringLiteral("Velkora"));

    // Qt's own buttons ("Да", "Нет", "Отмена") speak Russian like the rest.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    db::Database database;
    try {
        database = app::openDataFile(sys::dataFilePath());
    } catch (const db::Error& e) {
        ui::prompt().msgBox(QStringLiteral("Ошибка %1 %2").arg(e.code()).arg(e.message()), ui::Buttons::Ok,
                            ui::Icon::Critical);
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velkora 1.2 База данных спортсменов"));
    window.resize(1024, 700);
    window.show();
    return QApplication::exec();
}
