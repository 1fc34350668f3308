/*
 * Holds the JavaScript that builds a page's window, document, element prototype, events, timers
 * and requests, and hands it out as Duktape bytecode. The source is one function taking N, the
 * table of native calls, and the window object; it fills the window and returns the functions the
 * native side calls back, for clicks, load events, timers and answers. State such as listeners,
 * running timers and open requests lives in the script heap, while the page tree is reached
 * through N. Bytecode is made on first request and shared after that, so a new page need not parse
 * the source again.
 */
#include "platform/web/ScriptPrelude.h"

#include <duktape.h>

#include "platform/foundation/Logger.h"
#include "platform/web/ScriptEngine.h"

namespace platform {

namespace {

// In a heap of its own: nothing of a page's heap goes into what every page loads.
std::string compilePrelude() {
    // Declared outside the protected call so that it outlives both the call and the compiling
    // heap. It stays empty if the call raises before the copy.
    std::string compiled;
    ScriptEngine compiler(0.0, nullptr);
    // Duktape reports errors by unwinding to the nearest protected call, so the stack work is done
    // inside one. A syntax error or a failed allocation in the calls below then comes back as a
    // message in error.
    auto error = compiler.protectUnbounded([&compiled](duk_context* c) {
        // The source is pushed first and the file name second, the order duk_compile expects; it
        // takes both off the stack and leaves the compiled function. The length is found from the
        // terminating zero, so the source must not contain one.
        duk_push_string(c, ScriptPrelude::source());
        duk_push_string(c, "prelude");
        // Compiles without running anything, so N and the window are not needed here. Eval mode
        // gives the program a result: when it is run, its value is the parenthesised function that
        // makes up the source.
        duk_compile(c, DUK_COMPILE_EVAL);
        // Replaces the function on the stack with a buffer of its bytecode. A dump does not carry
        // captured variables, which costs nothing here because the program has not run and has
        // captured none.
        duk_dump_function(c);
        duk_size_t size = 0;
        // The pointer belongs to the compiler's heap and is good only while the buffer stays on
        // its stack.
        const void* data = duk_get_buffer_data(c, -1, &size);
        // Copies with an explicit size because bytecode may contain zero bytes, which would cut a
        // plain C string short. The copy must happen before the callback ends and the heap goes.
        compiled.assign(static_cast<const char*>(data), size);
    });
    // A failure is logged, not raised, and the caller receives whatever compiled holds, which is
    // empty after a compile error.
    if (error) KIB_LOG_ERROR("the page script prelude did not compile: " + *error);
    return compiled;
}

}  // namespace

// What is returned is the dumped program, not the page objects. To use it, load it into a heap
// with duk_load_function, call it once to get the outer function, then call that with N and the
// window to get the table of entry points. The reference stays valid for the life of the process,
// so callers need no copy.
const std::string& ScriptPrelude::bytecode() {
    // Made once and never changed after.
    static const std::string compiled = compilePrelude();
    // A local static is initialised once even when threads arrive together: the first compiles and
    // the others wait. This matters because heaps may be prepared off the main thread. An empty
    // result is kept as well, so a failed compile is not tried again.
    return compiled;
}

// Running the outer function already calls N.mark and N.userAgent, so these must work before a
// page is bound. nameItems must wait for the page, since it asks N for the document's names; it
// skips names the window already has, and a script's assignment replaces the getter with a plain
// value. A one-shot timer is forgotten before its function runs, and an error in it goes to the
// caller of fireTimer. A request stays in requests until it is answered or aborted, so a late
// answer finds nothing and is dropped. Answer headers must have lower-case keys, as
// getResponseHeader lowers the name it looks up.
const char* ScriptPrelude::source() {
    // The raw string keeps backslashes for the script and ends at its delimiter, so that sequence
    // must not occur inside. dispatch fixes the path (target, parents, document, window) before
    // handlers run, so moving nodes does not change it. On each node the "on" handler goes first,
    // then a copy of the listener list, so listeners may add or remove others. With
    // onclick="return false", handler builds a function from the attribute, invoke returns false,
    // defaultPrevented is set and click answers false. stopPropagation still lets the current
    // node's listeners finish. Errors in handlers are reported and dispatch continues.
    return R"JS((function (N, window) {
'use strict';
var HANDLERS = Symbol('handlers'), LISTENERS = Symbol('listeners');
var slice = Array.prototype.slice;

function report(error) { N.report(error); }
function invoke(fn, self, args) {
    try {
        if (typeof fn === 'function') return fn.apply(self, args);
        if (fn && typeof fn.handleEvent === 'function') return fn.handleEvent.apply(fn, args);
    } catch (e) { report(e); }
}
function listeners(target, type, make) {
    var all = target[LISTENERS];
    if (!all) {
        if (!make) return null;
        all = {};
        Object.defineProperty(target, LISTENERS, { value: all });
    }
    if (!all[type] && make) all[type] = [];
    return all[type] || null;
}
function addEventListener(type, fn) {
    if (!fn) return;
    var list = listeners(this, String(type), true);
    if (list.indexOf(fn) < 0) list.push(fn);
}
function removeEventListener(type, fn) {
    var list = listeners(this, String(type), false);
    var at = list ? list.indexOf(fn) : -1;
    if (at >= 0) list.splice(at, 1);
}
function ownHandler(node, type) {
    var own = node[HANDLERS];
    return own && typeof own[type] === 'function' ? own[type] : null;
}
function handler(node, type) {
    if (node === window) {
        var h = window['on' + type];
        if (typeof h === 'function') return h;
        if (type !== 'load' || !document.body) return null;
        node = document.body;
    }
    if (node === document) return ownHandler(document, type);
    var mine = ownHandler(node, type);
    if (mine) return mine;
    var code = N.attr(node, 'on' + type);
    if (code === null) return null;
    try { return new Function('event', code); } catch (e) { report(e); return null; }
}
function handlerAccessor(type) {
    return {
        get: function () { return handler(this, type); },
        set: function (fn) {
            if (!this[HANDLERS]) Object.defineProperty(this, HANDLERS, { value: {} });
            this[HANDLERS][type] = typeof fn === 'function' ? fn : null;
        }
    };
}
function dispatch(target, type, bubbles) {
    var event = {
        type: type, target: target, currentTarget: null, bubbles: bubbles,
        defaultPrevented: false, cancelBubble: false,
        preventDefault: function () { this.defaultPrevented = true; },
        stopPropagation: function () { this.cancelBubble = true; }
    };
    var path = [target];
    if (bubbles && target !== window && target !== document) {
        for (var n = N.parent(target); n; n = N.parent(n)) path.push(n);
        path.push(document, window);
    }
    for (var i = 0; i < path.length && !event.cancelBubble; i++) {
        var node = path[i];
        event.currentTarget = node;
        var h = handler(node, type);
        if (h && invoke(h, node, [event]) === false) event.defaultPrevented = true;
        var list = listeners(node, type, false);
        if (list) list.slice().forEach(function (fn) { invoke(fn, node, [event]); });
    }
    return !event.defaultPrevented;
}
function hasClick(node) {
    var list = listeners(node, 'click', false);
    return !!(ownHandler(node, 'click') || N.attr(node, 'onclick') !== null || (list && list.length));
}

var location = {};
Object.defineProperty(location, 'href', {
    get: function () { return N.url(); },
    set: function (to) { N.navigate(String(to), false); }, enumerable: true
});
location.assign = function (to) { N.navigate(String(to), false); };
location.replace = function (to) { N.navigate(String(to), true); };
location.reload = function () { N.navigate(N.url(), true); };
location.toString = function () { return N.url(); };
['protocol', 'host', 'hostname', 'port', 'pathname', 'search', 'hash', 'origin'].forEach(function (part) {
    Object.defineProperty(location, part, { get: function () { return N.urlPart(part); } });
});
N.mark(location, 'Location');
var locationAccessor = {
    get: function () { return location; },
    set: function (to) { N.navigate(String(to), false); }
};

var Element = {};
['value', 'checked', 'innerText', 'textContent', 'innerHTML', 'outerHTML', 'id', 'name',
 'className', 'type', 'href', 'src', 'target', 'action', 'method', 'title', 'tagName',
 'nodeName', 'disabled', 'readOnly', 'selectedIndex', 'placeholder', 'alt', 'length'
].forEach(function (key) {
    Object.defineProperty(Element, key, {
        get: function () { return N.get(this, key); },
        set: function (v) { N.set(this, key, v); }
    });
});
['click', 'submit', 'change', 'load', 'input', 'focus', 'blur'].forEach(function (type) {
    Object.defineProperty(Element, 'on' + type, handlerAccessor(type));
});
Object.defineProperty(Element, 'nodeType', { get: function () { return 1; } });
Object.defineProperty(Element, 'parentNode', { get: function () { return N.parent(this); } });
Object.defineProperty(Element, 'parentElement', { get: function () { return N.parent(this); } });
Object.defineProperty(Element, 'children', { get: function () { return N.children(this); } });
Object.defineProperty(Element, 'elements', { get: function () { return N.controls(this); } });
Object.defineProperty(Element, 'options', { get: function () { return N.options(this); } });
Object.defineProperty(Element, 'form', { get: function () { return N.formOf(this); } });
Object.defineProperty(Element, 'style', {
    get: function () {
        var el = this, style = {};
        Object.defineProperty(style, 'display', {
            get: function () { return N.style(el, 'display'); },
            set: function (v) { N.setStyle(el, 'display', String(v)); }
        });
        N.mark(style, 'CSSStyleDeclaration');
        return style;
    }
});
Element.getAttribute = function (name) { return N.attr(this, String(name)); };
Element.setAttribute = function (name, value) { N.setAttr(this, String(name), String(value)); };
Element.removeAttribute = function (name) { N.removeAttr(this, String(name)); };
Element.hasAttribute = function (name) { return N.attr(this, String(name)) !== null; };
Element.getElementsByTagName = function (tag) { return N.byTag(String(tag), this); };
Element.querySelector = function (s) { return N.query(String(s), this, false); };
Element.querySelectorAll = function (s) { return N.query(String(s), this, true); };
Element.addEventListener = addEventListener;
Element.removeEventListener = removeEventListener;
Element.click = function () { if (dispatch(this, 'click', true)) N.activate(this); };
Element.submit = function () { N.submit(this); };
Element.appendChild = function (child) { return N.append(this, child); };
Element.removeChild = function (child) { return N.remove(this, child); };
Element.focus = function () {};
Element.blur = function () {};
Element.toString = function () { return '[object ' + N.className(this) + ']'; };

var document = {};
document.getElementById = function (id) { return N.byId(String(id)); };
document.getElementsByName = function (name) { return N.byName(String(name)); };
document.getElementsByTagName = function (tag) { return N.byTag(String(tag)); };
document.getElementsByClassName = function (c) { return N.query('.' + String(c).trim().split(/\s+/).join('.'), null, true); };
document.querySelector = function (s) { return N.query(String(s), null, false); };
document.querySelectorAll = function (s) { return N.query(String(s), null, true); };
document.createElement = function (tag) { return N.create(String(tag)); };
document.addEventListener = addEventListener;
document.removeEventListener = removeEventListener;
document.readyState = 'complete';
Object.defineProperty(document, 'title', { get: function () { return N.title(); }, set: function (t) { N.setTitle(String(t)); } });
Object.defineProperty(document, 'URL', { get: function () { return N.url(); } });
Object.defineProperty(document, 'cookie', { get: function () { return N.cookie(); }, set: function () {} });
Object.defineProperty(document, 'forms', { get: function () { return N.forms(); } });
// A page written without them has its content right under the document.
Object.defineProperty(document, 'body', { get: function () { return N.byTag('body')[0] || N.root(); } });
Object.defineProperty(document, 'head', { get: function () { return N.byTag('head')[0] || N.root(); } });
Object.defineProperty(document, 'documentElement', { get: function () { return N.byTag('html')[0] || N.root(); } });
Object.defineProperty(document, 'location', locationAccessor);
N.mark(document, 'HTMLDocument');

window.window = window;
window.self = window;
window.document = document;
Object.defineProperty(window, 'location', locationAccessor);
window.addEventListener = addEventListener;
window.removeEventListener = removeEventListener;
window.alert = function (message) { N.alert(message === undefined ? '' : String(message)); };
window.confirm = function (message) { return N.confirm(message === undefined ? '' : String(message)); };
window.prompt = function (message, value) {
    return N.prompt(message === undefined ? '' : String(message), value === undefined ? '' : String(value));
};
window.navigator = { userAgent: N.userAgent() };
var log = function (level) {
    return function () { N.log(level, slice.call(arguments).map(function (a) {
        if (typeof a === 'string') return a;
        try { var j = JSON.stringify(a); return j === undefined ? String(a) : j; } catch (e) { return String(a); }
    }).join(' ')); };
};
window.console = { log: log('info'), info: log('info'), debug: log('debug'), warn: log('warn'), error: log('error') };

var timers = {}, nextTimer = 1;
function startTimer(repeats, args) {
    var id = nextTimer++;
    timers[id] = { fn: args[0], args: slice.call(args, 2), repeats: repeats };
    N.timer(id, Number(args[1]) || 0, repeats);
    return id;
}
function clearTimer(id) {
    if (!timers[id]) return;
    delete timers[id];
    N.clearTimer(id);
}
window.setTimeout = function () { return startTimer(false, arguments); };
window.setInterval = function () { return startTimer(true, arguments); };
window.clearTimeout = clearTimer;
window.clearInterval = clearTimer;
function fireTimer(id) {
    var t = timers[id];
    if (!t) return;
    if (!t.repeats) delete timers[id];
    if (typeof t.fn === 'function') t.fn.apply(window, t.args);
    else (0, eval)(String(t.fn));
}

var requests = {}, nextRequest = 1;
function XMLHttpRequest() {
    this.readyState = 0; this.status = 0; this.statusText = '';
    this.responseText = ''; this.response = ''; this.responseType = '';
    this.onload = null; this.onerror = null; this.onreadystatechange = null; this.onloadend = null;
    this.headers = []; this.answerHeaders = {}; this.sent = false;
}
XMLHttpRequest.UNSENT = 0; XMLHttpRequest.OPENED = 1; XMLHttpRequest.HEADERS_RECEIVED = 2;
XMLHttpRequest.LOADING = 3; XMLHttpRequest.DONE = 4;
XMLHttpRequest.prototype.addEventListener = addEventListener;
XMLHttpRequest.prototype.removeEventListener = removeEventListener;
XMLHttpRequest.prototype.fire = function (type) {
    var event = { type: type, target: this, currentTarget: this };
    var h = this['on' + type];
    if (typeof h === 'function') invoke(h, this, [event]);
    var list = listeners(this, type, false);
    if (list) list.slice().forEach(function (fn) { invoke(fn, this, [event]); }, this);
};
XMLHttpRequest.prototype.open = function (method, url, async) {
    if (async === false) throw new Error('InvalidAccessError: only asynchronous requests are supported');
    this.method = String(method).toUpperCase();
    this.url = String(url);
    this.headers = []; this.sent = false; this.status = 0; this.responseText = ''; this.response = '';
    this.readyState = 1;
    this.fire('readystatechange');
};
XMLHttpRequest.prototype.setRequestHeader = function (name, value) {
    if (this.readyState !== 1 || this.sent) throw new Error('InvalidStateError');
    this.headers.push([String(name), String(value)]);
};
XMLHttpRequest.prototype.send = function (body) {
    if (this.readyState !== 1 || this.sent) throw new Error('InvalidStateError');
    this.sent = true;
    var id = nextRequest++;
    requests[id] = this;
    this.id = id;
    N.send(id, this.method, this.url, this.headers, body === undefined || body === null ? '' : String(body));
};
XMLHttpRequest.prototype.abort = function () {
    if (this.id && requests[this.id]) { delete requests[this.id]; N.abort(this.id); }
    this.readyState = 0; this.sent = false;
};
XMLHttpRequest.prototype.getResponseHeader = function (name) {
    var v = this.answerHeaders[String(name).toLowerCase()];
    return v === undefined ? null : v;
};
XMLHttpRequest.prototype.getAllResponseHeaders = function () {
    var all = this.answerHeaders, out = '';
    Object.keys(all).forEach(function (k) { out += k + ': ' + all[k] + '\r\n'; });
    return out;
};
window.XMLHttpRequest = XMLHttpRequest;
function answered(id, status, text, headers, failed) {
    var r = requests[id];
    if (!r) return;
    delete requests[id];
    r.readyState = 4;
    if (failed) {
        r.fire('readystatechange'); r.fire('error'); r.fire('loadend');
        return;
    }
    r.status = status; r.responseText = text; r.response = text; r.answerHeaders = headers;
    r.fire('readystatechange'); r.fire('load'); r.fire('loadend');
}

function recorder(name) {
    return new Proxy({}, {
        get: function (target, key) {
            if (typeof key !== 'string' || key === 'toString' || key === 'valueOf' || key === 'toJSON') return target[key];
            return function () { return N.record(name + '.' + key, slice.call(arguments)); };
        }
    });
}
function stub(name) {
    return function () { return N.record(name, slice.call(arguments)); };
}
function named(name) {
    Object.defineProperty(window, name, {
        get: function () { return N.named(name); },
        set: function (v) { Object.defineProperty(window, name, { value: v, writable: true, configurable: true, enumerable: true }); },
        configurable: true
    });
}
// The document's names come once the prelude has a page; the rest is the same for every page.
function nameItems() { N.namedItems().forEach(function (name) { if (!(name in window)) named(name); }); }

return {
    nameItems: nameItems,
    proto: Element, document: document,
    click: function (el) { return dispatch(el, 'click', true); },
    submitting: function (form) { return dispatch(form, 'submit', false); },
    loaded: function () { dispatch(document, 'DOMContentLoaded', false); dispatch(window, 'load', false); },
    hasClick: hasClick, fireTimer: fireTimer, answered: answered,
    recorder: recorder, stub: stub
};
}))JS";
}

}  // namespace platform
