#pragma once
// Signal handlers only record what arrived; the front ends act on it at
// their next key wait or screen change.

namespace platform {

// SIGINT, SIGTERM and SIGHUP are recorded; with a terminal also SIGTSTP,
// SIGCONT and SIGWINCH. SIGPIPE and SIGXFSZ are ignored, so that a failed
// write is reported as a write error, or, for standard output whose reader
// has gone, as a stop by SIGPIPE.
void InstallSignalHandlers(bool terminal);

// Readable once a recorded signal has arrived since the last drain; a key
// wait polls it beside the keyboard. -1 when it could not be made.
int SignalWakeFd();
void DrainSignalWakes();

// Throws SignalStop when SIGINT, SIGTERM or SIGHUP has arrived, or when
// standard output was found closed.
void ThrowIfStopSignal();
// Whether one of them has arrived; a wait that returns early checks it.
bool StopSignalPending();
// The stop signal recorded, 0 for none.
int PendingStopSignal();

// A write to standard output failed for want of a reader: from now on the
// program stops as if SIGPIPE had come, unless another stop signal came
// first. Its default action then ends the process, quietly, as it ends any
// other writer into a closed pipe.
void RecordStandardOutputClosed();

// Waits until fd is ready for events (POLLIN or POLLOUT) or a stop signal
// has arrived; false in the latter case.
bool WaitReadyOrStopSignal(int fd, short events);

// The recorded Ctrl-Z, taken once.
bool TakeSuspendRequest();
// A resize or a continue after a stop was recorded, taken once: the whole
// screen must be drawn again.
bool TakeRedrawRequest();

// Ends the process by the given signal, with its default action.
[[noreturn]] void DieBySignal(int signal);

}  // namespace platform
