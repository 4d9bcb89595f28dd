# Sources of src/stickers, listed by hand.
