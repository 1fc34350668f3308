/*
 * Holds one script value as a kind tag plus a single field that matters for that kind: a flag, a
 * number or a text. The factories set the tag and that field together, and the conversions and
 * comparisons then switch on the tag alone. Strings, objects and functions share the text field,
 * so the tag decides whether it is read as content, as a display form or as a name. The
 * comparisons build on the conversions, with loose equality falling back on strict equality when
 * the kinds match.
 */
#include "platform/web/ScriptValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace platform {

ScriptValue ScriptValue::boolean(bool value) {
    ScriptValue v(Kind::Boolean);
    v.boolean_ = value;
    return v;
}

ScriptValue ScriptValue::number(double value) {
    ScriptValue v(Kind::Number);
    v.number_ = value;
    return v;
}

ScriptValue ScriptValue::string(std::string value) {
    ScriptValue v(Kind::String);
    v.text_ = std::move(value);
    return v;
}

ScriptValue ScriptValue::object(std::string text) {
    ScriptValue v(Kind::Object);
    v.text_ = std::move(text);
    return v;
}

ScriptValue ScriptValue::function(std::string name) {
    ScriptValue v(Kind::Function);
    v.text_ = std::move(name);
    return v;
}

// The special cases come first because std::to_chars would write "nan", "inf" and "-0" where a
// script shows "NaN", "Infinity" and "0". Other values get the shortest text that reads back as
// the same double, so 0.1 gives "0.1".
std::string ScriptValue::numberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "NaN";
}

std::string ScriptValue::toString() const {
    switch (kind_) {
        case Kind::Undefined:
            return "undefined";
        case Kind::Null:
            return "null";
        case Kind::Boolean:
            return boolean_ ? "true" : "false";
        case Kind::Number:
            return numberText(number_);
        case Kind::Function:
            return "function " + text_ + "() {\n    [native code]\n}";
        // Strings and objects both come here and show their text as it stands.
        default:
            return text_;
    }
}

// Null and undefined give the same result as an empty string, so a caller that must tell them
// apart has to look at the kind.
std::string ScriptValue::evaluationText() const {
    return isNullish() ? "" : toString();
}

std::string ScriptValue::typeOf() const {
    switch (kind_) {
        case Kind::Undefined:
            return "undefined";
        case Kind::Boolean:
            return "boolean";
        case Kind::Number:
            return "number";
        case Kind::String:
            return "string";
        case Kind::Function:
            return "function";
        // Null lands here with the objects, since typeof null is "object" in a script.
        default:
            return "object";
    }
}

bool ScriptValue::truthy() const {
    switch (kind_) {
        case Kind::Undefined:
        case Kind::Null:
            return false;
        case Kind::Boolean:
            return boolean_;
        case Kind::Number:
            // NaN needs its own test because NaN != 0 is true.
            return number_ != 0 && !std::isnan(number_);
        case Kind::String:
            return !text_.empty();
        default:
            return true;
    }
}

// Kinds must match first, so the number 1 and the string "1" differ. NaN equals nothing, itself
// included, while 0 and -0 are equal. Objects and functions are compared by their text, the only
// thing stored for them.
bool ScriptValue::strictlyEquals(const ScriptValue& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Undefined:
        case Kind::Null:
            return true;
        case Kind::Boolean:
            return boolean_ == other.boolean_;
        case Kind::Number:
            return number_ == other.number_;
        default:
            return text_ == other.text_;
    }
}

bool ScriptValue::looselyEquals(const ScriptValue& other) const {
    // Null and undefined equal each other and nothing else, so null == 0 is false. They must be
    // settled here, before asNumber, which has no case for them.
    if (isNullish() || other.isNullish()) return isNullish() && other.isNullish();
    if (kind_ == other.kind_) return strictlyEquals(other);
    const auto asNumber = [](const ScriptValue& v) {
        if (v.kind_ == Kind::Boolean) return v.boolean_ ? 1.0 : 0.0;
        if (v.kind_ == Kind::Number) return v.number_;
        if (v.text_.empty()) return 0.0;
        char* end = nullptr;
        const double d = std::strtod(v.text_.c_str(), &end);
        // The whole text must parse: "12" gives 12, but "12px" stops at the "p" and becomes NaN,
        // which then equals nothing.
        return end && *end == '\0' ? d : std::nan("");
    };
    const bool primitive = kind_ != Kind::Object && kind_ != Kind::Function &&
                           other.kind_ != Kind::Object && other.kind_ != Kind::Function;
    if (!primitive) return toString() == other.toString();
    // Mixed primitives meet as numbers: true against "1" compares 1.0 with 1.0 and is equal, while
    // true against "2" is not.
    return asNumber(*this) == asNumber(other);
}

}  // namespace platform
