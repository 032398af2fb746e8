// The property getters and Rules() of one catalogue class from its rows, and its private lookup.
// Include last in the class body (it ends in the private part) with SHOREHOLD_TEXT_ROWS defined
// (the rows file, a string).
#define SHOREHOLD_TEXT(property, ...) static Str property();
#include SHOREHOLD_TEXT_ROWS
#undef SHOREHOLD_TEXT

// Every property row, for sweeps over the catalogue.
static const std::vector<TextRule>& Rules();

private:
static Str GetI2(const Str& content);

#undef SHOREHOLD_TEXT_ROWS
