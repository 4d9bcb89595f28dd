# Sources of src/widgets, listed by hand.
