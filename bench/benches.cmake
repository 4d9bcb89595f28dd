# Benchmark programs, listed by hand.
# One end-of-tick commit of 150 changed preference keys; needs only the store.
add_executable(prefs_bench ${CMAKE_CURRENT_LIST_DIR}/PrefsCommitBench.cpp)
target_link_libraries(prefs_bench PRIVATE vexla_store benchmark::benchmark_main)

# Engine: one bus event to 200 listener nodes; one frame tick of 2,000 nodes.
vexla_add_bench(engine_bench ${CMAKE_CURRENT_LIST_DIR}/EngineBench.cpp)

# Tweens: one frame tick of 500 nodes each running a tween.
vexla_add_bench(tween_bench ${CMAKE_CURRENT_LIST_DIR}/TweenBench.cpp)

# The quiz engine: one processed answer in a quiz over all tables 1 to 12.
vexla_add_bench(quiz_bench ${CMAKE_CURRENT_LIST_DIR}/QuizAnswerBench.cpp)

# Text fitting: one line-breaking fit of a 12-word text with at most 4 lines, measured with
# the real font (needs the SDL machine's text metrics).
vexla_add_bench(textfit_bench TextFitBench.cpp)
target_link_libraries(textfit_bench PRIVATE vexla_sdl)
target_compile_definitions(textfit_bench PRIVATE VEXLA_BENCH_ASSETS="${PROJECT_SOURCE_DIR}/assets")

# The quiz screen's progress bar with 20 letter particles in flight: one frame tick.
vexla_add_bench(progressbar_bench ${CMAKE_CURRENT_LIST_DIR}/ProgressBarBench.cpp)

# One frame of the quiz screen (keypad, timer running, progress bar, 20 letters in flight) on
# the fake machine, and on the SDL machine with the software renderer drawing it.
vexla_add_bench(quizscreen_bench ${CMAKE_CURRENT_LIST_DIR}/QuizScreenBench.cpp)
target_link_libraries(quizscreen_bench PRIVATE vexla_sdl)
target_compile_definitions(quizscreen_bench PRIVATE VEXLA_BENCH_ASSETS="${PROJECT_SOURCE_DIR}/assets")
