#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/pages/TovraWebNativeObjectDelegate.h"

namespace platform {
class ScriptExport;
}

// The script object a login page sees as "JSKitOnClient": eighteen operations, each forwarded
// to the native delegate (held weakly). A delegate that is gone, or does not implement the
// operation, gives the default: the empty text for the operations with a result, nothing for
// the others.
class TovraWebNativeObject {
  public:
    static constexpr const char* kScriptName = "JSKitOnClient";

    void setNativeDelegate(std::weak_ptr<TovraWebNativeObjectDelegate> delegate) {
        state_->delegate = std::move(delegate);
    }
    std::shared_ptr<TovraWebNativeObjectDelegate> nativeDelegate() const {
        return state_->delegate.lock();
    }
    // Asked before every call: false (the caller's page is not one the module trusts) gives the
    // default.
    void setOriginCheck(std::function<bool()> check) { state_->originCheck = std::move(check); }

    // The operations' script names, in the order of the export protocol.
    static const std::vector<std::string>& operationNames();
    // Whether the operation hands the page a result.
    static bool answers(const std::string& name);
    // The call as the page makes it; the argument none when the page passed no text.
    std::string call(const std::string& name, const TovraWebNativeObjectDelegate::Text& argument);
    // The object to set into a page's script context (made once, answering through this one).
    std::shared_ptr<platform::ScriptExport> scriptObject();

  private:
    struct State {
        std::weak_ptr<TovraWebNativeObjectDelegate> delegate;
        std::function<bool()> originCheck;
    };
    static std::string forward(const State& state, const std::string& name,
                               const TovraWebNativeObjectDelegate::Text& argument);

    // Shared with the script object, which a page's context may keep after this one has gone.
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::shared_ptr<platform::ScriptExport> export_;
};
