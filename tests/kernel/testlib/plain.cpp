// A shared library that is no module of the platform: it has no description for the loader.
extern "C" int plain_function() { return 1; }
