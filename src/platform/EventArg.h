#pragma once
// The one optional argument of a named event or node message. It holds a value of any
// type, shared (never copied) between the sender and every handler.
#include <charconv>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace vexla {

// Text form of a float as the diagnostic log shows it: shortest round-trip digits.
std::string FloatToText(double v);

class EventArg {
public:
    EventArg() = default;
    EventArg(const char* s) : EventArg(std::string(s)) {}
    template <class T>
        requires(!std::is_same_v<std::remove_cvref_t<T>, EventArg> && !std::is_array_v<std::remove_cvref_t<T>>)
    EventArg(T&& value) : holder(std::make_shared<Holder<std::remove_cvref_t<T>>>(std::forward<T>(value))) {}

    bool HasValue() const { return holder != nullptr; }

    // The value when it has exactly type T, else nullptr.
    template <class T>
    const T* Get() const {
        if (!holder || holder->Type() != typeid(T)) return nullptr;
        return &static_cast<const Holder<T>*>(holder.get())->value;
    }

    // The argument's text form for the diagnostic log.
    std::string ToText() const { return holder ? holder->Text() : std::string(); }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        virtual const std::type_info& Type() const = 0;
        virtual std::string Text() const = 0;
    };
    template <class T>
    struct Holder final : HolderBase {
        template <class U>
        explicit Holder(U&& v) : value(std::forward<U>(v)) {}
        const std::type_info& Type() const override { return typeid(T); }
        std::string Text() const override {
            if constexpr (std::is_same_v<T, std::string>) return value;
            else if constexpr (std::is_same_v<T, bool>) return value ? "True" : "False";
            else if constexpr (std::is_integral_v<T>) return std::to_string(value);
            else if constexpr (std::is_floating_point_v<T>) return FloatToText(value);
            else if constexpr (requires { ToEventText(value); }) return ToEventText(value);
            else return "object";
        }
        T value;
    };
    std::shared_ptr<const HolderBase> holder;
};

}  // namespace vexla
