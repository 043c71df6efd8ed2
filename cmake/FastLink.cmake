# Links with mold when it is installed (scripts/setup.sh installs it), else lld, else the
# compiler's default linker. Every program links the whole game; mold links one in well under
# a second where GNU ld takes several. SKYSHIFT_LINKER=default|mold|lld picks one.
include(CheckLinkerFlag)

set(SKYSHIFT_LINKER "auto" CACHE STRING "Linker: auto (mold, then lld), mold, lld or default")
set_property(CACHE SKYSHIFT_LINKER PROPERTY STRINGS auto mold lld default)

if(SKYSHIFT_LINKER STREQUAL "auto")
  set(skyshift_linker_choices mold lld)
elseif(SKYSHIFT_LINKER STREQUAL "default")
  set(skyshift_linker_choices)
else()
  set(skyshift_linker_choices ${SKYSHIFT_LINKER})
endif()

foreach(linker IN LISTS skyshift_linker_choices)
  check_linker_flag(CXX "-fuse-ld=${linker}" SKYSHIFT_HAVE_LINKER_${linker})
  if(SKYSHIFT_HAVE_LINKER_${linker})
    add_link_options("-fuse-ld=${linker}")
    # mold links in a child process it leaves running: without this its CPU time is never
    # counted with the build's (scripts/ci_cost.sh).
    if(linker STREQUAL "mold")
      add_link_options("LINKER:--no-fork")
    endif()
    message(STATUS "Linking with ${linker}")
    break()
  elseif(NOT SKYSHIFT_LINKER STREQUAL "auto")
    message(FATAL_ERROR "SKYSHIFT_LINKER=${linker}, but the compiler cannot link with it")
  endif()
endforeach()
