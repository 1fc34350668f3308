#include "platform/web/ScriptHost.h"

#include <cctype>

#include "platform/web/ScriptEvaluation.h"

namespace platform {

namespace {

std::string trimmed(const std::string& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

ScriptOutcome ScriptHost::evaluate(const std::string& script, HTMLDocument* document,
                                   const std::string& url) {
    scripts_.push_back(script);
    if (auto it = answers_.find(trimmed(script)); it != answers_.end())
        return {it->second, {}, false};
    ScriptEvaluation evaluation(*this, document, url);
    ScriptOutcome outcome = evaluation.run(script);
    // The page acts once the script has ended; an effect may end this host's view, so nothing
    // of this object is touched after them.
    auto effects = evaluation.takeEffects();
    for (auto& effect : effects) effect();
    return outcome;
}

void ScriptHost::setAnswer(const std::string& script, ScriptValue value) {
    answers_[trimmed(script)] = std::move(value);
}

void ScriptHost::setGlobal(const std::string& name, ScriptValue value) {
    testGlobals_[name] = std::move(value);
}

void ScriptHost::removeGlobal(const std::string& name) {
    testGlobals_.erase(name);
    pageGlobals_.erase(name);
}

std::optional<ScriptValue> ScriptHost::global(const std::string& name) const {
    return findGlobal(name);
}

std::optional<ScriptValue> ScriptHost::findGlobal(const std::string& name) const {
    if (auto it = pageGlobals_.find(name); it != pageGlobals_.end()) return it->second;
    if (auto it = testGlobals_.find(name); it != testGlobals_.end()) return it->second;
    return std::nullopt;
}

}  // namespace platform
