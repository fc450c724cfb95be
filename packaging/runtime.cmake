# What a download that holds the runtime it was linked with carries for its
# user: a short README of its own, made from README.user.md, and the
# licences of that runtime, from the Debian packages it was built with.

# The licence files of a package, which must be there.
function(velmora_debian_file var path package)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} not found: install Debian's package ${package}")
  endif()
  set(${var} ${path} PARENT_SCOPE)
endfunction()

# The user's README, for the variables the caller has set.
function(velmora_user_readme output)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/README.user.md ${output} @ONLY)
endfunction()
