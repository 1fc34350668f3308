#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/RootTemplateViewController.h"
#include "app/gateway/OrvHTTPRequest.h"

class KibAttachment;

// The base of the community's topic pages: a video attachment plays in the movie player once
// its playable address has been looked up; every other attachment goes to the page chain's
// viewer (photos in the browser, documents in the preview).
class ZoneTopicTemplateViewController : public RootTemplateViewController {
  public:
    static constexpr const char* kConvertingText = "正在转码中，请稍后播放";
    static constexpr const char* kVideoType = "video_dax";

    void showAttachments(const std::vector<std::shared_ptr<KibAttachment>>& attachments,
                         std::size_t index);
    // Looks the video up; an address that is a URL plays full screen, none tells that the
    // video is still being converted, and a failed look-up shows nothing.
    void getResourceInfo(const std::optional<std::string>& resourceId);
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<OrvHTTPRequest>& getResourceInfoRequest() const {
        return getResourceInfoRequest_;
    }

  protected:
    virtual void presentMoviePlayerWithURL(const std::string& address);

  private:
    std::shared_ptr<OrvHTTPRequest> getResourceInfoRequest_;
};
