# Writes OUTPUT/copyright, the licence (LICENSE) as a machine-readable
# copyright file, and OUTPUT/changelog, the section of NEWS.md for VERSION
# as a Debian changelog entry signed by MAINTAINER.
#   cmake -DLICENSE=... -DNEWS=... -DVERSION=... -DMAINTAINER=... -DOUTPUT=... -P package_docs.cmake

# The changelog: "## VERSION (YYYY-MM-DD)" up to the next "## " heading;
# its items ("- ", continued by indented lines) become "  * " items.
file(STRINGS ${NEWS} news_lines)
set(items "")
set(date "")
set(inside FALSE)
foreach(line IN LISTS news_lines)
  if(line MATCHES "^## ")
    if(line MATCHES "^## ${VERSION} \\(([0-9]+)-([0-9]+)-([0-9]+)\\)$")
      set(inside TRUE)
      set(date ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})
    else()
      set(inside FALSE)
    endif()
  elseif(inside AND line MATCHES "^- (.*)")
    string(APPEND items "  * ${CMAKE_MATCH_1}\n")
  elseif(inside AND line MATCHES "^  +(.*)")
    string(APPEND items "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(items STREQUAL "")
  message(FATAL_ERROR "${NEWS} has no section \"## ${VERSION} (YYYY-MM-DD)\" with items")
endif()

# The date as RFC 5322 wants it, the weekday by Zeller's congruence.
list(GET date 0 year)
list(GET date 1 month)
list(GET date 2 day)
math(EXPR m "${month}")
math(EXPR y "${year}")
math(EXPR d "${day}")
if(m LESS 3)
  math(EXPR m "${m} + 12")
  math(EXPR y "${y} - 1")
endif()
math(EXPR weekday "(${d} + (13 * (${m} + 1)) / 5 + ${y} % 100 + (${y} % 100) / 4 + (${y} / 100) / 4 + 5 * (${y} / 100)) % 7")
set(weekdays Sat Sun Mon Tue Wed Thu Fri)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET weekdays ${weekday} weekday_name)
math(EXPR month_index "${month} - 1")
list(GET months ${month_index} month_name)
file(WRITE ${OUTPUT}/changelog "talvo (${VERSION}) unstable; urgency=medium

${items}
 -- ${MAINTAINER}  ${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000
")

# The copyright file: the licence's text from its first paragraph after the
# copyright line, each line indented, blank lines as " ."; its years are
# those from the project's start to this version's release.
set(FirstYear 2026)
file(STRINGS ${LICENSE} license_lines)
set(text "")
set(started FALSE)
foreach(line IN LISTS license_lines)
  if(NOT started)
    if(line MATCHES "^Permission")
      set(started TRUE)
    else()
      continue()
    endif()
  endif()
  if(line STREQUAL "")
    string(APPEND text " .\n")
  else()
    string(APPEND text " ${line}\n")
  endif()
endforeach()
file(WRITE ${OUTPUT}/copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Talvo

Files: *
Copyright: ${FirstYear}-${year} the Talvo authors
License: Expat
${text}")
