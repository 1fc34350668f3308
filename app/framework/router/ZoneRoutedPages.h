#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/framework/KibPageRegistry.h"

class KibClass;
class ZoneOperation;

namespace platform {
class ViewController;
}

// How the router makes and shows the pages of other subsystems: by class name through the page
// registry, their models handed on as the JSON the models are built from.
class ZoneRoutedPages {
  public:
    static std::shared_ptr<platform::ViewController> page(std::string_view className,
                                                          const KibPageArguments& arguments = {},
                                                          const KibPageLinks& links = {});
    // Pushed animated on the opener's navigation controller with the bottom bar hidden; nothing
    // happens when the opener is in no navigation stack.
    static void push(platform::ViewController& opener,
                     const std::shared_ptr<platform::ViewController>& page);

    // {"linkUrl", "resourceId", "imgUrl", "useMethod"}, each when present: what a ZoneOperation
    // is built from.
    static nlohmann::json operationArgument(const ZoneOperation& operation);
    // {"class_id", "class_name"}, each when present.
    static nlohmann::json classArgument(const KibClass& klass);
};
