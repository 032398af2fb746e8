// The rows of a set with nothing beyond its base set.
