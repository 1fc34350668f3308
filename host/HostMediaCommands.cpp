#include "host/HostMediaCommands.h"

#include <filesystem>

#include "host/HostCommandTable.h"
#include "host/HostSession.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/media/ImagePickerController.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"

namespace host {

namespace {

using Result = HostCommandResult;

// The system image picker on screen: the visible page is its own page.
platform::ImagePickerController* openPicker(HostSession& session) {
    platform::ViewController* page = session.driver().visiblePage();
    for (; page; page = page->parentViewController()) {
        if (auto* picker = dynamic_cast<platform::ImagePickerController*>(page)) return picker;
    }
    return nullptr;
}

// A relative file name names a file of the program's tree when there is none where kib runs,
// so a walk's fixtures are found from any folder.
std::string pictureFile(const std::string& name) {
    const std::filesystem::path path(name);
    if (path.is_absolute() || std::filesystem::exists(path)) return name;
    const auto inTree = platform::ProgramTree::path("/" + name);
    return std::filesystem::exists(inTree) ? inTree : name;
}

Result photo(HostSession& session, const std::string& argument) {
    if (argument.empty()) return Result::missing("FILE|cancel");
    auto* picker = openPicker(session);
    if (!picker) return Result::failed("no image picker is open");
    if (argument == "cancel") {
        picker->cancel();
        return Result::done("the picker was cancelled");
    }
    if (!picker->pickImageFile(pictureFile(argument)))
        return Result::failed(argument + " is no picture");
    return Result::done("picked " + argument);
}

}  // namespace

void HostMediaCommands::addTo(HostCommandTable& table) {
    table.add({"photo", "photo FILE|cancel",
               "pick the picture file in the open image picker, or cancel it", photo});
}

}  // namespace host
