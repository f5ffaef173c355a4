#pragma once
// The registrations of every library's windows, in the order the program makes them.
#include "core/startup.h"

#include <span>

namespace lumivex {

std::span<const WindowRegistration> allWindowRegistrations();

} // namespace lumivex
