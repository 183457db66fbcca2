// A thread that runs the steps it is handed, one at a time, so that a test
// can see whether a step that waits for a lock has come back yet. Every wait
// of the test is bounded: a step that never comes back fails the test, and
// its thread is left behind with the state it shares instead of hanging the
// run.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace testing_threads {

// Long enough for any step that can go ahead to come back, even on a loaded
// machine under a sanitizer; reached only when something is stuck.
constexpr std::chrono::milliseconds generousBound{20000};
// How long a step that must wait is watched for coming back by mistake. It
// decides only how likely a fault is to be seen, never whether a correct
// lock passes.
constexpr std::chrono::milliseconds watchWindow{50};

class StepThread {
 public:
  using Step = std::function<bool()>;

  StepThread() : state(std::make_shared<State>()) {
    thread = std::thread([state = state] { state->Run(); });
  }

  ~StepThread() {
    std::unique_lock<std::mutex> guard(state->mutex);
    state->stopping = true;
    state->changed.notify_all();
    // After a failure a step may be stuck for good; no need to wait long for it.
    const auto bound = testing::Test::HasFailure() ? std::chrono::milliseconds(1000) : generousBound;
    if (state->changed.wait_for(guard, bound, [this] { return state->exited; })) {
      guard.unlock();
      thread.join();
    } else {
      ADD_FAILURE() << "a step never came back; its thread is abandoned";
      thread.detach();
    }
  }

  StepThread(const StepThread&) = delete;
  StepThread& operator=(const StepThread&) = delete;

  // Hands over a step; the previous one must have come back.
  void Start(Step step) {
    std::lock_guard<std::mutex> guard(state->mutex);
    if (!state->done) {
      ADD_FAILURE() << "a step was started while the previous one was still running";
      return;
    }
    state->step = std::move(step);
    state->pending = true;
    state->done = false;
    state->changed.notify_all();
  }

  // Whether the current step comes back within the bound.
  bool ComesBack(std::chrono::milliseconds bound = generousBound) {
    std::unique_lock<std::mutex> guard(state->mutex);
    return state->changed.wait_for(guard, bound, [this] { return state->done; });
  }

  // Whether the current step is still running after the watch window.
  bool StaysOut() { return !ComesBack(watchWindow); }

  bool Done() {
    std::lock_guard<std::mutex> guard(state->mutex);
    return state->done;
  }

  // What the last step that came back reported.
  bool Result() {
    std::lock_guard<std::mutex> guard(state->mutex);
    return state->result;
  }

  // Runs a step to its end: true when it came back within the bound and
  // reported success.
  bool Completes(Step step) {
    Start(std::move(step));
    return ComesBack() && Result();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    Step step;
    bool pending = false;
    bool done = true;
    bool result = false;
    bool stopping = false;
    bool exited = false;

    void Run() {
      std::unique_lock<std::mutex> guard(mutex);
      for (;;) {
        changed.wait(guard, [this] { return pending || stopping; });
        if (pending) {
          Step current = std::move(step);
          pending = false;
          guard.unlock();
          const bool outcome = current();
          guard.lock();
          result = outcome;
          done = true;
          changed.notify_all();
          continue;
        }
        break;
      }
      exited = true;
      changed.notify_all();
    }
  };

  std::shared_ptr<State> state;
  std::thread thread;
};

}  // namespace testing_threads
