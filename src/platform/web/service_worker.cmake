# Writes the site's service worker (SITE/sw.js) from its template: the
# site's version, a hash of the files the worker keeps for offline play
# (FILES, comma-separated, relative to SITE), and the list of them.
#   cmake -DSITE=... -DFILES=a,b,... -DTEMPLATE=web/sw.js -P service_worker.cmake
string(REPLACE "," ";" files "${FILES}")
list(SORT files)
set(hashes "")
set(TALVO_SITE_FILES "'./'")
foreach(file ${files})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND TALVO_SITE_FILES ", '${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TALVO_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
