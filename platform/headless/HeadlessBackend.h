// The headless backend: no display at all. The screen size is a setting, the work area is the
// whole screen, and windows have no decorations. Input is a queue that a test or a script fills;
// each message pump delivers everything queued up to the next wait. Message boxes are answered at
// once and logged, beeps are counted, tones logged. The clock is virtual: it stands still until the
// program waits, and a wait takes no real time. Everything is deterministic.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Backend.h"
#include "platform/headless/HeadlessInput.h"
#include "platform/headless/Recording.h"

class THeadlessBackend : public TBackend {
 public:
  static constexpr TSize DefaultScreen{1280, 1024};

  explicit THeadlessBackend(TSize screen = DefaultScreen);

  void Start() override {}
  TSize ScreenSize() override;
  TRect WorkArea() override;
  std::unique_ptr<TNativeWindow> CreateNativeWindow(TForm& form) override;
  // Delivers to the active form every input queued up to the next wait; while a wait is at the
  // head, counts it down instead and delivers nothing. Input waits while no form is shown.
  void ProcessMessages() override;
  void ShowMessageBox(const TMessageBoxRequest& request) override;
  void Beep() override;
  // Tones are logged, not played; the program's wait for their end moves the clock.
  void StartTone(std::int32_t frequency, std::int32_t milliseconds) override;
  void EndTone(bool) override {}
  // A fixed seed, the same in every run, unless the run sets another.
  std::uint32_t StartingRandomSeed() override { return randomSeed_; }
  void SetStartingRandomSeed(std::uint32_t seed) { randomSeed_ = seed; }
  static constexpr std::uint32_t DefaultRandomSeed = 1;
  // The virtual clock, from 0 at the backend's start.
  std::int64_t Milliseconds() override { return clock_; }
  // Moves the clock on by the time, or only as far as a wait for the clock at the head of the
  // queue ends; returns at once while input can be delivered.
  void WaitForInput(std::int64_t milliseconds) override;
  void Ending() override;

  // ---- Input ----
  void Push(TInput input);
  void Push(const TInputs& inputs);
  // Takes the entries over, without copying them when nothing is queued.
  void PushAll(std::deque<TInput>&& inputs);
  // False, and nothing queued, for a name or a text that no keyboard gives (KeyByName,
  // TypedText).
  bool PushKey(std::string_view name);
  bool PushText(std::string_view utf8);
  // Entries not delivered yet, waits included.
  std::size_t PendingInputs() const { return queue_.size(); }
  // A wait for the program's clock is at the head of the queue: only WaitForInput moves on.
  bool WaitsForClock() const;

  // ---- Observation ----
  const std::vector<TMessageBoxRequest>& Boxes() const { return boxes_; }
  std::int64_t BeepCount() const { return beeps_; }
  struct TTone {
    std::int32_t Frequency = 0;
    std::int32_t Milliseconds = 0;
    bool operator==(const TTone&) const = default;
  };
  const std::vector<TTone>& Tones() const { return tones_; }
  std::int64_t PumpCount() const { return pumps_; }
  std::int64_t PresentCount() const;
  // The application's main form's pixels; none before it exists.
  TSurface* MainSurface() const;

  // Called as each box is shown, after it is logged; input pushed here arrives after the box.
  std::function<void(const TMessageBoxRequest&)> OnMessageBox;
  std::function<void()> OnBeep;
  std::function<void(std::int32_t frequency, std::int32_t milliseconds)> OnTone;
  // Called once, when the run ends through Halt or a normal return.
  std::function<void()> OnEnding;
  // After this many pumps in a row that deliver nothing and count down no wait, onStalled is
  // told whether input is still queued (waiting for a window) and the count starts again.
  void SetIdleLimit(std::int64_t pumps, std::function<void(bool inputLeft)> onStalled);

  // What the windows share with the backend; it outlives the backend if a form does.
  struct TDisplay {
    TSize Screen;
    std::int64_t Presents = 0;
  };

 private:
  void Deliver(TForm& form, const TInput& input);
  void DropFinishedWaits();
  bool Reaches(TForm& form, std::int32_t x, std::int32_t y) const;
  void Press(TForm& form, const TInputPress& press);
  void Release(TForm& form, const TInputRelease& release);
  void Key(TForm& form, const TInputKey& key);
  // A snapshot that cannot be written ends the run: one line on stderr, exit code 1.
  void Snapshot(TForm& form, const std::string& path);
  void CountIdle(bool inputLeft);
  // A record line: the recording before it, if any, is written first.
  void StartRecording(const TInputRecord& record);
  void SampleRecording(bool force);
  // Writes the recording; one that cannot be written ends the run as a snapshot does.
  void FinishRecording();

  std::shared_ptr<TDisplay> display_;
  std::deque<TInput> queue_;
  TShiftState heldButtons_ = 0;
  std::vector<TMessageBoxRequest> boxes_;
  std::int64_t beeps_ = 0;
  std::vector<TTone> tones_;
  std::uint32_t randomSeed_ = DefaultRandomSeed;
  std::int64_t pumps_ = 0;
  std::int64_t clock_ = 0;
  // When the wait for the clock at the head of the queue ends; set as it comes up.
  std::optional<std::int64_t> waitEnds_;
  std::int64_t idlePumps_ = 0;
  // Application.InputsTaken() when the idle pumps were last counted from zero.
  std::uint64_t inputsTaken_ = 0;
  std::int64_t idleLimit_ = 0;
  std::function<void(bool)> onStalled_;
  bool ended_ = false;
  std::unique_ptr<TRecording> recording_;
};
