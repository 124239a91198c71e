// The whole engine core in one include: the object model, the services registry, the input and the frame
// step. A header or a file that needs only one of them includes that part (platform/object.h,
// platform/services.h, platform/input.h, platform/frame.h), so that a change to one part rebuilds only
// its users.
#pragma once

#include "platform/frame.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/services.h"
