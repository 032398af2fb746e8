// The router's message types checked against the services' messages they are linked to. A unit of
// its own, so that the checks, which instantiate every row's types, compile beside the wiring root
// instead of inside it.
#include "ui/shell/RouterSetsChecks.h"
