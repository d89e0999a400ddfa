# Given as CMAKE_PROJECT_INCLUDE to the configuration of another commit's tree
# (scripts/paper-compare): once that tree has made its own targets, this
# tree's survey is made beside them (PaperTargets.cmake), built against that
# commit's src/ and libraries. A tree that has the survey already keeps its
# own.
get_filename_component(PAPER_TARGETS "${CMAKE_CURRENT_LIST_DIR}/PaperTargets.cmake" REALPATH)

function(velkora_add_paper_survey)
  if(NOT TARGET paper_survey)
    include("${PAPER_TARGETS}")
  endif()
endfunction()

cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL velkora_add_paper_survey)
