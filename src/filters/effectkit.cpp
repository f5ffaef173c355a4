// The effect building blocks are templates and inline functions in effectkit.h; this
// file makes sure the header stands on its own.
#include "filters/effectkit.h"
