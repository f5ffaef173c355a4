#pragma once
// The message pump: letting pending window events run in the middle of a long command.

namespace lumivex {

// Handles every pending event once.
void pumpMessages();

// Waits the given seconds with the event loop running (idling, not spinning).
// 0 or less returns at once without handling any event.  Measured on a monotonic
// clock, so a wait across midnight ends on time.
void waitSeconds(float seconds);

} // namespace lumivex
