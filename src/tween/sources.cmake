# Sources of src/tween, listed by hand.
