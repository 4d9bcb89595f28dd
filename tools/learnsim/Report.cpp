/*
 * Turns the results of simulated learners into averaged summaries, a Markdown report and plot
 * data, and spreads the simulation jobs over forked worker processes. RunCondition produces the
 * runs of one profile under one condition, Summarise folds them into means and shares,
 * SetPairedChange adds the difference from a baseline, and MarkdownReport and PlotData print the
 * summaries. Between processes a run travels as one text line, so Serialise and Deserialise must
 * agree on the fields and their order. The paired figures rest on position: index i must be the
 * same child in both lists.
 */
#include "Report.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace vexla::learnsim {

namespace {
// An empty list gives 0 instead of a division by zero, so a result of 0 can also mean "no values".
// Where that matters a count is kept beside the mean, as lengthSettled is for lengthSettlesMean.
double Mean(const std::vector<double>& xs) {
    if (xs.empty()) return 0;
    double s = 0;
    for (double x : xs) s += x;
    return s / static_cast<double>(xs.size());
}
// Sample standard deviation, dividing by n - 1: for 2, 4 and 6 the mean is 4, the squares sum to 8
// and the result is sqrt(8 / 2) = 2. A single value would divide by zero, so fewer than two give
// 0.
double Sd(const std::vector<double>& xs) {
    if (xs.size() < 2) return 0;
    const double m = Mean(xs);
    double s = 0;
    for (double x : xs) s += (x - m) * (x - m);
    return std::sqrt(s / static_cast<double>(xs.size() - 1));
}
// Fixed notation keeps large figures from switching to an exponent. 3.14159 gives "3.1" by default
// and "3", without a point, for 0 digits.
std::string Fixed(double x, int digits = 1) {
    std::ostringstream os;
    os << std::fixed << std::setprecision(digits) << x;
    return os.str();
}
std::string GapsText(const std::vector<int>& gaps) {
    std::string s = "[";
    for (size_t i = 0; i < gaps.size(); ++i) s += (i ? ", " : "") + std::to_string(gaps[i]);
    return s + "]";
}
// Unordered pairs with the squares included, 12 * 13 / 2. CountMastered visits the same pairs, so
// this is the ceiling of the mastered columns.
constexpr int kFacts = kMaxFactor * (kMaxFactor + 1) / 2;  // 78 facts of the 1 to 12 tables
}  // namespace

// Expects runs of a single profile, because the profile name and the number of weeks come from the
// first run. With no runs the weekly lists stay empty, which the tables for variants and
// robustness print as "-".
Summary Summarise(const std::vector<RunResult>& runs, const std::string& condition) {
    Summary s;
    s.condition = condition;
    s.learners = static_cast<int>(runs.size());
    if (runs.empty()) return s;
    s.profile = runs.front().profile;
    const size_t weeks = runs.front().masteredAfterWeek.size();
    for (size_t w = 0; w < weeks; ++w) {
        std::vector<double> xs;
        // A run with fewer weeks than the first counts as 0 for those it lacks, so the divisor
        // stays the number of runs.
        for (const RunResult& r : runs) xs.push_back(w < r.masteredAfterWeek.size() ? r.masteredAfterWeek[w] : 0);
        s.masteredMean.push_back(Mean(xs));
        s.masteredSd.push_back(Sd(xs));
    }
    std::vector<double> start, minutes, quizzes, asked, lengthAt, timeAt;
    // Totals for the pooled shares below, kept as doubles so that the divisions do not truncate.
    // Pooling gives a child who was asked more questions more weight: 10 due of 100 and 90 due of
    // 300 make 100 / 400 = 0.25, where the mean of the two children's shares would be 0.2.
    double lessons = 0, begun = 0, pending = 0, ordinary = 0, inTime = 0, dontKnow = 0;
    for (const RunResult& r : runs) {
        start.push_back(r.masteredAtStart);
        minutes.push_back(r.practiceMinutes);
        quizzes.push_back(r.quizzesCompleted);
        asked.push_back(r.questionsAsked);
        lessons += r.talkAndLearnLessons;
        begun += r.quizzesBegun;
        pending += r.pendingAsked;
        ordinary += r.questionsAsked;
        inTime += r.rightInTime;
        dontKnow += r.dontKnow;
        // 0 means the quizzes of this run never settled. Such runs are left out so that they do
        // not pull the mean down: 4, 6 and 0 give a mean of 5 with 2 learners settled.
        if (r.quizzesUntilLengthSettles > 0) lengthAt.push_back(r.quizzesUntilLengthSettles);
        if (r.quizzesUntilTimeSettles > 0) timeAt.push_back(r.quizzesUntilTimeSettles);
    }
    s.masteredAtStart = Mean(start);
    s.minutes = Mean(minutes);
    s.quizzesCompleted = Mean(quizzes);
    s.questionsAsked = Mean(asked);
    // Divides by the quizzes begun, not completed, because the lessons of a quiz cut off by the
    // end of a session are in the sum too.
    s.talkAndLearnPerQuiz = begun > 0 ? lessons / begun : 0;
    s.pendingShare = ordinary > 0 ? pending / ordinary : 0;
    s.rightInTimeShare = ordinary > 0 ? inTime / ordinary : 0;
    s.dontKnowShare = ordinary > 0 ? dontKnow / ordinary : 0;
    s.lengthSettlesMean = Mean(lengthAt);
    s.lengthSettled = static_cast<int>(lengthAt.size());
    s.timeSettlesMean = Mean(timeAt);
    s.timeSettled = static_cast<int>(timeAt.size());
    return s;
}

// Subtracts child by child, so that differences between the children cancel out of the error.
// Changes of 1, 2 and 3 facts give a mean of 2, a deviation of 1 and a standard error of 1 /
// sqrt(3), about 0.58.
void SetPairedChange(Summary& s, const std::vector<RunResult>& runs, const std::vector<RunResult>& base) {
    std::vector<double> diffs;
    // Pairs by index up to the end of the shorter list, and passes over a pair in which either run
    // has no weekly figures.
    for (size_t i = 0; i < runs.size() && i < base.size(); ++i)
        if (!runs[i].masteredAfterWeek.empty() && !base[i].masteredAfterWeek.empty())
            diffs.push_back(runs[i].masteredAfterWeek.back() - base[i].masteredAfterWeek.back());
    // Without a usable pair the report prints "-" rather than a change of 0. One pair gives a
    // mean, but its standard error is set to 0.
    s.hasChange = !diffs.empty();
    s.changeMean = Mean(diffs);
    s.changeSe = diffs.size() > 1 ? Sd(diffs) / std::sqrt(static_cast<double>(diffs.size())) : 0;
}

std::vector<RunResult> RunCondition(const Experiment& e, int profileIndex, Condition condition,
                                    const QuizSceneValues& values) {
    // at() throws for an index out of range, a negative one included, since the cast turns that
    // into a huge number.
    const Profile profile = Profiles().at(static_cast<size_t>(profileIndex));
    std::vector<RunResult> runs;
    for (int i = 0; i < e.learnersPerProfile; ++i) {
        // The condition and the scene values stay out of the seed. Mixing either in would give
        // each condition different children, and the subtraction in SetPairedChange would compare
        // strangers.
        const uint64_t seed = MixSeed(e.seed, static_cast<uint64_t>(profileIndex), static_cast<uint64_t>(i));
        // Flash cards ignore `values`. For the other two conditions RunGame uses `condition` just
        // as a label, so a caller who wants the schedule off must also pass values made by
        // ScheduleOffValues.
        runs.push_back(condition == Condition::FlashCards
                           ? RunFlashCards(profile, seed, e.plan, e.pauses, e.model)
                           : RunGame(profile, seed, values, e.plan, e.pauses, condition, e.model));
    }
    return runs;
}

// ---- Worker processes ---------------------------------------------------------------------

std::string Serialise(const RunResult& r) {
    std::ostringstream os;
    // 17 significant digits bring a double back from text unchanged, so a run from a worker equals
    // one computed in this process. The profile name is read back with >>, so it must be one word:
    // a space in it would shift the fields after it. The week count goes ahead of the weekly
    // figures to tell the reader how many follow.
    os << std::setprecision(17) << r.profile << ' ' << static_cast<int>(r.condition) << ' ' << r.masteredAtStart << ' '
       << r.masteredAfterWeek.size();
    for (int m : r.masteredAfterWeek) os << ' ' << m;
    os << ' ' << r.practiceMinutes;
    // Same order as the pointer list in Deserialise. The fields are bare integers, so two swapped
    // on one side would still parse and land in the wrong members.
    for (int x : {r.quizzesBegun, r.quizzesCompleted, r.questionsAsked, r.rightInTime, r.rightSlow, r.wrong, r.dontKnow,
                  r.talkAndLearnLessons, r.pendingAsked, r.quizzesUntilLengthSettles, r.quizzesUntilTimeSettles,
                  r.storedRightInTime, r.storedMisses, r.storedQuizzes})
        os << ' ' << x;
    return os.str();
}

// A false result can leave `r` partly filled, so the caller must then drop it. RunInWorkers reads
// each line into a new RunResult for that reason.
bool Deserialise(const std::string& line, RunResult& r) {
    std::istringstream is(line);
    int condition = 0;
    size_t weeks = 0;
    // The range check comes before the cast, so that no number outside 0 to 2 becomes a Condition.
    // The limit on weeks keeps a garbled count from asking for a huge allocation in assign.
    if (!(is >> r.profile >> condition >> r.masteredAtStart >> weeks) || condition < 0 || condition > 2 || weeks > 1000)
        return false;
    r.condition = static_cast<Condition>(condition);
    r.masteredAfterWeek.assign(weeks, 0);
    for (int& m : r.masteredAfterWeek)
        if (!(is >> m)) return false;
    if (!(is >> r.practiceMinutes)) return false;
    for (int* x : {&r.quizzesBegun, &r.quizzesCompleted, &r.questionsAsked, &r.rightInTime, &r.rightSlow, &r.wrong,
                   &r.dontKnow, &r.talkAndLearnLessons, &r.pendingAsked, &r.quizzesUntilLengthSettles,
                   &r.quizzesUntilTimeSettles, &r.storedRightInTime, &r.storedMisses, &r.storedQuizzes})
        if (!(is >> *x)) return false;
    return true;
}

// Job j belongs to worker j % workers: with 3 workers and 8 jobs, worker 0 takes jobs 0, 3 and 6,
// worker 1 takes 1, 4 and 7, and worker 2 takes 2 and 5. A child computes in its own copy of the
// memory and sends its runs through a pipe. The parent files them under the job number at the head
// of each line, so the order of the results does not depend on who finishes first.
std::vector<std::vector<RunResult>> RunInWorkers(const std::vector<std::function<std::vector<RunResult>()>>& jobs,
                                                 int workers) {
    std::vector<std::vector<RunResult>> results(jobs.size());
    // At most one worker per job and at least one in all: 10 workers for 4 jobs become 4, and 0
    // becomes 1. A single worker needs no fork.
    workers = std::max(1, std::min<int>(workers, static_cast<int>(jobs.size())));
    if (workers == 1) {
        for (size_t j = 0; j < jobs.size(); ++j) results[j] = jobs[j]();
        return results;
    }
    struct Child {
        pid_t pid;
        FILE* out;
    };
    std::vector<Child> children;
    // Text still waiting in stdio buffers would be copied into each child by fork and could be
    // printed again from there.
    std::fflush(nullptr);
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        // A failed pipe or fork ends the loop but not the work. Workers already started keep their
        // share, and the shares of the others run in this process further down.
        if (pipe(fds) != 0) {
            std::perror("learnsim: pipe");
            break;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("learnsim: fork");
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            FILE* out = fdopen(fds[1], "w");
            // The stride is the planned number of workers, not the number that started, so the
            // shares stay the same when a later fork fails.
            for (size_t j = static_cast<size_t>(w); j < jobs.size(); j += static_cast<size_t>(workers))
                for (const RunResult& r : jobs[j]()) std::fprintf(out, "%zu %s\n", j, Serialise(r).c_str());
            std::fclose(out);
            // _exit leaves out the exit handlers and stream flushing that the child inherited from
            // the parent. It does not flush `out` either, so the fclose has to come first.
            _exit(0);
        }
        // The parent must give up its copy of the write end. A pipe reports end of file once
        // nobody holds that end open, so the read loop below would otherwise wait for ever.
        // Closing it here also keeps the children forked later from inheriting it.
        close(fds[1]);
        children.push_back({pid, fdopen(fds[0], "r")});
    }
    // The jobs of workers that could not start run here.
    for (size_t w = children.size(); w < static_cast<size_t>(workers); ++w)
        for (size_t j = w; j < jobs.size(); j += static_cast<size_t>(workers)) results[j] = jobs[j]();

    // The pipes are emptied one after another. A worker whose pipe is full waits for its turn,
    // which cannot lock up because no worker waits for another.
    for (Child& c : children) {
        char* line = nullptr;
        size_t capacity = 0;
        // getline reuses and enlarges the same buffer from line to line, hence the single free
        // after the loop. The newline it leaves at the end does no harm, as >> stops at white
        // space.
        while (getline(&line, &capacity, c.out) > 0) {
            std::string text(line);
            const auto space = text.find(' ');
            RunResult r;
            size_t job = 0;
            // stoul throws when a line does not begin with a number, and that line is then
            // skipped.
            try {
                job = std::stoul(text.substr(0, space));
            } catch (...) {
                continue;
            }
            // The test for npos must come before Deserialise: without a space, space + 1 wraps to
            // 0 and the job number would be read as a profile name. Runs of a job arrive in the
            // order its worker wrote them, which the pairing by index needs.
            if (job < results.size() && space != std::string::npos && Deserialise(text.substr(space + 1), r))
                results[job].push_back(std::move(r));
        }
        std::free(line);
        std::fclose(c.out);
        int status = 0;
        // Collects the finished child, so that it does not linger as a zombie, and gets its exit
        // status. Runs read before a failure stay in `results`, so a job's list can be shorter
        // than planned.
        waitpid(c.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "learnsim: a worker process failed; its runs are missing\n");
    }
    return results;
}

// ---- Variants of the scene values ------------------------------------------------------------

std::vector<Variant> Variants(const QuizSceneValues& shipped) {
    std::vector<Variant> out;
    // Each variant starts from its own copy of the shipped values and changes one field at most,
    // so a difference in its row can be put down to that field. The name becomes the row's label
    // in the report.
    auto add = [&](std::string name, auto change) {
        QuizSceneValues v = shipped;
        change(v);
        out.push_back({std::move(name), v});
    };
    add("shipped", [](QuizSceneValues&) {});
    add("stepGaps [1]", [](QuizSceneValues& v) { v.stepGaps = {1}; });
    add("stepGaps [2, 4, 8]", [](QuizSceneValues& v) { v.stepGaps = {2, 4, 8}; });
    add("stepGaps [5, 15, 45, 135]", [](QuizSceneValues& v) { v.stepGaps = {5, 15, 45, 135}; });
    add("stepGaps [3, 6, 12, 24, 48, 96, 192]", [](QuizSceneValues& v) { v.stepGaps = {3, 6, 12, 24, 48, 96, 192}; });
    // Later steps that reach into the next quiz and the next session.
    add("stepGaps [3, 30, 150]", [](QuizSceneValues& v) { v.stepGaps = {3, 30, 150}; });
    add("stepGaps [10, 100, 300]", [](QuizSceneValues& v) { v.stepGaps = {10, 100, 300}; });
    add("questionTimerMaxStart 10", [](QuizSceneValues& v) { v.questionTimerMaxStart = 10; });
    add("questionTimerMaxEnd 4", [](QuizSceneValues& v) { v.questionTimerMaxEnd = 4; });
    add("questionTimerMaxEnd 8", [](QuizSceneValues& v) { v.questionTimerMaxEnd = 8; });
    add("questionCountForTimerShift 100", [](QuizSceneValues& v) { v.questionCountForTimerShift = 100; });
    return out;
}

// ---- The report --------------------------------------------------------------------------------

std::vector<ModelVariant> ModelVariants() {
    std::vector<ModelVariant> out;
    ModelParameters m;
    m.talkAndLearnWeight = 1.0;
    m.feedbackWeight = 0.3;
    out.push_back({"Talk-and-Learn as strong as a recall (1.0), reading the answer weaker (0.3)", m});
    // Back to the default parameters before the next variant. Without this the changes would pile
    // up, and the second variant would still carry a feedbackWeight of 0.3.
    m = {};
    m.talkAndLearnWeight = 0.5;
    out.push_back({"Talk-and-Learn no stronger than reading the answer (0.5)", m});
    m = {};
    m.awayTimeScale = 0.05;
    out.push_back({"time away forgets twice as fast (0.05)", m});
    m = {};
    m.decayScale = 0.1;
    out.push_back({"massed repeats fade less (c = 0.1)", m});
    return out;
}

std::string MarkdownReport(const Experiment& e, const std::vector<Summary>& comparison,
                           const std::vector<Summary>& variants,
                           const std::vector<std::pair<std::string, std::vector<Summary>>>& robustness) {
    std::ostringstream md;
    // Headings take the number of weeks from the plan, while the cells follow each summary's own
    // list. The columns line up when the summaries come from runs of this same plan.
    const int weeks = e.plan.weeks;
    md << "# How well does it teach? Simulated learners\n\n"
       << "Made by `scripts/learnsim-report.sh` (seed " << e.seed << ", " << e.learnersPerProfile
       << " simulated children per profile; the same command gives the same figures). The model and its sources: "
       << "[tools/learnsim/README.md](../../tools/learnsim/README.md).\n\n"
       << "Each child practises " << e.plan.sessionDays.size() << " times a week for " << weeks << " weeks, "
       << Fixed(e.plan.sessionMinutes, 0) << " minutes a time: tables 2 to 10 at first";
    // The same test as in Plan::TablesForWeek: at 0 or below the tables never widen, and the
    // sentence leaves that part out.
    if (e.plan.allTablesFromWeek > 0) md << ", all tables 1 to 12 from week " << e.plan.allTablesFromWeek;
    // The probability and the one day are fixed text, while the seconds come from the plan. If the
    // rule behind Learner::Mastered changes, this wording has to be changed by hand.
    md << ". A fact counts as **mastered** when the child would recall it with a probability of at least 0.9 "
       << "one day later and answer it within " << Fixed(e.plan.fastSeconds, 0) << " s. There are " << kFacts
       << " facts in the 1 to 12 tables (7 x 8 and 8 x 7 are one fact).\n\n"
       << "- **game**: the real quiz engine with the shipped values (stepGaps " << GapsText(e.shipped.stepGaps)
       << ", time allowed " << Fixed(e.shipped.questionTimerMaxStart, 0) << " s down to "
       << Fixed(e.shipped.questionTimerMaxEnd, 0) << " s over " << e.shipped.questionCountForTimerShift
       << " right answers).\n"
       << "- **schedule off**: the same engine with stepGaps [1000000000]: a missed fact never comes due again, so "
          "it is asked only in its turn of the shuffled cycle. Talk-and-Learn after a miss stays (scene values cannot "
          "switch it off).\n"
       << "- **flash cards**: a shuffled deck of the same questions, the child says the answer and turns the card; "
          "after a miss the child reads the answer.\n\n";

    md << "![Facts mastered per week](mastered.png)\n\n";
    md << "## Facts mastered (of " << kFacts << "), mean ± sd over the children\n\n| profile | condition | start |";
    for (int w = 1; w <= weeks; ++w) md << " week " << w << " |";
    md << " minutes practised |\n|---|---|---:|";
    for (int w = 1; w <= weeks; ++w) md << "---:|";
    md << "---:|\n";
    for (const Summary& s : comparison) {
        md << "| " << s.profile << " | " << s.condition << " | " << Fixed(s.masteredAtStart) << " |";
        for (size_t w = 0; w < s.masteredMean.size(); ++w)
            md << " " << Fixed(s.masteredMean[w]) << " ± " << Fixed(s.masteredSd[w]) << " |";
        md << " " << Fixed(s.minutes, 0) << " |\n";
    }

    md << "\n## What the child meets in the game\n\n"
       << "| profile | condition | quizzes completed | questions asked | Talk-and-Learn per quiz | asked because due | "
          "right in time | \"I don't know\" | quiz length settles at quiz | time allowed settles at quiz |\n"
       << "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    // `mean` covers the children who settled, so the text adds how many did not: 6.5 with 18 of 20
    // settled prints "6.5 (2 of 20 never)". With none settled the mean is the 0 of an empty list,
    // and "never" is printed in its place.
    auto settles = [&](double mean, int settled, int of) {
        if (settled == 0) return std::string("never");
        std::string s = Fixed(mean);
        if (settled < of) s += " (" + std::to_string(of - settled) + " of " + std::to_string(of) + " never)";
        return s;
    };
    for (const Summary& s : comparison) {
        // Flash-card rows are known by their text, so Summarise must have been given exactly the
        // string from ConditionName. Their quiz columns then show "-" where a 0 would look like a
        // measurement.
        const bool cards = s.condition == ConditionName(Condition::FlashCards);
        md << "| " << s.profile << " | " << s.condition << " | " << (cards ? "-" : Fixed(s.quizzesCompleted)) << " | "
           << Fixed(s.questionsAsked, 0) << " | " << (cards ? "-" : Fixed(s.talkAndLearnPerQuiz, 2)) << " | "
           << (cards ? "-" : Fixed(100 * s.pendingShare, 0) + " %") << " | " << Fixed(100 * s.rightInTimeShare, 0)
           << " % | " << Fixed(100 * s.dontKnowShare, 0) << " % | "
           << (cards ? "-" : settles(s.lengthSettlesMean, s.lengthSettled, s.learners)) << " | "
           << (cards ? "-" : settles(s.timeSettlesMean, s.timeSettled, s.learners)) << " |\n";
    }

    if (!variants.empty()) {
        md << "\n## Other scene values for the game (same children)\n\n"
           << "Each row is " << (variants.empty() ? 0 : variants.front().learners)
           << " children per profile; the change is against the same children with the shipped values "
              "(mean ± standard error of the paired differences).\n\n"
           << "| values | profile | mastered week " << weeks
           << " | change | quizzes completed | Talk-and-Learn per quiz | asked because due | right in time |\n"
           << "|---|---|---:|---:|---:|---:|---:|---:|\n";
        // A plus sign is added by hand because a negative number brings its own: 1.24 prints
        // "+1.2" and -0.5 prints "-0.5". The change shows as "-" unless SetPairedChange found a
        // pair for this summary.
        for (const Summary& s : variants)
            md << "| " << s.condition << " | " << s.profile << " | "
               << (s.masteredMean.empty() ? "-" : Fixed(s.masteredMean.back()) + " ± " + Fixed(s.masteredSd.back()))
               << " | " << (s.hasChange ? (s.changeMean >= 0 ? "+" : "") + Fixed(s.changeMean) + " ± " + Fixed(s.changeSe) : "-")
               << " | " << Fixed(s.quizzesCompleted) << " | " << Fixed(s.talkAndLearnPerQuiz, 2) << " | "
               << Fixed(100 * s.pendingShare, 0) << " % | " << Fixed(100 * s.rightInTimeShare, 0) << " % |\n";
    }
    if (!robustness.empty()) {
        md << "\n## Does the comparison hold with other guesses? (mastered in week " << weeks << ")\n\n"
           << "The same comparison with one guessed model number changed at a time ("
           << (robustness.front().second.empty() ? 0 : robustness.front().second.front().learners)
           << " children per profile).\n\n"
           << "| model change | profile | game | schedule off | flash cards |\n|---|---|---:|---:|---:|\n";
        // Takes the summaries in threes, in the order of the table's columns, and names the
        // profile from the first of the three. Seven summaries would give two rows and leave out
        // the seventh. Writing the test as i + 2 < size avoids the wrap that size - 2 would have
        // on a short list.
        for (const auto& [name, rows] : robustness)
            for (size_t i = 0; i + 2 < rows.size(); i += 3) {
                md << "| " << name << " | " << rows[i].profile << " |";
                for (size_t k = i; k < i + 3; ++k)
                    md << " " << (rows[k].masteredMean.empty() ? "-" : Fixed(rows[k].masteredMean.back())) << " |";
                md << "\n";
            }
    }
    return md.str();
}

std::string PlotData(const std::vector<Summary>& comparison) {
    // Blocks by profile and condition (gnuplot's index), one line per week (0 = start).
    std::ostringstream os;
    for (const Summary& s : comparison) {
        os << "# " << s.profile << " / " << s.condition << "\n";
        // The columns are week, mean and standard deviation. Summary keeps no spread for the
        // start, so that column is 0 here.
        os << "0 " << Fixed(s.masteredAtStart, 2) << " 0\n";
        // masteredMean[0] is the figure after week 1, hence w + 1.
        for (size_t w = 0; w < s.masteredMean.size(); ++w)
            os << (w + 1) << ' ' << Fixed(s.masteredMean[w], 2) << ' ' << Fixed(s.masteredSd[w], 2) << '\n';
        // Two blank lines end a data set for gnuplot's index. A single one would just break the
        // curve inside the same set.
        os << "\n\n";
    }
    return os.str();
}

}  // namespace vexla::learnsim
