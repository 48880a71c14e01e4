// Compiles the headers every test binary shares into their precompiled form.
