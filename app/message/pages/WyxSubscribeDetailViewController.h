/*
 * Shows one article and tells the page that opened it about praise and new comments through two
 * stored callbacks, both given an index path. The opener sets the path and the callbacks first and
 * the article id after them, as openArticle() of the history page does. The article, the title
 * view and the web view sit in shared pointers that start out null, so the getters can hand out
 * null until the page has filled them. The bottom bar is held weakly, so the page does not keep it
 * alive.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/composer/keyboard/JixEmojiView.h"
#include "app/framework/base/WyxTemplateViewController.h"
#include "app/message/article/WyxArticleSocialActions.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/web/WebView.h"

// Forward declarations are enough because the class uses these types through smart pointers and
// references. A source that calls into one of them has to include its header.
class KibShareModel;
class WyxShareOperations;
class WyxSubscribeDetailBottomView;
class WyxSubscribeDetailCommentView;
class WyxSubscribeDetailTitleView;
class WyxSubscription;
class WyxTitleWebView;

// One subscription article: its title view, the article in a web view built from the app's
// template (or a link article's own page), and the bottom bar with the comment entry, the
// comment count and collecting. Praise comes from inside the article's page; the share button
// shares to the messengers and downloads the attachment the page declares. Every opening
// fetches the article again; nothing is stored.
class WyxSubscribeDetailViewController : public WyxTemplateViewController,
                                         public platform::WebViewDelegate,
                                         public virtual platform::ScrollViewDelegate,
                                         public JixEmojiViewDelegate {
  public:
    using Praise = std::function<void(platform::IndexPath path, bool praised)>;
    using Comment = std::function<void(platform::IndexPath path)>;
    static constexpr const char* kClassName = "WyxSubscribeDetailViewController";
    static constexpr const char* kBusy = "请稍后";
    static constexpr const char* kCommented = "评论成功";
    static constexpr const char* kCommentFailed = "评论失败，请重试";
    static constexpr double kBarHeight = 50;
    static constexpr double kEmojiHeight = 216;
    static constexpr double kBars = 64;

    ~WyxSubscribeDetailViewController() override;
    void initNav() override;
    void initView() override;
    void viewDidLoad() override;
    // Reloading runs the article request again rather than redrawing what the page already holds.
    void reloadData() override { requestArticleDetail(); }

    void setArticleId(const std::string& articleId);
    // Names the opener's row at the time of opening. The row can move while this page is open,
    // which is why the history page ignores the path it gets back and captures the article itself.
    void setIndexPath(platform::IndexPath path) { indexPath_ = path; }
    // The history page adds one to the vote count on true and takes one off on false, so this has
    // to be called once per real change; a repeated call would make the count drift.
    void setPraise(Praise praise) { praise_ = std::move(praise); }
    // The history page adds one to the comment count at every call, so one call stands for one new
    // comment.
    void setComment(Comment comment) { comment_ = std::move(comment); }
    // Empty when the opener set no callback. Calling an empty std::function throws
    // std::bad_function_call, so test it first.
    const Praise& praise() const { return praise_; }
    const Comment& comment() const { return comment_; }
    void requestArticleDetail();
    void combineHtmlContentAndLoad();
    void configureView();
    void setShareModel(std::shared_ptr<KibShareModel> model);

    // The returned bool decides whether the web view goes on with the request. firstLoad_ is what
    // sets the opening page apart from later ones.
    bool webView_shouldStartLoadWithRequest(platform::WebView& webView,
                                            const platform::URLRequest& request,
                                            platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;

    void handlePraiseWithIndexPath();
    void handleCollectReq();
    void updateCommentNum();
    void openCommentList();

    // Comments on the page (WyxSubscribeDetailViewController+Comment.cpp).
    const std::shared_ptr<WyxSubscribeDetailCommentView>& commentView();
    const std::shared_ptr<JixEmojiView>& emojiView();
    void commentArticleWithContent(const std::string& content);
    void hideCommentView();
    void emojiView_didEmojiClickedWithCode(JixEmojiView& view, const std::string& code,
                                           const std::string& url) override;
    void keyboardWillMoveFrom(double from, double to, double duration) override;

    // Sharing and the download (WyxSubscribeDetailViewController+Share.cpp).
    void shareBtnClicked();
    void shareToWeChat(long scene);
    void shareToCorVin(long index);
    void reportSharedArticle();
    void downloadAttachment();
    WyxShareOperations& sharing();

    const std::string& articleId() const { return articleId_; }
    // Null on a page that holds no article yet.
    const std::shared_ptr<WyxSubscription>& subscription() const { return subscription_; }
    const std::shared_ptr<WyxTitleWebView>& webView() const { return webView_; }
    const std::shared_ptr<WyxSubscribeDetailTitleView>& titleView() const { return titleView_; }
    double titleViewHeight() const { return titleViewHeight_; }
    const std::shared_ptr<KibShareModel>& shareModel() const { return shareModel_; }
    // Gives a strong pointer for the moment of use, or null once the bar is gone, so the result
    // needs a check each time.
    std::shared_ptr<WyxSubscribeDetailBottomView> bottomView() const { return bottomView_.lock(); }
    // Looks at the field itself, so asking does not go through commentView().
    bool hasCommentView() const { return commentView_ != nullptr; }

  private:
    void pushWebPage(const std::string& address);
    void routeAppLink(const std::string& address);
    void placeCommentBar(double bottomOffset);

    std::string articleId_;
    // Value-initialised, so a page opened without setIndexPath() still has a default path to
    // report.
    platform::IndexPath indexPath_{};
    Praise praise_;
    Comment comment_;
    std::shared_ptr<WyxTitleWebView> webView_;
    std::shared_ptr<WyxSubscription> subscription_;
    std::shared_ptr<WyxSubscribeDetailTitleView> titleView_;
    double titleViewHeight_ = 0;
    std::shared_ptr<KibShareModel> shareModel_;
    std::shared_ptr<WyxShareOperations> sharing_;
    std::shared_ptr<WyxSubscribeDetailCommentView> commentView_;
    std::weak_ptr<WyxSubscribeDetailBottomView> bottomView_;
    std::shared_ptr<JixEmojiView> emojiView_;
    WyxArticleSocialActions actions_{true};
    // The first page of an opening loads whatever it is; later loads go through the rules.
    bool firstLoad_ = false;
};
