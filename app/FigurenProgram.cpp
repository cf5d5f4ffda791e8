// The figure program's entry.
#include "FigurenProgram.h"

#include "mTAnwendung.h"

void FigurenProgram() {
  TOwned<TAnwendung> application = TAnwendung::Create();
  application->Run();
  application.reset();
}
