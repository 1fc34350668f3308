#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/KibPageRegistry.h"
#include "platform/ui/ViewController.h"

// Stands where a page is opened that is not built yet: titled with the page's class name, it
// shows that name and each argument it was given ("courseId: 12"), one label a line, so a person
// or a test sees what would have opened and with what.
class KibPlaceholderViewController : public platform::ViewController {
  public:
    static constexpr const char* kNotBuiltText = "This page is not built yet.";

    KibPlaceholderViewController(std::string className, KibPageArguments arguments);

    const std::string& className() const { return className_; }
    const KibPageArguments& arguments() const { return arguments_; }

    void viewDidLoad() override;

    // "key: value": a text as it is, any other value as JSON.
    static std::string argumentLine(const std::string& key, const nlohmann::json& value);

  private:
    std::string className_;
    KibPageArguments arguments_;
};
