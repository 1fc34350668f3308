// The people pages that other subsystems open by class name.
#include "app/framework/KibPageRegistry.h"
#include "app/gateway/model/KibUser.h"
#include "app/people/addressbook/AddressBookViewController.h"
#include "app/people/addressbook/WyxAlumniDetailViewController.h"
#include "app/people/addressbook/WyxAlumniListViewController.h"
#include "app/people/alumni/KibAlumniDetailViewController.h"
#include "app/people/alumni/KibAlumniViewController.h"
#include "app/people/containers/WyxMineCollectOrReviewContainerController.h"
#include "app/people/containers/WyxMineCommentsController.h"
#include "app/people/downloads/KibClearCacheViewController.h"
#include "app/people/mine/WyxMineMainViewController.h"
#include "app/people/points/WyxPointListViewController.h"
#include "app/people/release/WyxReleaseNoteViewController.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"

namespace {

// The class a page is given under "course", or none.
template <class Page>
void configureCourse(Page& page, const KibPageArguments& arguments) {
    const auto& klass = KibPageRegistry::argument(arguments, "course");
    if (klass.is_object()) page.setCourse(makeModel<KibClass>(klass));
}

// The class first, then the member: the rows follow the viewer's role in the class.
void configureMember(WyxAlumniDetailViewController& page, const KibPageArguments& arguments) {
    configureCourse(page, arguments);
    const auto& user = KibPageRegistry::argument(arguments, "user");
    if (user.is_object()) page.setUser(makeModel<KibUser>(user));
}

void configureUser(KibAlumniDetailViewController& page, const KibPageArguments& arguments) {
    const auto& user = KibPageRegistry::argument(arguments, "user");
    if (user.is_object()) page.setUser(makeModel<KibUser>(user));
}

void configureContainer(WyxMineCollectOrReviewContainerController& page,
                        const KibPageArguments& arguments) {
    if (auto type = platform::Json::integer(KibPageRegistry::argument(arguments, "type"));
        type && *type >= 0)
        page.setType(static_cast<unsigned long>(*type));
}

void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<WyxMineMainViewController>(WyxMineMainViewController::kClassName);
    registry.registerPageClass<WyxPointListViewController>(WyxPointListViewController::kClassName);
    registry.registerPageClass<WyxReleaseNoteViewController>(
        WyxReleaseNoteViewController::kClassName);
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
}

const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
