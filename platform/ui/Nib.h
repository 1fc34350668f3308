#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Object.h"

namespace platform {

// A named layout resource. Its contents are built in code: a builder registered under the
// layout's name makes the top-level objects (views, cells) and may fill the owner's outlets;
// loading then calls awakeFromNib on every view it made, subviews included, before handing the
// objects out. Layouts the application carries register once through a static Registration;
// those a test or the host registers at run time are dropped by SharedInstances::resetAll().
class Nib {
  public:
    using Objects = std::vector<std::shared_ptr<Object>>;
    // Makes the layout's top-level objects in order; `owner` (may be null) takes the outlets.
    using Builder = std::function<Objects(Object* owner)>;

    // The application's own layouts, registered where their classes are defined.
    struct Registration {
        Registration(const std::string& name, Builder builder);
    };
    static void registerNib(const std::string& name, Builder builder);
    static bool hasNibNamed(const std::string& name);

    // The layout of that name, or null when the application has none.
    static std::shared_ptr<Nib> nibWithNibName(const std::string& name);
    // The main bundle's loading: the layout's objects, or an empty list when there is none.
    static Objects loadNibNamed(const std::string& name, Object* owner);

    explicit Nib(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}
    const std::string& name() const { return name_; }
    Objects instantiateWithOwner(Object* owner) const;

  private:
    std::string name_;
    Builder builder_;
};

}  // namespace platform
