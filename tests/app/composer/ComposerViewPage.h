#pragma once

#include <memory>

#include "app/framework/controls/ControlsPage.h"
#include "platform/ui/Image.h"

// The small controls' page, for the composer's views to be shown on and driven, with the
// pictures they name registered.
class ComposerViewPageTest : public ControlsPageTest {
  protected:
    void SetUp() override {
        ControlsPageTest::SetUp();
        for (const char* name :
             {"tag_praise_normal", "tag_praise_press", "tag_comments", "tag_collect_normal",
              "tag_collect_press", "tag_dotted_line", "default_photo_man", "attachment_isExist",
              "attachment_voice", "attachment_voice_playing", "attachment_doc", "attachment_video",
              "attachment_audio", "attachment_image", "share_wx", "share_wx_f", "share_corvin",
              "share_corvin_f"})
            platform::Image::registerNamedImage(name, {20, 20});
    }
    template <class V>
    std::shared_ptr<V> shown(std::shared_ptr<V> view) {
        page->view()->addSubview(view);
        loop().runUntilIdle();
        return view;
    }
};
