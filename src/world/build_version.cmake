# Writes the source of build_version() with the commit the source tree is at.
# Run at every build (cmake -P); the file is rewritten only when its text
# changes, so that a new commit recompiles one file and nothing else.
#
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -DVERSION=... [-DGIT=...] -P build_version.cmake

set(commit "")
if(GIT)
  # The source must be the top of its own checkout: a tarball unpacked inside
  # some other repository is not built from that repository's commit.
  execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --show-toplevel
    OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
  file(REAL_PATH "${SOURCE_DIR}" source_real)
  if(status EQUAL 0 AND EXISTS "${top}")
    file(REAL_PATH "${top}" top_real)
    if(top_real STREQUAL source_real)
      execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} describe --always --dirty
        OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
      if(NOT status EQUAL 0)
        set(commit "")
      endif()
    endif()
  endif()
endif()

if(commit)
  set(text "${VERSION} (commit ${commit})")
else()
  set(text "${VERSION} (commit unknown: not built from a git checkout)")
endif()

set(source "// Written by build_version.cmake at build time: do not edit.
#include \"world/build_version.h\"

namespace talvo {

std::string_view build_version() { return \"${text}\"; }

}  // namespace talvo
")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
else()
  set(old "")
endif()
if(NOT old STREQUAL source)
  file(WRITE ${OUTPUT} "${source}")
endif()
