/*
 * Holds one of seven kinds of value in a variant and reads it either strictly or leniently. The
 * strict accessors give nothing for another kind; the lenient ones switch on kind() and convert,
 * leaving texts to TextReading. Lists and dictionaries sit behind shared pointers to const, so
 * copying a value copies a pointer, and equality has to look through it.
 */
#include "platform/foundation/PropertyValue.h"

#include <utility>

#include "platform/foundation/TextReading.h"

namespace platform {

PropertyValue::PropertyValue(std::string text) : value_(std::move(text)) {}
// Without this overload a string literal would pick the bool constructor, as pointer to bool is a
// built-in conversion. Null becomes an empty text.
PropertyValue::PropertyValue(const char* text) : value_(std::string(text ? text : "")) {}
// Separate int, long and long long overloads give each an exact match; otherwise an integer
// argument could be ambiguous between the integer, double and bool constructors.
PropertyValue::PropertyValue(int integer) : value_(static_cast<std::int64_t>(integer)) {}
PropertyValue::PropertyValue(long integer) : value_(static_cast<std::int64_t>(integer)) {}
PropertyValue::PropertyValue(long long integer) : value_(static_cast<std::int64_t>(integer)) {}
PropertyValue::PropertyValue(double number) : value_(number) {}
PropertyValue::PropertyValue(bool flag) : value_(flag) {}
PropertyValue::PropertyValue(Date date) : value_(date) {}
PropertyValue::PropertyValue(List list) : value_(std::make_shared<const List>(std::move(list))) {}
PropertyValue::PropertyValue(Dictionary dictionary)
    : value_(std::make_shared<const Dictionary>(std::move(dictionary))) {}

PropertyValue::Kind PropertyValue::kind() const {
    // Relies on Kind listing its values in the same order as the variant's alternatives; a change
    // to one must be made in the other.
    return static_cast<Kind>(value_.index());
}

const std::string* PropertyValue::text() const {
    return std::get_if<std::string>(&value_);
}

std::optional<double> PropertyValue::date() const {
    if (auto* d = std::get_if<Date>(&value_)) return d->secondsSince1970;
    return std::nullopt;
}

// The list is borrowed: the pointer holds while some copy of this value still shares it.
const PropertyValue::List* PropertyValue::list() const {
    auto* p = std::get_if<ListPtr>(&value_);
    return p ? p->get() : nullptr;
}

const PropertyValue::Dictionary* PropertyValue::dictionary() const {
    auto* p = std::get_if<DictionaryPtr>(&value_);
    return p ? p->get() : nullptr;
}

std::int64_t PropertyValue::integerReading() const {
    switch (kind()) {
        case Kind::Text:
            return TextReading::integerValue(*text());
        case Kind::Integer:
            return std::get<std::int64_t>(value_);
        case Kind::Number: {
            double d = std::get<double>(value_);
            // Out of range (or not a number) has no meaningful whole value.
            if (!(d > -9.2e18 && d < 9.2e18)) return 0;
            // Cuts towards zero: 2.7 gives 2 and -2.7 gives -2.
            return static_cast<std::int64_t>(d);
        }
        case Kind::Boolean:
            return std::get<bool>(value_) ? 1 : 0;
        default:
            return 0;
    }
}

double PropertyValue::doubleReading() const {
    switch (kind()) {
        case Kind::Text:
            return TextReading::doubleValue(*text());
        case Kind::Integer:
            return static_cast<double>(std::get<std::int64_t>(value_));
        case Kind::Number:
            return std::get<double>(value_);
        case Kind::Boolean:
            return std::get<bool>(value_) ? 1.0 : 0.0;
        default:
            return 0;
    }
}

bool PropertyValue::boolReading() const {
    switch (kind()) {
        case Kind::Text:
            return TextReading::boolValue(*text());
        case Kind::Integer:
            return std::get<std::int64_t>(value_) != 0;
        case Kind::Number:
            // Tests the number itself, not its whole part, so 0.5 is true although integerReading
            // gives 0.
            return std::get<double>(value_) != 0;
        case Kind::Boolean:
            return std::get<bool>(value_);
        default:
            return false;
    }
}

std::optional<std::string> PropertyValue::stringReading() const {
    switch (kind()) {
        case Kind::Text:
            return *text();
        case Kind::Integer:
            return std::to_string(std::get<std::int64_t>(value_));
        case Kind::Number:
            return TextReading::numberText(std::get<double>(value_));
        case Kind::Boolean:
            return std::string(std::get<bool>(value_) ? "1" : "0");
        default:
            return std::nullopt;
    }
}

bool PropertyValue::operator==(const PropertyValue& other) const {
    // Kinds are not converted for comparison: integer 1, number 1.0 and true all differ from one
    // another.
    if (kind() != other.kind()) return false;
    // Compares contents; the variant's own comparison would only compare the shared pointers'
    // addresses.
    if (auto* l = list()) return *l == *other.list();
    if (auto* d = dictionary()) return *d == *other.dictionary();
    return value_ == other.value_;
}

}  // namespace platform
