/*
 * Writes what is on screen as lines of text. text() puts them together in a fixed order: window
 * level, navigation bar, drawer, page content, tabs, alerts, overlay. For the content, collect()
 * walks down the main window's views, lineOf() words each one by its type, and the lines carry
 * their positions so that sortLines() can put them in reading order. In Handles detail a table row
 * becomes one indented block, and lists_, which text() refills before the walk, gives the lists
 * their numbers.
 */
#include "platform/ui/ScreenText.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/TextReading.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertPresentation.h"
#include "platform/ui/Application.h"
#include "platform/ui/AttributedRuns.h"
#include "platform/ui/Button.h"
#include "platform/ui/Button_WebCache.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/DrawnText.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StarRatingView.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextAttachment.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/web/WebContentView.h"

namespace platform {

namespace {

// Keeps a text on one line of the output: "a\nb" reads "a / b". Carriage returns are dropped, so
// "\r\n" gives one separator as well.
std::string oneLine(std::string text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += " / ";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

// A text as it shows: an attachment reads as its picture's name in brackets.
std::string shownText(const std::optional<AttributedString>& attributed, const std::string& plain) {
    if (!attributed) return plain;
    std::string out;
    const auto texts = AttributedRuns::texts(*attributed);
    for (std::size_t k = 0; k < texts.size(); ++k) {
        // The texts and the runs share an index, so texts[k] is the text of runs()[k].
        const auto& run = attributed->runs()[k];
        if (const auto& attachment = run.attributes.attachment) {
            const auto& image = attachment->image();
            // One bracket for each unit of the run's length: two attachments held in one run still
            // read as two pictures.
            for (std::size_t i = 0; i < run.range.length; ++i)
                out += "[" + (image ? image->description() : std::string("image")) + "]";
            continue;
        }
        out += texts[k];
    }
    return out;
}

// A picture loaded by address reads as the address's file name, any other by its description.
std::string pictureText(const Image& shown, const std::shared_ptr<const Image>& loaded,
                        const std::string& url) {
    // The address names the picture only when the image shown is the very object that was loaded.
    // A placeholder shown while loading is another object and reads by its own description.
    if (&shown != loaded.get()) return shown.description();
    const auto path = url.substr(0, url.find_first_of("?#"));
    // "a/b/cat.png?x=1" loses its query and then its folders, leaving "cat.png". Without a slash
    // the search gives npos, and npos + 1 wraps to 0, so the whole path is kept.
    return path.substr(path.find_last_of('/') + 1);
}

// The layer value under which a mark drawn on a view says what it shows.
constexpr const char* kLayerLabelKey = "accessibilityLabel";

std::string buttonLine(const Button& button) {
    std::string title = button.currentTitle();
    std::string line;
    if (!title.empty()) {
        line = "[" + oneLine(title) + "]";
    } else if (auto picture = ScreenText::pictureNameOf(button); !picture.empty()) {
        line = "[image:" + picture + "]";
    } else {
        // With neither title nor picture the line is empty, whatever the state or marks, which
        // lets collect() fall back to the button's handle in Handles detail.
        return "";
    }
    if (button.isSelected()) line += " (selected)";
    if (!button.isEnabled()) line += " (disabled)";
    // A mark drawn on the button (a badge dot) reads as its layer's accessibility label.
    for (const auto& layer : button.layer().sublayers()) {
        auto label = layer->isHidden() ? std::nullopt : layer->valueForKey(kLayerLabelKey);
        if (label && !label->empty()) line += " (" + *label + ")";
    }
    return line;
}

std::string fieldLine(const TextField& field) {
    std::string line;
    if (field.text().empty()) {
        line = "<placeholder: " + field.placeholder() + ">";
    } else {
        line = "<" + field.shownText() + ">";
    }
    if (field.isFirstResponder()) line += " (focused)";
    return line;
}

std::string kindName(StatusOverlayKind kind) {
    switch (kind) {
        case StatusOverlayKind::Busy:
            return "busy";
        case StatusOverlayKind::Success:
            return "success";
        case StatusOverlayKind::Error:
            return "error";
        default:
            return "info";
    }
}

// A web page's lines: its title, then its text, fields and links as they read.
std::string webLines(const WebContentView& web) {
    std::string out;
    // The newline goes before a line and only once there is text, so the result has no trailing
    // newline; text() adds that itself.
    for (const auto& line : web.screenLines()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

std::string textViewLine(const TextView& view) {
    // The placeholder shows only if there is one and the text is empty. Otherwise the braces are
    // written even around nothing, so an empty text view still has a line.
    std::string line = view.text().empty() && !view.placeholder().empty()
                           ? "{placeholder: " + oneLine(view.placeholder()) + "}"
                           : "{" + oneLine(shownText(view.attributedText(), view.text())) + "}";
    if (view.isFirstResponder()) line += " (focused)";
    return line;
}

std::string switchLine(const Switch& toggle, ScreenDetail detail) {
    const std::string state = toggle.isOn() ? "on" : "off";
    return detail == ScreenDetail::Handles ? "[switch " + state + "]" : "switch " + state;
}

// The table a cell is a row of, and its index path there.
std::optional<IndexPath> rowOf(const View& view) {
    auto* cell = dynamic_cast<const TableViewCell*>(&view);
    if (!cell) return std::nullopt;
    // The nearest table above the cell decides, which matters when one table sits inside another.
    // A cell outside a table gives nullopt, and collect() then treats it as an ordinary view.
    for (View* v = view.superviewPointer(); v; v = v->superviewPointer()) {
        if (auto* table = dynamic_cast<TableView*>(v)) return table->indexPathForCell(*cell);
    }
    return std::nullopt;
}

}  // namespace

std::string ScreenText::pictureNameOf(const View& view) {
    auto* button = dynamic_cast<const Button*>(&view);
    // A title already names the button, so its picture is left out.
    if (!button || !button->currentTitle().empty()) return "";
    if (auto image = button->currentImage()) {
        // The loaded image and its address are looked up for the normal state even if the button
        // is in another. An image that belongs to another state then fails the identity test in
        // pictureText() and reads by its description.
        const auto normal = control_state::Normal;
        return pictureText(*image, Button_WebCache::loadedImageForState(*button, normal),
                           Button_WebCache::imageURLForState(*button, normal));
    }
    if (auto background = button->currentBackgroundImage()) return background->description();
    return "";
}

std::string ScreenText::handleOf(const View& view) {
    // The identifier wins over the tag, and a tag of 0 counts as no handle.
    if (!view.accessibilityIdentifier().empty()) return view.accessibilityIdentifier();
    return view.tag() != 0 ? std::to_string(view.tag()) : "";
}

std::string ScreenText::lineOf(const View& view) {
    // The first matching type decides, so the order matters where one type derives from another.
    // Most branches return even when their line is empty: an empty label gives "" and is not tried
    // as drawn text. Only chooserLine() with an empty answer lets the later checks run.
    if (auto* web = dynamic_cast<const WebContentView*>(&view)) return webLines(*web);
    if (auto* button = dynamic_cast<const Button*>(&view)) return buttonLine(*button);
    if (auto* label = dynamic_cast<const Label*>(&view))
        return label->text().empty()
                   ? ""
                   : "\"" + oneLine(shownText(label->attributedText(), label->text())) + "\"";
    if (auto* field = dynamic_cast<const TextField*>(&view)) return fieldLine(*field);
    if (auto* text = dynamic_cast<const TextView*>(&view)) return textViewLine(*text);
    if (auto* toggle = dynamic_cast<const Switch*>(&view))
        return switchLine(*toggle, ScreenDetail::Plain);
    if (auto* stars = dynamic_cast<const StarRatingView*>(&view)) return stars->screenLine();
    if (auto* dots = dynamic_cast<const PageControl*>(&view)) {
        if (!dots->showsDots()) return "";
        // Pages count from 0 in the control and from 1 in the text: page 0 of 3 reads "page 1/3".
        return "page " + std::to_string(dots->currentPage() + 1) + "/" +
               std::to_string(dots->numberOfPages());
    }
    if (auto* bar = dynamic_cast<const ProgressView*>(&view))
        return "progress " + std::to_string(static_cast<int>(std::lround(bar->progress() * 100))) +
               "%";
    if (auto* spinner = dynamic_cast<const ActivityIndicatorView*>(&view))
        return spinner->isAnimating() ? "(busy)" : "";
    if (auto line = chooserLine(view); !line.empty()) return line;
    if (auto* image = dynamic_cast<const ImageView*>(&view)) return imageLine(*image);
    // A view that draws its text itself shows what it drew.
    if (auto drawn = DrawnText::textOf(view); !drawn.empty()) return "\"" + drawn + "\"";
    return "";
}

std::string ScreenText::imageLine(const ImageView& view) {
    auto shown = view.currentImage();
    if (!shown) return "";
    return "image " + pictureText(*shown, ImageView_WebCache::loadedImage(view),
                                  ImageView_WebCache::imageURL(view));
}

void ScreenText::collect(const View& view, std::vector<Line>& lines) const {
    // Leaves out the whole subtree, since children of a hidden or fully faded view do not show
    // either.
    if (view.isHidden() || view.presentationAlpha() < 0.01) return;
    // Bars and the overlay have lines of their own.
    if (dynamic_cast<const NavigationBar*>(&view) || dynamic_cast<const TabBar*>(&view) ||
        dynamic_cast<const StatusOverlayView*>(&view))
        return;
    const bool handles = detail_ == ScreenDetail::Handles;
    // collectRow() has dealt with the row and everything below it when it returns true; going on
    // would list the same views twice.
    if (handles && collectRow(view, lines)) return;
    std::string line = lineOf(view);
    // lineOf() words a switch in its Plain form, so the line is made again with the detail in
    // force.
    if (auto* toggle = dynamic_cast<const Switch*>(&view)) line = switchLine(*toggle, detail_);
    if (handles && line.empty()) line = handleLine(view);
    // Being out of sight drops only this view's own line. The walk still goes on to its children,
    // which are tested one by one.
    const bool shown = Driver::isInSight(view);
    // Every position is converted to the same coordinate space; otherwise lines from different
    // parents could not be sorted together.
    const Rect at = view.convertRect_toView(view.bounds(), nullptr);
    // Numbers start at 1 and appear only when there are at least two lists. The number is pushed
    // before the view's own line, and the stable sort keeps it there because both have the same
    // position.
    if (handles && lists_.size() > 1 && shown) {
        const auto it = std::find(lists_.begin(), lists_.end(), &view);
        if (it != lists_.end())
            lines.push_back({at, "[list " + std::to_string(it - lists_.begin() + 1) + "]", &view});
    }
    if (!line.empty() && shown) lines.push_back({at, line, &view});
    // A control's own parts (a button's label and image) are in its line.
    if (dynamic_cast<const Control*>(&view) || dynamic_cast<const TextView*>(&view)) {
        // The walk stops at other controls and at text views. A button's added subviews are still
        // collected, without the label and image its line already covers.
        if (!dynamic_cast<const Button*>(&view)) return;
        for (const auto& sub : view.subviews()) {
            auto* button = static_cast<const Button*>(&view);
            if (sub == button->titleLabel() || sub == button->imageView()) continue;
            collect(*sub, lines);
        }
        return;
    }
    collectChildren(view, lines);
}

void ScreenText::collectChildren(const View& view, std::vector<Line>& lines) const {
    for (const auto& sub : view.subviews()) collect(*sub, lines);
    // A checked row shows its mark after its texts.
    if (auto* cell = dynamic_cast<const TableViewCell*>(&view);
        cell && cell->accessoryType() == TableViewCellAccessoryType::Checkmark &&
        Driver::isShown(*cell)) {
        const Rect at = cell->convertRect_toView(cell->bounds(), nullptr);
        // The mark is a tiny box at the row's middle height, near its right edge. In a row from y
        // 100 to 144 it lies at 122, so it sorts after a label that starts at 112.
        lines.push_back({{at.maxX() - TableViewCell::kAccessoryWidth, at.midY(), 1, 1}, "✓"});
    }
}

// A row reads as its index path with its own lines indented below it, so that where one row
// ends and the next begins shows.
bool ScreenText::collectRow(const View& view, std::vector<Line>& lines) const {
    const auto row = rowOf(view);
    // False means the view is not a row and the caller must go on with it. True means it is
    // settled, even when a row that is not shown adds nothing.
    if (!row) return false;
    if (!Driver::isShown(view)) return true;
    std::vector<Line> inside;
    // The row's lines are gathered apart from the rest, so sorting and switch labels stay within
    // this row. The caller gets a single line placed at the row's frame, which keeps the block
    // whole when the page is sorted.
    collectChildren(view, inside);
    sortLines(inside);
    labelSwitches(inside);
    std::string text = "row " + std::to_string(row->section) + ":" + std::to_string(row->row);
    for (const auto& line : inside) {
        std::string indented;
        // Indents after inner newlines too, so a block of several lines, such as a row of a nested
        // table, moves in as a whole.
        for (char c : line.text) indented += c == '\n' ? std::string("\n  ") : std::string(1, c);
        text += "\n  " + indented;
    }
    lines.push_back({view.convertRect_toView(view.bounds(), nullptr), text, &view});
    return true;
}

std::string ScreenText::handleLine(const View& view) const {
    const std::string handle = handleOf(view);
    // A view that takes no touches gets no handle, even if it has an identifier or a tag.
    if (handle.empty() || !view.isUserInteractionEnabled()) return "";
    // A list's own pan does not make it a thing to touch.
    const auto* list = dynamic_cast<const ScrollView*>(&view);
    // True only if the list's pan is its sole recognizer; one more, such as a tap, makes the list
    // touchable.
    const bool ownPanOnly = list && view.gestureRecognizers().size() == 1 &&
                            view.gestureRecognizers().front() == list->panGestureRecognizer();
    const bool touchable =
        (!view.gestureRecognizers().empty() && !ownPanOnly) || dynamic_cast<const Control*>(&view);
    return touchable ? "#" + handle : "";
}

void ScreenText::sortLines(std::vector<Line>& lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        // Tops are compared in half-point steps: 10.1 and 10.2 both round to 20 and count as one
        // row, ordered by x, while 10.3 rounds to 21 and comes later. Rounding each value, rather
        // than testing whether two are close, keeps the order consistent across three or more
        // lines, as the sort requires.
        const double ay = std::round(a.at.minY() * 2), by = std::round(b.at.minY() * 2);
        return ay != by ? ay < by : a.at.minX() < b.at.minX();
    });
}

// A switch takes the label on its row, to its left, nearest first.
void ScreenText::labelSwitches(std::vector<Line>& lines) {
    for (auto& line : lines) {
        // Lines without a view, such as the check mark, are passed over here too, since a
        // dynamic_cast of null gives null.
        if (!dynamic_cast<const Switch*>(line.view)) continue;
        const Line* nearest = nullptr;
        for (const auto& other : lines) {
            auto* label = dynamic_cast<const Label*>(other.view);
            // A label qualifies if it ends no more than one point past the switch's left edge and
            // its height spans the switch's middle.
            if (!label || other.at.maxX() > line.at.minX() + 1 ||
                other.at.maxY() < line.at.midY() || other.at.minY() > line.at.midY())
                continue;
            // The label reaching furthest right is the nearest: for a switch at x 300, one ending
            // at 290 beats one ending at 120. On a tie the first in the sorted lines stays.
            if (!nearest || other.at.maxX() > nearest->at.maxX()) nearest = &other;
        }
        // Takes the label's own text, because its line already has quotes around it.
        if (nearest) line.text += " " + oneLine(static_cast<const Label*>(nearest->view)->text());
    }
}

std::string ScreenText::itemText(const BarButtonItem& item) {
    // An empty text makes navigationLine() skip the item, so a spacer leaves no trace in the bar.
    if (item.systemItem() == BarButtonSystemItem::FixedSpace) return "";
    if (const auto& custom = item.customView()) {
        const std::string line = lineOf(*custom);
        // A custom view with nothing to say still reads as "[view]", so the item is not lost.
        return line.empty() ? "[view]" : line;
    }
    if (!item.displayTitle().empty()) return "[" + item.displayTitle() + "]";
    if (item.image()) return "[image:" + item.image()->description() + "]";
    return "[item]";
}

std::string ScreenText::navigationLine(NavigationController& nav) const {
    ViewController* top = nav.topViewController();
    if (!top || nav.isNavigationBarHidden()) return "";
    auto& item = top->navigationItem();
    std::vector<std::string> left;
    for (const auto& it : item.leftBarButtonItems()) {
        if (auto text = itemText(*it); !text.empty()) left.push_back(text);
    }
    const auto& stack = nav.viewControllers();
    // The back entry needs a page below this one and a back button that is not hidden. Left items
    // take its place unless they are set to supplement it, in which case it goes in front of them.
    if ((left.empty() || item.leftItemsSupplementBackButton()) && !item.hidesBackButton() &&
        stack.size() > 1) {
        auto& previous = stack[stack.size() - 2]->navigationItem();
        // The back title comes from the page below, not from the top one. If that page has a back
        // item, the item's title is used even when empty, and the line then reads "返回" rather than
        // the page's title.
        std::string backTitle =
            previous.backBarButtonItem() ? previous.backBarButtonItem()->title() : previous.title();
        left.insert(left.begin(), "‹ " + (backTitle.empty() ? std::string("返回") : backTitle));
    }
    std::string title = item.title();
    if (const auto& view = item.titleView()) {
        // A title view that has a line replaces the title; one without leaves the title standing.
        if (auto line = lineOf(*view); !line.empty()) title = line;
    }
    std::vector<std::string> right;
    for (const auto& it : item.rightBarButtonItems()) {
        if (auto text = itemText(*it); !text.empty()) right.push_back(text);
    }
    const auto join = [](const std::vector<std::string>& parts) {
        std::string out;
        for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
        return out;
    };
    // Both bars are written even when a part is empty, so left, title and right keep their places:
    // "[nav] ‹ 首页 | 详情 | [保存]".
    return "[nav] " + join(left) + " | " + title + " | " + join(right) + "\n";
}

std::string ScreenText::drawerLine(const DrawerController& drawer) {
    switch (drawer.openSide()) {
        case DrawerSide::Left:
            return "[drawer left]\n";
        case DrawerSide::Right:
            return "[drawer right]\n";
        default:
            return "[drawer closed]\n";
    }
}

std::string ScreenText::tabsLine() const {
    ViewController* page = driver_.visiblePage();
    // Looked up from the visible page, so a page outside a tab bar controller gives no tabs line.
    TabBarController* tabs = page ? page->tabBarController() : nullptr;
    if (!tabs || !tabs->isTabBarShown()) return "";
    std::string line = "[tabs]";
    const auto items = tabs->tabBar().items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A tab of a picture alone is named by its picture.
        const auto& image = items[i]->image();
        const bool pictureOnly =
            items[i]->title().empty() && image && !image->description().empty();
        line +=
            (i ? " | " : " ") + (pictureOnly ? "image:" + image->description() : items[i]->title());
        // The star comes before the badge: a selected tab with badge 3 reads "首页*(3)".
        if (static_cast<long>(i) == tabs->selectedIndex()) line += "*";
        if (const auto& badge = items[i]->badgeValue()) line += "(" + *badge + ")";
    }
    return line + "\n";
}

std::string ScreenText::alertLines() const {
    std::string out;
    for (AlertPresentation* alert : Application::sharedApplication().shownAlerts()) {
        // Each alert takes one line, in the order title, message, fields, buttons: "[alert] 删除:
        // 确定吗 [取消] [好]".
        std::string line = alert->isSheet() ? "[sheet] " : "[alert] ";
        line += oneLine(alert->alertTitle());
        if (!alert->alertMessage().empty()) line += ": " + oneLine(alert->alertMessage());
        for (const auto& field : alert->alertTextFields()) line += " " + fieldLine(*field);
        for (const auto& button : alert->buttons()) line += " [" + button.title + "]";
        out += line + "\n";
    }
    return out;
}

std::string ScreenText::overlayLine() const {
    StatusOverlayView* overlay = StatusOverlay::current();
    // An overlay that is not showing, or has no last entry to read a kind and text from, gives no
    // line.
    if (!overlay || !overlay->isShowing() || !overlay->last()) return "";
    const auto* last = overlay->last();
    std::string line = "[overlay " + kindName(last->kind) + "]";
    if (!last->text.empty()) line += " " + oneLine(last->text);
    return line + "\n";
}

std::string ScreenText::windowLine() const {
    Window* window = driver_.mainWindow();
    // The overlay's host window gets no level line when it is the main window.
    if (!window || window == StatusOverlay::hostWindow()) return "";
    const double level = window->windowLevel();
    std::string shown = std::to_string(level);
    // std::to_string() writes a double with six decimals, so a whole level is converted through
    // long: 2000 instead of "2000.000000". A level of 0.5 stays "0.500000".
    if (level == std::floor(level)) shown = std::to_string(static_cast<long>(level));
    return "[window level " + shown + "]\n";
}

std::string ScreenText::text() const {
    std::string out = windowLine();
    if (auto* nav = driver_.visibleNavigationController()) out += navigationLine(*nav);
    if (auto* drawer = driver_.visibleDrawer()) out += drawerLine(*drawer);
    // Cleared on every call because it holds plain pointers from the last walk, and filled before
    // collect(), which looks up list numbers in it.
    lists_.clear();
    if (detail_ == ScreenDetail::Handles) {
        for (const auto& list : driver_.findLists()) lists_.push_back(list.get());
    }
    std::vector<Line> lines;
    if (Window* window = driver_.mainWindow()) collect(*window, lines);
    sortLines(lines);
    // Labels the switches outside table rows; those inside were labelled by collectRow() and are
    // now part of their row's text. It runs after the sort, so ties between labels follow reading
    // order.
    if (detail_ == ScreenDetail::Handles) labelSwitches(lines);
    for (const auto& line : lines) out += line.text + "\n";
    out += tabsLine();
    out += alertLines();
    out += overlayLine();
    return out;
}

}  // namespace platform
