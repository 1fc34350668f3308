// The page could not be reached: back to the account login, or another way of signing in.
page.start();
document.getElementById('retryBtn').addEventListener('click', function () {
    page.go('login.html');
});
