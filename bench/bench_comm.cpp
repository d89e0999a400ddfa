// A mailing to a list of 500 recipients with one attached file of 1 MB: each
// recipient's message composed as SmtpMailer sends it (the file read, the
// addresses checked, the text in KOI8-R, every part in base64 in lines of 76,
// the headers folded), against the same bytes written plainly (the file
// read and base64-encoded in one piece per recipient, the headers appended
// as they are). The aim is at most 3x. Also the mailing list of a section's
// athletes loaded into the window, with an absolute aim.

#include "support/DataGenerator.h"
#include "support/RatioReporter.h"

#include "comm/MailMessage.h"
#include "comm/MailRecipients.h"
#include "comm/SmtpMailer.h"
#include "core/DataFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// One timed iteration covers all the recipients, so the times are per mailing and not per message.
constexpr int kRecipients = 500;
constexpr int kAttachmentBytes = 1024 * 1024;

// These three are filled by main before the benchmarks run. g_database points at a local there and
// is cleared before that local is destroyed.
QString g_attachment;
const db::Database* g_database = nullptr;
QString g_section;

// Both mailing benchmarks start from this letter, so their content is the same. The attachment is
// given as a path, which leaves the reading of the file to whoever composes the message.
comm::MailMessage letter() {
    comm::MailMessage m;
    m.sender = QStringLiteral("trener.ivanova@example.org");
    m.subject = QStringLiteral("Сборы в январе: расписание и список необходимых вещей");
    m.text = QStringLiteral("Здравствуйте!\nСборы начнутся 10.01 в 9:00, сбор у спортивного зала.\n"
                            "Расписание занятий и список вещей во вложении.\nС уважением, тренер")
                 .repeated(4);
    m.attachments = {g_attachment};
    return m;
}

// A different address for each index, 0 to 499, in plain ASCII, so toLatin1 in the baseline loses
// nothing.
QString address(int i) {
    return QStringLiteral("sportsmenka.%1@example.org").arg(i);
}

void BM_ComposeMailing(benchmark::State& state) {
    comm::SmtpMailer mailer;
    const comm::MailMessage base = letter();
    qint64 bytes = 0;
    for (auto _ : state) {
        // Reset for each iteration, so that the MB counter gives the size of one mailing and not
        // the sum of all the iterations.
        bytes = 0;
        for (int i = 0; i < kRecipients; ++i) {
            // Each message gets its own copy, because the recipient differs while base must stay
            // unchanged for the next one.
            comm::MailMessage one = base;
            one.recipient = address(i);
            const std::optional<net::MimeMessage> mime = mailer.compose(one);
            const QByteArray built = mime->build();
            bytes += built.size();
            benchmark::DoNotOptimize(built.constData());
        }
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The baseline opens and reads the file anew for every recipient, inside the timed loop, so
// reading costs are not an advantage for either side.
void BM_PlainBytes(benchmark::State& state) {
    const comm::MailMessage base = letter();
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int i = 0; i < kRecipients; ++i) {
            QFile file(g_attachment);
            file.open(QIODevice::ReadOnly);
            const QByteArray data = file.readAll();
            QByteArray out = "From: " + base.sender.toLatin1() + "\r\nTo: " + address(i).toLatin1() +
                             "\r\nSubject: " + base.subject.toUtf8().toBase64() + "\r\n\r\n" +
                             base.text.toUtf8().toBase64() + "\r\n" + data.toBase64();
            bytes += out.size();
            benchmark::DoNotOptimize(out.constData());
        }
    }
    // Base64 turns 3 bytes into 4, so the 1,048,576 bytes of the file become 1,398,104. Over 500
    // recipients that is about 667 MB, plus the small headers and texts.
    state.counters["MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}

void BM_LoadGirlsList(benchmark::State& state) {
    // Constructed outside the loop, so only the loading of the list is timed.
    const comm::MailRecipients recipients(*g_database, g_section);
    size_t rows = 0;
    for (auto _ : state) {
        const auto list = recipients.LoadGirlsList({{}, {}, {}, false});
        rows = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    g_attachment = dir.filePath(QStringLiteral("Расписание сборов.pdf"));
    {
        // The fixed seed gives the same bytes in every run. The enclosing block destroys the QFile
        // at its end, which flushes and closes it before the benchmarks open the file by name.
        QByteArray data(kAttachmentBytes, '\0');
        QRandomGenerator random(20241214);
        for (char& c : data)
            c = static_cast<char>(random.bounded(256));
        QFile file(g_attachment);
        // Stops here, since without the complete attachment the two mailings would not measure the
        // intended work.
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
            std::printf("cannot write %s\n", qPrintable(g_attachment));
            return 1;
        }
    }

    const QString path = dir.filePath(QStringLiteral("Tolvark.mdb"));
    bench::GeneratorOptions options;
    // 2,000 athletes in 4 sections make the 500 per section that the last printed line speaks of.
    options.athletes = 2000;
    options.sections = 4;
    const bench::GeneratedFile file = bench::generateDataFile(path, options);
    const db::Database database = core::openDataFile(path);
    g_database = &database;
    g_section = file.firstSectionKey;

    // The names are the keys into reporter.times below, and the unit chosen here is the one in
    // which those times are printed.
    benchmark::RegisterBenchmark("ComposeMailing", BM_ComposeMailing)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlainBytes", BM_PlainBytes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LoadGirlsList", BM_LoadGirlsList)->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf(
        "mailing to 500 recipients with a 1 MB file / the same bytes written plainly: %.2fx (aim: at most "
        "3x)\n",
        reporter.times["ComposeMailing"] / reporter.times["PlainBytes"]);
    std::printf("mailing list of a section, 500 athletes: %.1f ms (aim: under 100 ms)\n",
                reporter.times["LoadGirlsList"]);
    benchmark::Shutdown();
    g_database = nullptr;
    return 0;
}
