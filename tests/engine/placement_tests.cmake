# Tests of orientations, packing state and placement.
add_library(boxvane_engine_plan_validator STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/plan_validator.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/leftover_checker.cpp)
target_include_directories(boxvane_engine_plan_validator PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(boxvane_engine_plan_validator PUBLIC boxvane_model)

boxvane_core_test(engine_placement_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/orientations_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/geometry_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/pack_state_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/placement_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/plan_validator_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/placement_random_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/geometry_index_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/geometry_equivalence_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/settle_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/settle_memo_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/empty_spaces_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/empty_spaces_update_test.cpp
  DEPS boxvane_engine boxvane_engine_plan_validator)
