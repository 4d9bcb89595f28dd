#pragma once
// SIGTERM and SIGINT for the headless driver: the handler only notes the signal, and the
// frame loop stops at the end of the frame it is in, so the game closes as after a `quit`
// and the store saves what is pending.
namespace vexla::app {

// Installs the handlers (before SDL starts, so that SDL keeps its hands off these signals).
void InstallStopSignals();
// The signal that asked to stop, or 0.
int StopSignal();

}  // namespace vexla::app
