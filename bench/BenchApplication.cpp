// The benchmarks' one application object.
#include "BenchApplication.h"

// Builds one application on the first call; later callers share it, changes included.
TAnwendung& BenchApplication() {
  static TAnwendung* application = [] {
    TAnwendung* made = TAnwendung::Create().release();
    // Still null after Create, since Run sets it.
    made->Selected = made->SmallCircle.get();
    made->Selected->Highlight();
    return made;
  }();
  return *application;
}
