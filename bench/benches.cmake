# Benchmark programs, listed by hand.
