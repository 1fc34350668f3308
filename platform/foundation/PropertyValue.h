#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

// A value the user-defaults store keeps: text, whole number, real number, flag, date (seconds
// since 1970), list or dictionary. Lists and dictionaries are shared immutable values, so copies
// are cheap.
class PropertyValue {
  public:
    enum class Kind { Text, Integer, Number, Boolean, Date, List, Dictionary };
    using List = std::vector<PropertyValue>;
    using Dictionary = std::map<std::string, PropertyValue>;

    // A date as seconds since 1970-01-01 00:00:00 UTC.
    struct Date {
        double secondsSince1970 = 0;
        bool operator==(const Date&) const = default;
    };

    PropertyValue(std::string text);
    PropertyValue(const char* text);
    PropertyValue(int integer);
    PropertyValue(long integer);
    PropertyValue(long long integer);
    PropertyValue(double number);
    PropertyValue(bool flag);
    PropertyValue(Date date);
    PropertyValue(List list);
    PropertyValue(Dictionary dictionary);

    Kind kind() const;

    // The stored value when it has that kind, nothing otherwise.
    const std::string* text() const;
    std::optional<double> date() const;
    const List* list() const;
    const Dictionary* dictionary() const;

    // Lenient readings as the platform gives them: numbers and flags read as each other, a text
    // reads through TextReading; a list, dictionary or date reads as 0 / false.
    std::int64_t integerReading() const;
    double doubleReading() const;
    bool boolReading() const;
    // A text as it is, a number or flag as its text ("12", "0.5", "1"); nothing for the others.
    std::optional<std::string> stringReading() const;

    bool operator==(const PropertyValue& other) const;

  private:
    using ListPtr = std::shared_ptr<const List>;
    using DictionaryPtr = std::shared_ptr<const Dictionary>;
    std::variant<std::string, std::int64_t, double, bool, Date, ListPtr, DictionaryPtr> value_;
};

}  // namespace platform
