# Run by cpack between the install into its staging folder and the package:
# the manual pages are gzipped there as Debian keeps them (gzip -9n, so that
# the file holds no name or time and the package is the same on every build).
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_DIRECTORY}/*/share/man/man1/*.1")
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${page}")
  endif()
endforeach()
