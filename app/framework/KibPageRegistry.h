#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/ui/Object.h"

class KibJsonObject;

namespace platform {
class ViewController;
}

// What a page is given when it is opened from elsewhere: each setter of the page by its name
// ("courseId", "classDetail") with the value handed to it. A model travels in its own wire form,
// the dictionary its model is built from, under the name of the setter that takes the model.
using KibPageArguments = std::map<std::string, nlohmann::json, std::less<>>;

// What a page may need of the page that opens it beside its arguments, since a page is no
// argument value: the listener that hears its outcome (a delegate, which the page takes as its
// own listener interface) and the origin page it goes back to when its flow ends. Neither is
// owned by the page.
struct KibPageLinks {
    std::weak_ptr<platform::Object> listener;
    std::weak_ptr<platform::ViewController> origin;
    // The opener's own record when the page works on that very object, so that the opener's row
    // shows what was done in the page (its wire form still travels in the arguments).
    std::shared_ptr<KibJsonObject> model;

    // The record as the model the page takes; null when there is none or it is another kind.
    template <class Model>
    std::shared_ptr<Model> modelAs() const {
        return std::dynamic_pointer_cast<Model>(model);
    }

    // The listener as the interface the page talks to; null when there is none or it has not
    // that interface.
    template <class Listener>
    std::shared_ptr<Listener> listenerAs() const {
        return std::dynamic_pointer_cast<Listener>(listener.lock());
    }
};

// Where every page that one subsystem opens in another is made: by its class name, with its
// arguments and links. Each subsystem registers the makers of its pages from its own folder
// (through a Registration); a page nobody has registered yet is a placeholder that shows its name,
// arguments and links, so the page that opens it works the same before and after the real page
// exists. Every page made is recorded, so that a test asks what was opened without knowing
// whether the page is built yet.
class KibPageRegistry {
  public:
    using Maker = std::function<std::shared_ptr<platform::ViewController>(const KibPageArguments&,
                                                                          const KibPageLinks&)>;
    using Registrar = void (*)(KibPageRegistry&);

    // A subsystem's pages, added to every registry made: one static object in the subsystem's
    // own folder.
    struct Registration {
        explicit Registration(Registrar registrar);
    };

    // One page made, as it was asked for.
    struct Record {
        std::string className;
        KibPageArguments arguments;
        KibPageLinks links;
        std::weak_ptr<platform::ViewController> page;
    };
    // The record keeps the latest pages only.
    static constexpr std::size_t kRecordedPages = 256;

    // Made on first use with the app's pages registered; platform::SharedInstances::resetAll()
    // drops it (and any page a test registered, and the record).
    static KibPageRegistry& shared();

    // Registering a class name again replaces its maker.
    void registerPage(std::string className, Maker maker);
    // A page made with make<Page>(), then given its arguments (and links, when `configure` takes
    // them): configure(page, arguments) or configure(page, arguments, links).
    template <class Page, class Configure = std::nullptr_t>
    void registerPageClass(std::string className, Configure configure = nullptr);
    bool hasPage(std::string_view className) const;
    std::vector<std::string> registeredClassNames() const;

    // Never null: the registered page, or the placeholder when the class has no maker (or its
    // maker made nothing).
    std::shared_ptr<platform::ViewController> pageWithClassName(
        std::string_view className, const KibPageArguments& arguments = {},
        const KibPageLinks& links = {});

    // The pages made so far, oldest first; the record of one page (nothing when this registry
    // did not make it).
    const std::deque<Record>& madePages() const { return made_; }
    const Record* recordOf(const platform::ViewController* page) const;
    void clearMadePages() { made_.clear(); }

    // The argument under the key, null when it was not given.
    static const nlohmann::json& argument(const KibPageArguments& arguments, std::string_view key);

  private:
    std::map<std::string, Maker, std::less<>> makers_;
    std::deque<Record> made_;
};

template <class Page, class Configure>
void KibPageRegistry::registerPageClass(std::string className, Configure configure) {
    registerPage(
        std::move(className), [configure = std::move(configure)](const KibPageArguments& arguments,
                                                                 const KibPageLinks& links) {
            auto page = platform::make<Page>();
            if constexpr (std::is_invocable_v<const Configure&, Page&, const KibPageArguments&,
                                              const KibPageLinks&>) {
                configure(*page, arguments, links);
            } else if constexpr (std::is_invocable_v<const Configure&, Page&,
                                                     const KibPageArguments&>) {
                configure(*page, arguments);
            }
            return std::shared_ptr<platform::ViewController>(page);
        });
}
