#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/KibPageRegistry.h"
#include "platform/ui/ViewController.h"

// Stands where a page is opened that is not built yet: titled with the page's class name, it
// shows that name, each argument it was given ("courseId: 12") and the listener and origin page
// it was handed ("listener: ZoneRootViewController"), one label a line, so a person or a test
// sees what would have opened and with what. It keeps the links as the real page would, without
// owning them.
class KibPlaceholderViewController : public platform::ViewController {
  public:
    static constexpr const char* kNotBuiltText = "This page is not built yet.";

    KibPlaceholderViewController(std::string className, KibPageArguments arguments,
                                 KibPageLinks links = {});

    const std::string& className() const { return className_; }
    const KibPageArguments& arguments() const { return arguments_; }
    const KibPageLinks& links() const { return links_; }

    void viewDidLoad() override;

    // "key: value": a text as it is, any other value as JSON.
    static std::string argumentLine(const std::string& key, const nlohmann::json& value);
    // The class of an object as a person reads it ("ZoneRootViewController").
    static std::string classNameOf(const platform::Object& object);

  private:
    std::string className_;
    KibPageArguments arguments_;
    KibPageLinks links_;
};
