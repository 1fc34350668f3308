#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace platform {

// One value in a notification's user info: a text, a number, a flag, or an opaque payload that
// only its poster and its observers know the type of.
class UserInfoValue {
  public:
    UserInfoValue(std::string text) : value_(std::move(text)) {}
    UserInfoValue(const char* text) : value_(std::string(text ? text : "")) {}
    UserInfoValue(bool flag) : value_(flag) {}
    template <
        class Number,
        std::enable_if_t<std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>, int> = 0>
    UserInfoValue(Number number) : value_(static_cast<double>(number)) {}

    static UserInfoValue payload(std::any value) {
        UserInfoValue made(false);
        made.value_ = Opaque{std::move(value)};
        return made;
    }

    const std::string* text() const { return std::get_if<std::string>(&value_); }
    std::optional<double> number() const { return get<double>(); }
    std::optional<bool> flag() const { return get<bool>(); }
    // The payload when it holds a T, else null.
    template <class T>
    const T* payloadAs() const {
        const auto* opaque = std::get_if<Opaque>(&value_);
        return opaque ? std::any_cast<T>(&opaque->value) : nullptr;
    }

  private:
    // Wrapped so that std::any, which takes anything, cannot swallow a text or a number.
    struct Opaque {
        std::any value;
    };

    template <class T>
    std::optional<T> get() const {
        const T* held = std::get_if<T>(&value_);
        return held ? std::optional<T>(*held) : std::nullopt;
    }

    std::variant<std::string, double, bool, Opaque> value_;
};

using UserInfo = std::map<std::string, UserInfoValue>;

}  // namespace platform
