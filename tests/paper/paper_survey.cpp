// paper_survey: every document of the program as it comes out on paper.
// It writes every document of the schools of the given seeds (and takes the
// documents of given folders, such as the printed-document tests keep in
// $VELKORA_TEST_OUTPUT), prints them all to PDF through LibreOffice, a few
// batches side by side, each in a profile of its own, and tells for each
// document its pages, the smallest text of its tables and the words a line
// broke (the pieces of links apart: a link may break where a line may); as a
// table, and as tab-separated values that another run can be put beside
// (scripts/paper-compare).
#include "core/Application.h"
#include "core/ProgramLocale.h"
#include "support/GeneratedSchool.h"
#include "support/LibreOffice.h"
#include "support/PaperMeasures.h"
#include "support/PrintedFolder.h"
#include "support/SchoolDocuments.h"
#include "support/TestEnv.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <functional>
#include <map>
#include <thread>

namespace {

using namespace Qt::StringLiterals;

struct Document {
    QString set;  // "seed-3", or the folder's name
    QString name; // the file's name without its extension
    QString path; // the .docx or .xlsx; empty for a PDF kept alone
    QString pdf;  // where its PDF is, or is to be printed
    bool toPrint = false;
    paper::Measure measure;
};

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// Runs `work(i)` for 0 to n - 1 on `jobs` threads.
void inParallel(size_t n, int jobs, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (int k = 0; k < jobs; ++k)
        threads.emplace_back([&] {
            for (size_t i = next++; i < n; i = next++)
                work(i);
        });
    for (std::thread& t : threads)
        t.join();
}

QString points(double value) {
    return value > 0 ? QString::number(value, 'f', 1) : u"-"_s;
}

QString oneLine(QString text) {
    return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    core::Application app(argc, argv);
    core::ProgramLocale::install(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Writes every document of generated schools (and takes those of folders), prints them through "
        "LibreOffice and tells, document by document, pages, smallest text and words broken."_s);
    parser.addHelpOption();
    const QCommandLineOption seedsOption(u"seeds"_s, u"The schools of seeds 1 to N."_s, u"N"_s);
    const QCommandLineOption seedOption(u"seed"_s, u"The school of seed S (repeatable)."_s, u"S"_s);
    const QCommandLineOption folderOption(
        u"folder"_s, u"The .docx and .xlsx (and PDFs kept alone) of a folder (repeatable)."_s, u"DIR"_s);
    const QCommandLineOption outOption(u"out"_s, u"Where to write (default: paper-survey)."_s, u"DIR"_s,
                                       u"paper-survey"_s);
    const QCommandLineOption jobsOption(u"jobs"_s, u"LibreOffice runs side by side (default 3)."_s, u"K"_s,
                                        u"3"_s);
    const QCommandLineOption tsvOption(
        u"tsv"_s, u"The table as tab-separated values (default: OUT/survey.tsv)."_s, u"FILE"_s);
    const QCommandLineOption variantOption(u"links-as-words"_s,
                                           u"The schools with every link a short word."_s);
    const QCommandLineOption onlyOption(u"only"_s, u"The documents of these kinds (comma-separated)."_s,
                                        u"KINDS"_s);
    const QCommandLineOption listOption(u"list"_s, u"Lists the documents the program makes, and ends."_s);
    const QCommandLineOption writeOption(u"write-only"_s,
                                         u"Writes the schools' documents into OUT, prints nothing, and ends."_s);
    parser.addOptions({seedsOption, seedOption, folderOption, outOption, jobsOption, tsvOption, variantOption,
                       onlyOption, listOption, writeOption});
    parser.process(app);

    if (parser.isSet(listOption)) {
        for (const school::DocumentKind& k : school::documentKinds())
            out() << k.name.leftJustified(22)
                  << (k.format == school::Format::Word ? u"Word  "_s : u"Excel "_s)
                  << (k.perGroup ? u"per group  "_s : u"           "_s) << k.what << Qt::endl;
        return 0;
    }

    std::vector<quint32> seeds;
    for (const QString& s : parser.values(seedOption))
        seeds.push_back(s.toUInt());
    if (parser.isSet(seedsOption))
        for (quint32 s = 1; s <= parser.value(seedsOption).toUInt(); ++s)
            seeds.push_back(s);
    const QStringList folders = parser.values(folderOption);
    if (seeds.empty() && folders.isEmpty())
        seeds = school::ciSeeds();
    const int jobs = std::max(1, parser.value(jobsOption).toInt());
    const QString outDir = QDir(parser.value(outOption)).absolutePath();
    const QStringList only = parser.value(onlyOption).split(u',', Qt::SkipEmptyParts);
    const school::Variant variant =
        parser.isSet(variantOption) ? school::Variant::LinksAsWords : school::Variant::AsWritten;
    const bool writeOnly = parser.isSet(writeOption);
    if (!writeOnly && !libreoffice::available()) {
        std::fprintf(stderr, "LibreOffice (soffice) or pdftotext is not installed\n");
        return 2;
    }

    // A home of its own: settings, the documents' temporary folder, a shell
    // that opens nothing.
    testenv::TestEnv env;
    qputenv("TMPDIR", env.home().toLocal8Bit());

    std::vector<Document> documents;
    for (const quint32 seed : seeds) {
        const QString set = u"seed-%1"_s.arg(seed);
        const QString folder = QDir(outDir).filePath(set);
        QDir(folder).removeRecursively();
        const printed::Folder written(folder);
        std::vector<school::Written> all;
        try {
            all = school::writeDocuments(school::generate(seed, variant), written, only);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "seed %u: %s\n", seed, e.what());
            return 1;
        }
        for (const school::Written& w : all)
            documents.push_back(
                {set, w.name, w.path, QDir(folder).filePath(u"pdf/"_s + w.name + u".pdf"_s), true, {}});
    }
    if (writeOnly)
        return 0;
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QString set = folders.size() == 1 ? u"tests"_s : dir.dirName();
        const QString printInto = QDir(outDir).filePath(set + u"/pdf"_s);
        QDir(printInto).removeRecursively();
        for (const QFileInfo& file :
             dir.entryInfoList({u"*.docx"_s, u"*.xlsx"_s, u"*.pdf"_s}, QDir::Files, QDir::Name)) {
            const QString base = file.completeBaseName();
            if (file.suffix() == u"pdf"_s) {
                if (!dir.exists(base + u".docx"_s) && !dir.exists(base + u".xlsx"_s))
                    documents.push_back({set, base, {}, file.absoluteFilePath(), false, {}});
                continue;
            }
            // The PDF the test printed of it, when it is there; else printed here.
            const QFileInfo kept(dir.filePath(base + u".pdf"_s));
            const bool printedBeside = kept.exists() && kept.lastModified() >= file.lastModified();
            documents.push_back(
                {set,
                 base,
                 file.absoluteFilePath(),
                 printedBeside ? kept.absoluteFilePath() : QDir(printInto).filePath(base + u".pdf"_s),
                 !printedBeside,
                 {}});
        }
    }

    // Printed: the documents of each folder in batches of about equal bytes.
    std::vector<paper::Batch> batches;
    std::map<QString, QStringList> byFolder;
    for (const Document& d : documents)
        if (d.toPrint)
            byFolder[QFileInfo(d.pdf).absolutePath()] << d.path;
    for (const auto& [folder, files] : byFolder) {
        const std::vector<paper::Batch> more = paper::batchesOf(files, folder, jobs);
        batches.insert(batches.end(), more.begin(), more.end());
    }
    std::fprintf(stderr, "printing %zu documents in %zu LibreOffice runs, %d at a time\n",
                 static_cast<size_t>(std::count_if(documents.begin(), documents.end(),
                                                   [](const Document& d) { return d.toPrint; })),
                 batches.size(), jobs);
    paper::printBatches(batches, jobs, QDir(outDir).filePath(u"profiles"_s));

    // The PDFs' words read side by side; the rest measured here, where the
    // fonts are.
    std::vector<std::vector<libreoffice::PdfWord>> words(documents.size());
    inParallel(documents.size(), std::max(jobs, 4), [&](size_t i) {
        if (QFileInfo::exists(documents[i].pdf))
            words[i] = libreoffice::pdfWords(documents[i].pdf);
    });
    for (size_t i = 0; i < documents.size(); ++i)
        if (QFileInfo::exists(documents[i].pdf))
            documents[i].measure = paper::measure(documents[i].path, documents[i].pdf, words[i]);

    // The table, and the same as values.
    QFile tsv(parser.isSet(tsvOption) ? parser.value(tsvOption) : QDir(outDir).filePath(u"survey.tsv"_s));
    QDir().mkpath(QFileInfo(tsv).absolutePath());
    if (!tsv.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(tsv.fileName()));
        return 1;
    }
    QTextStream values(&tsv);
    values << "set\tdocument\tformat\tpages\tsmallest\tbroken\tlinks\tpieces\n";
    out() << u"set"_s.leftJustified(10) << u"document"_s.leftJustified(28) << u"format "_s << u"pages "_s
          << u"smallest "_s << u"broken "_s << u"links"_s << Qt::endl;
    int missing = 0;
    std::map<QString, std::array<int, 3>> totals; // documents, pages, broken words
    for (const Document& d : documents) {
        const QString format = d.path.isEmpty() ? u"pdf"_s : QFileInfo(d.path).suffix();
        const paper::Measure& m = d.measure;
        if (m.pages == 0)
            ++missing;
        // The pieces of links apart: a link may break where a line may.
        static const QRegularExpression ofLink(u"[/?=&]"_s);
        const int links = static_cast<int>(m.broken.filter(ofLink).size());
        const int brokenWords = static_cast<int>(m.broken.size()) - links;
        const bool known = !d.path.isEmpty() && m.pages > 0;
        const QString pages = m.pages > 0 ? QString::number(m.pages) : u"-"_s;
        const QString broken = known ? QString::number(brokenWords) : u"-"_s;
        const QString linked = known ? QString::number(links) : u"-"_s;
        out() << d.set.leftJustified(10) << d.name.leftJustified(28) << format.leftJustified(7)
              << pages.leftJustified(6) << points(m.smallest).leftJustified(9) << broken.leftJustified(7)
              << linked << Qt::endl;
        values << d.set << '\t' << d.name << '\t' << format << '\t' << pages << '\t' << points(m.smallest)
               << '\t' << broken << '\t' << linked << '\t' << oneLine(m.broken.join(u" | "_s)) << '\n';
        auto& t = totals[d.set];
        ++t[0];
        t[1] += m.pages;
        t[2] += brokenWords;
    }
    for (const auto& [set, t] : totals)
        out() << set << ": " << t[0] << " documents, " << t[1] << " pages, " << t[2] << " broken words"
              << Qt::endl;
    if (missing > 0)
        std::fprintf(stderr, "%d documents have no PDF (LibreOffice printed none)\n", missing);
    return missing > 0 ? 3 : 0;
}
