#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

// The owner of a social bar.
class KibSocialViewDelegate {
  public:
    virtual ~KibSocialViewDelegate() = default;
    // The item under the finger as it lifted from the bar.
    virtual void socialViewClickedAtIndex(long long index) {}
};

// The bar at the foot of a topic cell: praise and comment (and, in style 1, collect) counters,
// each an icon and a title that follows the user's own state and the count.
class KibSocialView : public platform::View {
  public:
    // Style 0: praise, comment; style 1: praise, comment, collect; any other: no items.
    KibSocialView(const platform::Rect& frame, int style,
                  platform::WeakRef<KibSocialViewDelegate> delegate);

    int socialViewStyle() const { return style_; }
    std::size_t numberOfItems() const { return titles_.size(); }
    void setDelegate(platform::WeakRef<KibSocialViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // A title is always made from the state's title and the count last given ("已赞(12)"), so
    // giving the state and the count in either order, or a count twice, shows the same text.
    // A count of 0 or none shows the plain title.
    void setIsPraised(bool praised);
    void setPraiseCount(const nlohmann::json& count);
    void setCommentCount(const nlohmann::json& count);
    // Only a bar with the collect item takes these.
    void setIsCollected(bool collected);
    void setCollectCount(const nlohmann::json& count);

    bool isPraised() const { return praised_; }
    bool isCollected() const { return collected_; }
    long long praiseCount() const { return counts_[0]; }
    long long commentCount() const { return counts_[1]; }
    long long collectCount() const { return counts_[2]; }
    const std::vector<std::shared_ptr<platform::Label>>& titleLabels() const { return labels_; }
    const std::vector<std::shared_ptr<platform::ImageView>>& iconImgViews() const { return icons_; }

    // A touch that ends over the bar reports the item under it; one that ends outside reports
    // nothing.
    void touchesEnded(const platform::Touches& touches) override;
    // The bar answers its touches itself, so a tap on it never selects the row it sits in.
    bool receiveTap() override { return true; }

  private:
    enum Item { kPraise = 0, kComment = 1, kCollect = 2 };
    void addItem(std::size_t index, double width, double height);
    void showItem(std::size_t item, bool active, const char* icon);
    void showTitle(std::size_t item);

    int style_;
    platform::WeakRef<KibSocialViewDelegate> delegate_;
    std::vector<std::string> titles_;
    std::vector<std::string> iconNames_;
    std::vector<std::string> changedTitles_;
    std::vector<std::shared_ptr<platform::ImageView>> icons_;
    std::vector<std::shared_ptr<platform::Label>> labels_;
    std::vector<bool> active_;
    long long counts_[3] = {0, 0, 0};
    bool praised_ = false;
    bool collected_ = false;
};
