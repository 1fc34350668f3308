// One tap with the phone's own number: the access code from the operator's gateway (cached, or
// asked for now), then network auth with the service, whose answer the module opens.
page.start();
var preGetMobileUtil = {
    accessCode: '',
    take: function (text) {
        var answer = {};
        try {
            answer = JSON.parse(text || '{}');
        } catch (e) {
            answer = {};
        }
        if (answer.accessCode) {
            preGetMobileUtil.accessCode = answer.accessCode;
            document.getElementById('number').innerHTML = page.escape(answer.encryptMobile || '');
            document.getElementById('autoBtn').style.display = 'block';
        } else if (window.pagePrefix) {
            // The mini window has no room for the message: on to the account form.
            page.go('login.html');
        } else {
            page.show('无法获取本机号码，请使用其他方式登录');
        }
    },
    callBackGetMobile: function (text) {
        preGetMobileUtil.take(text);
    },
    callBackGetMobileNum: function (text) {
        preGetMobileUtil.take(text);
    }
};
if (page.data.accessCode) {
    preGetMobileUtil.take(JSON.stringify(page.data));
} else {
    JSKitOnClient.preGetMobile(JSON.stringify({ preGetMobileURL: page.data.gatewayaddress,
                                                preGetMobileParams: '' }));
}
document.getElementById('autoBtn').addEventListener('click', function () {
    var params = JSKitOnClient.encryptParams(JSON.stringify({
        accessCode: preGetMobileUtil.accessCode, networkAuthParams: '' }));
    if (!params) return page.show('无法获取本机号码，请使用其他方式登录');
    JSKitOnClient.loginWay(JSON.stringify({ loginWay: 'gateway' }));
    page.post('/api/page/networkAuth.do?' + params, null, function (answer) {
        var info = {};
        try {
            info = JSON.parse(JSKitOnClient.decryptResult(JSON.stringify(answer || {})) || '{}');
        } catch (e) {
            info = {};
        }
        if (String(info.result) !== '0') return page.show(info.msg || '登录失败');
        JSKitOnClient.autoLoginSuccess();
    });
});
document.getElementById('accountLink').addEventListener('click', function () {
    page.go('login.html');
});
