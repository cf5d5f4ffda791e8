// The figure program's application object for benchmarks: the window, the mouse, the keyboard
// and the five figures, exactly as the program makes them, on the backend the benchmark's main
// chose. Made on first use and never released, since releasing it shows the closing box.
#pragma once

#include "app/mTAnwendung.h"

// Selected is the small circle, highlighted, as once Run has begun.
TAnwendung& BenchApplication();
