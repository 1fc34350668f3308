// The people pages that other subsystems open by class name.
#include "app/framework/KibPageRegistry.h"
#include "app/gateway/model/KibUser.h"
#include "app/people/account/WyxAccountSettingController.h"
#include "app/people/account/WyxModifyPhoneNumController.h"
#include "app/people/account/WyxVerifiedController.h"
#include "app/people/addressbook/AddressBookViewController.h"
#include "app/people/addressbook/WyxAlumniDetailViewController.h"
#include "app/people/addressbook/WyxAlumniListViewController.h"
#include "app/people/alumni/KibAlumniDetailViewController.h"
#include "app/people/alumni/KibAlumniViewController.h"
#include "app/people/card/KibCardViewController.h"
#include "app/people/card/KibEditCardViewController.h"
#include "app/people/containers/WyxMineCollectOrReviewContainerController.h"
#include "app/people/containers/WyxMineCommentsController.h"
#include "app/people/downloads/KibClearCacheViewController.h"
#include "app/people/info/WyxUserInfoViewController.h"
#include "app/people/mine/WyxMineMainViewController.h"
#include "app/people/older/KibMineViewController.h"
#include "app/people/points/WyxPointListViewController.h"
#include "app/people/release/WyxReleaseNoteViewController.h"
#include "app/session/UserDefault.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"

namespace {

// A user handed over in the form its model reads; none when the argument holds no record.
std::shared_ptr<KibUser> userArgument(const KibPageArguments& arguments) {
    // Anything but a JSON object, such as a bare id string, counts as no user.
    const auto& value = KibPageRegistry::argument(arguments, "user");
    return value.is_object() ? makeModel<KibUser>(value) : nullptr;
}

// The user the arguments give, else the signed-in user's record, as the account pages' openers
// would hand it over.
std::shared_ptr<KibUser> userOrSignedIn(const KibPageArguments& arguments) {
    // A "user" that is missing or is not an object leads to the signed-in user, not to an error.
    if (auto user = userArgument(arguments)) return user;
    return UserDefault::sharedUser()->currentUser();
}

// The class a page is given: the opener's own when it hands that over (the class drawer's, whose
// role may arrive after the page is made), else the one under "course"; none without either.
template <class Page>
void configureCourse(Page& page, const KibPageArguments& arguments,
                     const KibPageLinks& links = {}) {
    // The page shares the opener's object, so a role filled in later is seen by both. A class made
    // from "course" below is a separate object that such an update does not reach.
    if (auto own = links.modelAs<KibClass>()) {
        page.setCourse(std::move(own));
        return;
    }
    const auto& klass = KibPageRegistry::argument(arguments, "course");
    // With no usable class setCourse is not called at all, and the page keeps its initial state.
    if (klass.is_object()) page.setCourse(makeModel<KibClass>(klass));
}

// The class first, then the member: the rows follow the viewer's role in the class.
void configureMember(WyxAlumniDetailViewController& page, const KibPageArguments& arguments) {
    // No links are passed on, so for this page the class can come only from "course".
    configureCourse(page, arguments);
    if (auto user = userArgument(arguments)) page.setUser(user);
}

// Without a usable record setUser is skipped, unlike for WyxUserInfoViewController below, which is
// given null.
void configureUser(KibAlumniDetailViewController& page, const KibPageArguments& arguments) {
    if (auto user = userArgument(arguments)) page.setUser(user);
}

void configureContainer(WyxMineCollectOrReviewContainerController& page,
                        const KibPageArguments& arguments) {
    // A negative number would become a huge unsigned type, so it is ignored just like a missing
    // one, and the page keeps its own default.
    if (auto type = platform::Json::integer(KibPageRegistry::argument(arguments, "type"));
        type && *type >= 0)
        page.setType(static_cast<unsigned long>(*type));
}

// Ties each page's class name to its type and, where the page takes input, to a function that
// reads the arguments into it. Pages registered without such a function ignore what the opener
// passes. A new page needs an entry here to be opened by name through this table.
void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<WyxMineMainViewController>(WyxMineMainViewController::kClassName);
    registry.registerPageClass<WyxPointListViewController>(WyxPointListViewController::kClassName);
    registry.registerPageClass<WyxReleaseNoteViewController>(
        WyxReleaseNoteViewController::kClassName);
    // The default for links is lost when configureCourse is passed as a pointer, so whoever calls
    // it through the registry has to supply the links.
    registry.registerPageClass<WyxAlumniListViewController>(
        WyxAlumniListViewController::kClassName, &configureCourse<WyxAlumniListViewController>);
    registry.registerPageClass<AddressBookViewController>(
        AddressBookViewController::kClassName, &configureCourse<AddressBookViewController>);
    registry.registerPageClass<KibAlumniViewController>(KibAlumniViewController::kClassName,
                                                        &configureCourse<KibAlumniViewController>);
    registry.registerPageClass<KibAlumniDetailViewController>(
        KibAlumniDetailViewController::kClassName, &configureUser);
    registry.registerPageClass<WyxAlumniDetailViewController>(
        WyxAlumniDetailViewController::kClassName, &configureMember);
    registry.registerPageClass<KibClearCacheViewController>(
        KibClearCacheViewController::kClassName);
    registry.registerPageClass<WyxMineCommentsController>(WyxMineCommentsController::kClassName);
    registry.registerPageClass<WyxMineCollectOrReviewContainerController>(
        WyxMineCollectOrReviewContainerController::kClassName, &configureContainer);
    registry.registerPageClass<WyxUserInfoViewController>(
        WyxUserInfoViewController::kClassName,
        [](WyxUserInfoViewController& page, const KibPageArguments& arguments) {
            // Called even when there is no user, so the page receives an explicit null.
            page.setUser(userArgument(arguments));
        });
    registry.registerPageClass<KibCardViewController>(
        KibCardViewController::kClassName,
        [](KibCardViewController& page, const KibPageArguments& arguments) {
            // The flag first, as the own card's opener sets it before the card arrives.
            const auto& editable = KibPageRegistry::argument(arguments, "editable");
            // Only a JSON true switches editing on. The string "true" or the number 1 is ignored,
            // and false leaves the page's default as it is.
            if (editable.is_boolean() && editable.get<bool>()) page.setEditable(true);
            const auto userId =
                platform::Json::text(KibPageRegistry::argument(arguments, "userId"));
            // Always called, with an empty string when the argument has no readable id.
            page.setUserId(userId.value_or(""));
        });
    registry.registerPageClass<KibEditCardViewController>(KibEditCardViewController::kClassName);
    registry.registerPageClass<KibMineViewController>(KibMineViewController::kClassName);
    registry.registerPageClass<WyxAccountSettingController>(
        WyxAccountSettingController::kClassName,
        [](WyxAccountSettingController& page, const KibPageArguments& arguments) {
            // Opened without a user, the page works on the signed-in account.
            page.setUser(userOrSignedIn(arguments));
        });
    registry.registerPageClass<WyxModifyPhoneNumController>(
        WyxModifyPhoneNumController::kClassName,
        [](WyxModifyPhoneNumController& page, const KibPageArguments& arguments) {
            // Same fallback as for the account settings: the signed-in user stands in when none is
            // given.
            page.setUser(userOrSignedIn(arguments));
        });
    registry.registerPageClass<WyxVerifiedController>(
        WyxVerifiedController::kClassName,
        [](WyxVerifiedController& page, const KibPageArguments& arguments) {
            const auto given =
                platform::Json::integer(KibPageRegistry::argument(arguments, "accountType"));
            // A given "accountType" wins even when it is 0 or negative; the signed-in user's type
            // is read only when the argument is missing or is no integer, and 0 is used when that
            // is missing too.
            const long long type =
                given ? *given : UserDefault::sharedUser()->accountType().value_or(0);
            // Negative types become 0, because converting -1 directly would give
            // 18446744073709551615.
            page.setAccountType(type > 0 ? static_cast<std::uint64_t>(type) : 0);
            page.setUser(userOrSignedIn(arguments));
        });
}

// Constructing this object during static initialization hands registerPages to the registry.
// Nothing else here refers to that function, so without this object the pages could not be found
// by name.
const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
