#pragma once

#include "app/people/containers/WyxMineTwoListsController.h"

class WyxMineCommentsTopicController;
class WyxMineCommentsSubscribeController;

// "我的评论": the user's comments on topics on the left, on articles on the right; each list
// asks for its first page as the container is made.
class WyxMineCommentsController : public WyxMineTwoListsController {
  public:
    static constexpr const char* kClassName = "WyxMineCommentsController";

    std::shared_ptr<WyxMineCommentsTopicController> leftVC() const;
    std::shared_ptr<WyxMineCommentsSubscribeController> rightVC() const;

  protected:
    std::vector<std::string> titles() const override { return {}; }
    std::shared_ptr<platform::ViewController> makeLeftPage() override;
    std::shared_ptr<platform::ViewController> makeRightPage() override;
};
