// The pictures the circle records and the topics name are addresses the resource proxy serves:
// a circle's icon and blocks, a topic's pictures and a review's.
#include <set>

#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"

namespace demo::test {
namespace {

using nlohmann::json;

// Every picture address of the records: icons and block pictures by key, the pictures among
// attachments by their attachmentUrl.
void collectPictures(const json& value, std::set<std::string>& pictures) {
    if (value.is_array()) {
        for (const auto& item : value) collectPictures(item, pictures);
        return;
    }
    if (!value.is_object()) return;
    for (const char* key : {"iconUrl", "imgUrl"}) {
        if (value.contains(key) && value[key].is_string() && !value[key].get<std::string>().empty())
            pictures.insert(value[key].get<std::string>());
    }
    if (value.value("attachmentType", "") == "image")
        pictures.insert(value.value("attachmentUrl", std::string("(none)")));
    for (const auto& item : value) collectPictures(item, pictures);
}

class CirclePicturesTest : public SignedInDemoFixture {};

TEST_F(CirclePicturesTest, EveryPictureOfTheCirclesAndTheirTopicsIsServed) {
    const json page = {{"current_page", 1}, {"page_size", 45}};
    std::set<std::string> pictures;
    for (const auto& [circle, forum] : std::vector<std::pair<std::string, std::string>>{
             {"c1001", ""}, {"c1001", "f110"}, {"c2001", ""}}) {
        collectPictures(payloadOf("kib.v2.topic.train_forum_detail", {circle, forum, "10001"}),
                        pictures);
        collectPictures(
            payloadOf("kib.v2.topic.train_forum_special_list", {circle, forum, "10001", page}),
            pictures);
    }
    collectPictures(
        payloadOf("kib.v2.topic.topiclist", {"10001", "c1001", "", false, false, "", "", page}),
        pictures);
    collectPictures(payloadOf("kib.v2.topic.reviewlist_addtid", {"10001", "zt5001", "c1001", page}),
                    pictures);
    collectPictures(payloadOf("kib.topic.list", {"10001", "c1001", "96", page}), pictures);
    ASSERT_GT(pictures.size(), 10u);
    const std::string proxy = server_->site("resourceProxy")->address() + "/home/file/";
    auto files = client("resourceProxy");
    for (const auto& address : pictures) {
        ASSERT_EQ(address.rfind(proxy, 0), 0u) << address;
        auto got = files.Get(address.substr(server_->site("resourceProxy")->address().size()));
        ASSERT_TRUE(got) << address;
        EXPECT_EQ(got->status, 200) << address;
        EXPECT_EQ(got->get_header_value("Content-Type"), "image/png") << address;
    }
}

}  // namespace
}  // namespace demo::test
