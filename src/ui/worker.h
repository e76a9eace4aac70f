#pragma once

#include <chrono>
#include <functional>

// Worker threads of the windows: one thread per job, never joined by the code that starts
// it, but counted here so that the process can wait for them before it takes its windows
// down (a worker must never write to a window that no longer exists).

namespace shiliu::ui {

// Starts fn on a new thread and returns at once. fn must catch what it throws; an
// exception that escapes is swallowed so that one failed job does not end the process.
void StartWorker(std::function<void()> fn);

// Number of workers started by StartWorker that have not finished yet.
int RunningWorkers();

// Tells long-running workers that the process is ending; they may poll
// WorkersShouldStop() and return early. From then on the toolkit opens no message box, no
// file dialog and no file manager: nobody is left to answer them. Never cleared.
void RequestWorkersStop();
bool WorkersShouldStop();

// Waits until no worker runs or the timeout has passed; returns true when none runs.
// On the UI thread it keeps processing events while it waits, so that workers blocked in
// CallOnUi (a read, a message box) get their answer.
bool WaitForWorkers(std::chrono::milliseconds timeout);

}  // namespace shiliu::ui
