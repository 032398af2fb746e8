// A stand-in set with nothing beyond its base set.
