# Sources of src/stickers/views, listed by hand.
