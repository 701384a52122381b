#include "platform/lazylibrary.h"

#include <dlfcn.h>

namespace platform {

LazyLibrary::LazyLibrary(const char* soname) {
  // Local: its names stay out of the program's, which defines the same ones to reach it.
  handle_ = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = std::string(soname) + " could not be loaded: " + (why ? why : "no reason given");
  }
}

void* LazyLibrary::Symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

}  // namespace platform
