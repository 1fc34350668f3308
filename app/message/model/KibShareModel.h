#pragma once

#include <array>
#include <string>
#include <string_view>

// What a loaded page declares about sharing itself and about its attachment, read from nine
// script globals of the page. Every field is text; a global the page does not define leaves its
// field empty.
class KibShareModel {
  public:
    // One page global and the field it fills, in the order pages read them.
    struct PageGlobal {
        const char* name;
        std::string KibShareModel::*field;
    };
    static const std::array<PageGlobal, 9>& pageGlobals();

    // Fills the field the global names; false (nothing changed) for any other name.
    bool setValue_forGlobal(std::string text, std::string_view global);

    const std::string& title() const { return title_; }
    void setTitle(std::string value) { title_ = std::move(value); }
    const std::string& link() const { return link_; }
    void setLink(std::string value) { link_ = std::move(value); }
    const std::string& img() const { return img_; }
    void setImg(std::string value) { img_ = std::move(value); }
    const std::string& articleDesc() const { return articleDesc_; }
    void setArticleDesc(std::string value) { articleDesc_ = std::move(value); }
    const std::string& articleEditor() const { return articleEditor_; }
    void setArticleEditor(std::string value) { articleEditor_ = std::move(value); }
    const std::string& fileDownloadLink() const { return fileDownloadLink_; }
    void setFileDownloadLink(std::string value) { fileDownloadLink_ = std::move(value); }
    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string value) { fileName_ = std::move(value); }
    const std::string& articleTitle() const { return articleTitle_; }
    void setArticleTitle(std::string value) { articleTitle_ = std::move(value); }
    // The name of a script function the page wants called when the user leaves it.
    const std::string& leavePage_callback() const { return leavePage_callback_; }
    void setLeavePage_callback(std::string value) { leavePage_callback_ = std::move(value); }

  private:
    std::string title_;
    std::string link_;
    std::string img_;
    std::string articleDesc_;
    std::string articleEditor_;
    std::string fileDownloadLink_;
    std::string fileName_;
    std::string articleTitle_;
    std::string leavePage_callback_;
};
