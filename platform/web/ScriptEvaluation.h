#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/web/ScriptHost.h"
#include "platform/web/ScriptLexer.h"

namespace platform {

// One evaluation of a script by the script host (see ScriptHost for what it understands).
// Effects on the page (submits, clicks, navigations, alerts) are gathered and run once the
// script has ended, so they never run inside a half-evaluated script.
class ScriptEvaluation {
  public:
    ScriptEvaluation(ScriptHost& host, HTMLDocument* document, std::string url)
        : host_(host), document_(document), url_(std::move(url)) {}

    ScriptOutcome run(const std::string& script);
    std::vector<std::function<void()>> takeEffects() { return std::move(effects_); }

  private:
    static constexpr int kMaxNesting = 200;
    struct Val;
    struct Ref;

    ScriptOutcome program();
    Val statement();
    // Whether the statement at hand is an assignment (a "=" outside brackets before its end).
    bool assigns() const;
    Val expression();
    Val unary();
    Ref postfix();
    Ref primary();
    std::vector<Val> arguments();

    Val get(const Ref& ref);
    void set(const Ref& ref, const Val& value);
    Val call(const Ref& callee, const std::vector<Val>& args);
    Val property(const Val& base, const std::string& name, const std::string& path);
    Val elementProperty(HTMLElement& element, const std::string& name);
    Val elementMethod(HTMLElement& element, const std::string& name, const std::vector<Val>& args);
    Val documentMethod(const std::string& name, const std::vector<Val>& args);
    Val windowName(const std::string& name, bool bare);
    Val alert(const std::vector<Val>& args);
    Val record(const std::string& name, const std::vector<Val>& args);
    ScriptValue plain(const Val& value) const;
    bool equals(const Val& a, const Val& b, bool strict) const;

    const ScriptToken& peek() const { return tokens_[pos_]; }
    bool at(const char* punctuator) const;
    bool accept(const char* punctuator);
    void expect(const char* punctuator);
    [[noreturn]] void fail(const std::string& message) const;

    ScriptHost& host_;
    HTMLDocument* document_;
    std::string url_;
    std::vector<ScriptToken> tokens_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::vector<std::function<void()>> effects_;
};

}  // namespace platform
