// Both topic posting pages keep a text-only draft that could not go: offline the post ends at
// once with the network's words and the text stays on the page; once the network is back one
// "发布" posts it once, and a second tap while it runs sends nothing more.
#include <gtest/gtest.h>

#include "PostingPageFixture.h"
#include "app/community/posting/KibCreateTopicViewController.h"
#include "app/community/posting/ZoneCommonCreateTopicViewController.h"
#include "demo/gateway/CallGate.h"
#include "platform/net/Reachability.h"
#include "platform/ui/TextView.h"

namespace community::test {
namespace {

struct PostingPage {
    const char* name;
    const char* className;
    KibPageArguments arguments;
    const char* service;
    // Where the topic stands in the post's payload.
    std::size_t topicAt;
};

class ATextOnlyDraft : public PostingPageFixture,
                       public ::testing::WithParamInterface<PostingPage> {
  protected:
    static void setReachable(bool on) {
        platform::net::Reachability::shared()->setStatus(
            on ? platform::net::NetworkStatus::ReachableViaWiFi
               : platform::net::NetworkStatus::NotReachable);
    }
    std::vector<json> posts() { return sent(GetParam().service); }
};

TEST_P(ATextOnlyDraft, OfflineStaysWithTheNetworksWordsAndLaterPostsOnce) {
    const auto& kind = GetParam();
    auto page = open<KibTopicComposerViewController>(kind.className, kind.arguments);
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver.tapView(page->textView()));
    ASSERT_TRUE(driver.type("地铁里写好的一段话"));
    setReachable(false);
    tapPost(*page);
    advance();
    EXPECT_TRUE(posts().empty());
    ASSERT_FALSE(overlays().empty());
    EXPECT_EQ(overlays().back(), "网络连接不可用，请稍后重试 1.5s");
    EXPECT_TRUE(page->isRequestFinished());
    EXPECT_EQ(page->textView()->text(), "地铁里写好的一段话");
    EXPECT_EQ(nav->topViewController(), page.get());

    setReachable(true);
    gateway().gate().hold(kind.service, json::array());
    tapPost(*page);
    runUntil([&] { return gateway().gate().waiting() == 1; });
    tapPost(*page);
    EXPECT_FALSE(page->isRequestFinished());
    gateway().gate().release(kind.service);
    advance();
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(posts()[0][kind.topicAt]["content"], "地铁里写好的一段话");
    EXPECT_TRUE(page->isRequestFinished());
    EXPECT_TRUE(shown("发布成功 1.5s"));
}

INSTANTIATE_TEST_SUITE_P(
    PostingPages, ATextOnlyDraft,
    ::testing::Values(PostingPage{"CircleTopic",
                                  ZoneCommonCreateTopicViewController::kClassName,
                                  {{"circleId", "c1001"}, {"categoryId", nullptr}},
                                  "kib.v2.topic.post",
                                  3},
                      PostingPage{"ClassTopic",
                                  KibCreateTopicViewController::kClassName,
                                  {{"courseId", "c1001"}, {"topicRequestType", "96"}},
                                  "kib.topic.post",
                                  2}),
    [](const ::testing::TestParamInfo<PostingPage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace community::test
