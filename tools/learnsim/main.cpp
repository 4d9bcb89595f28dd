// learnsim: simulated children practise the tables in the game (the real quiz engine),
// in the game with its spaced schedule switched off, and with flash cards; writes the
// comparison as a Markdown table and the data for its plot.
//
//   learnsim [--learners N] [--variant-learners N] [--seed S] [--workers W]
//            [--out DIR] [--assets DIR] [--no-variants]
//
// --learners: children per profile in the main comparison (40); --variant-learners: per
// profile for each other set of scene values and each other model guess (20);
// --no-variants: the main comparison only; --workers: processes sharing the runs (1).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "Report.h"
#include "platform/Log.h"
#include "platform/fake/FakePlatform.h"

using namespace vexla;
using namespace vexla::learnsim;

namespace {
// Hands back the exit status for a bad command line, so main can return the call directly. It is
// 2, apart from the 1 used when files can't be read or written or runs are incomplete.
int Usage(const std::string& problem) {
    std::cerr << "learnsim: " << problem << "\n"
              << "usage: learnsim [--learners N] [--variant-learners N] [--seed S] [--workers W] [--out DIR]\n"
                 "                [--assets DIR] [--no-variants]\n";
    return 2;
}

// Accepts the text only if it is a number from start to end and lies within min and max, both
// included. Empty text, text without a leading number and values too large for long long make
// stoll throw, which also ends in nullopt.
std::optional<long long> Number(const std::string& text, long long min, long long max) {
    try {
        size_t used = 0;
        const long long n = std::stoll(text, &used);
        // stoll stops at the first character that doesn't fit: "12x" gives 12 with used = 2, but
        // the size is 3, so it is refused.
        if (used != text.size() || n < min || n > max) return std::nullopt;
        return n;
    } catch (...) {
        return std::nullopt;
    }
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the check below also catches a write that fails only at the
    // end, such as on a full disk.
    out.close();
    if (!out) {
        std::cerr << "learnsim: cannot write " << path << "\n";
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Experiment e;
    e.learnersPerProfile = 40;
    int variantLearners = 20;
    bool variants = true;
    std::filesystem::path out = "docs/learnsim";
    std::string assets = VEXLA_ASSETS_DIR;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the option and moves i past it, so the loop doesn't read it as
        // an option. At the end of the list it leaves i alone and returns nullopt.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        // A missing value and an unusable one both come back as nullopt, so each option needs just
        // one message.
        auto count = [&](long long min, long long max) -> std::optional<long long> {
            const auto v = value();
            return v ? Number(*v, min, max) : std::nullopt;
        };
        if (arg == "--help" || arg == "-h") {
            std::cout << "usage: learnsim [--learners N] [--variant-learners N] [--seed S] [--workers W] [--out DIR]\n"
                         "                [--assets DIR] [--no-variants]\n";
            return 0;
        }
        if (arg == "--learners") {
            const auto n = count(1, 10000);
            if (!n) return Usage("--learners needs a number from 1 to 10000");
            e.learnersPerProfile = static_cast<int>(*n);
        } else if (arg == "--variant-learners") {
            const auto n = count(1, 10000);
            if (!n) return Usage("--variant-learners needs a number from 1 to 10000");
            variantLearners = static_cast<int>(*n);
        } else if (arg == "--seed") {
            const auto n = count(0, (1LL << 62));
            if (!n) return Usage("--seed needs a number of 0 or more");
            e.seed = static_cast<uint64_t>(*n);
        } else if (arg == "--workers") {
            const auto n = count(1, 64);
            if (!n) return Usage("--workers needs a number from 1 to 64");
            e.workers = static_cast<int>(*n);
        } else if (arg == "--out") {
            const auto v = value();
            if (!v || v->empty()) return Usage("--out needs a folder");
            out = *v;
        } else if (arg == "--assets") {
            const auto v = value();
            if (!v || v->empty()) return Usage("--assets needs a folder");
            assets = *v;
        } else if (arg == "--no-variants") {
            variants = false;
        } else {
            return Usage("unknown argument " + arg);
        }
    }

    // The game's own scene values; the engine's log lines are not wanted here.
    SetLogSink([](LogLevel level, std::string_view line) {
        // Warnings and errors go to stderr, which keeps stdout for the report.
        if (level != LogLevel::Info) std::cerr << line << "\n";
    });
    {
        FakePlatform platform;
        platform.resources.fallbackDirectory = assets;
        // Tried before Load(), so a wrong folder ends the program here and no run starts with
        // values that weren't read.
        if (!platform.resources.LoadText(QuizSceneValues::kResourcePath)) {
            std::cerr << "learnsim: cannot read " << (std::filesystem::path(assets) / QuizSceneValues::kResourcePath)
                      << " (use --assets DIR)\n";
            return 1;
        }
        e.shipped = QuizSceneValues::Load();
    }
    std::error_code ec;
    // A folder that already exists sets no error. Making it before the runs means an unusable path
    // is found before the long work, not after it.
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "learnsim: cannot make " << out << ": " << ec.message() << "\n";
        return 1;
    }

    const auto started = std::chrono::steady_clock::now();
    const int profiles = static_cast<int>(Profiles().size());
    const QuizSceneValues scheduleOff = ScheduleOffValues(e.shipped);
    // This order fixes the order of the jobs, and so of their results; the robustness slices below
    // count on three conditions per profile.
    const Condition conditions[] = {Condition::Game, Condition::ScheduleOff, Condition::FlashCards};

    // One job per profile and condition, then one per profile and variant.
    std::vector<std::function<std::vector<RunResult>()>> jobs;
    // Runs parallel to jobs: labels[j] names the results of jobs[j], so both must grow together.
    std::vector<std::string> labels;
    for (int p = 0; p < profiles; ++p)
        for (Condition c : conditions) {
            // p and c are copied because they change with the loop. e and scheduleOff are held by
            // reference and read only when the job runs, so they must stay alive and unchanged
            // until RunInWorkers returns.
            jobs.push_back([&e, p, c, &scheduleOff] {
                return RunCondition(e, p, c, c == Condition::ScheduleOff ? scheduleOff : e.shipped);
            });
            labels.push_back(ConditionName(c));
        }
    const size_t comparisonJobs = jobs.size();
    // Copies the seed and shipped values along with the rest; only the number of learners differs.
    Experiment small = e;
    small.learnersPerProfile = variantLearners;
    const std::vector<Variant> variantList = variants ? Variants(e.shipped) : std::vector<Variant>{};
    for (const Variant& v : variantList)
        for (int p = 0; p < profiles; ++p) {
            // Variant v and profile p land at comparisonJobs + v * profiles + p, the index used
            // for the paired changes below.
            jobs.push_back([&small, p, &v] { return RunCondition(small, p, Condition::Game, v.values); });
            labels.push_back(v.name);
        }

    // The comparison again under other guesses for the model's least certain numbers.
    const size_t robustnessStart = jobs.size();
    const std::vector<ModelVariant> modelList = variants ? ModelVariants() : std::vector<ModelVariant>{};
    std::vector<Experiment> modelExperiments;
    modelExperiments.reserve(modelList.size());
    for (const ModelVariant& m : modelList) {
        modelExperiments.push_back(small);
        modelExperiments.back().model = m.model;
    }
    for (const Experiment& me : modelExperiments)
        for (int p = 0; p < profiles; ++p)
            for (Condition c : conditions) {
                // Holds a reference into modelExperiments, so that vector must not grow from here
                // on.
                jobs.push_back([&me, p, c, &scheduleOff] {
                    return RunCondition(me, p, c, c == Condition::ScheduleOff ? scheduleOff : me.shipped);
                });
                labels.push_back(ConditionName(c));
            }

    const auto results = RunInWorkers(jobs, e.workers);
    std::vector<Summary> comparison, variantSummaries;
    for (size_t j = 0; j < jobs.size(); ++j) {
        const int expected = j < comparisonJobs ? e.learnersPerProfile : variantLearners;
        // Every job is checked, the robustness ones included, because a short result would
        // otherwise skew the averages or the pairing.
        if (static_cast<int>(results[j].size()) != expected) {
            std::cerr << "learnsim: " << labels[j] << " has " << results[j].size() << " of " << expected
                      << " runs; no report written\n";
            return 1;
        }
        // Robustness results match neither range; they are grouped by model below.
        if (j < comparisonJobs) comparison.push_back(Summarise(results[j], labels[j]));
        else if (j < robustnessStart) variantSummaries.push_back(Summarise(results[j], labels[j]));
    }
    std::vector<std::pair<std::string, std::vector<Summary>>> robustness;
    for (size_t m = 0; m < modelList.size(); ++m) {
        std::vector<Summary> rows;
        // Each model owns profiles * 3 consecutive jobs. With 4 profiles, model 1 starts 12 jobs
        // after robustnessStart and its rows end before 24.
        const size_t first = robustnessStart + m * static_cast<size_t>(profiles) * 3;
        for (size_t j = first; j < first + static_cast<size_t>(profiles) * 3; ++j)
            rows.push_back(Summarise(results[j], labels[j]));
        robustness.emplace_back(modelList[m].name, std::move(rows));
    }
    // Variants against the shipped values, profile by profile (the first variant is "shipped").
    for (size_t v = 0; v < variantList.size(); ++v)
        for (int p = 0; p < profiles; ++p)
            SetPairedChange(variantSummaries[v * profiles + p], results[comparisonJobs + v * profiles + p],
                            results[comparisonJobs + p]);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const std::string report = MarkdownReport(e, comparison, variantSummaries, robustness);
    // If the report can't be written, the plot data isn't tried.
    if (!WriteFile(out / "report.md", report) || !WriteFile(out / "mastered.dat", PlotData(comparison))) return 1;
    std::cout << report;
    std::cerr << "learnsim: wrote " << (out / "report.md") << " and " << (out / "mastered.dat") << " in "
              << static_cast<int>(seconds) << " s\n";
    return 0;
}
