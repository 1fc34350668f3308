// The pages' scripts come with the login page.
