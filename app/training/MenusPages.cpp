// The training pages that other subsystems open by class name.
#include "app/framework/KibPageRegistry.h"
#include "app/training/MenusViewController.h"
#include "app/training/album/KibCertificationViewController.h"
#include "app/training/album/KibPhotoViewController.h"
#include "app/training/docs/KibDocViewController.h"
#include "app/training/home/WyxRevClassHomeViewController.h"
#include "app/training/homework/WyxHomeworkViewController.h"
#include "app/training/lists/WyxClassListMoreController.h"
#include "app/training/main/WyxClassMainViewController.h"
#include "app/training/model/KibClass.h"
#include "app/training/older/KibClassListViewController.h"
#include "app/training/older/WyxClassListContainerController.h"
#include "app/training/schedule/KibScheduleViewController.h"
#include "platform/foundation/Json.h"

namespace {

// Registers training pages with KibPageRegistry, so that code elsewhere can open them with a class
// name and JSON arguments. Pages that need input are registered with a configure function, which
// turns the arguments into setter calls on the page. A class travels as JSON and is made into a
// KibClass here. An argument that isn't a JSON object is ignored, and the page then gets no class.
void configureClassHome(WyxClassMainViewController& page, const KibPageArguments& arguments) {
    const auto& klass = KibPageRegistry::argument(arguments, "mainClass");
    if (klass.is_object()) page.setMainClass(makeModel<KibClass>(klass));
}

// The class a page is given under "course", or none.
std::shared_ptr<KibClass> courseOf(const KibPageArguments& arguments) {
    const auto& klass = KibPageRegistry::argument(arguments, "course");
    return klass.is_object() ? makeModel<KibClass>(klass) : nullptr;
}

template <class Page>
void configureCourse(Page& page, const KibPageArguments& arguments) {
    // Without a class the setter isn't called at all. This matters because a setter can start
    // work: the certificate page sends its request from setCourse.
    if (auto course = courseOf(arguments)) page.setCourse(std::move(course));
}

// The board goes first: giving the class loads the board's first page.
template <class Page>
void configureBoard(Page& page, const KibPageArguments& arguments) {
    const auto board =
        platform::Json::text(KibPageRegistry::argument(arguments, "topicRequestType"));
    // Without a readable board the page keeps whatever board it starts with, and the class is
    // still given.
    if (board) page.setTopicRequestType(*board);
    configureCourse(page, arguments);
}

// Each name here is the key other subsystems ask for, so renaming one breaks its callers at run
// time, not at compile time. The configure templates are instantiated per page type, since each
// calls the setters of the concrete class.
void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<MenusViewController>("MenusViewController");
    registry.registerPageClass<WyxRevClassHomeViewController>(
        WyxRevClassHomeViewController::kClassName);
    registry.registerPageClass<WyxClassMainViewController>(WyxClassMainViewController::kClassName,
                                                           &configureClassHome);
    registry.registerPageClass<KibScheduleViewController>(
        KibScheduleViewController::kClassName, &configureCourse<KibScheduleViewController>);
    registry.registerPageClass<KibDocViewController>(KibDocViewController::kClassName,
                                                     &configureBoard<KibDocViewController>);
    registry.registerPageClass<KibPhotoViewController>(KibPhotoViewController::kClassName,
                                                       &configureBoard<KibPhotoViewController>);
    registry.registerPageClass<KibCertificationViewController>(
        "KibCertificationViewController", &configureCourse<KibCertificationViewController>);
    registry.registerPageClass<KibClassListViewController>(KibClassListViewController::kClassName);
    registry.registerPageClass<WyxClassListContainerController>(
        WyxClassListContainerController::kClassName);
    registry.registerPageClass<WyxClassListMoreController>("WyxClassListMoreController");
    registry.registerPageClass<WyxHomeworkViewController>(
        WyxHomeworkViewController::kClassName, &configureCourse<WyxHomeworkViewController>);
}

// Constructed during static initialisation, which hands over registerPages without any other code
// having to call it. It must therefore stay a namespace-scope object.
const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
