#pragma once
// Runs a game in a child process, so that a crash, a sanitizer report or a hang ends only
// the child: the parent hears each step the child announced before running it, the
// failure it reported, and how it ended. Also: worker processes for runs side by side.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Invariants.h"

namespace vexla::explorer {

// What the child tells the parent, one line at a time (flushed, so nothing is lost when
// the child dies).
class ChildReport {
public:
    explicit ChildReport(int fd) : fd(fd) {}
    void Step(const std::string& step);
    void Fail(const Found& found);
    void Done(const std::string& stats);
    void Look(const std::string& look);
    void State(const std::string& state);
    void Skipped(size_t step, double seconds);

private:
    void Send(char type, const std::string& payload);
    int fd;
};

struct ChildEnd {
    std::vector<std::string> steps;  // announced, in order
    std::vector<Found> found;        // reported by the child, then its crash or hang
    std::string stats;               // the child's closing line, when it got there
    std::string lastLook;            // what it saw at the end
    std::vector<std::string> states;  // the state after each step, when it got to the end
    std::vector<std::pair<size_t, double>> skipped;  // steps passed over, and the time they took
};

// Runs work in a child process. Its standard error is kept aside and its last lines join
// the message of a crash. A child that announces nothing for quietSeconds is killed (a hang).
ChildEnd RunIsolated(const std::function<void(ChildReport&)>& work, double quietSeconds);

// Runs work(i) for i in 0..count-1, each in a process of its own, side by side; each writes
// what it has to say to the fd it is given, and heard(i, text) gets it as it comes.
void RunWorkers(int count, const std::function<void(int index, int fd)>& work,
                const std::function<void(int index, const std::string& text)>& heard);

// Escapes a line for the protocol and back.
std::string Escape(const std::string& text);
std::string Unescape(const std::string& text);

}  // namespace vexla::explorer
