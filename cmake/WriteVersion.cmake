# Writes the source that holds the version (VERSION) and the git commit of SOURCE_DIR into
# OUT. Run at every build; OUT is rewritten only when its text changes, so a new commit
# compiles one small file again and relinks, nothing more.
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --show-toplevel
                  OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  # Sources unpacked inside some other checkout are not that checkout's commit.
  if(NOT failed)
    file(REAL_PATH "${top}" top)
    file(REAL_PATH "${SOURCE_DIR}" source)
  endif()
  if(NOT failed AND top STREQUAL source)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
                    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
    if(failed)
      set(commit "")
    endif()
  endif()
endif()

set(text "// Written by cmake/WriteVersion.cmake at build time.
#include \"app/version.hpp\"

namespace skyshift {
std::string_view versionNumber() { return \"${VERSION}\"; }
std::string_view buildCommit() { return \"${commit}\"; }
} // namespace skyshift
")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
