// What every login page shares: the start data, requests to the account service, messages, and
// the functions the module calls on the page.
var page = {
    data: {},
    start: function () {
        try {
            page.data = JSON.parse(JSKitOnClient.getClientInitData() || '{}');
        } catch (e) {
            page.data = {};
        }
        var name = document.getElementById('appname');
        if (name) name.innerHTML = page.escape(page.data.appname || '');
        var other = document.getElementById('otherLogin');
        if (other) {
            other.innerHTML = page.escape(page.data.basiclogintxt || '其他登录方式');
            other.addEventListener('click', function () {
                JSKitOnClient.basicLoginCallBack('triggerByClick');
            });
        }
    },
    escape: function (text) {
        return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    },
    value: function (id) {
        var field = document.getElementById(id);
        return field ? String(field.value || '') : '';
    },
    show: function (text) {
        var message = document.getElementById('message');
        message.innerHTML = page.escape(text);
        message.style.display = 'block';
    },
    // A JSON body to the account service; the answer object, or null.
    post: function (path, body, done) {
        var request = new XMLHttpRequest();
        request.open('POST', page.data.serviceaddress + path);
        request.setRequestHeader('Content-Type', 'application/json');
        request.onreadystatechange = function () {
            if (request.readyState !== 4) return;
            var answer = null;
            try {
                answer = JSON.parse(request.responseText);
            } catch (e) {
                answer = null;
            }
            done(answer);
        };
        request.send(body === null ? '' : JSON.stringify(body));
    },
    // A login the service granted goes to the module; a refusal stays on the page.
    finish: function (answer) {
        if (!answer) return page.show('网络错误，请稍后重试');
        if (String(answer.result) !== '0') return page.show(answer.msg || '登录失败');
        JSKitOnClient.loginSuccess(JSON.stringify(answer));
    },
    // The mini window's pages carry the prefix "mini_" (window.pagePrefix) before the name.
    go: function (name) {
        var outside = name.indexOf('http') === 0;
        JSKitOnClient.redirectJs(JSON.stringify({ toUrl: outside ? name : (window.pagePrefix || '') + name }));
    }
};

function checkUserLogin(found) {
    if (found === 'true') page.show('该账号已登录');
}

var commLogin = {
    callBackNetWorkStatus: function (text) {
        page.network = text;
    }
};
