// A set with no messages of its own.
