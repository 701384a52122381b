// The libcurl functions the Internet and mail stand-ins call, reaching libcurl loaded at its
// first use: a program's start no longer loads it and the two dozen libraries it brings.
// Without the library the handles are null and the calls fail, which the callers report.
#include <curl/curl.h>

#include "platform/lazylibrary.h"

namespace {

const platform::LazyLibrary& CurlLibrary() {
  static const platform::LazyLibrary library("libcurl.so.4");
  return library;
}

template <typename Function>
Function CurlFunction(const char* name) {
  return reinterpret_cast<Function>(CurlLibrary().Symbol(name));
}

}  // namespace

PLATFORM_LAZY_FUNCTION(CurlLibrary, CURLE_FAILED_INIT, CURLcode, curl_global_init, (long flags), (flags))
PLATFORM_LAZY_FUNCTION(CurlLibrary, nullptr, CURL*, curl_easy_init, (void), ())
PLATFORM_LAZY_FUNCTION(CurlLibrary, CURLE_FAILED_INIT, CURLcode, curl_easy_perform, (CURL * curl), (curl))
PLATFORM_LAZY_FUNCTION(CurlLibrary, void(), void, curl_easy_reset, (CURL * curl), (curl))
PLATFORM_LAZY_FUNCTION(CurlLibrary, void(), void, curl_easy_cleanup, (CURL * curl), (curl))
PLATFORM_LAZY_FUNCTION(CurlLibrary, CurlLibrary().LoadError().c_str(), const char*, curl_easy_strerror, (CURLcode code),
                       (code))
PLATFORM_LAZY_FUNCTION(CurlLibrary, nullptr, curl_slist*, curl_slist_append, (curl_slist * list, const char* text),
                       (list, text))
PLATFORM_LAZY_FUNCTION(CurlLibrary, void(), void, curl_slist_free_all, (curl_slist * list), (list))
PLATFORM_LAZY_FUNCTION(CurlLibrary, nullptr, CURLM*, curl_multi_init, (void), ())
PLATFORM_LAZY_FUNCTION(CurlLibrary, CURLM_INTERNAL_ERROR, CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* curl),
                       (multi, curl))
PLATFORM_LAZY_FUNCTION(CurlLibrary, CURLM_INTERNAL_ERROR, CURLMcode, curl_multi_remove_handle,
                       (CURLM * multi, CURL* curl), (multi, curl))
PLATFORM_LAZY_FUNCTION(CurlLibrary, CURLM_INTERNAL_ERROR, CURLMcode, curl_multi_perform, (CURLM * multi, int* running),
                       (multi, running))
PLATFORM_LAZY_FUNCTION(CurlLibrary, CURLM_INTERNAL_ERROR, CURLMcode, curl_multi_poll,
                       (CURLM * multi, curl_waitfd* extra, unsigned int count, int timeoutMs, int* ready),
                       (multi, extra, count, timeoutMs, ready))
PLATFORM_LAZY_FUNCTION(CurlLibrary, CURLM_INTERNAL_ERROR, CURLMcode, curl_multi_fdset,
                       (CURLM * multi, fd_set* read, fd_set* write, fd_set* error, int* highest),
                       (multi, read, write, error, highest))
PLATFORM_LAZY_FUNCTION(CurlLibrary, nullptr, CURLMsg*, curl_multi_info_read, (CURLM * multi, int* left), (multi, left))
PLATFORM_LAZY_FUNCTION(CurlLibrary, CURLM_INTERNAL_ERROR, CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi))

// The two variadic ones, in parentheses for curl.h's argument-checking macros of their names.
extern "C" {

// One value follows the option; its type is told by the option's number, as libcurl reads it.
CURLcode(curl_easy_setopt)(CURL* curl, CURLoption option, ...) {
  using Function = CURLcode (*)(CURL*, CURLoption, ...);
  static const auto real = CurlFunction<Function>("curl_easy_setopt");
  if (!real) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, option);
  CURLcode code;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    code = real(curl, option, va_arg(args, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    code = real(curl, option, va_arg(args, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    code = real(curl, option, va_arg(args, void (*)()));
  } else if (option < CURLOPTTYPE_BLOB) {
    code = real(curl, option, va_arg(args, curl_off_t));
  } else {
    code = real(curl, option, va_arg(args, curl_blob*));
  }
  va_end(args);
  return code;
}

// Every kind of information is answered through a pointer.
CURLcode(curl_easy_getinfo)(CURL* curl, CURLINFO info, ...) {
  using Function = CURLcode (*)(CURL*, CURLINFO, ...);
  static const auto real = CurlFunction<Function>("curl_easy_getinfo");
  if (!real) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, info);
  const CURLcode code = real(curl, info, va_arg(args, void*));
  va_end(args);
  return code;
}

}  // extern "C"
