/*
 * Ties the paging keys to members that keep the JSON as it arrived, so a page_size of "20" stays
 * text.
 */
#include "app/gateway/model/KibPage.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibPage::keyTable() const {
    constexpr auto sent = ModelKeyTable::kSent;
    // Built on the first call, then shared by all KibPage objects.
    static const ModelKeyTable table = ModelKeyTable("KibPage")
                                           .key("page_size", &KibPage::page_size_, sent)
                                           .key("current_page", &KibPage::current_page_, sent)
                                           .key("total_size", &KibPage::total_size_, sent)
                                           .key("total_page", &KibPage::total_page_);
    return table;
}
