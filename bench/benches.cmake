# Benchmark programs, listed by hand.
# One end-of-tick commit of 150 changed preference keys; needs only the store.
add_executable(prefs_bench ${CMAKE_CURRENT_LIST_DIR}/PrefsCommitBench.cpp)
target_link_libraries(prefs_bench PRIVATE vexla_store benchmark::benchmark_main)

# Engine: one bus event to 200 listener nodes; one frame tick of 2,000 nodes.
vexla_add_bench(engine_bench ${CMAKE_CURRENT_LIST_DIR}/EngineBench.cpp)

# Tweens: one frame tick of 500 nodes each running a tween.
vexla_add_bench(tween_bench ${CMAKE_CURRENT_LIST_DIR}/TweenBench.cpp)
