#include "app/framework/pages/KibPlaceholderViewController.h"

#include "app/framework/pages/KibTextColumn.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

KibPlaceholderViewController::KibPlaceholderViewController(std::string className,
                                                           KibPageArguments arguments)
    : className_(std::move(className)), arguments_(std::move(arguments)) {}

void KibPlaceholderViewController::viewDidLoad() {
    setTitle(className_);
    view()->setBackgroundColor(platform::Color::whiteColor());
    KibTextColumn column(*view());
    column.addLabel(className_);
    column.addLabel(kNotBuiltText);
    for (const auto& [key, value] : arguments_) column.addLabel(argumentLine(key, value));
}

std::string KibPlaceholderViewController::argumentLine(const std::string& key,
                                                       const nlohmann::json& value) {
    return key + ": " + (value.is_string() ? value.get<std::string>() : value.dump());
}
