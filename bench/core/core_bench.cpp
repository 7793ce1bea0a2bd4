// Cost of the engine's frame tick and of object messages, with heap allocations per
// steady-state frame (goal: none).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "platform/core/engine.h"

namespace {

struct Line {
    std::string name, unit;
    double value;
};
// TimeReporter fills this while the benchmarks run, and main prints it afterwards.
std::vector<Line> summary;  // printed at the end as "name: value unit"

// Gives every item work in both the fixed and the frame update, plus receivers for the message
// benchmark.
class Spinner : public eng::Behaviour {
public:
    ENG_COMPONENT(Spinner)
    static void Describe(eng::ClassBuilder<Spinner>& c) {
        c.Receiver("OnDamage", &Spinner::OnDamage);
        c.Receiver("SetFlag", &Spinner::SetFlag);
    }
    float health = 200;
    bool player = false;
    void OnFixedUpdate() override { transform().Rotate({0, 1, 0}); }
    void OnUpdate() override { transform().SetLocalPosition(transform().localPosition() + eng::Vec3(0, 0, time().deltaTime)); }
    void OnDamage(float amount) { health -= amount; }
    void SetFlag(bool p) { player = p; }
};

// Builds groups of ten, so 1000 makes 100 parents and 1000 spinners; a count that is no multiple
// of ten is rounded down.
void BuildWorld(eng::Engine& e, int count) {
    for (int i = 0; i < count / 10; ++i) {
        auto* parent = e.CreateObject("Group");
        for (int k = 0; k < 10; ++k) e.CreateObject("Item", parent)->AddComponent<Spinner>();
    }
    // Two ticks before measuring keep first-frame work, such as component start-up, out of the
    // steady-state figures.
    e.Tick(1.0f / 60);
    e.Tick(1.0f / 60);
}

void FrameTick1000Components(benchmark::State& state) {
    eng::Engine e;
    BuildWorld(e, 1000);
    // Read after the world is built, so that only allocations made by the measured ticks count.
    uint64_t before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        e.Tick(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(FrameTick1000Components);

void ObjectMessages100k(benchmark::State& state) {
    eng::Engine e;
    auto* target = e.CreateObject("Target");
    target->AddComponent<Spinner>();
    target->AddComponent<Spinner>();
    e.Tick(1.0f / 60);
    uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            target->SendMessage("OnDamage", 10.0f);
            // Every eighth pass also sends a name Spinner does not register, which measures the
            // path of an unclaimed message. One batch is therefore 100000 sends plus 12500 of
            // these.
            if ((i & 7) == 0) target->SendMessage("NoReceiver");
        }
    }
    // Divided by batches, not by single messages, so the figure includes the unclaimed sends.
    state.counters["allocs_per_100k"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(ObjectMessages100k)->Unit(benchmark::kMillisecond);

/// Prints the runs as usual and keeps the time per run for the summary.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.benchmark_name();
            if (name.rfind("FrameTick1000Components", 0) == 0) {
                // The time comes in the benchmark's own unit, nanoseconds by default, so 250000
                // becomes 250 us. The message benchmark is registered in milliseconds and needs no
                // division; changing either registration's unit means changing the matching line
                // here.
                summary.push_back({"core_frame_1000_components", "us", r.GetAdjustedCPUTime() / 1000});
                if (auto a = r.counters.find("allocs_per_frame"); a != r.counters.end())
                    summary.push_back({"core_frame_1000_components_allocs", "allocs", a->second});
            }
            // Matched by prefix, since the library can append suffixes to a run's name. With
            // repetitions, each reported run adds its own summary line.
            if (name.rfind("ObjectMessages100k", 0) == 0)
                summary.push_back({"core_messages_100k", "ms", r.GetAdjustedCPUTime()});
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Runs after the benchmarks have all reported, so the summary follows the usual table in one
    // block.
    for (const Line& l : summary) std::printf("%s: %.2f %s\n", l.name.c_str(), l.value, l.unit.c_str());
    benchmark::Shutdown();
    return 0;
}
