/*
 * Turns SIGTERM and SIGINT into a number that StopSignal reports to the program.
 */
#include "app/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace vexla::app {
namespace {
volatile std::sig_atomic_t stopSignal = 0;

// Only stores the number, since very little is allowed inside a signal handler.
extern "C" void NoteStopSignal(int signal) { stopSignal = signal; }
}  // namespace

void InstallStopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

int StopSignal() { return stopSignal; }

}  // namespace vexla::app
