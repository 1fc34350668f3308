#include "platform/web/ScriptHost.h"

#include <cctype>

#include "platform/web/ScriptDeclarations.h"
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
    url_ = url;
    if (auto fixed = lookup(answers_, url, trimmed(script))) return {*fixed, {}, false};
    ScriptEvaluation evaluation(*this, document, url);
    ScriptOutcome outcome = evaluation.run(script);
    // The page acts once the script has ended; an effect may end this host's view, so nothing
    // of this object is touched after them.
    auto effects = evaluation.takeEffects();
    for (auto& effect : effects) effect();
    return outcome;
}

void ScriptHost::pageChanged(HTMLDocument* document) {
    pageChanged();
    if (!document) return;
    for (auto& [name, value] : ScriptDeclarations::ofDocument(*document)) {
        pageGlobals_[name] = std::move(value);
    }
}

void ScriptHost::setAnswer(const std::string& script, ScriptValue value,
                           const std::string& forURLContaining) {
    answers_[{forURLContaining, trimmed(script)}] = std::move(value);
}

void ScriptHost::setGlobal(const std::string& name, ScriptValue value,
                           const std::string& forURLContaining) {
    testGlobals_[{forURLContaining, name}] = std::move(value);
}

void ScriptHost::removeGlobal(const std::string& name) {
    std::erase_if(testGlobals_, [&](const auto& entry) { return entry.first.second == name; });
    pageGlobals_.erase(name);
}

std::optional<ScriptValue> ScriptHost::lookup(const Fixed& fixed, const std::string& url,
                                              const std::string& key) {
    const ScriptValue* best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [where, value] : fixed) {
        if (where.second != key || url.find(where.first) == std::string::npos) continue;
        if (!best || where.first.size() > bestLength) {
            best = &value;
            bestLength = where.first.size();
        }
    }
    return best ? std::optional<ScriptValue>(*best) : std::nullopt;
}

std::optional<ScriptValue> ScriptHost::global(const std::string& name,
                                              const std::string& url) const {
    if (auto it = pageGlobals_.find(name); it != pageGlobals_.end()) return it->second;
    return lookup(testGlobals_, url, name);
}

std::optional<ScriptValue> ScriptHost::findGlobal(const std::string& name) const {
    return global(name, url_);
}

}  // namespace platform
