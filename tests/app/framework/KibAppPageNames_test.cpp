// Pages opened by class name across subsystems: each name the app's code opens has a maker, or
// stands on the one list of pages not built yet, and a model reaches its page in the form its
// model reads.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/framework/KibPageRegistry.h"
#include "app/support/AppSourceLines.h"
#include "app/support/RootPageFixture.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/SharedInstances.h"

namespace {

// Opened by name today, made as placeholders until their subsystems build them. A page that
// gains a maker leaves this list.
const std::set<std::string> kNotBuiltYet = {};

// Page class names the code writes without opening them by name: the base page's log line, a
// card's layout.
const std::set<std::string> kNamedOnly = {"TemplateViewController", "WyxClassListTrainController"};

// Every quoted page class name in the app's sources, comments left out.
std::set<std::string> pageNamesInTheAppsCode() {
    const std::regex quoted("\"([A-Z][A-Za-z0-9]*Controller)\"");
    std::set<std::string> names;
    app_test::forEachAppSourceLineWith("Controller\"", [&](const std::string& line) {
        for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it) {
            names.insert((*it)[1]);
        }
    });
    return names;
}

class KibAppPageNamesTest : public testing::Test {
  protected:
    void TearDown() override { platform::SharedInstances::resetAll(); }
};

TEST_F(KibAppPageNamesTest, EveryPageTheAppOpensByNameHasAMakerOrIsNotBuiltYet) {
    const auto& registry = KibPageRegistry::shared();
    const auto names = pageNamesInTheAppsCode();
    ASSERT_GT(names.size(), 10u);
    for (const auto& name : names) {
        if (kNamedOnly.count(name)) continue;
        EXPECT_TRUE(registry.hasPage(name) || kNotBuiltYet.count(name))
            << name
            << " is opened by name but has no maker and is not on the list of pages "
               "not built yet";
    }
    // Each subsystem's own registrations reach the registry.
    for (const char* built : {"ZoneCertificationViewController", "KibJoinedCicleViewController",
                              "ZoneHomePageImgViewController", "ZoneGreatTopicViewController",
                              "SignupScanViewController", "MenusViewController"}) {
        EXPECT_TRUE(registry.hasPage(built)) << built;
    }
    for (const char* built : {"WyxSubscribeMessageViewController", "WyxSubscribeInfoViewController",
                              "WyxSubscribeListViewController"}) {
        EXPECT_TRUE(registry.hasPage(built)) << built;
    }
}

TEST_F(KibAppPageNamesTest, NoPageOnTheNotBuiltListHasAMaker) {
    for (const auto& name : kNotBuiltYet) {
        EXPECT_FALSE(KibPageRegistry::shared().hasPage(name))
            << name << " has a maker now: take it off the list of pages not built yet";
    }
}

}  // namespace

namespace gateway::test {
namespace {

using json = nlohmann::json;

class ScannedEnrolmentTest : public RootPageFixture {};

// The scanner hands the online enrolment page the class detail as the router does: the record
// WyxRevClassDetail reads, with the page that started the scan as the origin.
TEST_F(ScannedEnrolmentTest, TheOnlineEnrolmentPageGetsADetailItsModelReads) {
    scan("http://kib.example/trainingonline?id=o2004");
    const auto* record = KibPageRegistry::shared().recordOf(nav->topViewController());
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->className, "WyxOnlineEnrolInfoController");
    auto detail =
        makeModel<WyxRevClassDetail>(KibPageRegistry::argument(record->arguments, "classDetail"));
    EXPECT_EQ(detail->classId(), "o2004");
    EXPECT_EQ(record->links.origin.lock(), root);
}

}  // namespace
}  // namespace gateway::test
