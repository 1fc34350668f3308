#pragma once

#include <memory>

#include "app/framework/list/TemplateCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/WeakRef.h"

class KibAttachment;

namespace platform {
class Button;
class Label;
}  // namespace platform

// The owner of document rows; the button's operation is optional.
class KibDocCellDelegate {
  public:
    virtual ~KibDocCellDelegate() = default;
    virtual bool respondsToDownloadButton() const { return false; }
    virtual void docCellClickedDownloadButtonAtIndexPath(platform::IndexPath path) {}
};

// A document of a class board: a file icon, the file's name on as many lines as it needs and a
// button that reads "打开" once the user's file store has the file and "下载" before.
class KibDocCell : public TemplateCell {
  public:
    static constexpr const char* kIdentifier = "DocCell";
    static constexpr double kHeight = 50;
    static constexpr const char* kFileImage = "class_textbook_default_file";
    static constexpr const char* kButtonNormal = "class_textbook_bg_download_normal";
    static constexpr const char* kButtonPressed = "class_textbook_bg_download_press";
    static constexpr const char* kOpen = "打开";
    static constexpr const char* kDownload = "下载";
    static constexpr const char* kNoAttachment = "无附件";
    static constexpr const char* kUnknownAttachment = "未知附件";

    explicit KibDocCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                        std::string reuseIdentifier = kIdentifier);

    void setDelegate(platform::WeakRef<KibDocCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // None shows "无附件"; one without a file name "未知附件"; neither offers the button.
    void setAttachment(const std::shared_ptr<KibAttachment>& attachment, platform::IndexPath path);

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Button>& downloadButton() const { return downloadButton_; }
    platform::IndexPath indexPath() const { return indexPath_; }

  private:
    void downloadButtonClicked();

    platform::WeakRef<KibDocCellDelegate> delegate_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Button> downloadButton_;
    platform::IndexPath indexPath_{0, 0};
};
