// The competition documents for a competition of 500 participants, each in
// its job frame as the windows start it, the written file included:
//   the application in Word (all types: a table per type, one athlete lookup
//   per entry of the table's type), aim under 1 s;
//   the participants list for the Ferrandol program in Excel, aim under 1 s.
#include "support/CompetitionTeam.h"
#include "support/DataGenerator.h"
#include "support/RatioReporter.h"

#include "competitions/CompetitionDocuments.h"
#include "competitions/EventStore.h"
#include "competitions/documents/ApplicationDocument.h"
#include "competitions/documents/FerrandolList.h"
#include "core/DataFile.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/system/Shell.h"
#include "platform/ui/ScriptedPrompt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kParticipants = 500;

struct World {
    db::Database database;
    MainState state;
    MainHooks hooks;
    competitions::CompetitionDocuments documents;
    std::vector<competitions::ParticipantRow> list;
};

World* g_world = nullptr;

bool application(World& w) {
    const competitions::Context context{w.database, w.state, w.hooks, w.documents};
    const auto result = competitions::ApplicationDocument::run(context, w.list, [&w] {
        w.state.ExitReq = false;
        w.state.ReqType = QStringLiteral("Все");
        w.state.ReqEvent = QStringLiteral("Первенстве города");
    });
    QFile::remove(result.path);
    return result.outcome == core::OfficeJob::Outcome::HandedOver;
}

bool participantsList(World& w) {
    const auto result =
        competitions::FerrandolList::run(w.database, w.state.ClubName, w.list, ui::Icon::Critical);
    QFile::remove(result.path);
    return result.outcome == core::OfficeJob::Outcome::HandedOver;
}

void BM_Application(benchmark::State& state) {
    application(*g_world);
    for (auto _ : state)
        if (!application(*g_world))
            state.SkipWithError("the application failed");
    state.counters["participants"] = static_cast<double>(g_world->list.size());
}

void BM_ParticipantsList(benchmark::State& state) {
    participantsList(*g_world);
    for (auto _ : state)
        if (!participantsList(*g_world))
            state.SkipWithError("the participants list failed");
    state.counters["participants"] = static_cast<double>(g_world->list.size());
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const QString path = dir.filePath(QStringLiteral("Tolvark.mdb"));
    bench::GeneratorOptions options;
    options.athletes = 600;
    options.sections = 1;
    options.competitionsPerSection = 1;
    options.participantsPerCompetition = kParticipants;
    QElapsedTimer timer;
    timer.start();
    const bench::GeneratedFile file = bench::generateDataFile(path, options);

    World world;
    world.database = core::openDataFile(path);
    const QString event =
        world.database
            .scalar(QStringLiteral("SELECT EVENTS_H_KEY FROM EVENTS_HEADER ORDER BY EVENTS_H_ID LIMIT 1"))
            .toString();
    bench::prepareApplication(path, event);
    world.list = competitions::EventStore(world.database).participants(event);
    std::printf("Generated %lld athletes and a competition of %zu participants in %.2f s\n",
                static_cast<long long>(file.athletes), world.list.size(),
                static_cast<double>(timer.elapsed()) / 1000.0);
    world.state.SectionKEY = file.firstSectionKey;
    world.state.SectionNAME = QStringLiteral("Художественная гимнастика");
    world.state.ClubName = QStringLiteral("Велкора");
    world.state.ClubFullName = QStringLiteral("Спортивная школа «Велкора»");
    world.state.EventNumber = event;
    g_world = &world;

    // No question may come up; the documents are "opened" by a recorder.
    ui::ScriptedPrompt prompt;
    sys::RecordingShell shell;
    sys::Shell::install(&shell);

    benchmark::RegisterBenchmark("Application", BM_Application)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ParticipantsList", BM_ParticipantsList)->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    sys::Shell::install(nullptr);
    std::printf("application, %d participants: %.0f ms (aim: under 1000 ms)\n", kParticipants,
                reporter.times["Application"]);
    std::printf("participants list, %d participants: %.0f ms (aim: under 1000 ms)\n", kParticipants,
                reporter.times["ParticipantsList"]);
    if (!prompt.asked.isEmpty())
        std::printf("unexpected question: %s\n", prompt.asked.front().text.toUtf8().constData());
    benchmark::Shutdown();
    return 0;
}
