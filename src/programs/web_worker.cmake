# Writes the site's offline worker (cmake -P): TEMPLATE with @LABORION_WEB_VERSION@ (a hash of
# the FILES' names and contents) and @LABORION_WEB_FILES@ (their paths relative to SITE).
set(digests "")
set(names "")
foreach(file IN LISTS FILES)
  file(RELATIVE_PATH name ${SITE} ${file})
  file(SHA256 ${file} digest)
  string(APPEND digests "${name} ${digest}\n")
  list(APPEND names "'${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 LABORION_WEB_VERSION)
list(JOIN names ", " LABORION_WEB_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
