# The paper survey's targets: paper_survey, and the printed-document tests as
# a program of their own (paper_printed, built only when asked for), from the
# sources of the tree this file lies in. Included by tests/paper/CMakeLists.txt
# in this tree's build, and by AddToBuild.cmake at the end of another commit's
# configuration, where they are built against that commit's src/ and
# libraries.
get_filename_component(PAPER_TESTS_DIR "${CMAKE_CURRENT_LIST_DIR}/.." REALPATH)

# The test support of this tree: the build's own when the build is this
# tree's, else compiled here against the commit's libraries.
set(PAPER_SUPPORT "")
if(TARGET velkora_test_support)
  get_target_property(support_dir velkora_test_support SOURCE_DIR)
  get_filename_component(support_dir "${support_dir}" REALPATH)
  if(support_dir STREQUAL PAPER_TESTS_DIR)
    set(PAPER_SUPPORT velkora_test_support)
  endif()
endif()
if(NOT PAPER_SUPPORT)
  file(GLOB paper_support_sources CONFIGURE_DEPENDS ${PAPER_TESTS_DIR}/support/*.cpp ${PAPER_TESTS_DIR}/support/*.h)
  # The paper checks follow this tree's writer; the survey needs none of them.
  list(FILTER paper_support_sources EXCLUDE REGEX "/Paper(Invariants|Print)\\.(cpp|h)$")
  add_library(paper_support STATIC EXCLUDE_FROM_ALL ${paper_support_sources})
  target_include_directories(paper_support PUBLIC ${PAPER_TESTS_DIR})
  target_compile_definitions(paper_support PUBLIC VELKORA_TESTS_DIR="${PAPER_TESTS_DIR}")
  find_package(GTest REQUIRED)
  find_package(ZLIB REQUIRED)
  find_package(JPEG REQUIRED)
  foreach(module GSF:libgsf-1 PNG:libpng TIFF:libtiff-4)
    string(REPLACE ":" ";" pair ${module})
    list(GET pair 0 prefix)
    list(GET pair 1 package)
    if(NOT TARGET PkgConfig::${prefix})
      pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${package})
    endif()
  endforeach()
  target_link_libraries(paper_support PUBLIC velkora_lib Qt6::Test GTest::gtest GTest::gmock OpenSSL::SSL ZLIB::ZLIB)
  target_link_libraries(paper_support PRIVATE PkgConfig::GSF JPEG::JPEG PkgConfig::PNG PkgConfig::TIFF)
  set(PAPER_SUPPORT paper_support)
endif()

add_executable(paper_survey ${PAPER_TESTS_DIR}/paper/paper_survey.cpp)
target_link_libraries(paper_survey PRIVATE ${PAPER_SUPPORT})

add_executable(paper_printed EXCLUDE_FROM_ALL ${PAPER_TESTS_DIR}/app/PrintedDocumentsTest.cpp
                                              ${PAPER_TESTS_DIR}/app/PrintedWorkbooksTest.cpp)
target_link_libraries(paper_printed PRIVATE ${PAPER_SUPPORT})

# The picture and .xls helpers beside the programs, as the program has them.
foreach(program paper_survey paper_printed)
  foreach(helper velkora-xls velkora-picture)
    add_custom_command(TARGET ${program} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${helper}> $<TARGET_FILE_DIR:${program}>)
  endforeach()
endforeach()
