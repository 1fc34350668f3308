#pragma once

#include <memory>

namespace platform {

class ScriptContext;
class WebContentView;

// Told of each new script context of a web view's pages (the page's address is the context's
// URL), before the page's own scripts run: the moment to export native objects to the page.
class WebScriptContextDelegate {
  public:
    virtual ~WebScriptContextDelegate() = default;
    virtual void webView_didCreateJavaScriptContext(
        WebContentView& webView, const std::shared_ptr<ScriptContext>& context) = 0;
};

}  // namespace platform
