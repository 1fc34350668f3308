/*
 * Keeps two tables from layout name to builder and turns a name into live objects. Lookups try the
 * run-time table first, then the built-in one; loading copies the builder into a Nib, runs it for
 * the owner and wakes the views it made.
 */
#include "platform/ui/Nib.h"

#include <map>

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

using Table = std::map<std::string, Nib::Builder>;

// Built in: filled while the program starts, never reset.
Table& builtIn() {
    // Made on first use and never freed, so a Registration in another source file can run before
    // this file's own statics are set up.
    static Table* const table = new Table();
    return *table;
}

// Registered at run time.
Table& added() {
    static Table* const table = [] {
        auto* made = new Table();
        SharedInstances::registerReset("Nib.registered", [made] { made->clear(); });
        return made;
    }();
    return *table;
}

const Nib::Builder* builderFor(const std::string& name) {
    if (auto it = added().find(name); it != added().end()) return &it->second;
    if (auto it = builtIn().find(name); it != builtIn().end()) return &it->second;
    return nullptr;
}

// Depth first: a parent wakes before its subviews.
void awake(View& view) {
    view.awakeFromNib();
    // A copy: awakeFromNib may add or remove subviews.
    const auto subviews = view.subviews();
    for (const auto& sub : subviews) awake(*sub);
}

}  // namespace

Nib::Registration::Registration(const std::string& name, Builder builder) {
    // An empty builder is ignored; a repeated name replaces the earlier entry.
    if (builder) builtIn()[name] = std::move(builder);
}

void Nib::registerNib(const std::string& name, Builder builder) {
    if (builder) added()[name] = std::move(builder);
}

bool Nib::hasNibNamed(const std::string& name) {
    return builderFor(name) != nullptr;
}

std::shared_ptr<Nib> Nib::nibWithNibName(const std::string& name) {
    const Builder* builder = builderFor(name);
    return builder ? std::make_shared<Nib>(name, *builder) : nullptr;
}

Nib::Objects Nib::loadNibNamed(const std::string& name, Object* owner) {
    auto nib = nibWithNibName(name);
    return nib ? nib->instantiateWithOwner(owner) : Objects{};
}

Nib::Objects Nib::instantiateWithOwner(Object* owner) const {
    Objects objects = builder_ ? builder_(owner) : Objects{};
    // Drops nulls a builder returned, so that no caller meets one.
    std::erase(objects, nullptr);
    for (const auto& object : objects) {
        // Objects that are not views are handed out without the call.
        if (auto* view = dynamic_cast<View*>(object.get())) awake(*view);
    }
    return objects;
}

}  // namespace platform
