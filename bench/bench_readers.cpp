// Loading a file into a diary text page, against reading the same bytes with
// QFile:
//   Readers/Txt: a 5 MB text file (UTF-8, Russian notes in lines of varying
//   length) as the page's load button reads it, minus the dialog and the box:
//   off the window's thread (core::OffThread), opened only as a regular file,
//   its size checked, read, decoded, every line end made "\r\n" and then the
//   box's "\n".
//   Readers/Docx: a 5 MB .docx (Word's markup: paragraphs of several runs,
//   each with its fonts and revision marks) the same way: word/document.xml
//   inflated piece by piece and parsed as it comes, the text gathered.
// against Readers/QFileTxt and Readers/QFileDocx: QFile::readAll of the file.
// Aim: at most 5x. Putting the text into the box (QPlainTextEdit lays out
// every line) is the widget's own work and is timed apart, for information.
#include "support/MedianReporter.h"

#include "core/OffThread.h"
#include "diary/DiaryFile.h"
#include "diary/DiaryTexts.h"
#include "platform/office/Zip.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr qint64 kFileBytes = 5LL << 20;

QString g_txt;
QString g_docx;
QString g_loadedText;

const char* const kWords[] = {
    "разминка",    "растяжка", "прыжок",   "равновесие", "поворот",    "волна",    "мяч",    "обруч",
    "лента",       "булавы",   "скакалка", "шпагат",     "мост",       "махи",     "наклон", "присед",
    "повторить",   "три",      "раза",     "по",         "минуты",     "без",      "отдыха", "следить",
    "за",          "осанкой",  "носки",    "тянуть",     "колени",     "прямые",   "темп",   "средний",
    "хореография", "у",        "станка",   "партер",     "выпады",     "вращения", "ошибки", "исправить",
    "подход",      "серия",    "техника",  "элемент",    "комбинация", "музыка",   "ритм",   "ровно"};

QString words(QRandomGenerator& random, int least, int most) {
    QString s;
    const int count = least + random.bounded(most - least + 1);
    for (int i = 0; i < count; ++i) {
        if (i)
            s += QLatin1Char(' ');
        s += QString::fromUtf8(kWords[random.bounded(int(std::size(kWords)))]);
        if (random.bounded(7) == 0)
            s += QString::number(random.bounded(100));
    }
    return s;
}

QString sentence(QRandomGenerator& random) {
    QString s = words(random, 4, 13);
    s[0] = s[0].toUpper();
    return s + QStringLiteral(". ");
}

void writeTxt(const QString& path) {
    QRandomGenerator random(26);
    QByteArray bytes;
    while (bytes.size() < kFileBytes) {
        QString line;
        const int sentences = 1 + random.bounded(4);
        for (int i = 0; i < sentences; ++i)
            line += sentence(random);
        bytes += line.toUtf8() + "\r\n";
    }
    bytes.truncate(bytes.lastIndexOf("\r\n", kFileBytes) + 2);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

QByteArray revision(QRandomGenerator& random) {
    return QByteArray::number(random.bounded(0x10000000u) | 0x00100000u, 16).toUpper().rightJustified(8, '0');
}

// Paragraphs as Word writes them, until the packed file is about 5 MB.
void writeDocx(const QString& path) {
    QRandomGenerator random(10);
    const QByteArray runProperties =
        "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" "
        "w:cs=\"Times New Roman\"/><w:sz w:val=\"24\"/><w:szCs w:val=\"24\"/></w:rPr>";
    QByteArray body;
    QByteArray packed;
    while (packed.size() < kFileBytes) {
        for (int p = 0; p < 2000; ++p) {
            body += "<w:p w:rsidR=\"" + revision(random) + "\" w:rsidRDefault=\"" + revision(random) +
                    "\" w:rsidP=\"" + revision(random) +
                    "\"><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" "
                    "w:lineRule=\"auto\"/>" +
                    runProperties + "</w:pPr>";
            // Word starts a run wherever the revision or the spelling check changes.
            const int runs = 2 + random.bounded(9);
            for (int r = 0; r < runs; ++r) {
                body += "<w:r w:rsidRPr=\"" + revision(random) + "\">" + runProperties;
                if (random.bounded(12) == 0)
                    body += "<w:tab/>";
                body += "<w:t xml:space=\"preserve\">" + words(random, 1, 3).toUtf8() + " </w:t></w:r>";
                if (random.bounded(4) == 0)
                    body += "<w:proofErr w:type=\"spellStart\"/>";
            }
            body += "</w:p>";
        }
        packed = office::zip::pack(
            {{QStringLiteral("word/document.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document "
              "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
                  body + "</w:body></w:document>"}});
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(packed);
}

// What the page's load button does with the file, the dialog and the box aside.
QString loadForPage(const QString& path) {
    return core::OffThread::run<QString>([&path](const core::OffThread::Progress& progress) {
        return diary::DiaryTexts::toBox(diary::DiaryFile::read(path, progress));
    });
}

void load(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        g_loadedText = loadForPage(path);
        benchmark::DoNotOptimize(g_loadedText.size());
    }
    state.counters["characters"] = static_cast<double>(g_loadedText.size());
}

void readWithQFile(benchmark::State& state, const QString& path) {
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.size());
    }
}

void BM_Txt(benchmark::State& state) {
    load(state, g_txt);
}
void BM_QFileTxt(benchmark::State& state) {
    readWithQFile(state, g_txt);
}
void BM_Docx(benchmark::State& state) {
    load(state, g_docx);
}
void BM_QFileDocx(benchmark::State& state) {
    readWithQFile(state, g_docx);
}

// The box taking the loaded text: the widget's own layout, for information.
void BM_IntoTheBox(benchmark::State& state) {
    const QString text = loadForPage(g_txt);
    QPlainTextEdit box;
    for (auto _ : state) {
        box.setPlainText(text);
        benchmark::DoNotOptimize(box.document()->blockCount());
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    g_txt = dir.filePath(QStringLiteral("заметки.txt"));
    g_docx = dir.filePath(QStringLiteral("заметки.docx"));
    writeTxt(g_txt);
    writeDocx(g_docx);
    std::printf("Files: %s %lld bytes, %s %lld bytes\n", "заметки.txt", QFile(g_txt).size(), "заметки.docx",
                QFile(g_docx).size());

    for (const auto& [name, fn] :
         {std::pair{"Readers/Txt", &BM_Txt}, std::pair{"Readers/QFileTxt", &BM_QFileTxt},
          std::pair{"Readers/Docx", &BM_Docx}, std::pair{"Readers/QFileDocx", &BM_QFileDocx},
          std::pair{"Readers/IntoTheBox", &BM_IntoTheBox}})
        bench::registerRepeated(name, fn, 5);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ratio = [&](const char* what, const char* baseline, const char* line) {
        const double w = reporter.wall(what), b = reporter.wall(baseline);
        if (w > 0 && b > 0)
            std::printf("%s: %.2fx (aim: at most 5x)\n", line, w / b);
    };
    ratio("Readers/Txt", "Readers/QFileTxt", "5 MB .txt into a text page / QFile read");
    ratio("Readers/Docx", "Readers/QFileDocx", "5 MB .docx into a text page / QFile read");
    if (reporter.wall("Readers/IntoTheBox") > 0)
        std::printf("the box taking the .txt's text (widget layout, not in the ratio): %.0f ms\n",
                    reporter.wall("Readers/IntoTheBox"));
    benchmark::Shutdown();
    return 0;
}
