This is a text file with a plug-in's name. The manager logs it as failed and goes on.
