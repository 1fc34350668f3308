#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class Button;
}

class WyxStuSIgnTableHeadViewDelegate {
  public:
    virtual ~WyxStuSIgnTableHeadViewDelegate() = default;
    // The four fields' texts joined in order.
    virtual void stuSignTableHeadViewCertainBtnClicked(const std::string& code) = 0;
};

// Four one-character code fields and the confirm button. Each field hands its changes to the
// header, which puts the whole replacement into the field and moves the focus on (or back, for a
// deletion), so a paste stays in the field it went into.
class WyxStuSignTableHeadView : public platform::View, public platform::TextFieldDelegate {
  public:
    static constexpr const char* kConfirmTitle = "确认签到";
    WyxStuSignTableHeadView();
    void didCreate() override;

    void setDelegate(platform::WeakRef<WyxStuSIgnTableHeadViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void shouldEnableSignBtn(bool enable);
    void certainBtnClicked();
    std::string code() const;

    bool textField(platform::TextField& field, platform::Utf16Range range,
                   const std::string& replacement) override;

    const std::vector<std::shared_ptr<platform::TextField>>& tfs() const { return tfs_; }
    const std::shared_ptr<platform::Button>& certainBtn() const { return certainBtn_; }

  private:
    platform::WeakRef<WyxStuSIgnTableHeadViewDelegate> delegate_;
    std::shared_ptr<platform::View> codeContainerView_;
    std::vector<std::shared_ptr<platform::TextField>> tfs_;
    std::shared_ptr<platform::Button> certainBtn_;
};
