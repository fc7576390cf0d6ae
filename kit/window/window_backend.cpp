// window backend goes here
