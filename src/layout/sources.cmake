# Sources of src/layout, listed by hand.
