// headless backend goes here
