/*
 * Loads a forum tree, prepares it for two side-by-side panes and turns what is picked there into
 * an opened forum. viewDidLoad builds the panes and arms the first request, viewWillAppear sends
 * it, and forumsArrived cooks the tree, stores it and hands the same object to both panes. The
 * panes report positions rather than models, so catchModelWithIndex has to walk the very tree they
 * display. A left choice gives the right pane a new parent, and choices that open a forum go
 * through openClassification.
 */
#include "app/community/forums/WyxClassificationHomeController.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/ZoneMenuManager.h"
#include "app/community/forums/WyxClassificationLeftView.h"
#include "app/community/forums/WyxClassificationRightView.h"
#include "app/community/model/WyxClassification.h"
#include "app/community/model/WyxClassifications.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TabBarController.h"

namespace {

using Forums = std::vector<std::shared_ptr<WyxClassification>>;

// The pointer is borrowed from the forum's own list, so it is good only until setChildForum swaps
// that list or the forum goes away. A null forum or an absent list gives null, which at() accepts,
// so lookups can be nested without checks between them.
const Forums* childrenOf(const WyxClassification* forum) {
    if (!forum || !forum->childForum() || !*forum->childForum()) return nullptr;
    return &**forum->childForum();
}

std::shared_ptr<WyxClassification> at(const Forums* forums, unsigned long index) {
    return forums && index < forums->size() ? (*forums)[index] : nullptr;
}

}  // namespace

// Meant to run once per tree: a forum with children A, B ends up with E, A, B, where E is its
// entry, and a second pass would give E, E, A, B. Null forums are left out, and a forum without
// children still gets its entry.
void WyxClassificationHomeController::cookData(WyxClassifications& classifications) {
    if (!classifications.forumList()) return;
    for (const auto& forum : *classifications.forumList()) {
        if (!forum) continue;
        auto entry = std::static_pointer_cast<WyxClassification>(forum->copyWithZone());
        // The copy gets an empty list of its own, so the entry does not repeat the forum's
        // children beneath itself.
        entry->setChildForum(std::make_shared<const WyxClassification::Children>(Forums{}));
        entry->setIsEnterClassification(true);
        Forums children{entry};
        if (const auto* former = childrenOf(forum.get()))
            children.insert(children.end(), former->begin(), former->end());
        // The former list is replaced here, so its children must already have been copied into the
        // new one.
        forum->setChildForum(std::make_shared<const WyxClassification::Children>(children));
    }
}

std::shared_ptr<WyxClassification> WyxClassificationHomeController::catchModelWithIndex(
    const WyxClassifications* classifications, unsigned long index, unsigned long level,
    unsigned long rootIndex, unsigned long secondIndex) {
    if (!classifications || !classifications->forumList()) return nullptr;
    const Forums* first = &*classifications->forumList();
    switch (level) {
        case 0:
            return at(first, index);
        case 1:
            // Positions count the entry that cookData put first: root 2, index 0 is the third
            // forum's entry, and index 1 its first original child.
            return at(childrenOf(at(first, rootIndex).get()), index);
        case 2:
            // Root 2, second 1, index 3 goes to the third forum, then its first original child,
            // then that one's fourth child. A miss at any step passes null on to the end.
            return at(childrenOf(at(childrenOf(at(first, rootIndex).get()), secondIndex).get()),
                      index);
        default:
            return nullptr;
    }
}

std::shared_ptr<WyxClassification> WyxClassificationHomeController::catchModelWithIndex(
    unsigned long index, unsigned long level, unsigned long rootIndex,
    unsigned long secondIndex) const {
    return catchModelWithIndex(classifications_.get(), index, level, rootIndex, secondIndex);
}

void WyxClassificationHomeController::viewDidLoad() {
    RootTemplateViewController::viewDidLoad();
    initView();
    // The field starts as false, so viewWillAppear requests nothing until the view has been
    // loaded.
    isFirstLoad_ = true;
}

void WyxClassificationHomeController::initView() {
    view()->setBackgroundColor(platform::Color::colorWithWhite(0.94, 1));
    const auto bounds = view()->bounds();
    // With bounds 320 wide the left pane takes 102.4, and the right one starts at 102.9 and is
    // 217.1 wide. The half point between them lets the grey background show as a dividing line.
    const double leftWidth = bounds.width() * kLeftShare;
    auto left = std::make_shared<WyxClassificationLeftView>(
        platform::Rect{0, 0, leftWidth, bounds.height()});
    auto right = std::make_shared<WyxClassificationRightView>(
        platform::Rect{leftWidth + 0.5, 0, bounds.width() - leftWidth - 0.5, bounds.height()});
    for (const auto& pane : std::initializer_list<std::shared_ptr<platform::View>>{left, right}) {
        pane->setBackgroundColor(platform::Color::whiteColor());
        pane->setAutoresizingMask(platform::autoresizing::FlexibleHeight);
        view()->addSubview(pane);
    }
    // Replaces the mask set in the loop: the right pane alone takes up a change of width, while
    // the left keeps its own.
    right->setAutoresizingMask(platform::autoresizing::FlexibleHeight |
                               platform::autoresizing::FlexibleWidth);
    // The panes keep these blocks and sit inside the page's view, so a strong reference would let
    // the page keep itself alive.
    platform::WeakRef<WyxClassificationHomeController> weak(this);
    left->setSelectIndexBlock([weak](unsigned long index, unsigned long level, bool noChildren) {
        if (auto page = weak.lock()) page->leftChose(index, level, noChildren);
    });
    right->setSelectIndexBlock(
        [weak](unsigned long index, unsigned long level, unsigned long root, unsigned long second) {
            if (auto page = weak.lock())
                page->openClassification(page->catchModelWithIndex(index, level, root, second));
        });
    leftView_ = left;
    rightView_ = right;
}

void WyxClassificationHomeController::leftChose(unsigned long index, unsigned long level,
                                                bool hasNoChildren) {
    if (auto right = rightView()) right->setParentIndex(index);
    // The two zeros are fillers, since level 0 looks at the index alone.
    if (hasNoChildren) openClassification(catchModelWithIndex(index, level, 0, 0));
}

void WyxClassificationHomeController::viewWillAppear(bool animated) {
    RootTemplateViewController::viewWillAppear(animated);
    if (!isFirstLoad_) return;
    // Cleared before the request, so returning to the page does not ask again; loadDataAgain
    // bypasses the flag.
    isFirstLoad_ = false;
    requestClassifications();
}

void WyxClassificationHomeController::requestClassifications() {
    auto menu = ZoneMenuManager::shared();
    platform::WeakRef<WyxClassificationHomeController> weak(this);
    // The reply may come after the page is gone, hence the weak reference in both callbacks. A
    // failure leaves classifications_ and the panes as they were.
    classificationRequest_ = ZoneHTTPEngine::sharedEngine()->rev_requestClassificationsWithCircleId(
        menu->circleId(), menu->categoryId(),
        [weak](const std::shared_ptr<WyxClassifications>& tree) {
            if (auto page = weak.lock()) page->forumsArrived(tree);
        },
        [weak](const OrvRequestError&) {
            auto page = weak.lock();
            if (!page) return;
            page->showNetworkErrorWithFrame(page->view()->bounds());
            page->finishedLoading();
        });
}

void WyxClassificationHomeController::forumsArrived(
    const std::shared_ptr<WyxClassifications>& tree) {
    if (!tree || !tree->forumList() || tree->forumList()->empty()) {
        showNoForums();
    } else {
        // Cooking comes before the panes get the tree, because they take their sections and
        // positions from the child lists it changes.
        cookData(*tree);
        classifications_ = tree;
        // The left pane answers at once by reporting row 0, which resets the right pane's parent
        // through leftChose before that pane receives the new tree.
        if (auto left = leftView()) left->setClassifications(tree);
        if (auto right = rightView()) right->setClassifications(tree);
        hideEmptyView();
        hideNetworkErrorView();
    }
    finishedLoading();
}

void WyxClassificationHomeController::showNoForums() {
    showEmptyViewWithFrame(view()->bounds(), kEmptyText);
    hideNetworkErrorView();
}

// Stays true after a later empty answer or failure, since neither touches classifications_.
bool WyxClassificationHomeController::knowsForums() const {
    return classifications_ && classifications_->forumList() &&
           !classifications_->forumList()->empty();
}

void WyxClassificationHomeController::loadDataAgain() {
    requestClassifications();
}

void WyxClassificationHomeController::openClassification(
    const std::shared_ptr<WyxClassification>& forum) {
    gotoSubCircleWithClassification(forum);
}

void WyxClassificationHomeController::gotoSubCircleWithClassification(
    const std::shared_ptr<WyxClassification>& forum) {
    // Positions outside the tree arrive here as null and open nothing.
    if (!forum) return;
    // The model's fields are JSON values; one that yields no text is passed on as an empty string.
    const auto text = [](const nlohmann::json& value) {
        return platform::Json::text(value).value_or("");
    };
    gotoSubCircleWithCircleId(text(forum->trainId()), text(forum->title()), text(forum->forumId()),
                              "");
}

void WyxClassificationHomeController::didBackButtonClicked() {
    // Back switches to the first tab instead of popping a screen, and does nothing without a tab
    // bar controller.
    if (auto* tabs = tabBarController()) tabs->setSelectedIndex(0);
}
