#pragma once
// An analytics service for tests: records every event and user property in order, and
// completes its readiness check when and how the test says.
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/AnalyticsService.h"

namespace vexla {

class FakeAnalyticsService : public IAnalyticsService {
public:
    enum class CheckMode {
        Manual,     // the check waits for CompleteCheck
        Immediate,  // completes inside CheckAndFixDependenciesAsync
        Thread,     // completes on a thread of its own (join with WaitForCheck)
    };
    struct Record {
        enum class Type { Event, UserProperty };
        Type type = Type::Event;
        std::string name;
        std::vector<AnalyticsParameter> parameters;  // events
        std::string value;                          // user properties

        // The parameter of that name; nullptr when absent.
        const AnalyticsParameter* Param(const std::string& parameterName) const;
        // Parameter names in order.
        std::vector<std::string> ParamNames() const;
    };

    CheckMode checkMode = CheckMode::Manual;
    // The outcome reported in Immediate and Thread mode.
    AnalyticsDependencyStatus checkStatus = AnalyticsDependencyStatus::Available;

    std::vector<Record> records;
    int checkRequests = 0;

    ~FakeAnalyticsService() override;

    void CheckAndFixDependenciesAsync(ReadyCallback done) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void LogEvent(const std::string& name) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    // Manual mode: runs the held completion with that status (on this thread). False when
    // no check is pending.
    bool CompleteCheck(AnalyticsDependencyStatus status = AnalyticsDependencyStatus::Available);
    // Thread mode: waits until the check's thread has finished.
    void WaitForCheck();

    // Events of that name, in order.
    std::vector<const Record*> Events(const std::string& name) const;
    const Record* LastEvent(const std::string& name) const;
    // Names of every event in order.
    std::vector<std::string> EventNames() const;
    // The last value set for that user property; nothing when never set.
    std::optional<std::string> UserProperty(const std::string& name) const;
    size_t UserPropertyCount(const std::string& name) const;

private:
    ReadyCallback pending;
    std::thread worker;
};

}  // namespace vexla
