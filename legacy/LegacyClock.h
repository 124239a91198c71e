// The device's clocks as the earlier flow reads them: universal and local time, from the device seam
// (the system clock when no device is installed).
#pragma once

#include "platform/formats.h"

engine::DateTime LegacyUtcNow();
engine::DateTime LegacyLocalNow();
