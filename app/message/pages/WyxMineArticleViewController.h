#pragma once

#include <memory>

#include "app/message/pages/WyxSubscribeHistoryViewController.h"

// The articles the user collected, for the mine tab's collections: the history's rows and row
// handling over "kib.v2.topic.mycollectlistbytype", ten a page. Nothing is asked before the list
// type arrives.
class WyxMineArticleViewController : public WyxSubscribeHistoryViewController {
  public:
    static constexpr const char* kClassName = "WyxMineArticleViewController";
    static constexpr unsigned long kCollected = 1;
    static constexpr long kArticlePageSize = 10;

    void viewDidLoad() override;
    void setType(unsigned long type);
    unsigned long type() const { return type_; }
    void getArticles() override;
    const std::shared_ptr<KibPage>& articlePage() const { return articlePage_; }

  private:
    unsigned long type_ = 0;
    bool typed_ = false;
    std::shared_ptr<KibPage> articlePage_;
};
