#pragma once

#include <functional>
#include <future>
#include <type_traits>

// The one path from worker threads to the user-interface thread.
//
// Every window writes its controls through Form (form.h), whose property operations call
// these two helpers when they are used off the UI thread. Because all of them go through
// the same queue, writes from one worker reach the widgets in the order the worker made
// them, and a read (CallOnUi) issued after some writes sees them applied. That order is
// what the publish hand-over relies on: a worker writes its labels, sets its state, and
// as its very last write starts a timer whose tick publishes the result.

namespace shiliu::ui {

// True on the thread that runs the application's event loop.
bool IsUiThread();

// Runs fn on the UI thread, queued behind everything posted before it (FIFO). Returns at
// once, also when called on the UI thread itself. Functions still queued when the
// application object goes away are dropped without running.
void PostToUi(std::function<void()> fn);

// Runs fn on the UI thread and returns its result: directly when called there, otherwise
// queued like PostToUi while the calling worker waits. When the application goes away
// before fn ran, the worker gets a default-constructed result instead of waiting forever.
template <typename Fn>
auto CallOnUi(Fn fn) -> std::invoke_result_t<Fn> {
  using Result = std::invoke_result_t<Fn>;
  if (IsUiThread()) return fn();
  auto promise = std::make_shared<std::promise<Result>>();
  auto future = promise->get_future();
  PostToUi([promise, fn = std::move(fn)]() mutable {
    if constexpr (std::is_void_v<Result>) {
      fn();
      promise->set_value();
    } else {
      promise->set_value(fn());
    }
  });
  try {
    return future.get();
  } catch (const std::future_error&) {
    if constexpr (!std::is_void_v<Result>) return Result{};
  }
}

}  // namespace shiliu::ui
