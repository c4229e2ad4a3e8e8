#pragma once

namespace bench {

// Keeps this process, and every thread and child it starts afterwards, on the one core it
// runs on now, so a figure "on one core" is not helped by idle cores. Throws when the
// system refuses.
void PinToOneCore();

} // namespace bench
