#include "Shrink.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>

namespace vexla::explorer {
namespace {

class Budget {
public:
    explicit Budget(double seconds) : seconds(seconds), start(std::chrono::steady_clock::now()) {}
    bool Over() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds;
    }

private:
    double seconds;
    std::chrono::steady_clock::time_point start;
};

std::optional<double> WaitSeconds(const std::string& step) {
    if (step.rfind("wait ", 0) != 0) return std::nullopt;
    char* end = nullptr;
    const double x = std::strtod(step.c_str() + 5, &end);
    if (end == step.c_str() + 5 || *end) return std::nullopt;
    return x;
}

std::string WaitStep(double seconds) {
    char text[40];
    std::snprintf(text, sizeof text, "wait %.4g", seconds);
    return text;
}

class Shrinker {
public:
    Shrinker(const Failure& target, const TrialRunner& run, double budgetSeconds, double dt)
        : target(target), run(run), budget(budgetSeconds), dt(dt) {}

    // Whether the candidate still fails the same way; if it fails before its end, what
    // comes after is dropped too. The states of the last list that failed are kept.
    bool Fails(std::vector<std::string>& candidate) {
        ++trials;
        Trial trial = run(candidate);
        for (const Found& f : trial.found) {
            if (!f.failure.SameAs(target)) continue;
            if (f.step > 0 && f.step < candidate.size()) candidate.resize(f.step);
            states = std::move(trial.states);
            states.resize(std::min(states.size(), candidate.size()));
            return true;
        }
        return false;
    }

    // Takes out stretches (i, j] where the state after step i is the state after step j:
    // each state's longest stretch, the longest first, again after each that could go.
    bool RemoveLoops(std::vector<std::string>& steps) {
        if (!Fails(steps)) return false;  // for the states
        bool any = false;
        for (bool removed = true; removed && !OutOfTime() && states.size() == steps.size();) {
            removed = false;
            std::map<std::string, std::pair<size_t, size_t>> span;
            for (size_t i = 0; i < states.size(); ++i) {
                auto [it, fresh] = span.try_emplace(states[i], i, i);
                if (!fresh) it->second.second = i;
            }
            std::vector<std::pair<size_t, size_t>> loops;
            for (const auto& [state, s] : span)
                if (s.second > s.first + 1) loops.push_back(s);
            std::sort(loops.begin(), loops.end(),
                      [](const auto& a, const auto& b) { return a.second - a.first > b.second - b.first; });
            for (const auto& [i, j] : loops) {
                if (OutOfTime()) break;
                std::vector<std::string> candidate(steps.begin(), steps.begin() + static_cast<long>(i + 1));
                candidate.insert(candidate.end(), steps.begin() + static_cast<long>(j + 1), steps.end());
                if (!Fails(candidate)) continue;
                steps = std::move(candidate);
                removed = any = true;
                break;
            }
        }
        return any;
    }

    // Delta debugging by complements: chunks of the list are taken out while it still
    // fails, the chunks halving down to single steps.
    bool RemoveChunks(std::vector<std::string>& steps) {
        bool any = false;
        size_t chunks = 2;
        while (steps.size() >= 2 && !OutOfTime()) {
            const size_t size = steps.size();
            chunks = std::min(chunks, size);
            const size_t chunk = (size + chunks - 1) / chunks;
            bool reduced = false;
            // Later chunks first: what comes after the cause is the likeliest to go.
            for (size_t k = chunks; k-- > 0 && !reduced && !OutOfTime();) {
                const size_t from = k * chunk, to = std::min(size, from + chunk);
                if (from >= to) continue;
                std::vector<std::string> candidate(steps.begin(), steps.begin() + static_cast<long>(from));
                candidate.insert(candidate.end(), steps.begin() + static_cast<long>(to), steps.end());
                if (candidate.empty() || !Fails(candidate)) continue;
                steps = std::move(candidate);
                chunks = std::max<size_t>(chunks - 1, 2);
                reduced = any = true;
            }
            if (reduced) continue;
            if (chunks >= size) break;
            chunks = std::min(chunks * 2, size);
        }
        return any;
    }

    // Waits next to each other become one wait of their sum.
    bool MergeWaits(std::vector<std::string>& steps) {
        bool any = false;
        for (size_t i = steps.size(); i-- > 1 && !OutOfTime();) {
            if (i >= steps.size()) continue;
            const auto a = WaitSeconds(steps[i - 1]), b = WaitSeconds(steps[i]);
            if (!a || !b) continue;
            std::vector<std::string> candidate = steps;
            candidate[i - 1] = WaitStep(*a + *b);
            candidate.erase(candidate.begin() + static_cast<long>(i));
            if (Fails(candidate)) {
                steps = std::move(candidate);
                any = true;
            }
        }
        return any;
    }

    // Each wait as short as it can be, halving.
    bool ShortenWaits(std::vector<std::string>& steps) {
        bool any = false;
        for (size_t i = steps.size(); i-- > 0 && !OutOfTime();) {
            if (i >= steps.size()) continue;
            auto seconds = WaitSeconds(steps[i]);
            while (seconds && *seconds / 2 >= dt / 2 && !OutOfTime()) {
                std::vector<std::string> candidate = steps;
                candidate[i] = WaitStep(*seconds / 2);
                if (!Fails(candidate)) break;
                steps = std::move(candidate);
                any = true;
                if (i >= steps.size()) break;
                seconds = *seconds / 2;
            }
        }
        return any;
    }

    bool OutOfTime() {
        if (budget.Over()) complete = false;
        return !complete;
    }

    int trials = 0;
    bool complete = true;

private:
    std::vector<std::string> states;
    const Failure& target;
    const TrialRunner& run;
    Budget budget;
    double dt;
};

}  // namespace

Shrunk Shrink(std::vector<std::string> steps, const Failure& target, const TrialRunner& run, double budgetSeconds,
              double dt) {
    Shrinker shrinker(target, run, budgetSeconds, dt);
    shrinker.RemoveLoops(steps);
    // Rounds until nothing changes: a shorter wait may let another step go, and so on.
    for (bool changed = true; changed && !shrinker.OutOfTime();) {
        changed = shrinker.RemoveChunks(steps);
        changed = shrinker.MergeWaits(steps) || changed;
        changed = shrinker.ShortenWaits(steps) || changed;
    }
    return {std::move(steps), shrinker.trials, shrinker.complete};
}

}  // namespace vexla::explorer
