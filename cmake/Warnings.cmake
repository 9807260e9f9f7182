# garrison_warnings carries the warning and sanitizer flags of our own
# targets only, so a parent project's flags are left alone.
add_library(garrison_warnings INTERFACE)
target_compile_options(garrison_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
                                                   -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(GARRISON_WERROR)
  target_compile_options(garrison_warnings INTERFACE -Werror)
endif()
if(GARRISON_SANITIZE)
  target_compile_options(garrison_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                     -fno-sanitize-recover=undefined)
  target_link_options(garrison_warnings INTERFACE -fsanitize=address,undefined)
  if(GARRISON_BUILD_FUZZ)
    # clang 14 cannot emit the function-type checks of coroutine frames in a
    # coverage-instrumented build ("Cannot represent a difference across
    # sections"); every other undefined-behaviour check stays on.
    target_compile_options(garrison_warnings INTERFACE -fno-sanitize=function)
  endif()
endif()

# Debian's hardening: relocations read-only and bound at start, so a
# stray write cannot redirect a library call.
target_link_options(garrison_warnings INTERFACE -Wl,-z,relro -Wl,-z,now)
