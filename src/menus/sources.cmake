# Sources of src/menus, listed by hand.
