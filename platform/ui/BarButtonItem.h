/*
 * Holds what a bar needs to show one item and the action a tap runs. The templated factories fill
 * in the content and pass target and method to setAction, which wraps them in a handler;
 * sendAction later calls that handler. Setters only store values: no bar is told of a change here,
 * so a bar has to read the item again to see it.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Object.h"
#include "platform/ui/WeakRef.h"

namespace platform {

// A declaration is enough while the header only passes and stores shared_ptr<View>; code that uses
// the view itself must include View.h.
class View;

enum class BarButtonItemStyle { Plain = 0, Bordered, Done };

enum class BarButtonSystemItem {
    // Marks an item that is not a system item. It sits below zero because Done already takes 0;
    // the later values count up from there, so inserting one in the middle would renumber the rest
    // (FixedSpace is 6).
    None = -1,
    Done = 0,
    Cancel,
    Edit,
    Save,
    Add,
    FlexibleSpace,
    FixedSpace,
    Compose,
    Reply,
    Action,
    Organize,
    Bookmarks,
    Search,
    Refresh,
    Stop,
    Camera,
    Trash,
    Play,
    Pause,
    Rewind,
    FastForward,
    Undo,
    Redo,
};

// An item of a navigation bar or toolbar: a title, an image, a custom view, a system item or a
// fixed space of some width; its target is held weakly, as a control's is.
class BarButtonItem : public Object {
  public:
    using Handler = std::function<void(BarButtonItem& sender)>;

    BarButtonItem() = default;

    template <class T>
    static std::shared_ptr<BarButtonItem> withTitle(std::string title, BarButtonItemStyle style,
                                                    T* target, void (T::*action)()) {
        auto item = std::make_shared<BarButtonItem>();
        item->title_ = std::move(title);
        item->style_ = style;
        item->setAction(target, action);
        return item;
    }
    template <class T>
    static std::shared_ptr<BarButtonItem> withImage(std::shared_ptr<const Image> image,
                                                    BarButtonItemStyle style, T* target,
                                                    void (T::*action)()) {
        auto item = std::make_shared<BarButtonItem>();
        item->image_ = std::move(image);
        item->style_ = style;
        item->setAction(target, action);
        return item;
    }
    // Leaves title_ empty, so displayTitle falls through to the system item's text.
    template <class T>
    static std::shared_ptr<BarButtonItem> withSystemItem(BarButtonSystemItem system, T* target,
                                                         void (T::*action)()) {
        auto item = std::make_shared<BarButtonItem>();
        item->system_ = system;
        item->setAction(target, action);
        return item;
    }
    static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);
    // A fixed space (negative widths pull the next item outwards).
    static std::shared_ptr<BarButtonItem> fixedSpace(double width);

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    // The title, or the platform's text of a system item ("取消" for Cancel …).
    std::string displayTitle() const;
    const std::shared_ptr<const Image>& image() const { return image_; }
    void setImage(std::shared_ptr<const Image> image) { image_ = std::move(image); }
    BarButtonItemStyle style() const { return style_; }
    void setStyle(BarButtonItemStyle style) { style_ = style; }
    BarButtonSystemItem systemItem() const { return system_; }
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view) { customView_ = std::move(view); }
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    std::optional<Color> tintColor() const { return tint_; }
    void setTintColor(std::optional<Color> color) { tint_ = color; }
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }

    // Replaces any earlier handler. A null target or action returns early and keeps the handler as
    // it was, so a factory given a null target yields an item without an action.
    template <class T>
    void setAction(T* target, void (T::*action)()) {
        if (!target || !action) return;
        WeakRef<T> ref(target);
        // The lambda captures the weak reference, not the raw pointer, and locks it on each tap:
        // the item doesn't keep its target alive, and once the target is gone the call does
        // nothing.
        handler_ = [ref, action](BarButtonItem&) {
            if (auto t = ref.lock()) ((*t).*action)();
        };
    }
    void setHandler(Handler handler) { handler_ = std::move(handler); }
    // Tells whether a handler is set, not whether its target still lives; the handler stays in
    // place after the target goes.
    bool hasAction() const { return static_cast<bool>(handler_); }
    // What a tap does: runs the action while enabled. A custom view's own controls act instead.
    bool sendAction();

  private:
    std::string title_;
    std::shared_ptr<const Image> image_;
    BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
    BarButtonSystemItem system_ = BarButtonSystemItem::None;
    std::shared_ptr<View> customView_;
    double width_ = 0;
    bool enabled_ = true;
    // Unset means the item has no tint of its own.
    std::optional<Color> tint_;
    long tag_ = 0;
    Handler handler_;
};

}  // namespace platform
