// paper_check: the paper checks over documents another build wrote.
// It writes the school of a seed as this tree does (for what each document
// holds and the sizes its builder sets), then takes each document of the
// same name from --from (and its variant, each link a short word, from
// --variants) where there is one, such as paper_survey of another commit
// writes them, prints them through LibreOffice and tells every violation:
//
//   paper_check --seed 4 --from DIR [--variants DIR] [--only a,b]
#include "core/Application.h"
#include "core/ProgramLocale.h"
#include "support/GeneratedSchool.h"
#include "support/PaperInvariants.h"
#include "support/PrintedFolder.h"
#include "support/SchoolDocuments.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Each document's path taken from `folder` where it holds one of that name.
int takeFrom(std::vector<school::Written>& documents, const QString& folder) {
    int taken = 0;
    for (school::Written& w : documents) {
        const QString there = QDir(folder).filePath(w.name + u'.' + QFileInfo(w.path).suffix());
        if (QFileInfo::exists(there)) {
            w.path = there;
            ++taken;
        }
    }
    return taken;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    core::Application app(argc, argv);
    core::ProgramLocale::install(app);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption seedOption(u"seed"_s, u"The school of seed S."_s, u"S"_s);
    const QCommandLineOption fromOption(u"from"_s, u"The documents to check."_s, u"DIR"_s);
    const QCommandLineOption variantsOption(u"variants"_s, u"Their variants, each link a short word."_s,
                                            u"DIR"_s);
    const QCommandLineOption onlyOption(u"only"_s, u"The documents of these kinds (comma-separated)."_s,
                                        u"KINDS"_s);
    parser.addOptions({seedOption, fromOption, variantsOption, onlyOption});
    parser.process(app);
    if (!parser.isSet(seedOption) || !parser.isSet(fromOption))
        parser.showHelp(2);
    const quint32 seed = parser.value(seedOption).toUInt();
    const QStringList kinds = parser.value(onlyOption).split(u',', Qt::SkipEmptyParts);

    QTemporaryDir work;
    const printed::Folder written(QDir(work.path()).filePath(u"school"_s)),
        variants(QDir(work.path()).filePath(u"variant"_s));
    std::vector<school::Written> documents = school::writeDocuments(school::generate(seed), written, kinds);
    QStringList linked;
    for (const school::Written& w : documents)
        if (!w.links.isEmpty())
            linked << w.kind->name;
    linked.removeDuplicates();
    std::vector<school::Written> asWords;
    if (!linked.isEmpty())
        asWords =
            school::writeDocuments(school::generate(seed, school::Variant::LinksAsWords), variants, linked);
    QTextStream out(stdout);
    out << "seed " << seed << ": " << takeFrom(documents, parser.value(fromOption)) << " of "
        << documents.size() << " documents from " << parser.value(fromOption);
    if (parser.isSet(variantsOption))
        out << ", " << takeFrom(asWords, parser.value(variantsOption)) << " of " << asWords.size()
            << " variants from " << parser.value(variantsOption);
    out << Qt::endl;

    const auto findings =
        paper::checkAll(QDir(work.path()).filePath(u"paper"_s), paper::documentsOf(documents, asWords));
    std::map<QString, int> byCheck;
    for (const paper::Finding& f : findings) {
        if (f.violations.isEmpty())
            continue;
        ++byCheck[f.check];
        out << f.document << " (" << f.check << "):\n  " << f.violations.join(u"\n  "_s) << Qt::endl;
    }
    out << "documents in violation, by check:" << Qt::endl;
    for (const QString& check : paper::checkNames())
        out << "  " << check << ": " << byCheck[check] << Qt::endl;
    return 0;
}
