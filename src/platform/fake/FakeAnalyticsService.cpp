/*
 * Keeps events and user properties in one in-memory list in call order, which the queries scan
 * afresh each time. A readiness check is held for CompleteCheck, answered inside the request, or
 * answered from a worker thread. That thread is joined before another starts and before the object
 * goes away.
 */
#include "platform/fake/FakeAnalyticsService.h"

namespace vexla {

const AnalyticsParameter* FakeAnalyticsService::Record::Param(const std::string& parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

std::vector<std::string> FakeAnalyticsService::Record::ParamNames() const {
    std::vector<std::string> names;
    for (const auto& p : parameters) names.push_back(p.name);
    return names;
}

FakeAnalyticsService::~FakeAnalyticsService() { WaitForCheck(); }

void FakeAnalyticsService::CheckAndFixDependenciesAsync(ReadyCallback done) {
    ++checkRequests;
    switch (checkMode) {
        case CheckMode::Manual:
            // A second request made before CompleteCheck replaces the held callback, so the first
            // one never runs.
            pending = std::move(done);
            break;
        case CheckMode::Immediate:
            if (done) done(checkStatus);
            break;
        case CheckMode::Thread:
            // Assigning to a std::thread that is still joinable ends the program, so an earlier
            // check is joined first.
            WaitForCheck();
            // The status is copied here, so changing checkStatus later does not affect a check
            // already started.
            worker = std::thread([done = std::move(done), status = checkStatus] {
                if (done) done(status);
            });
            break;
    }
}

bool FakeAnalyticsService::CompleteCheck(AnalyticsDependencyStatus status) {
    if (!pending) return false;
    auto done = std::move(pending);
    // Cleared before the call, so a callback that requests another check in Manual mode keeps its
    // new pending entry.
    pending = nullptr;
    done(status);
    return true;
}

void FakeAnalyticsService::WaitForCheck() {
    if (worker.joinable()) worker.join();
}

void FakeAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    records.push_back({Record::Type::Event, name, parameters, {}});
}

void FakeAnalyticsService::LogEvent(const std::string& name) { records.push_back({Record::Type::Event, name, {}, {}}); }

void FakeAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    records.push_back({Record::Type::UserProperty, name, {}, value});
}

std::vector<const FakeAnalyticsService::Record*> FakeAnalyticsService::Events(const std::string& name) const {
    // The pointers refer to elements of records, so a later logging call may reallocate the vector
    // and leave them dangling.
    std::vector<const Record*> out;
    for (const auto& r : records)
        if (r.type == Record::Type::Event && r.name == name) out.push_back(&r);
    return out;
}

const FakeAnalyticsService::Record* FakeAnalyticsService::LastEvent(const std::string& name) const {
    auto events = Events(name);
    return events.empty() ? nullptr : events.back();
}

std::vector<std::string> FakeAnalyticsService::EventNames() const {
    std::vector<std::string> out;
    for (const auto& r : records)
        if (r.type == Record::Type::Event) out.push_back(r.name);
    return out;
}

std::optional<std::string> FakeAnalyticsService::UserProperty(const std::string& name) const {
    // The scan runs to the end so that later values overwrite earlier ones: "A" then "B" yields
    // "B".
    std::optional<std::string> value;
    for (const auto& r : records)
        if (r.type == Record::Type::UserProperty && r.name == name) value = r.value;
    return value;
}

size_t FakeAnalyticsService::UserPropertyCount(const std::string& name) const {
    size_t n = 0;
    for (const auto& r : records)
        if (r.type == Record::Type::UserProperty && r.name == name) ++n;
    return n;
}

}  // namespace vexla
