// Pages fit the space the navigation and tab bars leave them, however they are shown: a bar at
// a page's foot ends at the page's bottom on screen and takes a tap, the list ends where the bar
// begins, and a page's list, scroll area or web view ends at its foot, above a tab bar.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/community/board/KibTopicDetailViewController.h"
#include "app/community/board/KibTopicViewController.h"
#include "app/community/circle/WyxCircleHomeViewController.h"
#include "app/community/circle/WyxSubjectHomeController.h"
#include "app/community/detail/ZoneCommonTopicDetailViewController.h"
#include "app/community/pages/ZoneTopicViewController.h"
#include "app/community/posting/docs/ZoneCommonCreateTopicDocListViewController.h"
#include "app/composer/KibVoiceInputView.h"
#include "app/composer/input/JixInputView.h"
#include "app/enrolment/KibSignUpViewController.h"
#include "app/enrolment/attendance/AdminSignMainController.h"
#include "app/evaluation/student/KibAppraiseViewController.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/framework/navigation/JixNavigationController.h"
#include "app/framework/web/TemplateWebView.h"
#include "app/framework/web/WyxProgressWebView.h"
#include "app/framework/web/WyxTemplateWebViewController.h"
#include "app/framework/web/ZoneHomePageImgViewController.h"
#include "app/message/pages/KibAdminMsgListViewController.h"
#include "app/message/pages/KibAnnounceMsgViewController.h"
#include "app/people/alumni/KibAlumniDetailViewController.h"
#include "app/people/alumni/KibAlumniViewController.h"
#include "app/people/card/KibCardViewController.h"
#include "app/people/card/KibEditCardViewController.h"
#include "app/people/downloads/KibClearCacheViewController.h"
#include "app/session/files/KibFileManager.h"
#include "app/support/RootPageFixture.h"
#include "app/training/album/KibCertificationViewController.h"
#include "app/training/album/KibPhotoViewController.h"
#include "app/training/detail/KibClassDetailViewController.h"
#include "app/training/docs/KibDocViewController.h"
#include "app/training/older/KibClassListViewController.h"
#include "app/training/schedule/KibScheduleViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/web/WKWebView.h"
#include "platform/web/WebView.h"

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
    // Where the screen stops being the page's: the top of a shown tab bar, else the window's foot.
    double visibleBottom() const {
        auto* tabs = dynamic_cast<platform::TabBarController*>(shown->rootViewController().get());
        if (tabs && !tabs->tabBar().isHidden()) return onScreen(tabs->tabBar()).minY();
        return shown->bounds().maxY();
    }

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
    // The board's voice bar keeps 4 points of the page below it.
    {"class board",
     []() -> std::shared_ptr<ViewController> {
         auto page = platform::make<KibTopicViewController>();
         page->setTopicRequestType("96");
         return page;
     },
     [](ViewController& p) -> std::shared_ptr<View> {
         return as<KibTopicViewController>(p).topicTable();
     },
     [](ViewController& p) -> std::shared_ptr<View> {
         return as<KibTopicViewController>(p).voiceInputView();
     },
     KibTopicViewController::kBarHeight},
    // The two document lists' tool bars keep 4 points of the page below them.
    {"documents to attach",
     [] { return platform::make<ZoneCommonCreateTopicDocListViewController>(); },
     [](ViewController& p) -> std::shared_ptr<View> {
         return as<ZoneCommonCreateTopicDocListViewController>(p).tableView();
     },
     [](ViewController& p) -> std::shared_ptr<View> {
         return as<ZoneCommonCreateTopicDocListViewController>(p).toolView();
     },
     ZoneCommonCreateTopicDocListViewController::kToolBarRoom},
    {"downloads",
     []() -> std::shared_ptr<ViewController> {
         // With nothing downloaded the page's empty notice covers it, tool bar and all.
         if (const auto folder = KibFileManager::sharedInstence()->documentPath())
             std::ofstream(*folder + "/notes.pdf", std::ios::binary) << "document";
         return platform::make<KibClearCacheViewController>();
     },
     [](ViewController& p) -> std::shared_ptr<View> {
         return as<KibClearCacheViewController>(p).tableView();
     },
     [](ViewController& p) -> std::shared_ptr<View> {
         return as<KibClearCacheViewController>(p).toolView();
     },
     48},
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

// Pages whose list, scroll area or web view fills the page below the navigation bar.
struct FilledPage {
    const char* name;
    std::function<std::shared_ptr<ViewController>()> make;
    std::function<std::shared_ptr<View>(ViewController&)> area;
    // What the page leaves free below its area.
    double footGap = 0;
};

// The page's first list or scroll area.
std::shared_ptr<View> pageFitScrollArea(ViewController& page) {
    for (const auto& sub : page.view()->subviews())
        if (std::dynamic_pointer_cast<platform::ScrollView>(sub)) return sub;
    return nullptr;
}

template <class Page>
FilledPage filled(const char* name, std::function<std::shared_ptr<View>(Page&)> area,
                  double footGap = 0) {
    return {name, [] { return platform::make<Page>(); },
            [area](ViewController& page) { return area(as<Page>(page)); }, footGap};
}

template <class Page>
FilledPage filledByList(const char* name) {
    return {name, [] { return platform::make<Page>(); }, pageFitScrollArea};
}

const FilledPage kFilledPages[] = {
    filledByList<AdminSignMainController>("administrator sign-in home"),
    filledByList<KibClassDetailViewController>("class details"),
    filled<KibCertificationViewController>(
        "certificate", [](auto& p) -> std::shared_ptr<View> { return p.certificationButton(); }),
    filled<KibPhotoViewController>("class album",
                                   [](auto& p) -> std::shared_ptr<View> { return p.photoTable(); }),
    filled<KibScheduleViewController>(
        "class schedule", [](auto& p) -> std::shared_ptr<View> { return p.scheduleTable(); }),
    filled<KibDocViewController>("class documents",
                                 [](auto& p) -> std::shared_ptr<View> { return p.docTable(); }),
    filled<KibClassListViewController>(
        "older class list", [](auto& p) -> std::shared_ptr<View> { return p.courseTable(); }),
    filled<KibSignUpViewController>("enrolment web page",
                                    [](auto& p) -> std::shared_ptr<View> { return p.webView(); }),
    filled<KibAdminMsgListViewController>(
        "administrator messages",
        [](auto& p) -> std::shared_ptr<View> { return p.messageTable(); }),
    filled<KibAlumniDetailViewController>(
        "alumnus", [](auto& p) -> std::shared_ptr<View> { return p.scrollView(); }),
    filled<KibAppraiseViewController>("class assessment",
                                      [](auto& p) -> std::shared_ptr<View> { return p.webView(); }),
    filled<KibEditCardViewController>(
        "card editor", [](auto& p) -> std::shared_ptr<View> { return p.cardTable(); }),
    filledByList<KibCardViewController>("card"),
    // The alumni list keeps 4 points free under it, as it stood under the navigation bar.
    filled<KibAlumniViewController>(
        "alumni", [](auto& p) -> std::shared_ptr<View> { return p.table(); }, 4),
    filled<WyxTemplateWebViewController>(
        "web page", [](auto& p) -> std::shared_ptr<View> { return p.templateWebView(); }),
    filled<ZoneHomePageImgViewController>(
        "app-wide web page", [](auto& p) -> std::shared_ptr<View> { return p.wkWebView(); }),
    filled<ZoneTopicViewController>(
        "circle topics", [](auto& p) -> std::shared_ptr<View> { return p.containerView(); }),
    filled<WyxCircleHomeViewController>(
        "circle home", [](auto& p) -> std::shared_ptr<View> { return p.tableView(); }),
    filled<WyxSubjectHomeController>(
        "subjects", [](auto& p) -> std::shared_ptr<View> { return p.tableView(); }),
};

TEST_F(KibAppPageFitTest, EveryFilledPageEndsAtThePageBottomAboveATabBar) {
    for (const auto& presentation : kPresentations) {
        for (const auto& page : kFilledPages) {
            SCOPED_TRACE(std::string(page.name) + ", " + presentation.name);
            auto made = page.make();
            showIn(presentation.wrap(made));
            const auto area = page.area(*made);
            ASSERT_TRUE(area);
            const Rect pageRect = onScreen(*made->view());
            const Rect areaRect = onScreen(*area);
            EXPECT_EQ(areaRect.maxY(), pageRect.maxY() - page.footGap);
            EXPECT_GE(areaRect.minY(), pageRect.minY());
            EXPECT_LE(areaRect.maxY(), visibleBottom());
            EXPECT_LE(areaRect.maxX(), pageRect.maxX());
            shown.reset();
            advance();
        }
    }
}

}  // namespace
