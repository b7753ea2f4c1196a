# win16_add_module(<target> MODULE <NAME> SOURCES <files...> [RESOURCES <file.rc>])
#
# Builds a program or library module of the simulated desktop: a shared object
# named <name>.so in the module directory, which the platform's loader opens
# by module name. Modules see only the platform API. Calls between modules are
# bound by the loader at load time, so modules do not link against each other.
function(win16_add_module target)
  cmake_parse_arguments(ARG "" "MODULE;RESOURCES" "SOURCES" ${ARGN})
  string(TOLOWER "${ARG_MODULE}" file_name)
  add_library(${target} MODULE ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME "${file_name}" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${WIN16_MODULE_DIR}
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden)
  target_link_libraries(${target} PRIVATE win16)
  # A module's references to its own routines bind to itself, never to a
  # same-named export of another module (every library has a WEP), and calls
  # into imported modules bind lazily, once the loader has loaded them.
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic -Wl,-z,lazy -Wl,--allow-shlib-undefined)
  # Single precision stays single precision in the deliverables.
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math)
  # Programs hand the addresses of their locals to the platform in 32-bit
  # LPARAMs, so their locals stay on the task's stack below 4 GB even where
  # the address checker would move them elsewhere to catch use after return.
  if(KORVANE_SANITIZE)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE --param=asan-use-after-return=0)
    else()
      target_compile_options(${target} PRIVATE -fsanitize-address-use-after-return=never)
    endif()
  endif()
  if(ARG_RESOURCES)
    win16_add_resources(${target} ${ARG_RESOURCES})
  endif()
  add_dependencies(win16_modules ${target})
endfunction()

# Every module; hosts and tests depend on this to find them built.
add_custom_target(win16_modules)
