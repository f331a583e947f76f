# Shared compiler settings and the one-library-per-layer helper.

function(tw_apply_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(TW_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(TW_ASSERTS)
    target_compile_definitions(${target} PRIVATE TW_ASSERTS=1)
  endif()
  if(TW_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(TW_FUZZ)
    # Coverage for libFuzzer in everything; the fuzz targets add the fuzzer's own main. Clang 14
    # cannot emit its indirect-call type check in a coroutine built with coverage ("Cannot
    # represent a difference across sections"), so that one check is left out.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                                             -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# tw_add_layer(name DEPS ...): a static library tw_<name> from every source under src/<name>/.
# A layer with no sources yet is an interface library so that dependants still link.
function(tw_add_layer name)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  if(srcs)
    add_library(tw_${name} STATIC ${srcs})
    target_include_directories(tw_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(tw_${name} PUBLIC ${L_DEPS})
    target_compile_definitions(tw_${name} PUBLIC TW_VERSION="${PROJECT_VERSION}")
    tw_apply_options(tw_${name})
    if(TW_SANITIZE OR TW_FUZZ)
      target_link_options(tw_${name} INTERFACE -fsanitize=address,undefined)
    endif()
  else()
    add_library(tw_${name} INTERFACE)
    target_include_directories(tw_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(tw_${name} INTERFACE ${L_DEPS})
  endif()
endfunction()
