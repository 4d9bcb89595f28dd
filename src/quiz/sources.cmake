# Sources of src/quiz, listed by hand.
