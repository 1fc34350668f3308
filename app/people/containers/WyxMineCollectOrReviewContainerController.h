#pragma once

#include "app/people/containers/WyxMineTwoListsController.h"

class MineTopicViewController;
class WyxMineArticleViewController;

// "我的收藏" (type 1) or the things the user commented on (type 0): the user's topics of the
// type on the left, their articles of the type on the right. Neither list asks for anything
// until the type arrives; then both ask at once.
class WyxMineCollectOrReviewContainerController : public WyxMineTwoListsController {
  public:
    static constexpr const char* kClassName = "WyxMineCollectOrReviewContainerController";

    void setType(unsigned long type);
    unsigned long type() const { return type_; }
    std::shared_ptr<MineTopicViewController> leftVC() const;
    std::shared_ptr<WyxMineArticleViewController> rightVC() const;

  protected:
    std::vector<std::string> titles() const override { return {"话题", "消息"}; }
    std::shared_ptr<platform::ViewController> makeLeftPage() override;
    std::shared_ptr<platform::ViewController> makeRightPage() override;

  private:
    unsigned long type_ = 0;
};
