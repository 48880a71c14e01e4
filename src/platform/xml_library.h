#pragma once
// libxml2, set up once for the process before anything parses. The readers
// take the messages of their own parsers through handlers of their own, but
// libxml2 reports some faults with no parser to hand (its input and
// encoding layers, its writer) and writes others to its generic channel
// directly; those would reach the standard error. Here they go to a
// handler of the program's that drops them, on the calling thread and on
// every thread that first uses libxml2 afterwards: libxml2 keeps the
// handlers per thread and gives a new thread the defaults set for it.
//
// Every reader and writer calls it before its first use of the library, and
// the program at its start, before any other thread exists. It is not
// cleaned up at exit: the helper threads that read pieces keep libxml2's
// per-thread state until they end, after the exit handlers, and a clean-up
// before would leave that state unfreed.

namespace platform {

void InitXmlLibrary();

}  // namespace platform
