// The libzip functions the report documents and the zip writer call, reaching libzip loaded
// at its first use: a program's start no longer loads it and the crypto library it brings.
// Without the library nothing opens or is made, and the error texts say why.
#include <zip.h>

#include "platform/lazylibrary.h"

namespace {

// Each wrapper below names this function as its first macro argument, so all of them share one
// library object. The second argument is what a wrapper does or gives without the library, and it
// follows libzip's own signs of failure: null for a pointer, as in zip_open, and -1 for a number,
// as in zip_close. Fallbacks with commas in them need the outer parentheses, or the preprocessor
// would split them into several arguments. When adding a function, keep its return type and
// parameters as zip.h declares them, and pass the arguments on in the same order.
const platform::LazyLibrary& ZipLibrary() {
  // A local static is built when control first gets here, and C++ makes other threads wait until
  // that is done. At namespace scope it would be built during the program's start instead. The
  // name carries the library's interface number, so it must go with the zip.h used for compiling:
  // records such as zip_error_t and zip_stat_t are laid out by that header but filled in by the
  // loaded library. A change of one calls for a check of the other.
  static const platform::LazyLibrary library("libzip.so.4");
  return library;
}

// Serves as the fallback of zip_error_strerror, so the text is the load error whatever code the
// record holds. For example, zip_open without the library stores ZIP_ER_INTERNAL and returns null;
// ZipFiles puts that code in a record, asks for its text and reports the target's name followed by
// the load error. The pointer is borrowed from a string, so a caller must not free it, and
// ErrorText copies it into a QString at once. The records made by the fallbacks hold a null string
// pointer, which is why the zip_error_fini fallback has nothing to release.
const char* ZipLoadError() { return ZipLibrary().LoadError().c_str(); }

}  // namespace

// An error record is plain data: without the library it still takes and gives its codes.
PLATFORM_LAZY_FUNCTION(ZipLibrary, (void)(*error = zip_error_t{ZIP_ER_OK, 0, nullptr}), void, zip_error_init,
                       (zip_error_t * error), (error))
PLATFORM_LAZY_FUNCTION(ZipLibrary, (void)(*error = zip_error_t{code, 0, nullptr}), void, zip_error_init_with_code,
                       (zip_error_t * error, int code), (error, code))
PLATFORM_LAZY_FUNCTION(ZipLibrary, void(), void, zip_error_fini, (zip_error_t * error), (error))
PLATFORM_LAZY_FUNCTION(ZipLibrary, (void)(error && (*error = zip_error_t{code, system, nullptr}, true)), void,
                       zip_error_set, (zip_error_t * error, int code, int system), (error, code, system))
PLATFORM_LAZY_FUNCTION(ZipLibrary, error->zip_err, int, zip_error_code_zip, (const zip_error_t* error), (error))
PLATFORM_LAZY_FUNCTION(ZipLibrary, error->sys_err, int, zip_error_code_system, (const zip_error_t* error), (error))
PLATFORM_LAZY_FUNCTION(ZipLibrary, ZipLoadError(), const char*, zip_error_strerror, (zip_error_t * error), (error))

PLATFORM_LAZY_FUNCTION(ZipLibrary, (errorp && (*errorp = ZIP_ER_INTERNAL), nullptr), zip_t*, zip_open,
                       (const char* path, int flags, int* errorp), (path, flags, errorp))
PLATFORM_LAZY_FUNCTION(ZipLibrary, nullptr, zip_t*, zip_open_from_source,
                       (zip_source_t * source, int flags, zip_error_t* error), (source, flags, error))
PLATFORM_LAZY_FUNCTION(ZipLibrary, nullptr, zip_source_t*, zip_source_buffer_create,
                       (const void* data, zip_uint64_t length, int freeAfter, zip_error_t* error),
                       (data, length, freeAfter, error))
PLATFORM_LAZY_FUNCTION(ZipLibrary, nullptr, zip_source_t*, zip_source_file_create,
                       (const char* path, zip_uint64_t start, zip_int64_t length, zip_error_t* error),
                       (path, start, length, error))
PLATFORM_LAZY_FUNCTION(ZipLibrary, void(), void, zip_source_free, (zip_source_t * source), (source))

// The rest work on an archive or a source, which only the loaded library makes.
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, int, zip_close, (zip_t * archive), (archive))
PLATFORM_LAZY_FUNCTION(ZipLibrary, void(), void, zip_discard, (zip_t * archive), (archive))
PLATFORM_LAZY_FUNCTION(ZipLibrary, nullptr, zip_error_t*, zip_get_error, (zip_t * archive), (archive))
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, zip_int64_t, zip_file_add,
                       (zip_t * archive, const char* name, zip_source_t* source, zip_flags_t flags),
                       (archive, name, source, flags))
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, int, zip_file_set_mtime,
                       (zip_t * archive, zip_uint64_t index, time_t mtime, zip_flags_t flags),
                       (archive, index, mtime, flags))
PLATFORM_LAZY_FUNCTION(ZipLibrary, nullptr, zip_file_t*, zip_fopen, (zip_t * archive, const char* name, zip_flags_t flags),
                       (archive, name, flags))
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, int, zip_fclose, (zip_file_t * file), (file))
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, zip_int64_t, zip_fread, (zip_file_t * file, void* buffer, zip_uint64_t length),
                       (file, buffer, length))
PLATFORM_LAZY_FUNCTION(ZipLibrary, nullptr, const char*, zip_get_name,
                       (zip_t * archive, zip_uint64_t index, zip_flags_t flags), (archive, index, flags))
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, int, zip_register_progress_callback_with_state,
                       (zip_t * archive, double precision, zip_progress_callback callback, void (*free)(void*),
                        void* state),
                       (archive, precision, callback, free, state))
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, int, zip_register_cancel_callback_with_state,
                       (zip_t * archive, zip_cancel_callback callback, void (*free)(void*), void* state),
                       (archive, callback, free, state))
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, int, zip_set_file_compression,
                       (zip_t * archive, zip_uint64_t index, zip_int32_t method, zip_uint32_t level),
                       (archive, index, method, level))
PLATFORM_LAZY_FUNCTION(ZipLibrary, nullptr, zip_source_t*, zip_source_buffer,
                       (zip_t * archive, const void* data, zip_uint64_t length, int freeAfter),
                       (archive, data, length, freeAfter))
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, int, zip_source_close, (zip_source_t * source), (source))
PLATFORM_LAZY_FUNCTION(ZipLibrary, void(), void, zip_source_keep, (zip_source_t * source), (source))
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, int, zip_source_open, (zip_source_t * source), (source))
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, zip_int64_t, zip_source_read,
                       (zip_source_t * source, void* buffer, zip_uint64_t length), (source, buffer, length))
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, int, zip_source_seek, (zip_source_t * source, zip_int64_t offset, int whence),
                       (source, offset, whence))
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, zip_int64_t, zip_source_tell, (zip_source_t * source), (source))
PLATFORM_LAZY_FUNCTION(ZipLibrary, -1, int, zip_stat,
                       (zip_t * archive, const char* name, zip_flags_t flags, zip_stat_t* stat),
                       (archive, name, flags, stat))
PLATFORM_LAZY_FUNCTION(ZipLibrary, void(), void, zip_stat_init, (zip_stat_t * stat), (stat))
