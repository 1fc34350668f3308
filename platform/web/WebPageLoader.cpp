/*
 * Runs a web view's navigations from the client's permission to a page in the history. navigate()
 * numbers and posts a navigation, ask() puts it to the client, decided() leads to begin(), and
 * fetch() picks the source; a load then passes through commit() and finish(), or ends in fail().
 * `current` is the shared state: delayed steps carry an identifier and act only while it still
 * matches. Client calls may stop the load or destroy the loader, so `client` and `current` are
 * checked again before a step goes on.
 */
#include "platform/web/WebPageLoader.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/net/CookieStorage.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPError.h"
#include "platform/net/HTTPOperation.h"
#include "platform/web/HTMLForm.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebResponseCache.h"

namespace platform {

namespace {

constexpr int kMaxRedirects = 20;
// 32 shifted by 20 is 33,554,432 bytes, the largest file read into memory; a file of exactly that
// size still passes.
constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

std::string webPageLoaderLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The order of the tests matters: "text/xml" is parsed as markup because "xml" is looked for
// before "text/". A missing type counts as HTML, and a type such as "image/png" gives an empty
// document, so the load still ends in a page. Types are expected in lower case.
std::shared_ptr<HTMLDocument> documentFor(const std::string& mime, const std::string& body) {
    if (mime.empty() || mime.find("html") != std::string::npos ||
        mime.find("xml") != std::string::npos)
        return HTMLDocument::parse(body);
    if (mime.starts_with("text/") || mime.find("json") != std::string::npos ||
        mime.find("javascript") != std::string::npos)
        return HTMLDocument::plainText(body);
    return HTMLDocument::parse("");
}

// Inner frames are not loaded, so "_top" and "_parent" mean the same frame as "_self". Another
// name, such as "_blank", gives false.
bool targetsThisFrame(const std::string& target) {
    const std::string t = webPageLoaderLower(target);
    return t.empty() || t == "_self" || t == "_top" || t == "_parent";
}

// An empty method counts as GET. The comparison is exact, so methods must be in upper case.
bool isGet(const URLRequest& request) {
    return request.HTTPMethod.empty() || request.HTTPMethod == "GET";
}

// A transfer that found no server to answer, so a kept copy of the page is worth showing.
bool unreachable(const net::HTTPError& error) {
    using C = net::HTTPErrorCode;
    switch (error.code) {
        case C::TimedOut:
        case C::CannotFindHost:
        case C::CannotConnectToHost:
        case C::NetworkConnectionLost:
        case C::NotConnectedToInternet:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The loader's state, apart from the loader itself so that posted steps and transfer handlers can
// hold it weakly. A null `client` marks that the loader is gone, even if a running call still
// keeps this object alive.
struct WebPageLoader::Core : std::enable_shared_from_this<Core> {
    WebPageLoaderClient* client = nullptr;
    // Raised before use, so the first navigation is 1 and 0 stays free for reload(), goBack() and
    // goForward() to say that nothing was started.
    long nextId = 0;
    // Questions for navigations up to this one were asked before a stop: their answers go.
    long stoppedThrough = 0;
    // The navigation that has begun and not yet ended. One that still waits for the client's first
    // answer is not here.
    std::optional<WebNavigation> current;
    std::shared_ptr<net::HTTPOperation> operation;
    int redirects = 0;
    std::vector<std::shared_ptr<WebPage>> entries;
    // -1 while no page has been shown, otherwise the position in `entries` of the page shown.
    long index = -1;
    ScriptHost scripts;
    bool scriptsEnabled = true;
    // Gains an entry for each redirect hop as well, and for a request that the cache then answers.
    // Pages from the history, from a string or from "about:" add nothing.
    std::vector<URLRequest> sent;
    // Kept so that the destructor can cancel them; stopOperation() ends only the page's own
    // transfer.
    std::vector<std::shared_ptr<net::HTTPOperation>> scriptLoads;

    bool isCurrent(long id) const { return current && current->identifier == id; }
    std::shared_ptr<WebPage> page() const {
        return index >= 0 ? entries[static_cast<std::size_t>(index)] : nullptr;
    }
    std::string pageURL() const {
        auto shown = page();
        return shown ? shown->URL : "";
    }

    void wireScripts();
    long navigate(WebNavigation navigation);
    void ask(WebNavigation navigation);
    void decided(const WebNavigation& navigation, bool allow);
    void begin(const WebNavigation& navigation);
    void fetch();
    void fetchFile();
    void send();
    bool showCached(bool orFail);
    void answered(long id, const std::shared_ptr<net::HTTPOperation>& op,
                  const std::optional<net::HTTPError>& error);
    void redirect(const std::string& location);
    void commit(std::shared_ptr<WebPage> page);
    void finish(long id);
    void fetchScript(const std::string& url, std::function<void(std::optional<std::string>)> done);
    void clickDefault(HTMLElement& element);
    void fail(const WebError& error);
    void stopOperation();
    void later(std::function<void(Core&)> step);
    bool submit(HTMLElement& form, const HTMLElement* submitter);
    bool follow(HTMLElement& anchor);
    void runScriptAddress(const std::string& address);
};

// What an element does once its click handlers have let it. Both a person's tap, through
// activate(), and a click made by a script end up here.
void WebPageLoader::Core::clickDefault(HTMLElement& element) {
    if (element.tagName() == "a") {
        follow(element);
    } else if (element.controlType() == "submit" || element.controlType() == "image") {
        for (HTMLElement* up = element.parent(); up; up = up->parent()) {
            if (up->tagName() != "form") continue;
            // The form's handlers may take the form or its button off the page.
            auto form = scripts.keep(*up);
            auto button = scripts.keep(element);
            // A submit handler may refuse the sending, so it is asked before anything is built
            // from the form.
            if (scriptsEnabled && !scripts.dispatchSubmit(*up)) break;
            // Both are looked up again after the handlers have run: a form that is gone is not
            // sent, and a button that is gone is passed on as null.
            if (HTMLElement* still = form()) submit(*still, button());
            break;
        }
    } else if (element.controlType() == "checkbox") {
        element.setChecked(!element.isChecked());
    } else if (element.controlType() == "radio") {
        // Tapping a chosen radio button again leaves it chosen, whereas a checkbox switches over.
        element.setChecked(true);
    }
}

// `done` may run before this returns, as it does for a file; for a network address it runs from
// the transfer's handlers.
void WebPageLoader::Core::fetchScript(const std::string& url,
                                      std::function<void(std::optional<std::string>)> done) {
    if (WebAddress::scheme(url) == "file") {
        auto path = WebAddress::confinedFile(url);
        std::error_code ec;
        std::ifstream in;
        if (path && std::filesystem::file_size(*path, ec) <= kMaxFileBytes && !ec)
            in.open(*path, std::ios::binary);
        if (!in) {
            done(std::nullopt);
            return;
        }
        std::stringstream text;
        text << in.rdbuf();
        done(text.str());
        return;
    }
    auto op = httpClient()->operation(url, {}, "GET");
    op->setTimeout(30);
    std::weak_ptr<Core> weak = weak_from_this();
    // The transfer's handlers outlive this call, so they hold the core weakly. The transfer leaves
    // the list before `done` runs, and `done` runs even if the core is gone.
    const auto settle = [weak](const net::HTTPOperation::Ptr& finished) {
        if (auto core = weak.lock()) std::erase(core->scriptLoads, finished);
    };
    op->addCompletionHandler([settle, done](const net::HTTPOperation::Ptr& finished) {
        settle(finished);
        const long status = finished->statusCode();
        // A status outside 200 to 299 gives no text, so that the body of an error page is not run
        // as a script.
        done(status >= 200 && status < 300 ? std::optional<std::string>(finished->responseData())
                                           : std::nullopt);
    });
    op->addErrorHandler(
        [settle, done](const net::HTTPOperation::Ptr& finished, const net::HTTPError&) {
            settle(finished);
            done(std::nullopt);
        });
    // Listed before it is queued, so that the handlers find the entry they have to remove.
    scriptLoads.push_back(op);
    httpClient()->enqueue(op);
}

// Runs a step on a later turn of the main run loop. The step does not keep the core alive and is
// dropped once the loader is gone, so a step may use `client` at its start without a check.
void WebPageLoader::Core::later(std::function<void(Core&)> step) {
    std::weak_ptr<Core> weak = weak_from_this();
    RunLoop::main().post([weak, step = std::move(step)] {
        if (auto core = weak.lock(); core && core->client) step(*core);
    });
}

// The core owns the script host, which holds these actions, so they refer back weakly; strong
// references would form a ring that is never freed. It must run after the core belongs to a
// shared_ptr, because weak_from_this() is empty before that.
void WebPageLoader::Core::wireScripts() {
    std::weak_ptr<Core> weak = weak_from_this();
    ScriptHost::Actions actions;
    actions.submit = [weak](HTMLElement& form, const HTMLElement* submitter) {
        if (auto core = weak.lock()) core->submit(form, submitter);
    };
    actions.click = [weak](HTMLElement& element) {
        if (auto core = weak.lock()) core->clickDefault(element);
    };
    actions.navigate = [weak](const std::string& target, bool replace) {
        auto core = weak.lock();
        if (!core) return;
        // The target is joined to the address shown at the moment of the call. One that cannot be
        // resolved is dropped without an error.
        auto url = WebAddress::resolve(core->pageURL(), target);
        if (!url) return;
        WebNavigation navigation;
        navigation.request = URLRequest::requestWithURL(*url);
        navigation.replacesEntry = replace;
        core->navigate(std::move(navigation));
    };
    actions.navigateFrame = [weak](const std::string& target) {
        auto core = weak.lock();
        if (!core || !core->client) return;
        WebNavigation navigation;
        navigation.identifier = ++core->nextId;
        navigation.request = URLRequest::requestWithURL(target);
        navigation.targetsMainFrame = false;
        // An inner frame's navigation is only put to the client. The answer goes to an empty
        // function, since inner frames are not loaded.
        core->later([navigation](Core& at) { at.client->decidePolicy(navigation, [](bool) {}); });
    };
    actions.alert = [weak](const std::string& message) {
        if (auto core = weak.lock(); core && core->client) core->client->scriptAlert(message);
    };
    actions.confirm = [weak](const std::string& message) {
        auto core = weak.lock();
        // With no client left the answer is false, as if the question had been refused.
        return core && core->client && core->client->scriptConfirm(message);
    };
    actions.prompt = [weak](const std::string& message,
                            const std::string& value) -> std::optional<std::string> {
        auto core = weak.lock();
        if (!core || !core->client) return std::nullopt;
        return core->client->scriptPrompt(message, value);
    };
    actions.fetchScript = [weak](const std::string& url,
                                 std::function<void(std::optional<std::string>)> done) {
        if (auto core = weak.lock()) core->fetchScript(url, std::move(done));
    };
    actions.contextCreated = [weak](const std::shared_ptr<ScriptContext>& context) {
        if (auto core = weak.lock(); core && core->client)
            core->client->scriptContextCreated(context);
    };
    actions.titleChanged = [weak] {
        if (auto core = weak.lock(); core && core->client) core->client->scriptTitleChanged();
    };
    actions.cookie = [weak]() -> std::string {
        auto core = weak.lock();
        if (!core) return "";
        std::vector<net::Cookie> visible;
        // HttpOnly cookies are kept from page scripts by definition, so they are left out of the
        // text a script reads.
        for (const auto& cookie : net::CookieStorage::shared()->cookiesForURL(core->pageURL())) {
            if (!cookie.httpOnly) visible.push_back(cookie);
        }
        return net::CookieStorage::cookieHeader(visible);
    };
    scripts.setActions(std::move(actions));
}

long WebPageLoader::Core::navigate(WebNavigation navigation) {
    navigation.identifier = ++nextId;
    // Copied out first, because the navigation is moved into the posted step below.
    const long id = navigation.identifier;
    scripts.prepareContext();
    // The client is asked on a later turn, so the caller has the identifier in hand before the
    // question about it arrives.
    later([navigation = std::move(navigation)](Core& core) { core.ask(navigation); });
    return id;
}

void WebPageLoader::Core::ask(WebNavigation navigation) {
    // With navigation 3 waiting, stopLoading() sets stoppedThrough to 3: number 3 is dropped here,
    // and number 4, started afterwards, is asked as usual.
    if (navigation.identifier <= stoppedThrough) return;
    // The client may keep the answer function and call it late or more than once; the first call
    // counts and the rest do nothing.
    auto once = std::make_shared<bool>(false);
    std::weak_ptr<Core> weak = weak_from_this();
    // Keeps the core alive if the client destroys the loader while it is being asked.
    auto self = shared_from_this();
    client->decidePolicy(navigation, [weak, once, navigation](bool allow) {
        if (*once) return;
        *once = true;
        if (auto core = weak.lock(); core && core->client) core->decided(navigation, allow);
    });
}

void WebPageLoader::Core::decided(const WebNavigation& navigation, bool allow) {
    // A redirect belongs to a load that is already running, so a refusal ends that load with an
    // error. A refused first question changes nothing and reports nothing.
    if (navigation.isRedirect) {
        if (!isCurrent(navigation.identifier)) return;
        if (!allow) {
            fail(WebError::frameLoadInterrupted());
            return;
        }
        // Only the request is replaced. Kind and source stay those of the original navigation, so
        // a reload that is redirected still takes the place of its own history entry.
        current->request = navigation.request;
        const std::string scheme = WebAddress::scheme(navigation.request.URL);
        if (scheme == "http" || scheme == "https") {
            send();
        } else {
            // A server may send the page on to an app's own address; only the question sees it.
            fail(WebError::url(net::HTTPErrorCode::UnsupportedURL));
        }
        return;
    }
    // The stop is checked a second time because the client may answer long after it was asked.
    if (!allow || navigation.identifier <= stoppedThrough) return;
    begin(navigation);
}

void WebPageLoader::Core::begin(const WebNavigation& navigation) {
    auto self = shared_from_this();
    // The running load is given up only now that the new one is allowed, so a refused link leaves
    // it going. The client hears of the cancellation before it hears of the new start.
    if (current) {
        fail(WebError::url(net::HTTPErrorCode::Cancelled));
        if (!client) return;
    }
    current = navigation;
    redirects = 0;
    client->loadStarted(navigation);
    // loadStarted() may have called stopLoading(), which empties `current`; fetch() reads it
    // without a check.
    if (!client || !isCurrent(navigation.identifier)) return;
    client->progressChanged(0.1);
    if (!client || !isCurrent(navigation.identifier)) return;
    const double timeout = navigation.request.timeoutInterval;
    if (navigation.source == WebNavigation::Source::Request && timeout > 0) {
        std::weak_ptr<Core> weak = weak_from_this();
        const long id = navigation.identifier;
        // The limit covers the whole load, redirects and page scripts included, because the
        // identifier stays the same throughout. The timer is not taken back when the load ends;
        // the comparison of identifiers makes it do nothing then.
        RunLoop::main().postAfter(timeout, [weak, id] {
            auto core = weak.lock();
            if (core && core->client && core->isCurrent(id))
                core->fail(WebError::url(net::HTTPErrorCode::TimedOut));
        });
    }
    fetch();
}

void WebPageLoader::Core::fetch() {
    const WebNavigation& navigation = *current;
    const long id = navigation.identifier;
    // Wraps a posted step so that it is dropped when its load has ended or been replaced before
    // its turn comes.
    const auto whenCurrent = [id](std::function<void(Core&)> step) {
        return [id, step = std::move(step)](Core& core) {
            if (core.isCurrent(id)) step(core);
        };
    };
    if (navigation.source == WebNavigation::Source::History) {
        // A step in the history shows the kept page object itself: nothing is fetched or parsed
        // again, so typed text is still there.
        later(whenCurrent([](Core& core) {
            core.commit(core.entries[static_cast<std::size_t>(core.current->historyIndex)]);
        }));
        return;
    }
    if (navigation.source == WebNavigation::Source::HTMLString) {
        later(whenCurrent([](Core& core) {
            auto shown = std::make_shared<WebPage>();
            shown->request = core.current->request;
            shown->URL =
                core.current->request.URL.empty() ? "about:blank" : core.current->request.URL;
            shown->MIMEType = "text/html";
            shown->document = HTMLDocument::parse(core.current->HTMLString);
            core.commit(std::move(shown));
        }));
        return;
    }
    const std::string scheme = WebAddress::scheme(navigation.request.URL);
    if (scheme == "about") {
        // Every "about:" address gives an empty page, "about:blank" being the common one. It is
        // posted like the other local sources, so its commit comes after begin() has returned.
        later(whenCurrent([](Core& core) {
            auto shown = std::make_shared<WebPage>();
            shown->request = core.current->request;
            shown->URL = core.current->request.URL;
            shown->MIMEType = "text/html";
            shown->document = HTMLDocument::parse("");
            core.commit(std::move(shown));
        }));
    } else if (scheme == "file") {
        later(whenCurrent([](Core& core) { core.fetchFile(); }));
    } else if (scheme == "http") {
        send();
    } else if (scheme == "https") {
        std::weak_ptr<Core> weak = weak_from_this();
        const auto parsed = URL::parse(navigation.request.URL);
        const std::string host = parsed ? parsed->host() : "";
        // The client decides about the host before the request is sent, and may answer later; by
        // then the load can be over, hence the checks inside. A refusal is reported as a cancelled
        // load.
        client->authenticate(navigation, host, [weak, id](bool proceed) {
            auto core = weak.lock();
            if (!core || !core->client || !core->isCurrent(id)) return;
            if (proceed) {
                core->send();
            } else {
                core->fail(WebError::url(net::HTTPErrorCode::Cancelled));
            }
        });
    } else {
        // Addresses such as "tel:" come this far only if the client allowed them. An app that
        // handles them itself does so when asked and refuses the navigation.
        later(whenCurrent(
            [](Core& core) { core.fail(WebError::url(net::HTTPErrorCode::UnsupportedURL)); }));
    }
}

void WebPageLoader::Core::fetchFile() {
    sent.push_back(current->request);
    const std::string& url = current->request.URL;
    auto path = WebAddress::confinedFile(url);
    // A file outside the allowed folders gets the same error whether or not it exists.
    if (!path) {
        fail(WebError::url(-1102));
        return;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(*path, ec);
    std::ifstream in(*path, std::ios::binary);
    if (ec || !in || size > kMaxFileBytes) {
        // A missing or unreadable file is told apart from one that is too large; the size is
        // trusted only when reading it gave no error.
        fail(WebError::url(ec || !in ? -1100 : net::HTTPErrorCode::DataLengthExceedsMaximum));
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto shown = std::make_shared<WebPage>();
    shown->request = current->request;
    shown->URL = url;
    // A file comes without a content type, so its ending decides, in either case of letters:
    // "NOTES.TXT" is plain text, and an ending not listed here is read as HTML.
    const std::string ext = webPageLoaderLower(path->extension().string());
    shown->MIMEType = ext == ".txt"    ? "text/plain"
                      : ext == ".json" ? "application/json"
                                       : "text/html";
    shown->document = documentFor(shown->MIMEType, text.str());
    commit(std::move(shown));
}

// Commits the cached copy of the page asked for, if the registered cache holds one; with
// orFail, a request that must not load fails when there is none.
bool WebPageLoader::Core::showCached(bool orFail) {
    // True means the request has been dealt with, by a page or by a failure, and the caller must
    // stop there; false means the network is still to be tried.
    const URLRequest& request = current->request;
    auto cached = WebResponseCache::shared().cachedResponseForURL(request.URL);
    if (!cached) {
        if (orFail) fail(WebError::url(net::HTTPErrorCode::ResourceUnavailable));
        return orFail;
    }
    auto shown = std::make_shared<WebPage>();
    shown->request = request;
    shown->URL = cached->URL;
    // Answers are put into the cache only with status 200, so that is the status given back.
    shown->statusCode = 200;
    shown->MIMEType = cached->MIMEType;
    shown->document = documentFor(cached->MIMEType, cached->data);
    const long id = current->identifier;
    // Posted so that the commit does not run inside the caller; by its turn the load may have been
    // stopped or replaced.
    later([id, shown](Core& core) {
        if (core.isCurrent(id)) core.commit(shown);
    });
    return true;
}

void WebPageLoader::Core::send() {
    const URLRequest& request = current->request;
    sent.push_back(request);
    // The cache is looked up by address alone, so other methods must not use it: a POST to the
    // same address can have a different answer.
    if (isGet(request)) {
        const auto policy = request.cachePolicy;
        if (policy == URLRequestCachePolicy::ReturnCacheDataDontLoad && showCached(true)) return;
        if (policy == URLRequestCachePolicy::ReturnCacheDataElseLoad && showCached(false)) return;
    }
    const std::string method = request.HTTPMethod.empty() ? "GET" : request.HTTPMethod;
    auto op = httpClient()->operation(request.URL, {}, method);
    // These three methods are sent without a body. For the rest the body goes out as it stands,
    // because it is already encoded; the encoder therefore ignores the parameters it is given.
    if (method != "GET" && method != "HEAD" && method != "DELETE") {
        const std::string body = request.HTTPBody;
        op->setCustomBodyEncoder([body](const net::HTTPParameters&) { return body; },
                                 request.allHTTPHeaderFields.find("Content-Type")
                                     .value_or("application/x-www-form-urlencoded"));
    }
    for (const auto& [name, value] : request.allHTTPHeaderFields.fields())
        op->setHeader(name, value);
    // A request without a limit of its own has no timer from begin(), so the transfer gets 60
    // seconds here.
    op->setTimeout(request.timeoutInterval > 0 ? request.timeoutInterval : 60);
    // Redirects are followed by redirect() instead, so that the client is asked about each hop and
    // the hop limit is counted here.
    op->setFollowsRedirects(false);
    std::weak_ptr<Core> weak = weak_from_this();
    const long id = current->identifier;
    op->addCompletionHandler([weak, id](const net::HTTPOperation::Ptr& done) {
        if (auto core = weak.lock(); core && core->client) core->answered(id, done, std::nullopt);
    });
    op->addErrorHandler([weak, id](const net::HTTPOperation::Ptr& done, const net::HTTPError& e) {
        if (auto core = weak.lock(); core && core->client) core->answered(id, done, e);
    });
    // Set before the transfer is queued, because answered() accepts only the transfer stored here.
    operation = op;
    httpClient()->enqueue(op);
}

void WebPageLoader::Core::answered(long id, const std::shared_ptr<net::HTTPOperation>& op,
                                   const std::optional<net::HTTPError>& error) {
    // The identifier stays the same across redirects, so the operation is compared too: a late
    // answer from an earlier hop would pass the first test alone.
    if (!isCurrent(id) || operation != op) return;
    // Cleared first, so that a failure below does not cancel a transfer that has already ended.
    operation.reset();
    // An error status is still a page to show; only a failed transfer is a failed load.
    if (error && !error->isStatus()) {
        // When the server cannot be reached, a kept copy is shown whatever the request's cache
        // policy says; other failures go straight to the client.
        if (isGet(current->request) && unreachable(*error) && showCached(false)) return;
        fail(WebError::fromHTTP(*error));
        return;
    }
    const long status = op->statusCode();
    // A redirect status without a "Location" field has nowhere to go, so its own body is shown as
    // the page.
    if (status >= 300 && status < 400) {
        if (auto location = op->responseHeaders().find("Location")) {
            redirect(*location);
            return;
        }
    }
    auto shown = std::make_shared<WebPage>();
    shown->request = current->request;
    shown->URL = op->responseURL().empty() ? current->request.URL : op->responseURL();
    shown->statusCode = status;
    std::string type = webPageLoaderLower(op->responseHeaders().find("Content-Type").value_or(""));
    // "Text/HTML; charset=utf-8" has become lower case above and is cut at the semicolon, leaving
    // "text/html". Without a semicolon the whole text is kept.
    shown->MIMEType = type.substr(0, type.find(';'));
    while (!shown->MIMEType.empty() && shown->MIMEType.back() == ' ') shown->MIMEType.pop_back();
    shown->document = documentFor(shown->MIMEType, op->responseData());
    // Stored under the address of the hop that answered, which after a redirect is not the address
    // first asked for.
    if (status == 200 && isGet(current->request))
        WebResponseCache::shared().store(current->request.URL,
                                         {shown->URL, shown->MIMEType, op->responseData()});
    client->progressChanged(0.7);
    if (!client || !isCurrent(id)) return;
    commit(std::move(shown));
}

void WebPageLoader::Core::redirect(const std::string& location) {
    // Twenty redirects are followed; the twenty-first ends the load. begin() sets the count back
    // to zero.
    if (++redirects > kMaxRedirects) {
        fail(WebError::url(net::HTTPErrorCode::TooManyRedirects));
        return;
    }
    // A relative location is joined to the address of the hop that sent it, not to that of the
    // first request.
    auto target = WebAddress::resolve(current->request.URL, location);
    if (!target) {
        fail(WebError::url(net::HTTPErrorCode::BadURL));
        return;
    }
    // A copy goes to the client while `current` stays as it was; decided() takes over the new
    // request once the client agrees. The kind "Other" is therefore seen only in the question.
    WebNavigation hop = *current;
    hop.isRedirect = true;
    hop.kind = WebNavigationKind::Other;
    hop.request.URL = *target;
    // The cookies the redirect set go with the next hop: a "Cookie" field given for the first
    // request would hide them.
    hop.request.allHTTPHeaderFields.remove("Cookie");
    const std::string method = hop.request.HTTPMethod;
    if (method == "POST") {
        hop.request.HTTPMethod = "GET";
        hop.request.HTTPBody.clear();
        hop.request.allHTTPHeaderFields.remove("Content-Type");
    }
    later([hop](Core& core) {
        if (core.isCurrent(hop.identifier)) core.ask(hop);
    });
}

void WebPageLoader::Core::commit(std::shared_ptr<WebPage> shown) {
    auto self = shared_from_this();
    // A copy, because the calls below can end the load and empty `current` while the values are
    // still needed.
    const WebNavigation navigation = *current;
    if (navigation.source == WebNavigation::Source::History) {
        // A step in the history only moves the position, so the pages on both sides stay
        // reachable.
        index = navigation.historyIndex;
    } else if ((navigation.kind == WebNavigationKind::Reload || navigation.replacesEntry) &&
               index >= 0) {
        // The page takes over the entry in place: the position does not move and the entries after
        // it are kept.
        entries[static_cast<std::size_t>(index)] = std::move(shown);
    } else {
        // A new page drops those ahead of the shown one: with four entries and index 1, two are
        // kept, the new page becomes the third and the index is 2. For the very first page, index
        // -1 gives size 0.
        entries.resize(static_cast<std::size_t>(index + 1));
        entries.push_back(std::move(shown));
        index = static_cast<long>(entries.size()) - 1;
    }
    const auto page = entries[static_cast<std::size_t>(index)];
    scripts.pageShown(page->document, page->URL);
    if (!client || !isCurrent(navigation.identifier)) return;
    client->loadCommitted(navigation);
    if (!client || !isCurrent(navigation.identifier)) return;
    const long id = navigation.identifier;
    if (!scriptsEnabled) {
        finish(id);
        return;
    }
    std::weak_ptr<Core> weak = weak_from_this();
    // The load ends when the page's scripts report back, not when the page appears. If another
    // navigation has taken over meanwhile, the identifier no longer matches and this report is
    // ignored.
    scripts.runScripts([weak, id] {
        if (auto core = weak.lock(); core && core->client && core->isCurrent(id)) core->finish(id);
    });
}

void WebPageLoader::Core::finish(long id) {
    auto self = shared_from_this();
    const WebNavigation navigation = *current;
    // Cleared before the client is told, so that isLoading() already answers false inside its
    // callbacks.
    current.reset();
    client->progressChanged(1.0);
    if (!client) return;
    client->loadFinished(navigation);
}

// Ends the current load with an error and needs one to be running, since `current` is read without
// a check. A page already committed stays in the history, for example when a stop comes while its
// scripts run.
void WebPageLoader::Core::fail(const WebError& error) {
    auto self = shared_from_this();
    const WebNavigation navigation = *current;
    stopOperation();
    current.reset();
    client->progressChanged(1.0);
    if (!client) return;
    client->loadFailed(navigation, error);
}

void WebPageLoader::Core::stopOperation() {
    if (operation) {
        operation->cancel();
        operation.reset();
    }
}

// Returns false only when the form yields no submission. A "javascript:" action counts as handled,
// even with scripts turned off.
bool WebPageLoader::Core::submit(HTMLElement& form, const HTMLElement* submitter) {
    const std::string action = form.attribute("action").value_or("");
    if (WebAddress::scheme(action) == "javascript") {
        runScriptAddress(action);
        return true;
    }
    auto sending = HTMLForm(form).submission(pageURL(), submitter);
    if (!sending) return false;
    WebNavigation navigation;
    navigation.kind = WebNavigationKind::FormSubmitted;
    navigation.request = URLRequest::requestWithURL(sending->url);
    navigation.request.HTTPMethod = sending->method;
    if (sending->method == "POST") {
        navigation.request.HTTPBody = sending->body;
        navigation.request.setValue_forHTTPHeaderField("application/x-www-form-urlencoded",
                                                       "Content-Type");
    }
    // The flag informs the client's question; the loader itself goes on with whatever the client
    // allows.
    navigation.hasTargetFrame = targetsThisFrame(form.attribute("target").value_or(""));
    navigate(std::move(navigation));
    return true;
}

void WebPageLoader::Core::runScriptAddress(const std::string& address) {
    // A "javascript:" address runs its script in the page instead of leaving it.
    if (!scriptsEnabled) return;
    // Holds the page so that its document outlives the script, which may bring about another page.
    auto keep = page();
    // Escapes are undone first, so "javascript:go(%27a%27)" runs go('a'); text that cannot be
    // decoded runs as it is. The "javascript:" in front may stay, because the language reads it as
    // a statement label.
    scripts.evaluate(URLEscaping::decode(address).value_or(address),
                     keep ? keep->document.get() : nullptr, pageURL());
}

bool WebPageLoader::Core::follow(HTMLElement& anchor) {
    const std::string href = anchor.attribute("href").value_or("");
    if (WebAddress::scheme(href) == "javascript") {
        runScriptAddress(href);
        return true;
    }
    // A relative link is joined to the page's address after redirects; false tells the caller that
    // no address came out of it.
    auto url = WebAddress::resolve(pageURL(), href);
    if (!url) return false;
    WebNavigation navigation;
    navigation.kind = WebNavigationKind::LinkClicked;
    navigation.request = URLRequest::requestWithURL(*url);
    navigation.hasTargetFrame = targetsThisFrame(anchor.attribute("target").value_or(""));
    navigate(std::move(navigation));
    return true;
}

WebPageLoader::WebPageLoader(WebPageLoaderClient& client) : core_(std::make_shared<Core>()) {
    core_->client = &client;
    // Done here and not in a constructor of the core, which could not yet hand out weak references
    // to itself.
    core_->wireScripts();
}

WebPageLoader::~WebPageLoader() {
    // Cleared before the transfers are cancelled, so that a handler set off by the cancelling
    // finds no client to call.
    core_->client = nullptr;
    core_->stopOperation();
    for (auto& load : core_->scriptLoads) load->cancel();
    core_->scriptLoads.clear();
    core_->scripts.pageChanged();
}

// One client serves all loaders and is made on first use. It is asked for anew at each transfer,
// because a reset puts a different one in its place.
std::shared_ptr<net::HTTPClient> WebPageLoader::httpClient() {
    // Never destroyed at exit (its worker must not outlive the run loop it posts to); a reset
    // drops the client, which ends its transfers.
    static auto* shared = new std::shared_ptr<net::HTTPClient>();
    if (!*shared) {
        *shared = std::make_shared<net::HTTPClient>();
        SharedInstances::registerReset("platform.WebPageLoader.httpClient",
                                       [] { shared->reset(); });
    }
    return *shared;
}

long WebPageLoader::load(WebNavigation navigation) {
    return core_->navigate(std::move(navigation));
}

long WebPageLoader::loadRequest(const URLRequest& request, WebNavigationKind kind) {
    WebNavigation navigation;
    navigation.kind = kind;
    navigation.request = request;
    return load(std::move(navigation));
}

long WebPageLoader::loadHTMLString(const std::string& html, const std::string& baseURL) {
    WebNavigation navigation;
    navigation.source = WebNavigation::Source::HTMLString;
    // The base becomes the address of the page, against which its links and forms are resolved; it
    // is not fetched.
    navigation.request = URLRequest::requestWithURL(baseURL.empty() ? "about:blank" : baseURL);
    navigation.HTMLString = html;
    return load(std::move(navigation));
}

void WebPageLoader::stopLoading() {
    // Set before the running load is failed: a load that the client starts from its failure
    // callback gets a higher number and is not caught by this stop.
    core_->stoppedThrough = core_->nextId;
    if (core_->current) core_->fail(WebError::url(net::HTTPErrorCode::Cancelled));
}

long WebPageLoader::reload() {
    auto shown = core_->page();
    if (!shown) return 0;
    WebNavigation navigation;
    navigation.kind = WebNavigationKind::Reload;
    navigation.request = shown->request;
    // Reloading asks for the address the page finally came from, so earlier redirects are not
    // walked through again.
    navigation.request.URL = shown->URL;
    // Sending a form a second time may repeat its effect, so the client gets a kind of its own by
    // which to tell it from a plain reload.
    if (shown->request.HTTPMethod == "POST") navigation.kind = WebNavigationKind::FormResubmitted;
    return load(std::move(navigation));
}

bool WebPageLoader::canGoBack() const {
    return core_->index > 0;
}

bool WebPageLoader::canGoForward() const {
    // With three entries and index 1, 2 is less than 3, so there is a page ahead; with no pages, 0
    // is not less than 0.
    return core_->index + 1 < static_cast<long>(core_->entries.size());
}

long WebPageLoader::goBack() {
    if (!canGoBack()) return 0;
    WebNavigation navigation;
    navigation.source = WebNavigation::Source::History;
    navigation.kind = WebNavigationKind::BackForward;
    // The position itself moves only in commit(), so a refused or stopped step leaves the shown
    // page where it is.
    navigation.historyIndex = core_->index - 1;
    const auto& entry = core_->entries[static_cast<std::size_t>(navigation.historyIndex)];
    // The request only tells the client which address is meant; the page comes from the entry at
    // historyIndex.
    navigation.request = entry->request;
    navigation.request.URL = entry->URL;
    return load(std::move(navigation));
}

long WebPageLoader::goForward() {
    if (!canGoForward()) return 0;
    WebNavigation navigation;
    navigation.source = WebNavigation::Source::History;
    navigation.kind = WebNavigationKind::BackForward;
    navigation.historyIndex = core_->index + 1;
    const auto& entry = core_->entries[static_cast<std::size_t>(navigation.historyIndex)];
    navigation.request = entry->request;
    navigation.request.URL = entry->URL;
    return load(std::move(navigation));
}

bool WebPageLoader::isLoading() const {
    // False while a navigation still waits for the client's first answer, since it has not begun.
    return core_->current.has_value();
}

std::shared_ptr<WebPage> WebPageLoader::page() const {
    return core_->page();
}

std::string WebPageLoader::currentURL() const {
    return core_->pageURL();
}

// The pointer is borrowed from the history entry and lasts only as long as something holds that
// page, so it should not be kept across a load.
HTMLDocument* WebPageLoader::document() const {
    auto shown = core_->page();
    return shown ? shown->document.get() : nullptr;
}

const std::vector<std::shared_ptr<WebPage>>& WebPageLoader::history() const {
    return core_->entries;
}

long WebPageLoader::historyIndex() const {
    return core_->index;
}

// The order is the button's click handlers, then the form's submit handlers, then the sending.
// True also covers a handler that refused and a form that has disappeared; only an unusable
// address gives false.
bool WebPageLoader::submitForm(HTMLElement& form, const HTMLElement* submitter) {
    // A handler may lead to the loader being destroyed; the local reference keeps the core in
    // place until this returns.
    auto keep = core_;
    if (!core_->scriptsEnabled) return core_->submit(form, submitter);
    // The handlers may take the form or its button off the page.
    auto again = core_->scripts.keep(form);
    std::function<HTMLElement*()> button;
    if (submitter) {
        button = core_->scripts.keep(const_cast<HTMLElement&>(*submitter));
        if (!core_->scripts.dispatchClick(const_cast<HTMLElement&>(*submitter))) return true;
    }
    HTMLElement* still = again();
    if (!still || !core_->scripts.dispatchSubmit(*still)) return true;
    // Looked up once more, because the submit handlers have run since the last lookup and may have
    // removed the form too.
    still = again();
    return !still || core_->submit(*still, button ? button() : nullptr);
}

bool WebPageLoader::followLink(HTMLElement& anchor) {
    auto keep = core_;
    if (!core_->scriptsEnabled) return core_->follow(anchor);
    // The lookup is made before the click is dispatched, since `anchor` itself may no longer be
    // valid after the handlers.
    auto again = core_->scripts.keep(anchor);
    if (!core_->scripts.dispatchClick(anchor)) return true;
    HTMLElement* still = again();
    return !still || core_->follow(*still);
}

void WebPageLoader::activate(HTMLElement& element) {
    auto keep = core_;
    auto again = core_->scripts.keep(element);
    // With scripts off no handler is asked and the element does its own step directly. A handler
    // that refuses ends the tap here.
    if (core_->scriptsEnabled && !core_->scripts.dispatchClick(element)) return;
    if (HTMLElement* still = again()) core_->clickDefault(*still);
}

bool WebPageLoader::scriptsEnabled() const {
    return core_->scriptsEnabled;
}

void WebPageLoader::setScriptsEnabled(bool enabled) {
    // Read afresh at each commit, tap and submission, so a change applies from the next one; it
    // does not stop a script that is already running.
    core_->scriptsEnabled = enabled;
}

ScriptHost& WebPageLoader::scriptHost() {
    return core_->scripts;
}

ScriptOutcome WebPageLoader::evaluate(const std::string& script) {
    auto keep = core_;
    // The scriptsEnabled setting is not consulted, because this runs the app's script and not the
    // page's. Before the first page the document is null and the address empty.
    return core_->scripts.evaluate(script, document(), currentURL());
}

const std::vector<URLRequest>& WebPageLoader::sentRequests() const {
    return core_->sent;
}

}  // namespace platform
