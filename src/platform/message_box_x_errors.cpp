#include "platform/message_box_x_errors.h"

#include <X11/Xlib.h>

namespace orvo::platform {
namespace {

// Every X request of the process meanwhile is the box's or SDL's on its
// behalf; none of their errors leaves anything the game depends on broken.
int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

BoxXErrors::BoxXErrors()
    : previous_(reinterpret_cast<OpaqueHandler>(XSetErrorHandler(ignoreError))) {}

BoxXErrors::~BoxXErrors() { XSetErrorHandler(reinterpret_cast<XErrorHandler>(previous_)); }

}  // namespace orvo::platform
