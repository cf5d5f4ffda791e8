// The root object class and the two-phase creation and release of objects.
//
// Some classes need a virtual step that reaches the concrete class right after construction
// (a pen's creation ends in its mode switch, a figure's in its own drawing) or right before
// destruction (a figure hides itself, the screen shows its closing box). C++ does not dispatch
// to a derived class from a base constructor or destructor, so this is the one place where it
// happens: Construct() builds the complete object, then runs AfterConstruction(); the releaser
// of TOwned runs BeforeDestruction() while the object is still complete, then deletes it.
#pragma once

#include <memory>
#include <utility>

#include "KitCall.h"

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  virtual void AfterConstruction() {}
  virtual void BeforeDestruction() {}
};

// How many releases are running. A release runs in a destructor, which may not throw: Halt
// met in one (Esc or the close button while it pumps) waits until the release is over and
// unwinds from the next pump after it (SysUtils.h).
inline int ReleasesRunning = 0;

struct TObjectReleaser {
  void operator()(TObject* object) const {
    struct TRunning {
      TRunning() { ++ReleasesRunning; }
      ~TRunning() { --ReleasesRunning; }
    } running;
    // A release may close a window or draw: a kit call of its own.
    const TKitCall call;
    object->BeforeDestruction();
    delete object;
  }
};

// Sole ownership of an object made by Construct(); reset() releases it.
template <class T>
using TOwned = std::unique_ptr<T, TObjectReleaser>;

template <class T, class... Args>
TOwned<T> Construct(Args&&... args) {
  TOwned<T> object(new T(std::forward<Args>(args)...));
  object->AfterConstruction();
  return object;
}
