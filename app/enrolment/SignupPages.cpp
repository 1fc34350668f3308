// The enrolment pages that other subsystems open by class name, each given what its opener
// hands over: the class, how the user came, and the page the enrolment goes back to.
#include "app/enrolment/KibSignUpViewController.h"
#include "app/enrolment/SignupConfirmViewController.h"
#include "app/enrolment/SignupDetailViewController.h"
#include "app/enrolment/SignupInputViewController.h"
#include "app/enrolment/SignupScanViewController.h"
#include "app/enrolment/WyxClassListSignUpController.h"
#include "app/enrolment/WyxOnlineEnrolInfoController.h"
#include "app/enrolment/model/SignupDetailModel.h"
#include "app/framework/KibPageRegistry.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "app/training/older/WyxClassListToggling.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonModelMapper.h"

namespace {

using Arguments = KibPageArguments;

// Shared by the scan and code pages. The link is weak, so an origin that has already gone is
// skipped and the page's setter is not called.
void configureEntry(SignupBaseViewController& page, const KibPageLinks& links) {
    if (auto origin = links.origin.lock()) page.setOriginController(origin);
}

void configureScan(SignupScanViewController& page, const Arguments&, const KibPageLinks& links) {
    configureEntry(page, links);
    // The delegate is set only when the opener's listener implements this interface; other
    // listeners are passed over.
    if (auto listener = links.listenerAs<SignupScanViewControllerDelegate>())
        page.setDelegate(listener);
}

void configureInput(SignupInputViewController& page, const Arguments&, const KibPageLinks& links) {
    configureEntry(page, links);
}

// Turns loosely typed arguments into page settings with a default for each: an empty class id, no
// button and way 0. An opener that leaves out showSignupButton therefore gets details without an
// action bar.
void configureDetail(SignupDetailViewController& page, const Arguments& arguments,
                     const KibPageLinks& links) {
    // The written return type passes on the registry's reference; without it the lambda would
    // return a copy of the JSON value.
    const auto& argument = [&](const char* key) -> const nlohmann::json& {
        return KibPageRegistry::argument(arguments, key);
    };
    page.setClassId(platform::Json::text(argument("classId")).value_or(""));
    page.setShowSignupButton(platform::Json::boolean(argument("showSignupButton")).value_or(false));
    page.setSignUpWay(
        static_cast<long>(platform::Json::integer(argument("signUpWay")).value_or(0)));
    if (auto origin = links.origin.lock()) page.setOriginController(origin);
}

void configureOnlineEnrolment(WyxOnlineEnrolInfoController& page, const Arguments& arguments,
                              const KibPageLinks& links) {
    page.setClassDetail(
        makeModel<WyxRevClassDetail>(KibPageRegistry::argument(arguments, "classDetail")));
    if (auto origin = links.origin.lock()) page.setOriginController(origin);
}

// Takes no links, unlike most functions here, because this page is given only the code's text.
void configureWebEnrolment(KibSignUpViewController& page, const Arguments& arguments) {
    page.setCodeResult(
        platform::Json::text(KibPageRegistry::argument(arguments, "codeResult")).value_or(""));
}

// Nothing in the app opens the business-card form; `page` opens it by hand.
void configureCardConfirmation(SignupConfirmViewController& page, const Arguments& arguments) {
    // Takes just the mapping's value, which may be null, so the page can be opened without a class
    // model.
    page.setDetailModel(platform::JsonModelMapper::map<SignupDetailModel>(
                            KibPageRegistry::argument(arguments, "detailModel"))
                            .value);
    page.setSignUpWay(static_cast<long>(
        platform::Json::integer(KibPageRegistry::argument(arguments, "signUpWay")).value_or(0)));
    page.setIsFromHomePage(
        platform::Json::boolean(KibPageRegistry::argument(arguments, "isFromHomePage"))
            .value_or(false));
}

// The older class tab's enrolment page: the class of the card beside it, and the container that
// switches between the two, held weakly since the container owns this page.
void configureClassListSignUp(WyxClassListSignUpController& page, const Arguments& arguments,
                              const KibPageLinks& links) {
    const auto& klass = KibPageRegistry::argument(arguments, "trainClass");
    // Anything but an object leaves the page's class unset, and no model is built from it.
    if (klass.is_object()) page.setTrainClass(makeModel<KibClass>(klass));
    if (auto container = links.listenerAs<WyxClassListToggling>()) {
        // The page keeps this closure and the container owns the page, so capturing the container
        // strongly would make a cycle. Locking on each call keeps it alive while it toggles, and
        // makes the call do nothing once it has gone.
        page.setToggle([weak = std::weak_ptr<WyxClassListToggling>(container)] {
            if (auto container = weak.lock()) container->toggle();
        });
    }
}

// The strings are the names openers pass in, independent of the C++ type beside them, so renaming
// a class must not change its string. The functions come with or without links, and the registry
// accepts both forms.
void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<SignupScanViewController>("SignupScanViewController",
                                                         &configureScan);
    registry.registerPageClass<SignupInputViewController>("SignupInputViewController",
                                                          &configureInput);
    registry.registerPageClass<SignupDetailViewController>("SignupDetailViewController",
                                                           &configureDetail);
    registry.registerPageClass<WyxOnlineEnrolInfoController>("WyxOnlineEnrolInfoController",
                                                             &configureOnlineEnrolment);
    registry.registerPageClass<KibSignUpViewController>("KibSignUpViewController",
                                                        &configureWebEnrolment);
    registry.registerPageClass<SignupConfirmViewController>("SignupConfirmViewController",
                                                            &configureCardConfirmation);
    registry.registerPageClass<WyxClassListSignUpController>("WyxClassListSignUpController",
                                                             &configureClassListSignUp);
}

// Constructed during static initialisation, which hands registerPages over without an explicit
// call. Nothing else can refer to this object, so the build has to link this file in for its pages
// to be found.
const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
