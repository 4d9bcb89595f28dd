# Sources of src/platform/sdl, listed by hand.
