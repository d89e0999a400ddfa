#include "core/ProgramLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace core {
namespace {

// Qt 6 moved the file dialogs' type names ("Folder", "Drive", "File") from
// the file dialog into the icon provider, and the Russian catalogue still
// holds them under the file dialog: they are looked up there.
class MovedTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation)
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        const QString moved = QCoreApplication::translate("QFileDialog", sourceText, nullptr, n);
        return moved == QLatin1String(sourceText) ? QString() : moved;
    }
    bool isEmpty() const override { return false; }
};

} // namespace

void ProgramLocale::install(QCoreApplication& app) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    auto* qt = new QTranslator(&app);
    if (qt->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    QCoreApplication::installTranslator(new MovedTexts(&app));
}

} // namespace core
