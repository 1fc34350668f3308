// SMS code: the code button counts down from 120 once a second after sending.
page.start();
var sms_login = {
    left: 0,
    timer: null,
    callBackNetWorkStatus: function (text) {
        page.network = text;
    },
    tick: function () {
        var button = document.getElementById('codeBtn');
        sms_login.left -= 1;
        if (sms_login.left <= 0) {
            clearInterval(sms_login.timer);
            sms_login.timer = null;
            button.innerHTML = '获取验证码';
            return;
        }
        button.innerHTML = '重新获取(' + sms_login.left + ')';
    }
};
document.getElementById('codeBtn').addEventListener('click', function () {
    if (sms_login.timer) return;
    var mobile = page.value('mobile');
    if (!mobile) return page.show('请输入手机号');
    page.post('/api/page/smsCode.do', { appkey: page.data.appkey, mobile: mobile }, function (answer) {
        if (!answer || String(answer.result) !== '0')
            return page.show((answer && answer.msg) || '验证码发送失败');
        page.show(answer.msg || '验证码已发送');
        sms_login.left = 121;
        sms_login.tick();
        sms_login.timer = setInterval(sms_login.tick, 1000);
    });
});
document.getElementById('loginBtn').addEventListener('click', function () {
    var mobile = page.value('mobile');
    var code = page.value('code');
    if (!mobile || !code) return page.show('请输入手机号和验证码');
    JSKitOnClient.loginWay(JSON.stringify({ loginWay: 'sms' }));
    page.post('/api/page/smsLogin.do', { appkey: page.data.appkey, mobile: mobile, code: code },
              page.finish);
});
document.getElementById('accountLink').addEventListener('click', function () {
    page.go('login.html');
});
