# Sources of src/analytics, listed by hand.
