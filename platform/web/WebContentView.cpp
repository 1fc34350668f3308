/*
 * Carries out a person's steps on the shown page and renders that page as lines of text. Each step
 * starts from the loader's current document, picks an element by key or by shown text, and passes
 * it on, answering with a result and a message. fillField() remembers the form it touched so that
 * a later submitForm() without a key can send it. Navigations run later on the run loop, so a good
 * result means the step was made, not that a new page is there.
 */
#include "platform/web/WebContentView.h"

#include <algorithm>

#include "platform/foundation/Utf16.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/HTMLForm.h"
#include "platform/web/HTMLText.h"

namespace platform {

namespace {

bool isFillable(const HTMLElement& e) {
    return e.isTextEntry() || e.tagName() == "select" || e.controlType() == "checkbox" ||
           e.controlType() == "radio";
}

HTMLElement* webContentViewFormOf(HTMLElement* element) {
    for (HTMLElement* up = element ? element->parent() : nullptr; up; up = up->parent()) {
        if (up->tagName() == "form") return up;
    }
    return nullptr;
}

WebActionResult done(std::string message) {
    return {true, std::move(message)};
}
WebActionResult failed(std::string message) {
    return {false, std::move(message)};
}

}  // namespace

// The loader keeps a pointer to this view as its client. As a member it is destroyed before the
// View base, and its destructor clears that pointer.
WebContentView::WebContentView(const Rect& frame)
    : View(frame), scrollView_(std::make_shared<ScrollView>()), loader_(*this) {
    scrollView_->setFrame(bounds());
    scrollView_->setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleHeight);
    addSubview(scrollView_);
}

WebContentView::~WebContentView() = default;

HTMLElement* WebContentView::findField(const std::string& key) const {
    HTMLDocument* doc = loader_.document();
    if (!doc || key.empty()) return nullptr;
    std::vector<HTMLElement*> named;
    // The match by id goes ahead of the matches by name. A control whose id and name both equal
    // the key is listed twice, which changes nothing because one element is returned.
    if (HTMLElement* byId = doc->elementById(key); byId && byId->isFormControl())
        named.push_back(byId);
    for (HTMLElement* byName : doc->elementsByName(key)) {
        if (byName->isFormControl()) named.push_back(byName);
    }
    // A person types only into what the page shows: an undisplayed field of the same name
    // placed first would otherwise take a password unseen.
    for (HTMLElement* field : named) {
        if (HTMLText::isDisplayed(*field)) return field;
    }
    // With no displayed match the first one is still returned, so fillField() can say that it is
    // not a field a person fills instead of claiming that it does not exist.
    return named.empty() ? nullptr : named.front();
}

WebActionResult WebContentView::fillField(const std::string& key, const std::string& text) {
    if (!loader_.document()) return failed("no web page is shown");
    HTMLElement* field = findField(key);
    if (!field) return failed("the page has no field \"" + key + "\"");
    if (!isFillable(*field) || !HTMLText::isDisplayed(*field) || field->hasAttribute("disabled") ||
        field->hasAttribute("readonly"))
        return failed("\"" + key + "\" is not a field a person fills");
    const std::string type = field->controlType();
    if (type == "checkbox" || type == "radio") {
        field->setChecked(!(text.empty() || text == "off" || text == "0" || text == "false"));
    } else if (type == "select") {
        bool found = false;
        // Each option is tried by value and by text before the next one, so an earlier option's
        // text wins over a later option's value. The option's value is what gets stored, whichever
        // matched.
        for (HTMLElement* option : field->options()) {
            if (option->optionValue() == text ||
                HTMLText::collapse(option->textContent()) == text) {
                field->setValue(option->optionValue());
                found = true;
                break;
            }
        }
        if (!found) return failed("\"" + key + "\" has no choice \"" + text + "\"");
    } else {
        std::string value = text;
        char* end = nullptr;
        const std::string limit = field->attribute("maxlength").value_or("");
        const long max = std::strtol(limit.c_str(), &end, 10);
        // The limit counts only if the whole attribute is a number that is not negative: "5"
        // applies, while "5px" stops at the "p" and leaves the text uncut.
        if (!limit.empty() && end && *end == '\0' && max >= 0)
            value = Utf16::prefix(value, static_cast<std::size_t>(max));
        field->setValue(value);
    }
    HTMLElement* form = webContentViewFormOf(field);
    // A field outside a form stores null here, which also forgets the form of an earlier fill.
    lastFilledForm_ = form ? loader_.scriptHost().keep(*form) : nullptr;
    lastFilledPage_ = loader_.page();
    return done("filled " + key);
}

WebActionResult WebContentView::submitForm(const std::string& key) {
    HTMLDocument* doc = loader_.document();
    if (!doc) return failed("no web page is shown");
    HTMLElement* form = nullptr;
    const auto forms = doc->forms();
    for (HTMLElement* f : forms) {
        if (!key.empty() && (f->name() == key || f->id() == key)) form = f;
    }
    if (!key.empty() && !form) return failed("the page has no form \"" + key + "\"");
    // The remembered form counts only while the page it was filled on is the one shown. The lookup
    // may give null if scripts removed the form, and then the page's first form is used.
    if (!form && lastFilledPage_ == loader_.page() && lastFilledForm_) form = lastFilledForm_();
    if (!form && !forms.empty()) form = forms.front();
    if (!form) return failed("the page has no form");
    HTMLForm sending(*form);
    // This is also true when a script handler called off the sending; false is left for an address
    // that cannot be used.
    if (!loader_.submitForm(*form, sending.defaultButton()))
        return failed("the form's address is not usable");
    return done("submitted the form");
}

WebActionResult WebContentView::followLink(const std::string& text) {
    HTMLDocument* doc = loader_.document();
    if (!doc) return failed("no web page is shown");
    auto links = doc->links();
    // A link that is not displayed cannot be followed by a person.
    links.erase(std::remove_if(links.begin(), links.end(),
                               [](const HTMLLink& link) {
                                   return !link.element || !HTMLText::isDisplayed(*link.element);
                               }),
                links.end());
    // Points into `links`, so that vector must stay unchanged until the link has been followed.
    const HTMLLink* chosen = nullptr;
    for (const auto& link : links) {
        if (link.text == text) {
            chosen = &link;
            break;
        }
    }
    // Addresses are tried only after the texts of all links, so a link whose text equals `text`
    // wins even if an earlier link has it as its address.
    for (const auto& link : links) {
        if (!chosen && link.href == text) chosen = &link;
    }
    if (!chosen) return failed("the page has no link \"" + text + "\"");
    if (!loader_.followLink(*chosen->element)) return failed("the link's address is not usable");
    return done("followed " + text);
}

WebActionResult WebContentView::tapElement(const std::string& text) {
    HTMLDocument* doc = loader_.document();
    if (!doc) return failed("no web page is shown");
    ScriptHost& host = loader_.scriptHost();
    const bool scripts = loader_.scriptsEnabled();
    HTMLElement* chosen = nullptr;
    for (HTMLElement* e : doc->elements([](const HTMLElement&) { return true; })) {
        if (!HTMLText::isDisplayed(*e)) continue;
        std::string shown;
        // Form controls and links are left to the branch below even when they have a click
        // handler, because their name comes from the line they show. Other elements go by their
        // whole text: a clickable block holding "Buy" and a nested "now" is named "Buy now".
        if (scripts && host.hasClickHandler(*e) && !e->isFormControl() && e->tagName() != "a") {
            shown = HTMLText::collapse(e->textContent());
        } else if (e->isFormControl() || e->tagName() == "a") {
            const std::string line = e->tagName() == "a" ? "[" + HTMLText::linkText(*e) + "]"
                                                         : HTMLText::controlLine(*e);
            // Only a bracketed line names something to tap: "[Send]" has six characters and gives
            // the four of "Send", while an empty "[]" is passed over.
            if (line.size() > 2 && line.front() == '[' && line.back() == ']')
                shown = line.substr(1, line.size() - 2);
        }
        if (!shown.empty() && shown == text) {
            chosen = e;
            break;
        }
    }
    if (!chosen) return failed("the page shows nothing to tap named \"" + text + "\"");
    loader_.activate(*chosen);
    return done("tapped " + text);
}

std::shared_ptr<ScriptContext> WebContentView::javaScriptContext() const {
    return const_cast<WebPageLoader&>(loader_).scriptHost().context();
}

void WebContentView::scriptContextCreated(const std::shared_ptr<ScriptContext>& context) {
    // Holds the view for the length of the call, since the delegate may let go of the last other
    // reference to it.
    auto keep = sharedFrom(this);
    if (auto listener = scriptContextDelegate_.lock())
        listener->webView_didCreateJavaScriptContext(*this, context);
}

std::vector<std::string> WebContentView::screenLines() const {
    std::vector<std::string> lines;
    auto page = loader_.page();
    if (page) {
        const std::string title = page->document->title();
        lines.push_back("[web] " + (title.empty() ? page->URL : title));
        ScriptHost& host = const_cast<WebPageLoader&>(loader_).scriptHost();
        const bool scripts = loader_.scriptsEnabled();
        // This is the condition tapElement() uses, so with scripts off a handler does not make an
        // element look tappable when a tap would not find it.
        const auto tappable = [&host, scripts](const HTMLElement& e) {
            return scripts && host.hasClickHandler(const_cast<HTMLElement&>(e));
        };
        for (auto& line : HTMLText::screenLines(*page->document, tappable))
            lines.push_back(std::move(line));
    } else {
        lines.push_back("[web]");
    }
    // The earlier page is still listed above while a load waits for its answer, because the
    // history changes only when the new page is committed.
    if (loader_.isLoading()) lines.push_back("(loading)");
    return lines;
}

// Takes the same road as the app's own loads: the client is asked on a later turn of the run loop,
// and the number returned identifies the navigation.
long WebContentView::pageStartsNavigation(const URLRequest& request, WebNavigationKind kind,
                                          bool mainFrame) {
    WebNavigation navigation;
    navigation.kind = kind;
    navigation.request = request;
    navigation.targetsMainFrame = mainFrame;
    return loader_.load(std::move(navigation));
}

// The main frame is recorded only if there is a target frame at all: a link to "_blank" has none,
// so it is stored as false although targetsMainFrame keeps its default of true.
void WebContentView::recordDecision(const WebNavigation& navigation, int type, bool allowed) {
    decisions_.push_back({navigation.request.URL, type,
                          navigation.hasTargetFrame && navigation.targetsMainFrame, allowed});
}

}  // namespace platform
