# Sources of src/quizview, listed by hand.
