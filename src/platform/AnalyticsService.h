#pragma once
// The analytics service client: a readiness check that completes asynchronously, named
// events with typed parameters, the standard screen-view event and user properties.
// The game reaches it through Platform::Analytics() (nullptr = analytics off).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vexla {

// The outcome of the readiness check.
enum class AnalyticsDependencyStatus {
    Available,            // the service can send
    UnavailableDisabled,  // switched off
    UnavailableWrite,     // its outbox cannot be written
    UnavailableOther,
};

inline const char* AnalyticsDependencyStatusName(AnalyticsDependencyStatus status) {
    switch (status) {
        case AnalyticsDependencyStatus::Available: return "Available";
        case AnalyticsDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case AnalyticsDependencyStatus::UnavailableWrite: return "UnavailableWrite";
        case AnalyticsDependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

// One event parameter: text, integer or floating point (booleans go as 0 and 1).
struct AnalyticsParameter {
    enum class Kind { Text, Integer, Float };

    std::string name;
    std::variant<std::string, std::int64_t, double> value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(static_cast<std::int64_t>(v)) {}
    AnalyticsParameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
    // A float is passed on as the double with the same shortest decimal form (0.1f → 0.1),
    // so the sink shows the value the game computed, not its binary widening.
    AnalyticsParameter(std::string n, float v) : name(std::move(n)), value(WidenFloat(v)) {}
    AnalyticsParameter(std::string n, bool v) = delete;  // send booleans as 0/1 explicitly

    Kind GetKind() const { return static_cast<Kind>(value.index()); }
    const std::string* Text() const { return std::get_if<std::string>(&value); }
    const std::int64_t* Integer() const { return std::get_if<std::int64_t>(&value); }
    const double* Float() const { return std::get_if<double>(&value); }

    static double WidenFloat(float v) {
        if (!std::isfinite(v)) return v;  // non-finite values widen exactly
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        double out = v;
        if (ec == std::errc()) {
            double parsed = 0;
            auto r = std::from_chars(buffer, end, parsed);
            if (r.ec == std::errc()) out = parsed;
        }
        return out;
    }
};

class IAnalyticsService {
public:
    // The service's standard screen-view event and its screen-name parameter.
    static constexpr const char* kScreenViewEvent = "screen_view";
    static constexpr const char* kScreenNameParameter = "screen_name";

    using ReadyCallback = std::function<void(AnalyticsDependencyStatus)>;

    virtual ~IAnalyticsService() = default;

    // Starts the readiness check. `done` runs exactly once with the outcome, possibly on
    // another thread: it must only store values that are safe to share (atomics).
    virtual void CheckAndFixDependenciesAsync(ReadyCallback done) = 0;

    // Main thread only.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogScreenView(const std::string& screenName) {
        LogEvent(kScreenViewEvent, {AnalyticsParameter(kScreenNameParameter, screenName)});
    }
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace vexla
