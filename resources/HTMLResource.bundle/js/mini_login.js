// The mini account form's help: the service's own page, shown full screen.
document.getElementById('helpLink').addEventListener('click', function () {
    page.go(page.data.serviceaddress + '/api/page/help.do');
});
