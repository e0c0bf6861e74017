# roadhaul_library(NAME DIR DEPS...): a static library of every .cpp in DIR, or an interface
# library while DIR has none yet.
function(roadhaul_library name dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# roadhaul_test_folder(DIR LIBS...): one GoogleTest binary of every .cpp in tests/DIR.
function(roadhaul_test_folder dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  set(target test_${dir})
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  roadhaul_link_registrations(${target})
  target_compile_definitions(${target} PRIVATE ROADHAUL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${dir})
endfunction()

# Components register themselves from static objects in their own .cpp files, which a plain
# static link would drop; programs and tests take every object of the game's libraries.
set(ROADHAUL_LIBS rh_platform rh_state rh_ads rh_world rh_gameplay rh_frontend rh_app_core)
function(roadhaul_link_registrations target)
  foreach(lib ${ROADHAUL_LIBS})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      # SHELL: keeps CMake from folding the repeated --whole-archive flags into one.
      target_link_options(${target} PRIVATE "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
      add_dependencies(${target} ${lib})
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
endfunction()
