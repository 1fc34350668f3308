/*
 * Turns a class name, arguments and links into a page, falling back to a placeholder, and records
 * what it made. Static Registration objects put their functions into one process-wide list; the
 * first shared() call makes the registry and runs that list over it to fill the map of makers. A
 * reset drops the registry but not the list, so the next shared() call builds a fresh one with the
 * same registrations.
 */
#include "app/framework/KibPageRegistry.h"

#include "app/framework/pages/KibPlaceholderViewController.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/ViewController.h"

namespace {

// Filled before main by the subsystems' static registrations, read only afterwards.
std::vector<KibPageRegistry::Registrar>& registrars() {
    // A function-local static exists from its first use, so registrations may run in whatever
    // order the source files are initialised.
    static std::vector<KibPageRegistry::Registrar> all;
    return all;
}

}  // namespace

KibPageRegistry::Registration::Registration(Registrar registrar) {
    if (registrar) registrars().push_back(registrar);
}

KibPageRegistry& KibPageRegistry::shared() {
    static std::unique_ptr<KibPageRegistry> instance;
    static const bool registered = [] {
        platform::SharedInstances::registerReset("KibPageRegistry", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) {
        instance = std::make_unique<KibPageRegistry>();
        // The instance is set before the registrars run, so one that calls shared() gets this
        // registry instead of starting another.
        for (auto registrar : registrars()) registrar(*instance);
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
    std::string_view className, const KibPageArguments& arguments, const KibPageLinks& links) {
    std::shared_ptr<platform::ViewController> page;
    if (auto it = makers_.find(className); it != makers_.end() && it->second) {
        page = it->second(arguments, links);
        if (!page) KIB_LOG_ERROR("the maker of " + std::string(className) + " made no page");
    }
    if (!page) {
        page =
            platform::make<KibPlaceholderViewController>(std::string(className), arguments, links);
    }
    // The record holds the page weakly, but its copy of the links keeps the opener's model alive
    // until the record is dropped.
    made_.push_back({std::string(className), arguments, links, page});
    if (made_.size() > kRecordedPages) made_.pop_front();
    return page;
}

const KibPageRegistry::Record* KibPageRegistry::recordOf(
    const platform::ViewController* page) const {
    if (!page) return nullptr;
    // An expired record locks to null, so a new page at a reused address never matches the record
    // of a dead one. The null check above keeps a null page from matching such records.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) {
        if (it->page.lock().get() == page) return &*it;
    }
    return nullptr;
}

const nlohmann::json& KibPageRegistry::argument(const KibPageArguments& arguments,
                                                std::string_view key) {
    static const nlohmann::json absent;
    auto it = arguments.find(key);
    // Both results are references: one lives as long as the caller's arguments, the other for the
    // whole run.
    return it == arguments.end() ? absent : it->second;
}
