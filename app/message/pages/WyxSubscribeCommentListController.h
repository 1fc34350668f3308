/*
 * Describes a page that loads an article's comments into a table and sends new ones from an input
 * bar, with an emoji panel as a second way to type. The page is its own table data source, table
 * delegate and emoji delegate, so row queries and emoji taps come back to it. The article page
 * makes it, calls setCommented, then setArticleId, and pushes it last.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/composer/keyboard/JixEmojiView.h"
#include "app/framework/base/WyxTemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"

// Forward declarations are enough because the members are held by shared_ptr; code that calls into
// these types must include their headers.
class KibPage;
class KibTopic;
class WyxSubscribeDetailCommentView;
class WyxTemplateTableView;

// The comments on one article in the server's order, twenty a page, with the input bar always
// at the bottom. A comment sent here shows at once as the last row; the opener is told.
class WyxSubscribeCommentListController : public WyxTemplateViewController,
                                          public platform::TableViewDataSource,
                                          public platform::TableViewDelegate,
                                          public JixEmojiViewDelegate {
  public:
    using Topics = std::vector<std::shared_ptr<KibTopic>>;
    static constexpr const char* kClassName = "WyxSubscribeCommentListController";
    static constexpr const char* kTitle = "评论";
    static constexpr long kPageSize = 20;

    void initNav() override;
    void initData() override;
    void initView() override;
    void viewDidLoad() override;

    void setArticleId(const std::string& articleId);
    // The article page's callback adds one to its comment count per call, so it has to run once
    // for a comment that was sent and not at all for one that failed.
    void setCommented(std::function<void()> commented) { commented_ = std::move(commented); }
    void requestComments();
    void commentArticleWithContent(const std::string& content);
    void finishEditing();
    void hideCommentView();
    const std::shared_ptr<JixEmojiView>& emojiView();
    void emojiView_didEmojiClickedWithCode(JixEmojiView& view, const std::string& code,
                                           const std::string& url) override;
    void keyboardWillMoveFrom(double from, double to, double duration) override;

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;

    const std::string& articleId() const { return articleId_; }
    const Topics& topics() const { return topics_; }
    const std::shared_ptr<KibPage>& page() const { return page_; }
    const std::shared_ptr<WyxTemplateTableView>& tableView() const { return tableView_; }
    // Returns the member as it stands, null until a bar exists, unlike the article page's accessor
    // of the same name, which builds its bar on demand.
    const std::shared_ptr<WyxSubscribeDetailCommentView>& commentView() const {
        return commentView_;
    }

  private:
    void placeBar(double bottomOffset);

    std::string articleId_;
    // Empty until setCommented is called; calling an empty std::function throws, so test it first.
    std::function<void()> commented_;
    std::shared_ptr<KibPage> page_;
    Topics topics_;
    std::shared_ptr<WyxTemplateTableView> tableView_;
    std::shared_ptr<WyxSubscribeDetailCommentView> commentView_;
    std::shared_ptr<JixEmojiView> emojiView_;
};
