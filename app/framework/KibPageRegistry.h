#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Object.h"

namespace platform {
class ViewController;
}

// What a page is given when it is opened from elsewhere: each setter of the page by its name
// ("courseId", "topicRequestType") with the value handed to it.
using KibPageArguments = std::map<std::string, nlohmann::json, std::less<>>;

// Where every page that one subsystem opens in another is made: by its class name, with its
// arguments. A subsystem registers a maker for each of its pages; a page nobody has registered yet
// is a placeholder that shows its name and arguments, so the page that opens it works the same
// before and after the real page exists.
class KibPageRegistry {
  public:
    using Maker = std::function<std::shared_ptr<platform::ViewController>(const KibPageArguments&)>;

    // Made on first use with the app's pages registered; platform::SharedInstances::resetAll()
    // drops it (and any page a test registered).
    static KibPageRegistry& shared();

    // Registering a class name again replaces its maker.
    void registerPage(std::string className, Maker maker);
    // A page made with make<Page>(), then given its arguments.
    template <class Page>
    void registerPageClass(std::string className,
                           std::function<void(Page&, const KibPageArguments&)> configure = {}) {
        registerPage(std::move(className),
                     [configure = std::move(configure)](const KibPageArguments& arguments) {
                         auto page = platform::make<Page>();
                         if (configure) configure(*page, arguments);
                         return page;
                     });
    }
    bool hasPage(std::string_view className) const;
    std::vector<std::string> registeredClassNames() const;

    // Never null: the registered page, or the placeholder when the class has no maker (or its
    // maker made nothing).
    std::shared_ptr<platform::ViewController> pageWithClassName(
        std::string_view className, const KibPageArguments& arguments = {}) const;

    // The argument under the key, null when it was not given.
    static const nlohmann::json& argument(const KibPageArguments& arguments, std::string_view key);

  private:
    std::map<std::string, Maker, std::less<>> makers_;
};
