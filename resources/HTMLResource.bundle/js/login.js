// Account and password.
page.start();
document.getElementById('loginBtn').addEventListener('click', function () {
    var account = page.value('account');
    var password = page.value('password');
    if (!account || !password) return page.show('请输入账号和密码');
    JSKitOnClient.loginWay(JSON.stringify({ loginWay: 'account' }));
    page.post('/api/page/login.do', { appkey: page.data.appkey, account: account,
                                      password: password }, page.finish);
});
document.getElementById('smsLink').addEventListener('click', function () {
    page.go('sms_login.html');
});
