// The attendance pages that other subsystems open by class name; each takes the class under
// "trainClass" in its own wire form, but the class menu's sign-in, which takes "course".
#include "app/enrolment/attendance/AdminSignMainController.h"
#include "app/enrolment/attendance/KibSigninViewController.h"
#include "app/enrolment/attendance/WyxStuSignMainController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"

namespace {

template <class Page>
void configureClass(Page& page, const KibPageArguments& arguments) {
    const auto& klass = KibPageRegistry::argument(arguments, "trainClass");
    if (klass.is_object()) page.setTrainClass(makeModel<KibClass>(klass));
}

// The class menu's page: the class first, then the role, which builds the page (none is a
// member who types the code).
void configureSignin(KibSigninViewController& page, const KibPageArguments& arguments) {
    const auto& course = KibPageRegistry::argument(arguments, "course");
    if (course.is_object()) page.setCourse(makeModel<KibClass>(course));
    page.setUserRole(
        platform::Json::text(KibPageRegistry::argument(arguments, "userRole")).value_or(""));
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<WyxStuSignMainController>("WyxStuSignMainController",
                                                         &configureClass<WyxStuSignMainController>);
    registry.registerPageClass<AdminSignMainController>("AdminSignMainController",
                                                        &configureClass<AdminSignMainController>);
    registry.registerPageClass<KibSigninViewController>("KibSigninViewController",
                                                        &configureSignin);
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
