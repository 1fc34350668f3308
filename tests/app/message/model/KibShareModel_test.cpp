/*
 * Checks that setValue_forGlobal writes a page global into exactly one field of KibShareModel and
 * refuses names it does not know. The table of names and getters is compared with pageGlobals() by
 * index, so both the content and the order of that list are fixed here.
 */
#include "app/message/model/KibShareModel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(KibShareModelTest, EachPageGlobalFillsItsOwnFieldInTheReadingOrder) {
    using Getter = const std::string& (KibShareModel::*)() const;
    struct Expected {
        const char* global;
        Getter field;
    };
    const Expected expected[] = {
        {"orvapp_share_title", &KibShareModel::title},
        {"orvapp_share_link", &KibShareModel::link},
        {"orvapp_share_img", &KibShareModel::img},
        {"orvapp_share_desc", &KibShareModel::articleDesc},
        {"orvapp_share_editer", &KibShareModel::articleEditor},
        {"orvapp_file_downloadlink", &KibShareModel::fileDownloadLink},
        {"orvapp_file_name", &KibShareModel::fileName},
        {"orvapp_article_title", &KibShareModel::articleTitle},
        {"orvapp_leavepage_callback", &KibShareModel::leavePage_callback},
    };
    const auto& globals = KibShareModel::pageGlobals();
    // Must hold before the loop, because the same index is used in both lists.
    ASSERT_EQ(globals.size(), std::size(expected));
    for (std::size_t i = 0; i < globals.size(); ++i) {
        SCOPED_TRACE(expected[i].global);
        EXPECT_STREQ(globals[i].name, expected[i].global);
        // A fresh model for each global keeps values set earlier from hiding a write to the wrong
        // field.
        KibShareModel model;
        const std::string value = std::string("value of ") + expected[i].global;
        ASSERT_TRUE(model.setValue_forGlobal(value, expected[i].global));
        // Only its own field changed.
        for (const auto& other : expected) {
            // Comparing the member pointers picks the one getter that should return the value; the
            // other eight must still be empty.
            EXPECT_EQ((model.*other.field)(), other.field == expected[i].field ? value : "");
        }
    }
}

TEST(KibShareModelTest, AnyOtherNameChangesNothing) {
    KibShareModel model;
    model.setTitle("kept");
    // Names must match exactly: a prefix, another case, the bare field name and a trailing space
    // are all refused.
    for (const char* name :
         {"", "orvapp_share", "ORVAPP_SHARE_TITLE", "title", "orvapp_share_title "}) {
        EXPECT_FALSE(model.setValue_forGlobal("x", name)) << name;
    }
    EXPECT_EQ(model.title(), "kept");
}

}  // namespace
