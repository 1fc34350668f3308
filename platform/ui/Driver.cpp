/*
 * Finds what the application shows and acts on it by text, tag, handle or position. Lookups run
 * through find, which lays out the windows with settle and then searches the view tree from the
 * front; a view found this way is tapped through tapView, while bar items, tabs, alerts, drawers
 * and web pages are asked directly. mainWindow and visiblePage decide which window and page count
 * as current, and the navigation, tab and drawer steps start from them. Nothing found is kept
 * between calls, so each step works on the screen as it is then.
 */
#include "platform/ui/Driver.h"

#include "platform/ui/DrawerController.h"

#include "platform/foundation/Utf16.h"
#include "platform/ui/AlertPresentation.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureDispatch.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/web/WebContentView.h"

namespace platform {

namespace {

constexpr auto driverDone = &DriverResult::done;
constexpr auto driverFailed = &DriverResult::failed;

// Front first: the last subview is drawn on top.
std::shared_ptr<View> search(const std::shared_ptr<View>& view,
                             const std::function<bool(const View&)>& matches) {
    // A hidden or transparent view rules out its whole subtree, so the search does not go into it.
    if (view->isHidden() || view->alpha() < 0.01) return nullptr;
    const auto& subs = view->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        if (auto found = search(*it, matches)) return found;
    }
    // The view itself comes after its subviews, so a match deep inside wins over a container that
    // matches too. isShown is asked last because it walks all the ancestors and converts
    // rectangles.
    return matches(*view) && Driver::isShown(*view) ? view : nullptr;
}

}  // namespace

std::string Driver::describe(const View& view) {
    // A report shows what the screen shows: a secure field's mask, not its text.
    auto* field = dynamic_cast<const TextField*>(&view);
    const std::string text = field && !field->text().empty() ? field->shownText() : textOf(view);
    return text.empty() ? "a view" : "\"" + text + "\"";
}

// May return null when there is no key window either. At equal levels a later window replaces the
// choice unless that choice is the key window: with A, B and C at one level and B key, A is taken
// first, B replaces it, and C does not replace B.
Window* Driver::mainWindow() const {
    auto& app = Application::sharedApplication();
    Window* top = nullptr;
    for (Window* w : app.windows()) {
        if (w->isHidden() || w->alpha() < 0.01 || w == app.alertWindow()) continue;
        const bool above = !top || w->windowLevel() > top->windowLevel() ||
                           (w->windowLevel() == top->windowLevel() && !top->isKeyWindow());
        if (above) top = w;
    }
    return top ? top : app.keyWindow();
}

// Goes down one container at a time until no rule applies. A presented controller is looked at
// first because it covers whatever its presenter holds. With a tab controller whose selected tab
// is a navigation stack, the loop passes through both and ends at the top page of the stack.
ViewController* Driver::visiblePage() const {
    Window* window = mainWindow();
    ViewController* page = window ? window->rootViewController().get() : nullptr;
    while (page) {
        if (auto presented = page->presentedViewController()) {
            page = presented.get();
        } else if (auto* tabs = dynamic_cast<TabBarController*>(page);
                   tabs && tabs->selectedViewController()) {
            page = tabs->selectedViewController();
        } else if (auto* nav = dynamic_cast<NavigationController*>(page);
                   nav && nav->topViewController()) {
            page = nav->topViewController();
        } else if (auto* drawer = dynamic_cast<DrawerController*>(page);
                   drawer && drawer->centerViewController()) {
            // Any side but Left picks the right controller here, including None; the test below
            // then falls back to the centre when no side is open or the open side has no
            // controller.
            const auto& side = drawer->openSide() == DrawerSide::Left
                                   ? drawer->leftDrawerViewController()
                                   : drawer->rightDrawerViewController();
            page = drawer->openSide() != DrawerSide::None && side
                       ? side.get()
                       : drawer->centerViewController().get();
        } else {
            break;
        }
    }
    return page;
}

NavigationController* Driver::visibleNavigationController() const {
    ViewController* page = visiblePage();
    return page ? page->navigationController() : nullptr;
}

AlertPresentation* Driver::topAlert() const {
    return Application::sharedApplication().topAlert();
}

// Lays out each window that is not hidden, the alert window included, and then the items of the
// visible navigation bar. It must not call find, findText or another method that settles, or the
// two would call each other without end; the lookups it uses only read the controllers.
void Driver::settle() const {
    for (Window* w : Application::sharedApplication().windows()) {
        if (w->isHidden()) continue;
        w->layoutAndDisplay();
    }
    if (auto* nav = visibleNavigationController()) nav->navigationBar().layoutItems();
}

// The first type that fits decides, and an empty field or text view reads as its placeholder.
// Other kinds of view give an empty string, which describe turns into "a view".
std::string Driver::textOf(const View& view) {
    if (auto* button = dynamic_cast<const Button*>(&view)) return button->currentTitle();
    if (auto* label = dynamic_cast<const Label*>(&view)) return label->text();
    if (auto* field = dynamic_cast<const TextField*>(&view))
        return field->text().empty() ? field->placeholder() : field->text();
    if (auto* text = dynamic_cast<const TextView*>(&view))
        return text->text().empty() ? text->placeholder() : text->text();
    return "";
}

namespace {

// The member pointer chooses which alpha is read, the set value for isShown or the one now on
// screen for isInSight; the rest of the test is shared. Each alpha is compared alone, not
// multiplied with those of the ancestors.
bool driverShows(const View& view, double (View::*alpha)() const) {
    Window* window = view.window();
    if (!window || window->isHidden()) return false;
    Rect visible = view.convertRect_toView(view.bounds(), nullptr);
    for (const View* v = &view; v; v = v->superviewPointer()) {
        if (v->isHidden() || (v->*alpha)() < 0.01) return false;
        // Only ancestors cut the rectangle, each in window coordinates. A row from y 460 to 504 in
        // a list that clips at 480 keeps 460 to 480 and so still counts as shown.
        if (v != &view && v->clipsToBounds())
            visible = visible.intersection(v->convertRect_toView(v->bounds(), nullptr));
    }
    // A view of no size still counts where it stands (a zero-size field takes typing).
    if (view.bounds().isEmpty()) return window->bounds().contains(visible.origin);
    return visible.intersects(window->bounds());
}

}  // namespace

bool Driver::isShown(const View& view) {
    return driverShows(view, &View::alpha);
}

bool Driver::isInSight(const View& view) {
    return driverShows(view, &View::presentationAlpha);
}

std::shared_ptr<View> Driver::find(const std::function<bool(const View&)>& matches) const {
    settle();
    auto& app = Application::sharedApplication();
    // While there is an alert window the search stays inside it, so views beneath an alert are not
    // found.
    Window* window = app.alertWindow() ? app.alertWindow() : mainWindow();
    auto root = window ? sharedFrom<View>(window) : nullptr;
    return root ? search(root, matches) : nullptr;
}

std::shared_ptr<View> Driver::findText(const std::string& text) const {
    return find([&](const View& v) { return textOf(v) == text; });
}

std::shared_ptr<View> Driver::findTag(long tag) const {
    return find([&](const View& v) { return v.tag() == tag; });
}

std::shared_ptr<View> Driver::findIdentifier(const std::string& identifier) const {
    return find([&](const View& v) { return v.accessibilityIdentifier() == identifier; });
}

// Tries the left items, then the right ones, then the tabs, and acts on the first that fits. A
// failure with an empty message means that nothing here has this name, and tap relies on that to
// go on looking; a failure with a message means the item was found but did nothing.
DriverResult Driver::tapBarItem(const std::string& text) {
    // "image:back" becomes "back" for comparing with picture names, while text without the prefix
    // is compared as it is.
    const std::string picture = text.starts_with("image:") ? text.substr(6) : text;
    auto* nav = visibleNavigationController();
    if (nav && !nav->isNavigationBarHidden() && nav->topViewController()) {
        auto& item = nav->topViewController()->navigationItem();
        for (const auto* list : {&item.leftBarButtonItems(), &item.rightBarButtonItems()}) {
            for (const auto& bar : *list) {
                if (const auto& custom = bar->customView()) {
                    // A custom view is reached by what the bar shows for it: its picture, its
                    // handle, or a control's title. The control itself takes the tap, since a
                    // title pulled by its insets may be drawn partly beside its frame.
                    const bool titled = dynamic_cast<const Control*>(custom.get()) &&
                                        !text.empty() && textOf(*custom) == text;
                    const bool named = titled || ScreenText::pictureNameOf(*custom) == picture ||
                                       (!ScreenText::handleOf(*custom).empty() &&
                                        "#" + ScreenText::handleOf(*custom) == text);
                    if (named) return tapView(custom);
                    continue;
                }
                // A picture name counts only for an item with no title, so an item that has one
                // answers to its title alone.
                const bool named =
                    bar->displayTitle() == text || (bar->displayTitle().empty() && bar->image() &&
                                                    bar->image()->description() == picture);
                if (!named) continue;
                return bar->sendAction() ? driverDone("tapped bar item " + text)
                                         : driverFailed("bar item " + text + " does nothing");
            }
        }
    }
    ViewController* page = visiblePage();
    TabBarController* tabs = page ? page->tabBarController() : nullptr;
    if (tabs && tabs->isTabBarShown()) {
        const auto items = tabs->tabBar().items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto& image = items[i]->image();
            // Unlike bar items, a tab with no title needs the "image:" prefix, so plain text does
            // not select a tab by its picture.
            const bool named = items[i]->title() == text ||
                               (items[i]->title().empty() && image && text.starts_with("image:") &&
                                image->description() == picture);
            if (named) return selectTab(static_cast<long>(i));
        }
    }
    return driverFailed("");
}

// Goes from the most specific target to the least and stops at the first that answers. With an
// alert up, its buttons come first and the bars are skipped; text that is no button is still
// looked for among the views.
DriverResult Driver::tap(const std::string& text) {
    if (AlertPresentation* alert = topAlert()) {
        if (alert->indexOfButton(text) >= 0) return answerAlert(text);
    } else if (auto result = tapBarItem(text); result.ok || !result.message.empty()) {
        return result;
    }
    auto view = findHandle(text);
    // A view that was found settles the matter, even if the tap then fails, so the caller learns
    // why it could not be tapped.
    if (view) return tapView(view);
    // A failure here is dropped, because the web page may still show the text.
    if (auto drawn = tapDrawnText(text); drawn.ok) return drawn;
    // What a web page shows to tap (a button, a link, an element a script made tappable).
    if (auto web = visibleWebView()) {
        auto result = web->tapElement(text);
        if (result.ok) return {true, result.message};
    }
    return driverFailed("nothing shows \"" + text + "\"");
}

DriverResult Driver::tapTag(long tag) {
    auto view = findTag(tag);
    if (!view) return driverFailed("nothing shown has the tag " + std::to_string(tag));
    return tapView(view);
}

DriverResult Driver::swipeBack(double distance) {
    settle();
    if (topAlert()) return driverFailed("an alert is up");
    Window* window = mainWindow();
    if (!window) return driverFailed("no window");
    if (Application::sharedApplication().isIgnoringInteractionEvents())
        return driverFailed("the application ignores touches now");
    const Rect bounds = window->bounds();
    const Point at{1, bounds.midY()};
    auto hit = sharedFrom<View>(window)->hitTest(at);
    if (!hit) return driverFailed("nothing at the left edge");
    // Zero or a negative distance means the full width: in a window 375 wide the finger starts at
    // x 1 and travels 374, ending at the right edge.
    const double across = distance > 0 ? distance : bounds.width() - at.x;
    const auto outcome =
        GestureDispatch::play({GestureRecognizer::Kind::EdgePan, 1, at, {across, 0}}, hit);
    if (outcome.recognized.empty()) return driverFailed("nothing takes a swipe from the edge");
    return driverDone("swiped from the edge (" + outcome.recognized.front()->kindName() + ")");
}

DriverResult Driver::type(const std::string& text) {
    auto& app = Application::sharedApplication();
    Window* key = app.keyWindow();
    auto* input = key ? dynamic_cast<TextInput*>(key->firstResponder()) : nullptr;
    if (!input) return driverFailed("no text input has the keyboard");
    // Holds the responder for the whole loop: inserting text can run code that removes the field,
    // and input is a bare pointer to it.
    auto keep = sharedFrom(key->firstResponder());
    auto* field = dynamic_cast<TextField*>(key->firstResponder());
    // The report must not give away a password, so it shows one asterisk for each UTF-16 unit. A
    // character outside the basic plane is one code point but two units, and gives two asterisks.
    const std::string shown =
        field && field->isSecureTextEntry() ? std::string(Utf16::length(text), '*') : text;
    for (const auto& cp : Utf16::codePoints(text)) {
        // Takes the whole code point, so that a character of several bytes is not split: "é" in
        // its single code point form goes in as one insertion of two bytes.
        input->insertText(std::string(text.substr(cp.byteOffset, cp.byteLength)));
        // The return key may take the keyboard away.
        if (!key->firstResponder() || dynamic_cast<TextInput*>(key->firstResponder()) != input)
            break;
    }
    return driverDone("typed " + shown);
}

DriverResult Driver::deleteBackward(int times) {
    Window* key = Application::sharedApplication().keyWindow();
    auto* input = key ? dynamic_cast<TextInput*>(key->firstResponder()) : nullptr;
    if (!input) return driverFailed("no text input has the keyboard");
    // With zero or a negative count nothing is deleted, and the result is still done.
    for (int i = 0; i < times; ++i) input->deleteBackward();
    return driverDone("deleted");
}

// Left bar items come before the back button, and the first usable one decides the result, even
// when it turns out disabled. A custom view that is not a control, or an item with no action, is
// passed over.
DriverResult Driver::back() {
    settle();
    if (topAlert()) return driverFailed("an alert is up");
    auto* nav = visibleNavigationController();
    if (!nav || !nav->topViewController()) return driverFailed("no navigation bar to go back in");
    auto& item = nav->topViewController()->navigationItem();
    for (const auto& bar : item.leftBarButtonItems()) {
        if (auto custom = bar->customView()) {
            auto* control = dynamic_cast<Control*>(custom.get());
            if (control) return tapView(custom);
        } else if (bar->hasAction()) {
            return bar->sendAction() ? driverDone("tapped the left bar item")
                                     : driverFailed("disabled");
        }
    }
    // The root of the stack has nothing beneath it, so a pop needs at least two controllers.
    if (item.hidesBackButton() || nav->viewControllers().size() < 2)
        return driverFailed("no back button");
    nav->popViewControllerAnimated(true);
    return driverDone("went back");
}

DriverResult Driver::selectTab(long index) {
    ViewController* page = visiblePage();
    TabBarController* tabs = page ? page->tabBarController() : nullptr;
    if (!tabs) return driverFailed("no tab bar");
    if (index < 0 || index >= static_cast<long>(tabs->tabBar().items().size()))
        return driverFailed("no tab " + std::to_string(index));
    // A tab its controller refuses was still tapped: such a tab opens a page of its own.
    return tabs->selectTabByUser(index) ? driverDone("selected tab " + std::to_string(index))
                                        : driverDone("tapped tab " + std::to_string(index) +
                                                     "; the tab bar stays where it was");
}

DriverResult Driver::answerAlert(const std::string& buttonTitle) {
    AlertPresentation* alert = topAlert();
    if (!alert) return driverFailed("no alert is up");
    // A negative index means no such button; a button that exists but refuses the press is
    // reported as disabled instead.
    const long index = alert->indexOfButton(buttonTitle);
    if (index < 0) return driverFailed("the alert has no button \"" + buttonTitle + "\"");
    return alert->pressButtonAtIndex(index)
               ? driverDone("answered " + buttonTitle)
               : driverFailed("the button \"" + buttonTitle + "\" is disabled");
}

std::string Driver::screen(ScreenDetail detail) const {
    settle();
    return ScreenText(*this, detail).text();
}

// Text is searched over the whole tree before pictures, so a matching text far back wins over a
// picture in front. A lone "#" is too short to be a handle and is looked up as plain text.
std::shared_ptr<View> Driver::findHandle(const std::string& handle) const {
    if (handle.size() > 1 && handle[0] == '#') {
        const std::string name = handle.substr(1);
        return find([&](const View& v) {
            return v.accessibilityIdentifier() == name ||
                   (v.tag() != 0 && std::to_string(v.tag()) == name);
        });
    }
    if (auto view = findText(handle)) return view;
    const std::string picture = handle.starts_with("image:") ? handle.substr(6) : handle;
    return find([&](const View& v) { return ScreenText::pictureNameOf(v) == picture; });
}

DrawerController* Driver::visibleDrawer() const {
    // Climbs from the visible page through its parents, so the nearest drawer around the page is
    // the one returned.
    for (ViewController* page = visiblePage(); page; page = page->parentViewController()) {
        if (auto* drawer = dynamic_cast<DrawerController*>(page)) return drawer;
    }
    return nullptr;
}

DriverResult Driver::openDrawer(DrawerSide side) {
    settle();
    DrawerController* drawer = visibleDrawer();
    if (!drawer) return driverFailed("no drawer on screen");
    if (drawer->openSide() != DrawerSide::None) return driverFailed("the drawer is open already");
    // The gestures are tried in this order and the first one the drawer accepts ends the loop, so
    // at most one takes effect.
    for (DrawerGesture g : {DrawerGesture::PanCenterView, DrawerGesture::BezelPanCenterView,
                            DrawerGesture::PanNavigationBar}) {
        if (drawer->performGesture(g, side)) return driverDone("opened the drawer");
    }
    return driverFailed("the drawer does not open that way");
}

DriverResult Driver::closeDrawer() {
    settle();
    DrawerController* drawer = visibleDrawer();
    if (!drawer) return driverFailed("no drawer on screen");
    if (drawer->openSide() == DrawerSide::None) return driverFailed("the drawer is closed");
    // When opening, the side passed is the one to reveal; closing is the opposite motion, so an
    // open left drawer is given Right.
    const DrawerSide towards =
        drawer->openSide() == DrawerSide::Left ? DrawerSide::Right : DrawerSide::Left;
    for (DrawerGesture g : {DrawerGesture::TapCenterView, DrawerGesture::PanCenterView,
                            DrawerGesture::TapNavigationBar, DrawerGesture::PanNavigationBar,
                            DrawerGesture::PanDrawerView}) {
        if (drawer->performGesture(g, towards)) return driverDone("closed the drawer");
    }
    return driverFailed("the drawer does not close that way");
}

std::shared_ptr<WebContentView> Driver::visibleWebView() const {
    auto view =
        find([](const View& v) { return dynamic_cast<const WebContentView*>(&v) != nullptr; });
    // The cast of a null pointer is null, so a screen with no web view needs no separate test.
    return std::dynamic_pointer_cast<WebContentView>(view);
}

DriverResult Driver::webFill(const std::string& field, const std::string& text) {
    auto web = visibleWebView();
    if (!web) return driverFailed("no web page is on screen");
    auto result = web->fillField(field, text);
    // The page's own message is handed on for success and failure alike, as in the two methods
    // below.
    return {result.ok, result.message};
}

DriverResult Driver::webSubmit(const std::string& form) {
    auto web = visibleWebView();
    if (!web) return driverFailed("no web page is on screen");
    // An empty name is passed on as it is, which leaves the choice of a form to the web view.
    auto result = web->submitForm(form);
    return {result.ok, result.message};
}

DriverResult Driver::webLink(const std::string& text) {
    auto web = visibleWebView();
    if (!web) return driverFailed("no web page is on screen");
    auto result = web->followLink(text);
    return {result.ok, result.message};
}

}  // namespace platform
