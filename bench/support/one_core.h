// Pins the calling process (and the children it starts from then on) to one core, so that a
// "one core" figure means one core even on a machine with many.
#pragma once

namespace bench {
/// The first core this process may run on; false when the system would not pin it.
bool PinToOneCore();
}  // namespace bench
