# The libraries of the web build. Emscripten looks for nothing outside its own system folder, and the host's
# C headers must not mix with its own; the header-only libraries the code uses come from Debian's packages
# all the same, each of their folders of /usr/include shown to the compiler alone.
set(debian_headers ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${debian_headers})
foreach(folder nlohmann fmt boost)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "the web build needs /usr/include/${folder} (./run web installs its package)")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${debian_headers}/${folder} SYMBOLIC)
endforeach()
foreach(target nlohmann_json::nlohmann_json fmt::fmt Boost::headers)
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${debian_headers}
                                             INTERFACE_INCLUDE_DIRECTORIES ${debian_headers})
endforeach()
# fmt's compiled part is built into each user: Debian's library is for GCC's C++ library.
set_target_properties(fmt::fmt PROPERTIES INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)

# The engine reports failures as exceptions and its sequences hand over to each other in tail calls; clang 14
# warns that it will stop taking the experimental coroutine library, which is all this toolchain has.
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call)
