// A call of the kit in progress, on the program's thread, from its first pump to its return:
// `const TKitCall call;` at the start of every kit call. What it holds is the system's
// (KitCallGuard.h): on the machine the kit's lock that a backend's watchdog shares; in the page,
// which has one thread and no watchdog, nothing.
#pragma once

#include "KitCallGuard.h"
