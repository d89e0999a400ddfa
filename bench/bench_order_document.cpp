// The Word document of an enrolment order of 1,000 athletes in four
// paragraphs, as the register makes it from the data file: the saved order,
// its kind's template and the letterhead read, the document built with its
// four-column athlete tables and written as a .docx. Measured both ways the
// fitting of its tables can run: first with the widths estimated from the
// font size (no GUI application, as the tests of the document layer run),
// then as the program runs, in a GUI application with the fonts measured.
// The aim, as the program runs, is under 1 s of processor time.
#include "support/CommandLine.h"
#include "support/DocumentWorlds.h"
#include "support/MedianReporter.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

bench::OrderWorld* g_world = nullptr;
std::unique_ptr<QGuiApplication>* g_application = nullptr;
int g_argc = 1;
char g_program[] = "bench_order_document";
char* g_argv[] = {g_program, nullptr};

void run(benchmark::State& state) {
    bench::settleHeap();
    for (auto _ : state)
        if (!g_world->make()) {
            state.SkipWithError("the order was not written");
            break;
        }
}

void BM_WidthsEstimated(benchmark::State& state) {
    static bool warm = false;
    if (QCoreApplication::instance()) {
        state.SkipWithError("widths are estimated only before the GUI application is made: run this first");
        return;
    }
    if (!warm)
        warm = g_world->make();
    run(state);
}

void BM_FontsMeasured(benchmark::State& state) {
    static bool warm = false;
    if (!*g_application) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        *g_application = std::make_unique<QGuiApplication>(g_argc, g_argv);
    }
    if (!warm)
        warm = g_world->make(); // the fonts met once, as in a program that has run a while
    run(state);
}

} // namespace

int main(int argc, char** argv) {
    bench::CommandLine line(argc, argv, {});
    benchmark::Initialize(&line.argc, line.argv);

    std::unique_ptr<QGuiApplication> application; // made by the second benchmark
    g_application = &application;
    {
        bench::OrderWorld world(1000);
        g_world = &world;

        // In this order: once the GUI application is made, widths are measured.
        bench::registerRepeated("OrderDocument/1000 athletes, widths estimated", BM_WidthsEstimated);
        bench::registerRepeated("OrderDocument/1000 athletes", BM_FontsMeasured);
        bench::MedianReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        bench::printTimes(reporter, "order document, 1,000 athletes, fonts measured",
                          "OrderDocument/1000 athletes", "under 1000 ms");
        bench::printTimes(reporter, "order document, 1,000 athletes, widths estimated",
                          "OrderDocument/1000 athletes, widths estimated");
        g_world = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
