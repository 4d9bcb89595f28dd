// Cost of the end-of-tick commit after an answer: 150 changed keys in one transaction, on a
// real file (WAL, synchronous=NORMAL) in a temporary directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/SqlitePreferenceStore.h"

namespace {

void BM_Commit150ChangedKeys(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "vexla-prefs-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("cannot make a temporary directory");
        return;
    }
    {
        vexla::SqlitePreferenceStore store(dir + "/prefs.db");
        if (!store.IsPersistent()) state.SkipWithError("store is not backed by a file");
        std::vector<std::string> keys;
        for (int i = 0; i < 150; ++i)
            keys.push_back("questionProgress_" + std::to_string(i % 12) + "x" + std::to_string(i) + "=?");
        int round = 0;
        for (auto _ : state) {
            // Values change every round, so every key is really written.
            state.PauseTiming();
            ++round;
            for (const std::string& key : keys)
                store.SetString(key, "hasLearningState:1,stepGapUntilNextAsked:" + std::to_string(round) +
                                         ",stepGapIndex:2,");
            state.ResumeTiming();
            store.Commit();
        }
        state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Commit150ChangedKeys)->Unit(benchmark::kMicrosecond);

}  // namespace
