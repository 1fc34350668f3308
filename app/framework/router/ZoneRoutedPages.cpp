#include "app/framework/router/ZoneRoutedPages.h"

#include "app/community/model/ZoneOperation.h"
#include "app/training/model/KibClass.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace {

void putIfPresent(nlohmann::json& object, const char* key, const nlohmann::json& value) {
    if (!value.is_null()) object[key] = value;
}

}  // namespace

std::shared_ptr<platform::ViewController> ZoneRoutedPages::page(std::string_view className,
                                                                const KibPageArguments& arguments,
                                                                const KibPageLinks& links) {
    return KibPageRegistry::shared().pageWithClassName(className, arguments, links);
}

void ZoneRoutedPages::push(platform::ViewController& opener,
                           const std::shared_ptr<platform::ViewController>& page) {
    auto* navigation = opener.navigationController();
    if (!navigation || !page) return;
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

nlohmann::json ZoneRoutedPages::operationArgument(const ZoneOperation& operation) {
    auto argument = nlohmann::json::object();
    if (const auto& link = operation.link()) putIfPresent(argument, "linkUrl", link->linkUrl());
    putIfPresent(argument, "resourceId", operation.resourceId());
    putIfPresent(argument, "imgUrl", operation.imgUrl());
    putIfPresent(argument, "useMethod", operation.useMethod());
    return argument;
}

nlohmann::json ZoneRoutedPages::classArgument(const KibClass& klass) {
    auto argument = nlohmann::json::object();
    putIfPresent(argument, "class_id", klass.class_id());
    putIfPresent(argument, "class_name", klass.class_name());
    return argument;
}
