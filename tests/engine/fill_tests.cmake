# Tests of the block builder, fill run and search.
boxvane_core_test(engine_block_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/block_builder_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/block_layers_test.cpp
  DEPS boxvane_engine boxvane_engine_plan_validator)

boxvane_core_test(engine_fill_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/fill_units_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/fill_skips_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/fill_many_shapes_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/fleet_offers_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/fill_run_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/fill_random_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/sure_placements_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/shape_failures_test.cpp
  DEPS boxvane_engine boxvane_engine_plan_validator)

boxvane_core_test(engine_search_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/search_trials_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/work_pool_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/trial_schedule_test.cpp
  DEPS boxvane_engine)

# The gap-filling pass, on a few Bischoff-Ratcliff instances kept as fixtures.
boxvane_core_test(engine_gap_fill_tests
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/gap_fill_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/gap_fill_skips_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/gap_search_walk_test.cpp
    ${PROJECT_SOURCE_DIR}/bench/plans/br_instances.cpp
  DEPS boxvane_engine boxvane_engine_plan_validator)
target_compile_definitions(engine_gap_fill_tests PRIVATE
  BOXVANE_BR_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures/br")
