/*
 * Splits a run between a child process, which plays the game, and its parent, which listens on a
 * pipe. The child sends one line per message, a tag letter, a space and a payload, and the parent
 * cuts the byte stream back into lines and sorts them by tag into a ChildEnd. Only after the pipe
 * ends does the parent collect the exit status and turn a hang, a signal or an odd exit code into
 * one more finding. Worker processes use the same fork and pipe scheme, but their bytes are passed
 * on raw, without tags or line splitting.
 */
#include "Isolate.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>

namespace vexla::explorer {
namespace {

// A pipe may take only part of the text, so the loop goes on from where the last write stopped. An
// interrupted write is tried again; after any other failure the rest of the text is dropped
// without a word to the caller.
void WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

// Starts with one empty field, so an empty text gives one field and a trailing tab gives an empty
// last one. Split before unescaping: Escape has turned the tabs inside a field into a backslash
// and a t, so a raw tab can only be a separator.
std::vector<std::string> SplitTabs(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\t') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

// The last lines of a file (a child's standard error).
std::string Tail(const std::string& path, size_t lines) {
    // Keeps a sliding window of the newest lines, so a long log does not fill memory. A file that
    // cannot be opened gives an empty text.
    std::ifstream in(path);
    std::deque<std::string> kept;
    for (std::string line; std::getline(in, line);) {
        kept.push_back(line);
        if (kept.size() > lines) kept.pop_front();
    }
    std::string out;
    for (const std::string& line : kept) out += "\n    " + line;
    return out;
}

std::string SignalName(int signal) {
    const char* name = ::strsignal(signal);
    return "signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : "");
}

// How a child that ran its work to the end exits.
constexpr int kChildFinished = 0;

}  // namespace

// Backslashes are doubled as well, or Unescape could not tell a real newline from a text that
// holds a backslash followed by an n.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

// Takes the character after a backslash as a unit: backslash, backslash, n comes back as a
// backslash and an n, not as a newline. A lone backslash at the very end is kept as it is.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    }
    return out;
}

void ChildReport::Send(char type, const std::string& payload) { WriteAll(fd, std::string(1, type) + " " + payload + "\n"); }
void ChildReport::Step(const std::string& step) { Send('S', Escape(step)); }
void ChildReport::Fail(const Found& found) {
    const Failure& f = found.failure;
    Send('F', std::to_string(found.step) + "\t" + Escape(f.kind) + "\t" + Escape(f.subject) + "\t" + Escape(f.message));
}
void ChildReport::Done(const std::string& stats) { Send('D', Escape(stats)); }
void ChildReport::Look(const std::string& look) { Send('L', Escape(look)); }
void ChildReport::State(const std::string& state) { Send('P', Escape(state)); }
void ChildReport::Skipped(size_t step, double seconds) {
    char text[64];
    // 17 significant digits are enough for strtod in the parent to get back the same double.
    std::snprintf(text, sizeof text, "%zu\t%.17g", step, seconds);
    Send('K', text);
}

ChildEnd RunIsolated(const std::function<void(ChildReport&)>& work, double quietSeconds) {
    ChildEnd end;
    char errPath[] = "/tmp/vexla-explorer-stderr-XXXXXX";
    const int errFd = ::mkstemp(errPath);
    int fds[2];
    if (::pipe(fds) != 0) {
        // Without a child there is nothing to listen to, so the failure itself becomes the
        // finding, at step 0.
        end.found.push_back({Failure{"crash", "no pipe", std::string("could not make a pipe: ") + std::strerror(errno)}, 0});
        return end;
    }
    // Text still waiting in stdio buffers would be copied into the child by fork and printed a
    // second time when the child exits.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (errFd >= 0) ::dup2(errFd, STDERR_FILENO);
        ChildReport report(fds[1]);
        work(report);
        ::close(fds[1]);
        // exit, not _exit: the leak checker of a sanitized build runs at exit.
        std::exit(kChildFinished);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        end.found.push_back({Failure{"crash", "no fork", std::string("could not start a child: ") + std::strerror(errno)}, 0});
        return end;
    }

    std::string pending;
    bool hung = false;
    auto lastHeard = std::chrono::steady_clock::now();
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // Waking at least once a second lets the silence be measured. With quietSeconds at 10, a
        // silent child is killed roughly 10 to 11 seconds after its last bytes.
        const int ready = ::poll(&p, 1, 1000);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - lastHeard).count() > quietSeconds) {
                hung = true;
                ::kill(pid, SIGKILL);
                break;
            }
            continue;
        }
        char buffer[65536];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero means that no write end is open any more. That is why the parent closed its own
        // copy after the fork: with it open, the end of the child would never show here.
        if (n <= 0) break;
        lastHeard = std::chrono::steady_clock::now();
        pending.append(buffer, static_cast<size_t>(n));
        // A read can end in the middle of a line. After "S tap a", a newline and "S ta", one step
        // is stored and "S ta" waits in pending for the next read.
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            // A payload starts at the third character, and substr(2) throws on a line shorter than
            // two.
            if (line.size() < 2) continue;
            const std::string payload = line.substr(2);
            if (line[0] == 'S') {
                end.steps.push_back(Unescape(payload));
            } else if (line[0] == 'F') {
                const auto fields = SplitTabs(payload);
                // Kind, subject and message were escaped one by one, so they are unescaped only
                // after the split. A line with another number of fields is ignored.
                if (fields.size() == 4)
                    end.found.push_back({Failure{Unescape(fields[1]), Unescape(fields[2]), Unescape(fields[3])},
                                         static_cast<size_t>(std::strtoull(fields[0].c_str(), nullptr, 10))});
            } else if (line[0] == 'D') {
                end.stats = Unescape(payload);
            } else if (line[0] == 'L') {
                end.lastLook = Unescape(payload);
            } else if (line[0] == 'P') {
                end.states.push_back(Unescape(payload));
            } else if (line[0] == 'K') {
                const auto fields = SplitTabs(payload);
                if (fields.size() == 2)
                    end.skipped.emplace_back(static_cast<size_t>(std::strtoull(fields[0].c_str(), nullptr, 10)),
                                             std::strtod(fields[1].c_str(), nullptr));
            }
        }
    }
    ::close(fds[0]);
    int status = 0;
    // Reaps the child in every case, also after the kill, so that no zombie stays behind and
    // status is filled in before it is read.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string last = end.steps.empty() ? std::string("before the first step") : "at the step '" + end.steps.back() + "'";
    // Steps are announced before they run, so the last one is the step in progress: a child that
    // dies after announcing three gets its finding at step 3.
    const size_t at = end.steps.size();
    // Tested before the signal, because a hung child was ended by the parent's own SIGKILL and
    // would otherwise count as a crash.
    if (hung) {
        end.found.push_back({Failure{"hang", "", "the game ran no step for " + std::to_string(static_cast<int>(quietSeconds)) +
                                              " s " + last + Tail(errPath, 20)}, at});
    } else if (WIFSIGNALED(status)) {
        // The subject holds only the signal, so SameAs matches two crashes by the same signal even
        // when their steps and logs differ.
        end.found.push_back({Failure{"crash", SignalName(WTERMSIG(status)),
                                     "the game died of " + SignalName(WTERMSIG(status)) + " " + last + Tail(errPath, 60)},
                             at});
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != kChildFinished) {
        // A sanitizer ends the process with its own exit code after its report (at exit too,
        // for leaks), whatever the child had reported before.
        const int code = WEXITSTATUS(status);
        end.found.push_back({Failure{"crash", "exit " + std::to_string(code),
                                     "the game ended with exit code " + std::to_string(code) + " " + last +
                                         " (a sanitizer report?)" + Tail(errPath, 60)},
                             at});
    }
    if (errFd >= 0) ::close(errFd);
    ::unlink(errPath);
    return end;
}

// heard runs in the calling process, on pieces as read returned them. A piece may hold half a line
// or several, so whoever needs lines must join them per worker.
void RunWorkers(int count, const std::function<void(int, int)>& work,
                const std::function<void(int, const std::string&)>& heard) {
    std::vector<int> readers;
    std::vector<pid_t> pids;
    std::fflush(nullptr);
    for (int i = 0; i < count; ++i) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (int r : readers) ::close(r);
            work(i, fds[1]);
            ::close(fds[1]);
            std::fflush(nullptr);
            std::exit(0);
        }
        ::close(fds[1]);
        // This worker's write end is closed before the next fork, so later workers do not inherit
        // it and its pipe ends when it does.
        readers.push_back(fds[0]);
        pids.push_back(pid);
    }
    std::vector<bool> open(readers.size(), true);
    for (size_t left = readers.size(); left > 0;) {
        std::vector<pollfd> polls;
        std::vector<size_t> which;
        for (size_t i = 0; i < readers.size(); ++i)
            if (open[i]) {
                polls.push_back({readers[i], POLLIN, 0});
                // Finished workers drop out of polls, so a slot is no longer a worker's number.
                // With worker 0 of three done, which is {1, 2} and slot 0 means worker 1.
                which.push_back(i);
            }
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t k = 0; k < polls.size(); ++k) {
            // A hang-up can arrive with data still in the pipe, so it too leads to a read; the
            // pipe is closed only once read returns 0 or a real error.
            if (!(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            const ssize_t n = ::read(polls[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                heard(static_cast<int>(which[k]), std::string(buffer, static_cast<size_t>(n)));
            } else if (n == 0 || errno != EINTR) {
                open[which[k]] = false;
                ::close(polls[k].fd);
                --left;
            }
        }
    }
    // Collects the workers without looking at how they ended.
    for (pid_t pid : pids) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
}

}  // namespace vexla::explorer
