# Sources of src/platform/store, listed by hand.
