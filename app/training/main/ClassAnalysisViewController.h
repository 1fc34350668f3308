#pragma once

#include "app/framework/web/WyxTemplateWebViewController.h"

// A face-to-face class's user-analysis report from the community site, presented in its own
// navigation container; its close button takes the web page's back action (the page's history,
// then the stack, then the presentation).
class ClassAnalysisViewController : public WyxTemplateWebViewController {
  public:
    static constexpr const char* kCloseImage = "train_close";

    void initNav() override;
};
