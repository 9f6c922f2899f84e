// A class set of 30 five-city variants: drawing it, making its files in
// memory (both PDFs), and writing them into a folder.
#include "core/ClassSet.h"
#include "render/ClassSetFiles.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vetrama;

namespace {

ClassSetParameters thirtyFiveCityVariants()
{
    ClassSetParameters parameters;
    parameters.count = 30;
    parameters.cities = 5;
    parameters.seed = 2024;
    return parameters;
}

ClassSet drawnSet()
{
    return std::get<ClassSet>(DrawClassSet(thirtyFiveCityVariants()));
}

void BM_DrawClassSet(benchmark::State &state)
{
    for (auto _ : state) {
        auto set = DrawClassSet(thirtyFiveCityVariants());
        benchmark::DoNotOptimize(set);
    }
}

void BM_ClassSetFilesInMemory(benchmark::State &state)
{
    const ClassSet set = drawnSet();
    for (auto _ : state) {
        auto files = ClassSetFiles(set, {});
        benchmark::DoNotOptimize(files);
    }
}

// Drawn and written, as vetrama-solve --class does it.
void BM_DrawAndWriteClassSet(benchmark::State &state)
{
    QTemporaryDir dir;
    ClassSetWriteOptions options;
    options.overwrite = true;
    for (auto _ : state) {
        const ClassSetWriteResult result = WriteClassSet(drawnSet(), dir.path(), options);
        if (result.status != ClassSetWriteStatus::Written)
            state.SkipWithError(qPrintable(result.message));
    }
}

} // namespace

BENCHMARK(BM_DrawClassSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassSetFilesInMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAndWriteClassSet)->Unit(benchmark::kMillisecond);

// The pages need fonts, so an application object; nothing is shown.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
