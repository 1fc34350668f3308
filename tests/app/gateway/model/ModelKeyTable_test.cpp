/*
 * Checks how a subclass builds its key table on top of the base's. Replies enter through makeModel
 * or setValue, the table picks a member or a converter for each key, and dictionary() and
 * valueForKey() read the result back. Unknown keys are logged under the subclass's name.
 */
#include "app/gateway/model/ModelKeyTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/gateway/model/KibPage.h"
#include "app/support/LogCapture.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

// A subclass table: the base's keys, one replaced, one converted, one new.
class TestPage : public KibPage {
  protected:
    const ModelKeyTable& keyTable() const override {
        static const ModelKeyTable table =
            ModelKeyTable("TestPage", KibPage::keyTable())
                .key("total_page", &TestPage::pages_, ModelKeyTable::kSent)
                .convert<TestPage>(
                    "size_text",
                    [](TestPage& page, const json& value) {
                        // Other types leave the page size untouched. The leading "0" keeps
                        // std::stoi from throwing on text without digits: "" becomes "0" and gives
                        // 0, while "15" becomes "015" and gives 15 in base ten.
                        if (value.is_string())
                            page.setPage_size(std::stoi("0" + value.get<std::string>()));
                    })
                .key("flag", &TestPage::flag_, ModelKeyTable::kSentIfPresent);
        return table;
    }

    MODEL_PROPERTY(json, pages, Pages);
    MODEL_PROPERTY(json, flag, Flag);
};

TEST(ModelKeyTableTest, SubclassTablesExtendReplaceAndConvert) {
    LogCapture log;
    auto page = makeModel<TestPage>(
        json::parse(R"({"current_page":2,"total_page":7,"size_text":"15","other":1})"));
    EXPECT_EQ(page->current_page(), 2);
    EXPECT_EQ(page->page_size(), 15);
    EXPECT_EQ(page->pages(), 7);
    // The replaced key now fills pages_, so the base's own member stays null. The 7 is sent
    // because the new entry carries kSent.
    EXPECT_TRUE(page->total_page().is_null());
    EXPECT_EQ(page->dictionary(), json::parse(R"({"page_size":15,"current_page":2,
                                                  "total_size":null,"total_page":7})"));
    EXPECT_THAT(log.lines(), ElementsAre(LogCapture::error("key(TestPage.other) is not found")));
}

TEST(ModelKeyTableTest, SetValueAndValueForKeyGoThroughTheTable) {
    LogCapture log;
    TestPage page;
    page.setValue("x", "flag");
    page.setValue(3, "page_size");
    page.setValue(3, "nosuch");
    EXPECT_EQ(page.valueForKey("flag"), "x");
    EXPECT_EQ(page.valueForKey("page_size"), 3);
    EXPECT_TRUE(page.valueForKey("nosuch").is_null());
    // A converter only takes values in, so its key reads as null.
    EXPECT_TRUE(page.valueForKey("size_text").is_null());
    EXPECT_EQ(page.dictionary()["flag"], "x");
    // A single line is expected in total, so the reads that found nothing add none.
    EXPECT_THAT(log.texts(), ElementsAre("key(TestPage.nosuch) is not found"));
}

}  // namespace
