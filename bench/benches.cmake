# Benchmark programs, listed by hand.
# One end-of-tick commit of 150 changed preference keys; needs only the store.
add_executable(prefs_bench ${CMAKE_CURRENT_LIST_DIR}/PrefsCommitBench.cpp)
target_link_libraries(prefs_bench PRIVATE vexla_store benchmark::benchmark_main)
