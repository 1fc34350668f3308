#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/course/players/WyxCourseContentBaseViewController.h"
#include "platform/ui/PhotoBrowser.h"

namespace platform {
class ImageView;
}

// The document player of a course item: the first page in the player area, every page in a
// full-screen page browser on a tap. The highest page seen is the progress, sent each time the
// browser closes.
class WyxCourseContentDocController : public WyxCourseContentBaseViewController,
                                      public platform::PhotoBrowserDelegate {
  public:
    static constexpr const char* kPageLabelFormat = "%lu / %lu页";

    WyxCourseContentDocController();
    ~WyxCourseContentDocController() override;

    void viewDidLoad() override;
    void setCourseDetail(std::shared_ptr<KibCourseDetail> detail) override;

    void configureKeys();
    void showDocs();
    void didDocDetailViewBackButtonClicked();

    std::size_t numberOfPhotosInPhotoBrowser(platform::PhotoBrowser& browser) override;
    std::shared_ptr<platform::PhotoBrowserPhoto> photoBrowser_photoAtIndex(
        platform::PhotoBrowser& browser, std::size_t index) override;
    std::optional<std::string> photoBrowser_titleForPhotoAtIndex(platform::PhotoBrowser& browser,
                                                                 std::size_t index) override;
    void photoBrowser_didDisplayPhotoAtIndex(platform::PhotoBrowser& browser,
                                             std::size_t index) override;

    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    const std::vector<std::string>& keys() const { return keys_; }
    std::int64_t currentMaxPage() const { return currentMaxPage_; }
    std::shared_ptr<platform::PhotoBrowser> browser() const { return browser_.lock(); }

  protected:
    // Behind the cover page.
    virtual platform::Color coverColor() const;

  private:
    std::string pageAddress(const std::string& key) const;
    std::shared_ptr<platform::PhotoBrowser> makeBrowser();

    std::shared_ptr<platform::ImageView> imageView_;
    std::vector<std::string> keys_;
    std::vector<std::shared_ptr<platform::PhotoBrowserPhoto>> photos_;
    std::int64_t currentMaxPage_ = 0;
    std::weak_ptr<platform::PhotoBrowser> browser_;
};
