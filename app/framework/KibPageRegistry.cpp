#include "app/framework/KibPageRegistry.h"

#include "app/framework/KibAppPages.h"
#include "app/framework/pages/KibPlaceholderViewController.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/ViewController.h"

KibPageRegistry& KibPageRegistry::shared() {
    static std::unique_ptr<KibPageRegistry> instance;
    static const bool registered = [] {
        platform::SharedInstances::registerReset("KibPageRegistry", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) {
        instance = std::make_unique<KibPageRegistry>();
        KibAppPages::registerAll(*instance);
    }
    return *instance;
}

void KibPageRegistry::registerPage(std::string className, Maker maker) {
    makers_[std::move(className)] = std::move(maker);
}

bool KibPageRegistry::hasPage(std::string_view className) const {
    return makers_.find(className) != makers_.end();
}

std::vector<std::string> KibPageRegistry::registeredClassNames() const {
    std::vector<std::string> names;
    for (const auto& [name, maker] : makers_) names.push_back(name);
    return names;
}

std::shared_ptr<platform::ViewController> KibPageRegistry::pageWithClassName(
    std::string_view className, const KibPageArguments& arguments) const {
    if (auto it = makers_.find(className); it != makers_.end() && it->second) {
        if (auto page = it->second(arguments)) return page;
        KIB_LOG_ERROR("the maker of " + std::string(className) + " made no page");
    }
    return platform::make<KibPlaceholderViewController>(std::string(className), arguments);
}

const nlohmann::json& KibPageRegistry::argument(const KibPageArguments& arguments,
                                                std::string_view key) {
    static const nlohmann::json absent;
    auto it = arguments.find(key);
    return it == arguments.end() ? absent : it->second;
}
