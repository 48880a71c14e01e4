/*
 * Sets up libxml2 behind a once-flag: the first caller does the work and concurrent callers wait
 * for it.
 */
#include "platform/xml_library.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <mutex>

namespace platform {

namespace {

void DropMessage(void*, const char*, ...) {}

void DropError(void*, xmlErrorPtr) {}

}  // namespace

void InitXmlLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    // Defaults for threads that come later; the next pair covers the calling thread.
    xmlThrDefSetGenericErrorFunc(nullptr, DropMessage);
    xmlThrDefSetStructuredErrorFunc(nullptr, DropError);
    xmlSetGenericErrorFunc(nullptr, DropMessage);
    xmlSetStructuredErrorFunc(nullptr, DropError);
  });
}

}  // namespace platform
