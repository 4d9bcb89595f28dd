#pragma once
// Node messages by name. Each component class declares its handlers once, in one table:
//
//   VEXLA_MESSAGES(QuizView, CustomBehaviour,
//       VEXLA_HANDLER(OnQuestionBegan),
//       VEXLA_HANDLER(OnScreenResize))
//
// A handler takes no parameter or one parameter of the argument's type. A class's table
// chains to its base class's table, so derived classes also answer the base's messages.
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/EventArg.h"

namespace vexla {

class Component;

class MessageTable {
public:
    // Runs the handler; arg is nullptr when the message carries no argument.
    using Fn = std::function<void(Component&, const EventArg*)>;

    MessageTable(const MessageTable* base, std::initializer_list<std::pair<std::string_view, Fn>> entries)
        : base(base) {
        for (auto& [name, fn] : entries) handlers.emplace(std::string(name), fn);
    }

    const Fn* Find(std::string_view name) const {
        for (const MessageTable* t = this; t; t = t->base) {
            auto it = t->handlers.find(name);
            if (it != t->handlers.end()) return &it->second;
        }
        return nullptr;
    }

private:
    const MessageTable* base;
    std::map<std::string, Fn, std::less<>> handlers;
};

// Logs that a handler was skipped; names the message being dispatched.
void WarnMessageArgumentMismatch(std::string_view expected, const EventArg* arg);

namespace detail {
// Reads a number of another type into out, e.g. a std::size_t into an int parameter.
template <class T, class... Us>
bool ReadNumberAs(const EventArg& arg, T& out) {
    return ((arg.Get<Us>() ? (out = static_cast<T>(*arg.Get<Us>()), true) : false) || ...);
}
template <class T>
bool ReadNumber(const EventArg& arg, T& out) {
    if constexpr (std::is_floating_point_v<T>)
        return ReadNumberAs<T, int, float, double, long, long long, unsigned, unsigned long, unsigned long long>(arg, out);
    else
        return ReadNumberAs<T, int, long, long long, unsigned, unsigned long, unsigned long long>(arg, out);
}
}  // namespace detail

// A handler without parameter runs whether or not the message carries an argument.
template <class C>
MessageTable::Fn MessageHandler(void (C::*f)()) {
    return [f](Component& c, const EventArg*) { (static_cast<C&>(c).*f)(); };
}

// A handler with one parameter runs when the argument has that type. Boxed numbers
// convert: any integer reaches an integer or float handler, a double a float handler.
template <class C, class A>
MessageTable::Fn MessageHandler(void (C::*f)(A)) {
    using T = std::remove_cvref_t<A>;
    return [f](Component& c, const EventArg* arg) {
        if (arg) {
            if (const T* v = arg->Get<T>()) {
                (static_cast<C&>(c).*f)(*v);
                return;
            }
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
                T v{};
                if (detail::ReadNumber(*arg, v)) {
                    (static_cast<C&>(c).*f)(v);
                    return;
                }
            }
        }
        WarnMessageArgumentMismatch(typeid(T).name(), arg);
    };
}

}  // namespace vexla

#define VEXLA_MESSAGES(Class, Base, ...)                                                  \
    const ::vexla::MessageTable* GetMessageTable() const override {                       \
        using Self [[maybe_unused]] = Class; /* tables of plain entries do not use it */ \
        static const ::vexla::MessageTable table(this->Base::GetMessageTable(), {__VA_ARGS__}); \
        return &table;                                                                    \
    }

#define VEXLA_HANDLER(Name) {#Name, ::vexla::MessageHandler(&Self::Name)}
