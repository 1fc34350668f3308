#pragma once

#include <memory>

#include "platform/foundation/Bundle.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

// The right bar button of the editing pages: a 40 × 28 button titled with the localized "Save"
// in white, its title shifted 10 points right.
struct KibSaveButton {
    template <class Page>
    static std::shared_ptr<platform::BarButtonItem> make(Page* page, void (Page::*action)()) {
        auto save = platform::Button::buttonWithType(platform::ButtonType::Custom);
        save->setFrame(platform::Rect{0, 0, 40, 28});
        save->setTitle(platform::Bundle::main().localizedStringForKey("Save", "Save"),
                       platform::control_state::Normal);
        save->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
        save->titleLabel()->setFont(platform::Font::systemFontOfSize(17));
        save->setTitleEdgeInsets({0, 10, 0, -10});
        save->addTarget(page, action, platform::control_events::TouchUpInside);
        return platform::BarButtonItem::withCustomView(save);
    }
};
