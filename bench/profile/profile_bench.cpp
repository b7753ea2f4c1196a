// How long one lookup and one change take in a profile whose one section
// holds 20 000 keys. Each should take time in proportion to the file, which
// is read afresh for every call of the profile functions anyway.
#include <benchmark/benchmark.h>

#include <string>

#include "kernel/profile.h"

namespace {

using win16::ProfileFile;

std::string LargeProfile() {
    std::string text = "[Header]\nversion=1\n\n[Windows]\n";
    for (int key = 0; key < 20000; ++key) {
        text += "Window" + std::to_string(key) + "=" + std::string(24, 'x') + std::to_string(key) + "\n";
    }
    text += "\n[Tail]\nlast=1\n";
    return text;
}

void LookupOfTheLastKey(benchmark::State& state) {
    const ProfileFile file = ProfileFile::FromText(LargeProfile());
    for (auto _ : state) benchmark::DoNotOptimize(file.Value("windows", "window19999"));
}
BENCHMARK(LookupOfTheLastKey)->Unit(benchmark::kMillisecond);

void ChangeOfTheLastKey(benchmark::State& state) {
    ProfileFile file = ProfileFile::FromText(LargeProfile());
    for (auto _ : state) file.SetValue("windows", "window19999", "changed");
}
BENCHMARK(ChangeOfTheLastKey)->Unit(benchmark::kMillisecond);

void ParseOfTheWholeFile(benchmark::State& state) {
    const std::string text = LargeProfile();
    for (auto _ : state) benchmark::DoNotOptimize(ProfileFile::FromText(text));
}
BENCHMARK(ParseOfTheWholeFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
