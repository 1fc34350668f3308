// Pages with a bar at their foot fit the space the navigation and tab bars leave them, however
// they are shown: the bar ends at the page's bottom on screen and takes a tap, and the list
// ends where the bar begins.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/community/board/KibTopicDetailViewController.h"
#include "app/community/detail/ZoneCommonTopicDetailViewController.h"
#include "app/composer/input/JixInputView.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/framework/navigation/JixNavigationController.h"
#include "app/message/pages/KibAnnounceMsgViewController.h"
#include "app/support/RootPageFixture.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"

namespace {

using platform::Rect;
using platform::View;
using platform::ViewController;

class KibAppPageFitTest : public gateway::test::RootPageFixture {
  protected:
    void SetUp() override {
        RootPageFixture::SetUp();
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
    }
    // A window of its own for each way of showing the page.
    void showIn(std::shared_ptr<ViewController> root) {
        shown = std::make_shared<platform::Window>();
        shown->setRootViewController(std::move(root));
        shown->makeKeyAndVisible();
        advance();
    }
    static Rect onScreen(View& view) { return view.convertRect_toView(view.bounds(), nullptr); }

    std::shared_ptr<platform::Window> shown;
};

// What a page puts at its foot, and the list above it.
struct FootedPage {
    const char* name;
    std::function<std::shared_ptr<ViewController>()> make;
    std::function<std::shared_ptr<View>(ViewController&)> list;
    std::function<std::shared_ptr<View>(ViewController&)> bar;
    // How much of the bar shows above the page's foot; 0: all of it. The reply bar keeps its
    // option panel below, off the page, until it is opened.
    double shownHeight = 0;
};

template <class Page>
Page& as(ViewController& page) {
    return dynamic_cast<Page&>(page);
}

const FootedPage kPages[] = {
    {"class announcements", [] { return platform::make<KibAnnounceMsgViewController>(); },
     [](ViewController& p) -> std::shared_ptr<View> {
         return as<KibAnnounceMsgViewController>(p).topicTable();
     },
     [](ViewController& p) { return as<KibAnnounceMsgViewController>(p).buttonView(); }},
    {"board topic", [] { return platform::make<KibTopicDetailViewController>(); },
     [](ViewController& p) -> std::shared_ptr<View> {
         return as<KibTopicDetailViewController>(p).detailTable();
     },
     [](ViewController& p) -> std::shared_ptr<View> {
         return as<KibTopicDetailViewController>(p).inputView();
     },
     JixInputView::kRestHeight},
    {"circle topic", [] { return platform::make<ZoneCommonTopicDetailViewController>(); },
     [](ViewController& p) -> std::shared_ptr<View> {
         return as<ZoneCommonTopicDetailViewController>(p).detailTable();
     },
     [](ViewController& p) -> std::shared_ptr<View> {
         return as<ZoneCommonTopicDetailViewController>(p).inputView();
     },
     JixInputView::kRestHeight},
};

// The ways a page is shown: pushed on the app's navigation, as the first page of a presented
// navigation, in the centre of a drawer, and in a tab of a tab bar.
struct Presentation {
    const char* name;
    std::function<std::shared_ptr<ViewController>(std::shared_ptr<ViewController>)> wrap;
};

const Presentation kPresentations[] = {
    {"pushed",
     [](std::shared_ptr<ViewController> page) -> std::shared_ptr<ViewController> {
         auto nav =
             platform::make<JixNavigationController>(platform::make<platform::ViewController>());
         nav->pushViewController(std::move(page), false);
         return nav;
     }},
    {"in a navigation",
     [](std::shared_ptr<ViewController> page) -> std::shared_ptr<ViewController> {
         return platform::make<JixNavigationController>(std::move(page));
     }},
    {"in the drawer",
     [](std::shared_ptr<ViewController> page) -> std::shared_ptr<ViewController> {
         auto drawer = platform::make<platform::DrawerController>();
         drawer->setCenterViewController(platform::make<JixNavigationController>(std::move(page)));
         return drawer;
     }},
    {"in a tab",
     [](std::shared_ptr<ViewController> page) -> std::shared_ptr<ViewController> {
         auto tabs = platform::make<platform::TabBarController>();
         // As the app's tab shell has its bar.
         tabs->tabBar().setTranslucent(false);
         tabs->setViewControllers({platform::make<JixNavigationController>(std::move(page))},
                                  false);
         return tabs;
     }},
};

TEST_F(KibAppPageFitTest, EveryFootBarEndsAtThePageBottomAndTheListAboveIt) {
    for (const auto& presentation : kPresentations) {
        for (const auto& footed : kPages) {
            SCOPED_TRACE(std::string(footed.name) + ", " + presentation.name);
            auto page = footed.make();
            showIn(presentation.wrap(page));
            const auto list = footed.list(*page);
            const auto bar = footed.bar(*page);
            ASSERT_TRUE(list && bar);
            const Rect pageRect = onScreen(*page->view());
            Rect barRect = onScreen(*bar);
            if (footed.shownHeight > 0) barRect.size.height = footed.shownHeight;
            EXPECT_EQ(barRect.maxY(), pageRect.maxY());
            EXPECT_LE(onScreen(*list).maxY(), barRect.minY());
            EXPECT_GE(barRect.minY(), pageRect.minY());
            // The bar is the finger's at its centre: nothing of the page or its owners lies
            // over it.
            const auto hit = shown->hitTest(barRect.center());
            EXPECT_TRUE(hit && (hit == bar || hit->isDescendantOfView(bar.get())))
                << (hit ? platform::typeName(typeid(*hit)) + " at " + onScreen(*hit).description()
                        : "nothing");
            shown.reset();
            advance();
        }
    }
}

}  // namespace
