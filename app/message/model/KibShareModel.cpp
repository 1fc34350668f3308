/*
 * Matches the name of a page global against a fixed table and stores the text in the field paired
 * with it.
 */
#include "app/message/model/KibShareModel.h"

const std::array<KibShareModel::PageGlobal, 9>& KibShareModel::pageGlobals() {
    // The type fixes the size at nine: a tenth row would not compile, and a removed one would
    // leave a null name that the comparison in setValue_forGlobal cannot take.
    static const std::array<PageGlobal, 9> globals{{
        {"orvapp_share_title", &KibShareModel::title_},
        {"orvapp_share_link", &KibShareModel::link_},
        {"orvapp_share_img", &KibShareModel::img_},
        {"orvapp_share_desc", &KibShareModel::articleDesc_},
        {"orvapp_share_editer", &KibShareModel::articleEditor_},
        {"orvapp_file_downloadlink", &KibShareModel::fileDownloadLink_},
        {"orvapp_file_name", &KibShareModel::fileName_},
        {"orvapp_article_title", &KibShareModel::articleTitle_},
        {"orvapp_leavepage_callback", &KibShareModel::leavePage_callback_},
    }};
    return globals;
}

bool KibShareModel::setValue_forGlobal(std::string text, std::string_view global) {
    for (const auto& entry : pageGlobals()) {
        if (global == entry.name) {
            this->*entry.field = std::move(text);
            return true;
        }
    }
    return false;
}
