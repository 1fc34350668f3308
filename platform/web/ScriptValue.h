#pragma once

#include <string>

namespace platform {

// A value as a page's script sees it.
class ScriptValue {
  public:
    enum class Kind { Undefined, Null, Boolean, Number, String, Object, Function };

    ScriptValue() = default;
    static ScriptValue null() { return ScriptValue(Kind::Null); }
    static ScriptValue boolean(bool value);
    static ScriptValue number(double value);
    static ScriptValue string(std::string value);
    // An object, shown by its text (a literal as written, or "[object Object]").
    static ScriptValue object(std::string text = "[object Object]");
    static ScriptValue function(std::string name = "");

    Kind kind() const { return kind_; }
    bool isUndefined() const { return kind_ == Kind::Undefined; }
    bool isNullish() const { return kind_ == Kind::Undefined || kind_ == Kind::Null; }
    bool booleanValue() const { return boolean_; }
    double numberValue() const { return number_; }
    // The string of a string, the text of an object, the name of a function.
    const std::string& text() const { return text_; }

    // String(value) in a script.
    std::string toString() const;
    // What an older web view's string evaluation hands back: the string form, "" for undefined
    // and null.
    std::string evaluationText() const;
    // typeof value.
    std::string typeOf() const;
    bool truthy() const;
    // === and ==.
    bool strictlyEquals(const ScriptValue& other) const;
    bool looselyEquals(const ScriptValue& other) const;

    static std::string numberText(double value);

  private:
    explicit ScriptValue(Kind kind) : kind_(kind) {}

    Kind kind_ = Kind::Undefined;
    bool boolean_ = false;
    double number_ = 0;
    std::string text_;
};

}  // namespace platform
