/*
 * Writes out what an unbuilt page was given. The constructor only stores its values; viewDidLoad
 * turns them into one column of labels, with argumentLine forming the text of a value and
 * classNameOf that of a linked object. The links do not own their objects, so one that is gone by
 * then simply has no line.
 */
#include "app/framework/pages/KibPlaceholderViewController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "app/framework/pages/KibTextColumn.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

KibPlaceholderViewController::KibPlaceholderViewController(std::string className,
                                                           KibPageArguments arguments,
                                                           KibPageLinks links)
    : className_(std::move(className)),
      arguments_(std::move(arguments)),
      links_(std::move(links)) {}

void KibPlaceholderViewController::viewDidLoad() {
    setTitle(className_);
    view()->setBackgroundColor(platform::Color::whiteColor());
    KibTextColumn column(*view());
    column.addLabel(className_);
    column.addLabel(kNotBuiltText);
    for (const auto& [key, value] : arguments_) column.addLabel(argumentLine(key, value));
    if (auto listener = links_.listener.lock()) {
        column.addLabel("listener: " + classNameOf(*listener));
    }
    if (auto origin = links_.origin.lock()) column.addLabel("origin: " + classNameOf(*origin));
}

std::string KibPlaceholderViewController::argumentLine(const std::string& key,
                                                       const nlohmann::json& value) {
    // dump() would put quotes round a text, so texts are taken directly: the text "12" and the
    // number 12 both read "classId: 12" under the key classId.
    return key + ": " + (value.is_string() ? value.get<std::string>() : value.dump());
}

std::string KibPlaceholderViewController::classNameOf(const platform::Object& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // Given no buffer, __cxa_demangle allocates the result with malloc, so it is copied into name
    // before being freed. On failure the mangled name is used instead, and freeing a null pointer
    // does nothing.
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    // Only the class's own name: the namespaces of a test's page say nothing to a person.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}
