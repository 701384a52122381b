#pragma once
// A shared library loaded at the first call into it instead of at the program's start: for
// the libraries a run may never use (libcurl, libzip) that bring many libraries of their own
// (TLS, crypto, Kerberos, LDAP), whose loading and relocation every start would pay. The
// platform defines each of the library's functions it calls (PLATFORM_LAZY_FUNCTION), handing
// on to the loaded library; where it cannot be loaded each gives its failure value, which
// the callers already report, and LoadError() says why.
#include <string>

namespace platform {

class LazyLibrary {
 public:
  // soname: the name the run-time package's library is known by ("libcurl.so.4").
  explicit LazyLibrary(const char* soname);
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;
  bool Loaded() const { return handle_ != nullptr; }
  // The address of a function of the library; nullptr when the library or the name is missing.
  void* Symbol(const char* name) const;
  // Why the library is not loaded; "" when it is.
  const std::string& LoadError() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace platform

// Defines `name` with C linkage as the library's own function of that name, reached through
// `library()` (a function returning a const LazyLibrary&) at the first call; `failed` is the
// result when it cannot be reached. The name stands in parentheses, so a function-like macro
// of the library's header by that name (argument checks) is not expanded here.
#define PLATFORM_LAZY_FUNCTION(library, failed, ret, name, params, args)         \
  extern "C" ret(name) params {                                                  \
    using Function = ret(*) params;                                              \
    static const auto real = reinterpret_cast<Function>(library().Symbol(#name)); \
    return real ? real args : failed;                                            \
  }
