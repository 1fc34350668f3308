// The pages the class menu puts in the drawer's centre: the training pages it makes itself, and
// the other subsystems' pages by name.
#include "app/framework/KibPageRegistry.h"
#include "app/training/KibClassArgument.h"
#include "app/training/MenusViewController.h"
#include "app/training/album/KibCertificationViewController.h"
#include "app/training/album/KibPhotoViewController.h"
#include "app/training/docs/KibDocViewController.h"
#include "app/training/model/KibClass.h"
#include "app/training/schedule/KibScheduleViewController.h"

namespace {

// Makes the page that belongs to a menu tag, without showing it; selectMenuAtIndex puts it in the
// drawer. Pages built here directly receive the menu's own KibClass object, while those fetched
// from KibPageRegistry by name receive JSON arguments. The menu keeps a strong reference to the
// forum page alone; the sign-in and announcement pages are remembered weakly, so that setTrain can
// still reach them while they live.
template <class Page>
std::shared_ptr<Page> withCourse(const std::shared_ptr<KibClass>& course,
                                 const char* board = nullptr) {
    auto page = platform::make<Page>();
    // Checked at compile time, so one template serves pages with and without a board setter. A
    // board passed for a page that has no such setter is dropped silently.
    if constexpr (requires { page->setTopicRequestType(std::string()); }) {
        // The board must be set before the class, because giving the class already loads the
        // board's first page.
        if (board) page->setTopicRequestType(board);
    }
    if (course) page->setCourse(course);
    return page;
}

}  // namespace

std::shared_ptr<platform::ViewController> MenusViewController::pageForEntry(int tag) {
    using E = MenusEntries;
    auto& registry = KibPageRegistry::shared();
    // A JSON form of the class for the pages opened by name. With no class it is a null value,
    // which such pages receive under "course".
    const auto course = course_ ? KibClassArgument::of(*course_) : nlohmann::json();
    // The role is the class record's; until it arrives the pages get none.
    KibPageArguments withRole;
    if (train_) withRole["userRole"] = roleText();
    switch (tag) {
        case E::kSignIn: {
            auto arguments = withRole;
            arguments["course"] = course;
            auto page = registry.pageWithClassName("KibSigninViewController", arguments);
            // A weak reference: it lets a later record deliver the role without keeping a replaced
            // page alive.
            signInVC_ = page;
            return page;
        }
        case E::kSchedule:
            return withCourse<KibScheduleViewController>(course_);
        case E::kAnnouncement: {
            auto arguments = withRole;
            arguments["courseId"] = classIdText();
            arguments["topicRequestType"] = "99";
            auto page = registry.pageWithClassName("KibTopicViewController", arguments);
            announceVC_ = page;
            return page;
        }
        case E::kTextbook:
            return withCourse<KibDocViewController>(course_, "06");
        case E::kAssessment:
            return registry.pageWithClassName("KibAppraiseViewController", {{"course", course}});
        case E::kCertificate:
            return withCourse<KibCertificationViewController>(course_);
        case E::kData:
            return withCourse<KibDocViewController>(course_, "00");
        case E::kAlumni: {
            // The menu's own class, whose role may still arrive, for the members' details.
            KibPageLinks links;
            links.model = course_;
            return registry.pageWithClassName("AddressBookViewController", {{"course", course}},
                                              links);
        }
        case E::kPhoto:
            return withCourse<KibPhotoViewController>(course_, "02");
        case E::kStation:
            return registry.pageWithClassName("KibPickSendViewController",
                                              {{"classId", classIdText()}, {"showPick", true}});
        case E::kTopics:
            // Made at the first request and returned unchanged afterwards, so the forum keeps its
            // state between visits. If the registry returns no page, topicVC_ stays empty and the
            // next request tries again.
            if (!topicVC_) {
                auto arguments = withRole;
                arguments["courseId"] = classIdText();
                arguments["topicRequestType"] = kForumBoard;
                topicVC_ = registry.pageWithClassName("KibTopicViewController", arguments);
            }
            return topicVC_;
        default:
            // An unknown tag gives no page, which selectMenuAtIndex takes as a reason to leave the
            // centre alone.
            return nullptr;
    }
}
