#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/course/model/WyxRevCommentPaging.h"
#include "app/framework/base/WyxTemplateViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

class OrvRequestError;
class WyxRevClassComment;
class WyxRevClassComments;
class WyxTemplateTableView;

// What the discussion's comment lists share: a self-sizing list with a pull-down that asks from
// page 0 and a load-more footer, the paging of the comment services, the praise states asked
// over every loaded record, and the requests cancelled when the page goes.
class WyxCommentListPage : public WyxTemplateViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate {
  public:
    using Comments = std::vector<std::shared_ptr<WyxRevClassComment>>;
    static constexpr const char* kCommentImage = "comment";
    static constexpr const char* kCommentTitle = "评论";

    ~WyxCommentListPage() override;

    const std::shared_ptr<WyxTemplateTableView>& tableView() const { return tableView_; }
    const WyxRevCommentPaging& paging() const { return paging_; }

  protected:
    // The "评论" bar button that runs `action`.
    void addCommentButton(std::function<void()> action);
    void buildList(double estimatedRowHeight, std::function<void()> request);
    // Pulls down: the list will be asked again from page 0.
    void refresh();
    std::shared_ptr<KibPage> pageToAsk();
    // A reply taken into `list` by the paging rule (replaced while the header refreshes), the
    // footer ended accordingly; the page as read (empty for a reply that is no object).
    std::shared_ptr<WyxRevClassComments> takeReply(const KibHTTPEngine::Payload& payload,
                                                   Comments& list);
    void endLoading();
    // The signed-in user's praise marks over `comments`; nothing is asked for none.
    void askPraiseStates(const Comments& comments, std::function<void(const Comments&)> done,
                         std::function<void(const OrvRequestError&)> failed);
    void keep(OrvHTTPEngine::Request request);
    void cancelRequests();

  private:
    std::shared_ptr<WyxTemplateTableView> tableView_;
    WyxRevCommentPaging paging_;
    std::vector<OrvHTTPEngine::Request> requests_;
};
